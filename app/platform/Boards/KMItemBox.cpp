/*
 * Shows one board item as a widget holding a child control for each attribute that has one, and
 * draws the rest through the item itself. The item and its list item are held weakly, so each
 * method locks them first and does nothing, or gives an empty answer, once they are gone.
 * Initialize must run after construction to build the controls; SynchToData then follows changes
 * of size. Which control is being edited is kept in the item as its focus area: clicks and tabbing
 * change that area, and FocusOnControl moves the keyboard focus to match.
 */
#include "app/platform/Boards/KMItemBox.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVKeyBase.h"
#include "app/platform/Boards/KMBoardView.h"
#include "app/platform/Controls/KMFolioControl.h"
#include "app/platform/Controls/KMTextEditControl.h"
#include "app/platform/Controls/KMTextStaticControl.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "platform/Graphics/KMColor.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "script/Lists/KVAttributeControlSpec.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"

namespace {

// The spec is a bare pointer obtained from the item, so an entry should not outlive it; Initialize
// holds the item locked while it uses the list.
struct ShownAttribute {
    std::string name;
    const KVAttributeControlSpec* spec;
    std::shared_ptr<KVValueBase> value;
};

// The list item's attributes the item shows a control for, in control-id order.
std::vector<ShownAttribute> ShownAttributes(const KVItem& item, const KVListItem& listItem) {
    std::vector<ShownAttribute> shown;
    for (const auto& [key, value] : listItem.GetAttributes()) {
        std::string name = key->GetName().StdString();
        if (const KVAttributeControlSpec* spec = item.GetControlSpec(name))
            shown.push_back({std::move(name), spec, value});
    }
    std::sort(shown.begin(), shown.end(), [](const ShownAttribute& a, const ShownAttribute& b) {
        // Equal ids fall back to the name, which keeps the order fixed: (2, b), (1, z), (2, a)
        // sorts to z, a, b. Initialize builds the tab order from this sequence.
        return a.spec->controlID != b.spec->controlID ? a.spec->controlID < b.spec->controlID
                                                      : a.name < b.name;
    });
    return shown;
}

// A control's interface is not itself a QWidget, so this casts across to it. The result is null
// for a null control too, which lets callers test the widget alone.
QWidget* AsWidget(KMDisplayItemControl* control) {
    return dynamic_cast<QWidget*>(control);
}

}  // namespace

KMItemBox::KMItemBox(KMBoardView& view, std::weak_ptr<KVItem> item, std::weak_ptr<KVListItem> listItem)
    : QWidget(&view), mView(view), mItem(std::move(item)), mListItem(std::move(listItem)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Hidden explicitly, so that showing the parent view does not show the box along with it.
    hide();
    const KVGenericRect<int> r = ItemRect();
    // At least one pixel each way, even when the item is gone or its rectangle is empty.
    resize(std::max(1, r.width), std::max(1, r.height));
}

KMItemBox::~KMItemBox() = default;

void KMItemBox::Initialize() {
    const std::shared_ptr<KVItem> item = mItem.lock();
    const std::shared_ptr<KVListItem> listItem = mListItem.lock();
    if (!item || !listItem) return;
    // Laid out before the loop, because the controls are created at the rectangles in the specs.
    item->LayoutAreas();
    QWidget* previousEditable = nullptr;
    QWidget* firstEditable = nullptr;
    for (const ShownAttribute& shown : ShownAttributes(*item, *listItem)) {
        KMDisplayItemControl* control = nullptr;
        const KVGenericRect<int>& r = shown.spec->rectangle;
        switch (shown.spec->kind) {
            case 0:
                control = KMTextStaticControl::Create(this, r, shown.name, shown.value, item);
                break;
            case 1:
                control = KMTextEditControl::Create(this, r, shown.name, shown.value, item);
                break;
            case 2:
                control = KMFolioControl::Create(this, r, shown.name, shown.value, item);
                break;
            default:
                break;  // no control: the box draws the attribute itself
        }
        QWidget* widget = AsWidget(control);
        if (!widget) continue;
        mControls.push_back(control);
        widget->show();
        if (!control->IsEditable()) continue;
        // Links each editable control to the one before it, and the last is linked back to the
        // first after the loop. Three of them give A to B, B to C, C to A; a single one needs no
        // link, and static ones are left out.
        if (previousEditable) setTabOrder(previousEditable, widget);
        if (!firstEditable) firstEditable = widget;
        previousEditable = widget;
    }
    if (previousEditable && firstEditable && previousEditable != firstEditable)
        setTabOrder(previousEditable, firstEditable);
}

