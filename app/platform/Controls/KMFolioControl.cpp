/*
 * Puts a board item's styled text on its card as an editable control. The control shares the text
 * object with the attribute's value, so edits land in the value directly and nothing is copied
 * back. Without the focus it ignores mouse presses, which hands them to the parent box; a left
 * release may then take the focus. Gaining and losing the focus inform the box and post
 * notifications. The first paint that finds the item's settings completes the set-up: caret,
 * placeholder and the observer that keeps the pointer regions current.
 */
#include "app/platform/Controls/KMFolioControl.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <utility>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Controls/KMAreaFont.h"
#include "app/platform/Controls/KMItemControlBox.h"
#include "app/platform/Views/KMQtFolioTextEdit.h"
#include "platform/Graphics/KMColor.h"
#include "script/Lists/KVAttributeControlSpec.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "script/Lists/KVItem.h"

namespace {

using StyledTextValue = KVAttributeValue<std::shared_ptr<KVFolioText>>;

void Post(const char* name, const void* sender = nullptr) {
    KVNotificationCenter::GetInstance().PostNotification(name, sender);
}

// The state is read again after the request because activation may not be immediate; false tells
// the caller to wait.
bool ActivateApplication(QWidget& widget) {
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) widget.window()->activateWindow();
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

// One activation function shared by all controls, built on first use. While it is empty,
// RightMouseDown uses ActivateApplication instead.
KMFolioControl::Activation& CurrentActivation() {
    static KMFolioControl::Activation activation;
    return activation;
}

// Tells the control that its text changed, scrolled or changed its selection (a selected
// picture shows no resize handle): the pointer regions over it are stale.
class TextChangeObserver : public KVObserver {
public:
    // Scrolling is watched on two senders, the text and the edit's pane; the other two
    // notifications come from the text alone. The control is held by reference, so it has to
    // outlive this observer.
    TextChangeObserver(KMFolioControl& control, const void* textSender, const void* paneSender)
        : mControl(control) {
        KVNotificationCenter& center = KVNotificationCenter::GetInstance();
        center.AddObserver(this, KVTextDisplay::kTextChanged, textSender);
        center.AddObserver(this, KVTextDisplay::kSelectionChanged, textSender);
        center.AddObserver(this, KVTextDisplay::kScrollPositionChanged, textSender);
        center.AddObserver(this, KVTextDisplay::kScrollPositionChanged, paneSender);
    }
    ~TextChangeObserver() override {
        // The notification center may already be gone, and then there is nothing to unregister
        // from.
        if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance())
            center->RemoveObserver(this);
    }
    TextChangeObserver(const TextChangeObserver&) = delete;
    TextChangeObserver& operator=(const TextChangeObserver&) = delete;

    void Notify(const KVNotification&) override { mControl.InvalidateCursorAreas(); }

private:
    KMFolioControl& mControl;
};

}  // namespace

KMFolioControl* KMFolioControl::Create(QWidget* parent, const KVGenericRect<int>& rect,
                                       const std::string& keyName, std::weak_ptr<KVValueBase> value,
                                       std::weak_ptr<KVItem> item) {
    const std::shared_ptr<KVItem> liveItem = item.lock();
    if (!liveItem || !liveItem->GetControlSpec(keyName)) return nullptr;
    // Held until the end of the function: styled is a bare pointer into this value, and the change
    // handler is built from it after the weak pointer has been moved away.
    const std::shared_ptr<KVValueBase> liveValue = value.lock();
    const auto* styled = dynamic_cast<const StyledTextValue*>(liveValue.get());
    if (!styled || !styled->GetValue()) return nullptr;
    auto* control =
        new KMFolioControl(parent, styled->GetValue(), keyName, std::move(value), std::move(item));
    control->setGeometry(rect.x, rect.y, rect.width, rect.height);
    control->GetEdit().SetInsets({});
    // Comes after the geometry and the insets so that the edit sees the final values of both.
    control->GetEdit().FrameChanged();
    control->mObserver = std::make_unique<KVAttributeValueChangeNotificationHandler<KMDisplayItemControl>>(
        *control, *liveValue);
    return control;
}

