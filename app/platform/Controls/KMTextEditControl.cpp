/*
 * Binds a line edit to one attribute of an item and moves it between an idle state, whose text may
 * be shortened, and an editing state with the full text. Gaining focus starts the edit, tells the
 * box and reloads the text. Return, Tab, Shift-Tab or losing focus lead to EndEditing, which goes
 * idle, writes the value through ApplyValue and reports to the box. Each paint brings mouse
 * handling and colours back in step with the item.
 */
#include "app/platform/Controls/KMTextEditControl.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>

#include <algorithm>
#include <functional>
#include <utility>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVValueBase.h"
#include "Common/Undo/KVUndoScope.h"
#include "Common/Undo/KVUndoable.h"
#include "app/platform/Controls/KMAreaFont.h"
#include "app/platform/Controls/KMItemControlBox.h"
#include "panes/Edit/KVItemControlText.h"
#include "platform/Graphics/KMColor.h"
#include "script/Lists/KVAttributeControlSpec.h"
#include "script/Lists/KVItem.h"

namespace {

// The entries of the right-click menu: the field's own Cut, Copy and Paste.
struct EditMenuEntry {
    const char* name;
    const char* title;
    QKeySequence::StandardKey keys;
};
// MakeEditMenu picks the entries by index, so their order must stay Cut, Copy, Paste.
const EditMenuEntry kEditMenu[] = {
    {"edit-cut", "Cu&t", QKeySequence::Cut},
    {"edit-copy", "&Copy", QKeySequence::Copy},
    {"edit-paste", "&Paste", QKeySequence::Paste},
};

QString FromUnits(const std::u16string& units) {
    return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

// One channel of the selection colour: the product of the two channels, both 0 .. 1.
float Product(float system, int item) {
    // Maps a 16-bit channel to 0 .. 1 after clamping: item 0x8000 gives about 0.5, so a system
    // channel of 0.8 becomes about 0.4.
    const float factor = static_cast<float>(std::clamp(item, 0, 0xFFFF)) / 65535.0f;
    return system * factor;
}

}  // namespace

KMTextEditControl* KMTextEditControl::Create(QWidget* parent, const KVGenericRect<int>& rect,
                                             const std::string& keyName, std::weak_ptr<KVValueBase> value,
                                             std::weak_ptr<KVItem> item) {
    return Make<KMTextEditControl>(parent, rect, keyName, std::move(value), std::move(item));
}

KMTextEditControl::KMTextEditControl(QWidget* parent, const std::string& keyName,
                                     std::weak_ptr<KVValueBase> value, std::weak_ptr<KVItem> item)
    : QLineEdit(parent), KMDisplayItemControl(keyName, std::move(value), std::move(item)) {}

KMTextEditControl::~KMTextEditControl() = default;

void KMTextEditControl::Initialize(const KVGenericRect<int>& rect) {
    setGeometry(rect.x, rect.y, rect.width, rect.height);
    // Not checked for null, because Make calls Initialize only after it has found the settings and
    // a live value.
    const KVAttributeControlSpec* spec = ControlSpec();
    // The font must be set before RetrieveValue, which measures the text with it.
    setFont(KMAreaFont::For(KVFontDesc(spec->font)));
    mIdle = true;
    RetrieveValue();
    setReadOnly(spec->editable == 0);
    if (const std::shared_ptr<KVValueBase> value = mValue.lock())
        mObserver =
            std::make_unique<KVAttributeValueChangeNotificationHandler<KMDisplayItemControl>>(*this, *value);
    setFrame(false);
    setAutoFillBackground(true);
    setPlaceholderText(QString::fromStdString(spec->placeholder.StdString()));
    SetColors();
    UpdateHitTesting();
    // textEdited fires for the user's typing but not for setText, so RetrieveValue does not mark
    // the document modified.
    connect(this, &QLineEdit::textEdited, this, [this] { TextWasEdited(); });
}

// Casts across from the widget to the box interface; null when there is no parent or the parent
// does not implement it.
KMItemControlBox* KMTextEditControl::Box() const {
    return dynamic_cast<KMItemControlBox*>(parentWidget());
}

// ---- What the item's control settings say ----

bool KMTextEditControl::AcceptsFirstResponder() const {
    const std::shared_ptr<KVItem> item = mItem.lock();
    return item && item->HasEditFocus();
}

// ---- The value ----

std::string KMTextEditControl::ItemControlValue() const {
    const std::shared_ptr<KVValueBase> value = mValue.lock();
    return value ? value->ToString().StdString() : std::string();
}

void KMTextEditControl::SetItemControlValue(const std::string& text) {
    if (const std::shared_ptr<KVValueBase> value = mValue.lock()) value->FromString(KVString(text));
}

// Replaces whatever the field holds with the stored value, including text typed but not yet
// applied.
void KMTextEditControl::RetrieveValue() {
    const KVAttributeControlSpec* spec = ControlSpec();
    if (!spec) return;
    const QFontMetricsF metrics(font());
    const KVItemControlText::Measure measure = [&metrics](const std::u16string& units) {
        return metrics.horizontalAdvance(FromUnits(units));
    };
    const std::string stored = ItemControlValue();
    const std::u16string shown = KVItemControlText::DisplayText(KVString(stored), *spec, mIdle, measure);
    // The same text formatted as if it were being edited. While mIdle is false both calls get the
    // same arguments, so the flag below is cleared; a difference means the idle form was
    // shortened, and ApplyValue then refuses to write it.
    const std::u16string full = KVItemControlText::DisplayText(KVString(stored), *spec, false, measure);
    mShowsShortened = shown != full;
    // setText also drops the selection and the line edit's own undo history, and puts the cursor
    // at the end.
    setText(FromUnits(shown));
}

void KMTextEditControl::UpdateDisplay() {
    RetrieveValue();
}

void KMTextEditControl::ApplyValue() {
    KMItemControlBox* box = Box();
    const std::shared_ptr<KVValueBase> value = mValue.lock();
    if (!box || !value || mShowsShortened) return;
    const std::string field = text().toStdString();
    if (field != value->ToString().StdString()) {
        if (KVUndoable* script = box->GetScript()) {
            // The scope spans all the preparations below. They have to run before
            // SetItemControlValue, while the value still holds its old content.
            const KVUndoScope undo(script, kAttributeUndoAction);
            const KVUUID id = box->GetID();
            script->PrepareUndo(kItemIDUndoData, &id);
            script->PrepareUndo(kAttributeValueUndoData, value.get());
            script->PrepareUndo(kAttributeUndoAction, nullptr);
            PrepareUndoForItemControl();
        }
    }
    SetItemControlValue(field);
}

bool KMTextEditControl::RespondToWillSave() {
    return !mIdle;
}

void KMTextEditControl::PrepareUndoForItemControl() {
    KMItemControlBox* box = Box();
    if (!box) return;
    if (KVUndoable* script = box->GetScript()) box->PrepareUndoForItemControl(*this, *script);
}

void KMTextEditControl::TextWasEdited() {
    KMItemControlBox* box = Box();
    if (!box || !box->GetScript()) return;
    KVNotificationCenter::GetInstance().PostNotification(kDocModified, box->GetScriptTextSender());
}

// ---- Colours ----

void KMTextEditControl::SetColors() {
    // Starts from the field's current palette, so the highlight colour set by AdjustSelectionColor
    // survives.
    QPalette colors = palette();
    if (const std::shared_ptr<KVItem> item = mItem.lock()) {
        const QColor background = KMColor::ToQColor(item->GetBackgroundColor());
        colors.setColor(QPalette::Base, background);
        colors.setColor(QPalette::Window, background);
    }
    colors.setColor(QPalette::Text, Qt::black);
    setPalette(colors);
}

void KMTextEditControl::AdjustSelectionColor() {
    const std::shared_ptr<KVItem> item = mItem.lock();
    if (!item) return;
    const KVColor itemColor = item->GetItemColor();
    // Taken from the default palette, not the field's own, whose highlight may already be
    // multiplied. With a factor of 0.5, a channel of 0.8 gives 0.4 on every focus; starting from
    // the field's own would give 0.2 the second time.
    const QColor system = QPalette().color(QPalette::Active, QPalette::Highlight).toRgb();
    QColor selection;
    selection.setRgbF(Product(system.redF(), itemColor.GetRed()),
                      Product(system.greenF(), itemColor.GetGreen()),
                      Product(system.blueF(), itemColor.GetBlue()), system.alphaF());
    QPalette colors = palette();
    colors.setColor(QPalette::Highlight, selection);
    setPalette(colors);
}

// The focus policy is left alone while the field has the focus; a paint after the focus is gone
// brings it up to date.
void KMTextEditControl::UpdateHitTesting() {
    const std::shared_ptr<KVItem> item = mItem.lock();
    setAttribute(Qt::WA_TransparentForMouseEvents, !item || !item->IsSelected());
    // A click gives the field the focus only while its item has the edit focus; the box may
    // still give it the focus itself.
    if (!hasFocus()) setFocusPolicy(AcceptsFirstResponder() ? Qt::StrongFocus : Qt::NoFocus);
}

void KMTextEditControl::paintEvent(QPaintEvent* event) {
    UpdateHitTesting();
    // Once the item is gone the line edit no longer draws its text.
    if (mItem.expired()) return;
    SetColors();
    QLineEdit::paintEvent(event);
}

// ---- Selection ----

void KMTextEditControl::SetSelectionToEnd() {
    deselect();
    setCursorPosition(static_cast<int>(text().size()));
}

void KMTextEditControl::SetSelectionRange(const KVGenericRange<int>& range) {
    // The end is exclusive and Qt wants a length: {2, 5} selects three characters from position 2,
    // and GetSelectionRange then gives {2, 5} back.
    setSelection(range.start, range.end - range.start);
}

void KMTextEditControl::SetSelectionFromPoint(const QPoint& point) {
    // Idle text may be shortened, so a position in it need not match one in the full text.
    if (mIdle) return;
    setCursorPosition(cursorPositionAt(point));
}

KVGenericRange<int> KMTextEditControl::GetSelectionRange() const {
    // Qt reports -1 for the start when nothing is selected, so the cursor position stands in as an
    // empty range.
    if (!hasSelectedText()) return {cursorPosition(), cursorPosition()};
    return {selectionStart(), selectionEnd()};
}

// ---- Editing ----

void KMTextEditControl::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    AdjustSelectionColor();
    KMItemControlBox* box = Box();
    const KVAttributeControlSpec* spec = ControlSpec();
    if (box && spec) box->ControlBeganEditing(spec->controlID);
    // Must be cleared before RetrieveValue, which would otherwise show the idle form, and
    // ApplyValue would not write a shortened one. The box above is told while IsIdle still gives
    // true.
    mIdle = false;
    // The full text is edited, not the shortened one.
    RetrieveValue();
}