void KMItemBox::SynchToData() {
    const std::shared_ptr<KVItem> item = mItem.lock();
    if (!item) return;
    const KVGenericRect<int> r = item->GetRect();
    // Controls are moved only when the size changed; otherwise a repaint is enough. The box's
    // position is not set here.
    if (r.width != width() || r.height != height()) {
        resize(std::max(1, r.width), std::max(1, r.height));
        item->LayoutAreas();
        for (KMDisplayItemControl* control : mControls) {
            const KVAttributeControlSpec* spec = control->ControlSpec();
            if (QWidget* widget = AsWidget(control); widget && spec)
                widget->setGeometry(spec->rectangle.x, spec->rectangle.y, spec->rectangle.width,
                                    spec->rectangle.height);
            // A control that is not idle keeps what it shows, so a resize does not overwrite an
            // edit in progress.
            if (control->IsIdle()) control->UpdateDisplay();
        }
    }
    update();
}

QImage KMItemBox::Snapshot(double scale) const {
    const std::shared_ptr<KVItem> item = mItem.lock();
    if (!item || width() <= 0 || height() <= 0) return {};
    // Rounds to the nearest pixel: 101 wide at scale 1.5 is 151.5, which gives 152. The lower
    // bound of 1 keeps a very small scale from making a null image.
    QImage image(QSize(std::max(1, static_cast<int>(width() * scale + 0.5)),
                       std::max(1, static_cast<int>(height() * scale + 0.5))),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and parts that neither the box nor a control paints
    // must stay clear.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    // Rendering draws the box and every control as they stand, shown or not.
    const_cast<KMItemBox*>(this)->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

KVUUID KMItemBox::GetID() const {
    const std::shared_ptr<KVListItem> listItem = mListItem.lock();
    return listItem ? listItem->GetID() : KVUUID::Nil();
}

KVGenericRect<int> KMItemBox::ItemRect() const {
    const std::shared_ptr<KVItem> item = mItem.lock();
    return item ? item->GetRect() : KVGenericRect<int>();
}

bool KMItemBox::IsSelected() const {
    const std::shared_ptr<KVItem> item = mItem.lock();
    return item && item->IsSelected();
}

bool KMItemBox::IsEditing() const {
    const std::shared_ptr<KVItem> item = mItem.lock();
    return item && item->HasFocusArea();
}

KMDisplayItemControl* KMItemBox::ControlForAttributeName(const std::string& name) const {
    for (KMDisplayItemControl* control : mControls)
        if (control->KeyName() == name) return control;
    return nullptr;
}

KMDisplayItemControl* KMItemBox::ControlForID(std::uint64_t controlID) const {
    for (KMDisplayItemControl* control : mControls) {
        const KVAttributeControlSpec* spec = control->ControlSpec();
        // A spec of kind -1 is passed over even when its id matches.
        if (spec && spec->kind != -1 && spec->controlID == controlID) return control;
    }
    return nullptr;
}

// Follows the item's focus area, whose number is the id of a control. With no area, or no control
// for it, the keyboard goes to the board view and the result is null.
KMDisplayItemControl* KMItemBox::FocusOnControl() {
    const std::shared_ptr<KVItem> item = mItem.lock();
    if (!item || !item->HasFocusArea()) {
        mView.MakeSelfFirstResponder();
        return nullptr;
    }
    KMDisplayItemControl* control = ControlForID(static_cast<std::uint64_t>(item->GetFocusArea()));
    QWidget* widget = AsWidget(control);
    if (!widget) {
        mView.MakeSelfFirstResponder();
        return nullptr;
    }
    widget->setFocus(Qt::OtherFocusReason);
    return control;
}

// Takes a point in the box's coordinates and only records the focus area; the keyboard moves when
// FocusOnControl is called. The first control containing the point decides, so a read-only one
// there ends the search with false.
bool KMItemBox::EditAtPoint(KVGenericPoint<int> point) {
    const std::shared_ptr<KVItem> item = mItem.lock();
    if (!item) return false;
    for (KMDisplayItemControl* control : mControls) {
        QWidget* widget = AsWidget(control);
        if (!widget || !widget->geometry().contains(point.x, point.y)) continue;
        if (!control->IsEditable()) return false;
        item->SetFocusArea(control->EditControlID());
        return true;
    }
    return false;
}

// ---- KMItemControlBox ------------------------------------------------------------------------

KVUndoable* KMItemBox::GetScript() {
    const std::shared_ptr<KVItem> item = mItem.lock();
    KVDisplayBoard* board = item ? item->GetBoard() : nullptr;
    return board ? board->GetScript() : nullptr;
}

const void* KMItemBox::GetScriptTextSender() {
    const std::shared_ptr<KVItem> item = mItem.lock();
    KVDisplayBoard* board = item ? item->GetBoard() : nullptr;
    KVScript* script = board ? board->GetScript() : nullptr;
    // Null when the item, its board or the script is missing; otherwise the address of the
    // script's text object.
    return script ? static_cast<const void*>(script->GetText()) : nullptr;
}

void KMItemBox::PrepareUndoForItemControl(KMDisplayItemControl& control, KVUndoable& undoable) {
    // The change is recorded by list item id and attribute name, not by a pointer to this control.
    // The id is Nil if the list item is gone.
    mView.PrepareUndoForListItem(GetID(), control.KeyName(), undoable);
}

void KMItemBox::ControlBeganEditing(std::uint64_t controlID) {
    if (const std::shared_ptr<KVItem> item = mItem.lock()) item->SetFocusArea(static_cast<int>(controlID));
}

// The item picks the next area and the box then follows it. Backtab is tested first, so it wins if
// both flags are set; with neither, the area is cleared. Only when no area is left does the view
// hear that editing ended.
void KMItemBox::ControlEndedEditing(KMDisplayItemControl&, bool tabEnter, bool backtab) {
    const std::shared_ptr<KVItem> item = mItem.lock();
    if (!item) return;
    if (backtab)
        item->FocusPreviousArea();
    else if (tabEnter)
        item->FocusNextArea();
    else
        item->ClearFocusArea();
    if (item->HasFocusArea()) {
        if (KMDisplayItemControl* control = FocusOnControl()) control->SetSelectionToEnd();
        return;
    }
    mView.EditingEnded(GetID());
}

void KMItemBox::paintEvent(QPaintEvent*) {
    const std::shared_ptr<KVItem> item = mItem.lock();
    if (!item || item->IsDrawingSuppressed() || item->IsMarkedForRemove()) return;
    // An item whose board is gone, or whose board has lost its script, has nothing to show.
    const KVDisplayBoard* board = item->GetBoard();
    if (!board || !board->GetScript()) return;
    QPainter painter(this);
    // The item draws itself at its rectangle on the board: the box's top left is that corner.
    const KVGenericRect<int> r = item->GetRect();
    painter.save();
    // For an item at (100, 50) this moves board point (100, 50) to the box's (0, 0).
    painter.translate(-r.x, -r.y);
    {
        // The inner block ends the graphics object before the painter it draws on is restored.
        KVGraphics graphics(
            std::make_unique<KMGraphicsImp>(painter, KVGraphicsImp::Rect{r.x, r.y, width(), height()}));
        item->Draw(graphics);
    }
    painter.restore();
    const int frame = item->GetFrameWidth();
    // Returns for zero as well, since a QPen of width 0 would still draw a one-pixel line.
    if (frame <= 0) return;
    QPen pen(KMColor::ToQColor(item->GetFrameColor()), frame);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so half its width is taken off each side to keep the frame
    // inside the box. A frame of 3 gives an inset of 1.5, and the stroke then covers pixels 0 to 3
    // from the edge.
    const double inset = frame / 2.0;
    painter.drawRect(QRectF(0, 0, width(), height()).adjusted(inset, inset, -inset, -inset));
}

// The box has no focus policy of its own, so keys reach it through Qt passing on what a focused
// child control ignored.
void KMItemBox::keyPressEvent(QKeyEvent* event) {
    // Keys the controls leave go to the board, which decides whether an edit is running.
    mView.BoardKeyPress(*event);
}