KMFolioControl::KMFolioControl(QWidget* parent, std::shared_ptr<KVFolioText> text, const std::string& keyName,
                               std::weak_ptr<KVValueBase> value, std::weak_ptr<KVItem> item)
    : KMFolioTextEditView(parent, text),
      KMDisplayItemControl(keyName, std::move(value), std::move(item)),
      mText(std::move(text)) {
    // A click reaches the control only once it has the focus; its release gives it (see
    // mouseReleaseEvent).
    setFocusPolicy(Qt::NoFocus);
    // Without tracking Qt reports moves only while a button is down, and the cursor could not
    // follow a hovering pointer.
    setMouseTracking(true);
    // The box frames the item and the control draws its own placeholder and focus, posting
    // its own focus notifications.
    GetEdit().SetDrawFrame(false);
    GetEdit().SetDrawsPlaceholder(false);
    SetEnableFocusRing(false);
    SetPostsFocusNotifications(false);
    // The item's colours are the control's.
    SetFollowsTheme(false);
    // The timer is single shot, so a right click that had to wait for activation brings up one
    // menu, not a series.
    mRightClickTimer = new QTimer(this);
    mRightClickTimer->setSingleShot(true);
    mRightClickTimer->setInterval(kRightClickDelay);
    connect(mRightClickTimer, &QTimer::timeout, this, [this] { FinishRightMouseDown(); });
}

KMFolioControl::~KMFolioControl() {
    // Both observers were built on this control, so they go first, while the control is still
    // whole and a late notification cannot reach a half-destroyed object.
    mTextObserver.reset();
    mObserver.reset();
}

void KMFolioControl::SetActivation(Activation activation) {
    CurrentActivation() = std::move(activation);
}

KVFolioText& KMFolioControl::GetFolioText() const {
    return *mText;
}

KMItemControlBox* KMFolioControl::Box() const {
    // Null when the parent is not an item box; the callers test for that and then skip the box's
    // part.
    return dynamic_cast<KMItemControlBox*>(parentWidget());
}

// ---- What the item's control settings say ----

bool KMFolioControl::IsEditing() const {
    const std::shared_ptr<KVItem> item = mItem.lock();
    // Keyboard focus alone is not editing: the item must hold the board's edit focus too.
    // hasFocus() is also false while the window is inactive, so the placeholder of an empty text
    // can show then.
    return item && hasFocus() && item->HasEditFocus();
}

bool KMFolioControl::AcceptsFirstResponder() const {
    const std::shared_ptr<KVItem> item = mItem.lock();
    return item && item->HasEditFocus();
}

bool KMFolioControl::IsFirstResponder() const {
    // The window remembers its focus widget while it is inactive, when hasFocus() is already
    // false. The right-button handlers rely on this to accept a click that arrives before the
    // application is active.
    return window()->focusWidget() == this;
}

bool KMFolioControl::IsRightClickPending() const {
    return mRightClickTimer->isActive();
}

// ---- The value ----

void KMFolioControl::UpdateDisplay() {
    // A repaint is enough, as the control draws the value's own text object and has no copy to
    // reload.
    update();
}

void KMFolioControl::ApplyValue() {
    KVUndoMgr* undo = mText->GetUndoMgr();
    if (!undo) return;
    // The text is already in the value, so all that is left is to close the typing record, if one
    // is on top of the undo stack. Any other kind of record there is left alone.
    if (auto* typing = dynamic_cast<KVFolioUndo*>(undo->GetTopUndo())) typing->Close();
}

void KMFolioControl::PrepareUndoForItemControl() {
    if (KMItemControlBox* box = Box()) box->PrepareUndoForItemControl(*this, *mText->GetUndoable());
}

// ---- Selection ----

void KMFolioControl::SetSelectionToEnd() {
    {
        // The inner block ends the batch before the repaint is requested. For a document range of
        // 0 to 5 the caret goes to offset 5, behind the last character.
        const KVTextUpdateScope batch(*mText, false);
        const int end = mText->GetRange(KVDocumentRangeSpec()).end;
        mText->SetSelection(KVRangeSpec(end), KVFolioText::CaretDisplay::kHidden);
    }
    update();
}

void KMFolioControl::SetSelectionRange(const KVGenericRange<int>& range) {
    {
        const KVTextUpdateScope batch(*mText, false);
        mText->SetSelection(KVRangeSpec(range), KVFolioText::CaretDisplay::kHidden);
    }
    update();
}