void KMTextEditControl::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Editing that a key ended is over already.
    if (!mIdle) EndEditing(Movement::kOther);
}

void KMTextEditControl::EndEditing(Movement movement) {
    KVUsageAnalytics::TrackEvent(kEditEvent, kEditEventCategory, std::string());
    // Set before the steps below, because the box or clearFocus can take the focus away and so
    // call focusOutEvent. That handler sees the idle flag and does not end the same edit twice.
    mIdle = true;
    // Going idle does not reload the field by itself, so it still holds the user's full text here.
    // The value is written before the box hears of the end, so the box can already read the new
    // one.
    ApplyValue();
    const bool tabEnter = movement == Movement::kReturn || movement == Movement::kTab;
    const bool backtab = movement == Movement::kBacktab;
    if (KMItemControlBox* box = Box()) box->ControlEndedEditing(*this, tabEnter, backtab);
    // A box that moved the focus on has taken it away; otherwise the field gives it up, so that
    // what is typed next starts a new edit.
    if (hasFocus()) clearFocus();
}

bool KMTextEditControl::event(QEvent* event) {
    // Tab and Shift-Tab end the edit here, before the focus chain sees them.
    if (event->type() == QEvent::KeyPress && !mIdle) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift-Tab can arrive as its own key or as Tab with the Shift modifier. Both forms are
        // tested before plain Tab, which would otherwise match the second one and report a forward
        // move.
        if (key->key() == Qt::Key_Backtab ||
            (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier)) {
            EndEditing(Movement::kBacktab);
            // Returning true keeps Qt from moving the focus along its own chain as well.
            return true;
        }
        if (key->key() == Qt::Key_Tab) {
            EndEditing(Movement::kTab);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void KMTextEditControl::keyPressEvent(QKeyEvent* event) {
    if (!mIdle && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        EndEditing(Movement::kReturn);
        // The accepted event does not travel on to the parent widget, and since QLineEdit does not
        // see the key, it emits no returnPressed for it.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---- Mouse ----

void KMTextEditControl::mousePressEvent(QMouseEvent* event) {
    // A click on a field whose item is not selected is the box's.
    const std::shared_ptr<KVItem> item = mItem.lock();
    // Mouse transparency is refreshed on painting, so a press can still arrive between a
    // deselection and the next paint. Ignoring it hands it to the parent widget.
    if (!item || !item->IsSelected()) {
        event->ignore();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

std::unique_ptr<QMenu> KMTextEditControl::MakeEditMenu() {
    if (isReadOnly()) return nullptr;
    // The menu has no parent, so the returned pointer is its only owner.
    auto menu = std::make_unique<QMenu>();
    const bool selection = hasSelectedText();
    const auto add = [&](const EditMenuEntry& entry, bool enabled, const std::function<void()>& run) {
        QAction* action = menu->addAction(tr(entry.title), this, run);
        action->setObjectName(QLatin1String(entry.name));
        action->setShortcut(entry.keys);
        action->setEnabled(enabled);
    };
    add(kEditMenu[0], selection, [this] { cut(); });
    add(kEditMenu[1], selection, [this] { copy(); });
    add(kEditMenu[2], true, [this] { paste(); });
    return menu;
}

void KMTextEditControl::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu = MakeEditMenu();
    // A read-only field falls back to the line edit's standard menu.
    if (!menu) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    // exec returns only after the menu has closed, so the local pointer keeps it alive long
    // enough.
    menu->exec(event->globalPos());
}