void KMFolioControl::SetSelectionFromPoint(const QPoint& point) {
    {
        const KVTextUpdateScope batch(*mText, false);
        // The point is passed on as it came, in control coordinates. The caret is then set through
        // the edit, not directly on the text as in the two methods above.
        const int offset = mText->GetOffsetAtPoint({point.x(), point.y()});
        GetEdit().SetSelection(KVRangeSpec(offset), false);
    }
    update();
}

KVGenericRange<int> KMFolioControl::GetSelectionRange() const {
    return mText->GetRange(KVSelectionRangeSpec());
}

// ---- Drawing ----

void KMFolioControl::InitializeFolioText(const KVAttributeControlSpec& spec) {
    // The caret is moved before the observer exists, so this change does not come back as a
    // notification. Setting mInitialized keeps later paints from resetting the user's selection to
    // 0.
    mText->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
    GetEdit().UpdateSelection();
    GetEdit().SetPlaceholder(spec.placeholder);
    mInitialized = true;
    mTextObserver =
        std::make_unique<TextChangeObserver>(*this, static_cast<KVTextInterface&>(*mText).GetSubjectSender(),
                                             static_cast<const KVDisplayPane&>(GetEdit()).GetSubjectSender());
}

void KMFolioControl::paintEvent(QPaintEvent* event) {
    const std::shared_ptr<KVItem> item = mItem.lock();
    if (!item || item->IsDrawingSuppressed()) {
        // Nothing of the text is drawn; the widget still covers what is behind it.
        QPainter(this).fillRect(rect(), palette().color(QPalette::Base));
        return;
    }
    // The text object is shared, and painting here may attach it to this widget. Its pane and
    // surface are noted before anything is drawn and put back at the end; a new early return below
    // this line would have to restore them too.
    KVDrawPrepMgr* const pane = static_cast<const KVFolioText&>(*mText).GetPane();
    const KVPaintSurface surface = mText->GetPaintSurface();
    if (!mInitialized)
        if (const KVAttributeControlSpec* spec = ControlSpec()) InitializeFolioText(*spec);
    // Read on each paint, so a changed item colour shows with the next repaint; it is set before
    // the base class draws so that this pass uses it already.
    mBackgroundColor = item->GetBackgroundColor();
    QPalette colors = palette();
    colors.setColor(QPalette::Base, KMColor::ToQColor(mBackgroundColor));
    setPalette(colors);
    KMFolioTextEditView::paintEvent(event);
    // Drawn after the base class, which would otherwise paint over it.
    if (!IsEditing()) DrawPlaceholder();
    mText->SetPane(pane);
    mText->SetPaintSurface(surface, false);
}

void KMFolioControl::DrawPlaceholder() {
    const KVString& placeholder = GetEdit().GetPlaceholder();
    // A document range that ends at 0 means an empty text; a single character makes the end 1 and
    // the placeholder disappears.
    if (placeholder.IsEmpty() || mText->GetRange(KVDocumentRangeSpec()).end > 0) return;
    QPainter painter(this);
    if (const KVAttributeControlSpec* spec = ControlSpec())
        painter.setFont(KMAreaFont::For(KVFontDesc(spec->font)));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(placeholder.StdString()));
}

// ---- Keys, mouse and focus ----

void KMFolioControl::keyPressEvent(QKeyEvent* event) {
    if (!isEnabled()) return;
    // Shift+Tab can arrive as Backtab or as Tab with Shift held, and both count as backwards. The
    // box gets the direction as two flags: Tab passes true and false, Shift+Tab false and true.
    const bool backtab = event->key() == Qt::Key_Backtab ||
                         (event->key() == Qt::Key_Tab && event->modifiers() & Qt::ShiftModifier);
    if (backtab || event->key() == Qt::Key_Tab) {
        event->accept();
        if (KMItemControlBox* box = Box()) box->ControlEndedEditing(*this, !backtab, backtab);
        return;
    }
    KMFolioTextEditView::keyPressEvent(event);
}

void KMFolioControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // A right click on a control that is not the window's focus belongs to the box.
        if (!IsFirstResponder()) {
            event->ignore();
            return;
        }
        event->accept();
        RightMouseDown(event->position().toPoint());
        return;
    }
    // The box handles a click on a control without the focus; the release may give the focus.
    if (!hasFocus()) {
        // An ignored mouse event goes on to the parent widget, which is how the box receives it.
        event->ignore();
        return;
    }
    KMFolioTextEditView::mousePressEvent(event);
    update();
}

// A double click and a drag that began in the box stay the box's.
void KMFolioControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    KMFolioTextEditView::mouseDoubleClickEvent(event);
    update();
}

void KMFolioControl::mouseMoveEvent(QMouseEvent* event) {
    // A move without a button only updates the cursor; the base class sees drags alone, and those
    // only with the focus.
    if (event->buttons() == Qt::NoButton) UpdateCursor(event->position().toPoint());
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    if (event->buttons() != Qt::NoButton) KMFolioTextEditView::mouseMoveEvent(event);
}

void KMFolioControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The release follows the path of its press: to the box without the focus, otherwise it
        // ends here, since the press already dealt with the menu.
        if (!IsFirstResponder()) event->ignore();
        return;
    }
    // A click may have changed the selection, which hides a selected picture's handle.
    InvalidateCursorAreas();
    if (hasFocus()) {
        KMFolioTextEditView::mouseReleaseEvent(event);
        // The cursor is chosen after the base class has handled the release, from the selection
        // that it left.
        UpdateCursor(event->position().toPoint());
        return;
    }
    // The box had the press; the control takes the focus while its item has the edit focus and
    // belongs to a live board.
    event->ignore();
    // Ignoring the event only marks it; the box receives the release after this handler returns.
    // In an active window setFocus runs focusInEvent at once, so the box hears ControlBeganEditing
    // before it sees the release.
    const std::shared_ptr<KVItem> item = mItem.lock();
    if (item && event->button() == Qt::LeftButton && AcceptsFirstResponder() && item->GetBoard())
        setFocus(Qt::MouseFocusReason);
}

void KMFolioControl::UpdateCursor(const QPoint& at) {
    if (!hasFocus()) {
        // Dropping the control's own cursor lets the parent's show through.
        unsetCursor();
        return;
    }
    setCursor(mCursorAreas.IsOverResizeCursor(mText.get(), size(), at) ? Qt::SizeBDiagCursor
                                                                       : Qt::IBeamCursor);
}

void KMFolioControl::RightMouseDown(const QPoint& at) {
    // A second right click during the wait replaces the point and restarts the delay, so the menu
    // appears once, at the latest place.
    mRightClickAt = at;
    mRightClickTimer->stop();
    const Activation& activation = CurrentActivation();
    const bool active = activation ? activation(*this) : ActivateApplication(*this);
    if (active) {
        FinishRightMouseDown();
        return;
    }
    // The activation takes effect through the window system's events: the menu waits for it.
    mRightClickTimer->start();
}

// Reached directly when the application is active, else from the timer. After the delay the menu
// shows whether or not the activation has succeeded by then.
void KMFolioControl::FinishRightMouseDown() {
    mRightClickTimer->stop();
    ShowContextMenu(mRightClickAt);
}

void KMFolioControl::focusInEvent(QFocusEvent* event) {
    KMFolioTextEditView::focusInEvent(event);
    KMItemControlBox* box = Box();
    const KVAttributeControlSpec* spec = ControlSpec();
    // The box is told before kControlGainedFocus goes out, so receivers of the notification find
    // it already informed.
    if (box && spec) box->ControlBeganEditing(spec->controlID);
    update();
    Post(kControlGainedFocus);
    InvalidateCursorAreas();
}

void KMFolioControl::focusOutEvent(QFocusEvent* event) {
    // An inactive window keeps its focus widget: a right click then still shows the menu.
    if (event->reason() != Qt::ActiveWindowFocusReason) mRightClickTimer->stop();
    // Sent before the typing record is closed and the box is told. It carries this control as its
    // sender, while the gained and lost focus notifications carry none.
    Post(kDidEndEditing, this);
    if (const std::shared_ptr<KVItem> item = mItem.lock()) {
        // The item is marked at each loss of focus, even when nothing was typed.
        item->MarkChanged();
        ApplyValue();
    }
    // Neither direction is set, unlike for Tab. If the box moves the focus in answer to a Tab, it
    // is called a second time from here and has to cope with that.
    if (KMItemControlBox* box = Box()) box->ControlEndedEditing(*this, false, false);
    unsetCursor();
    KMFolioTextEditView::focusOutEvent(event);
    update();
    Post(kControlLostFocus);
}
