/*
 * Opens the tag popup beside a text selection after a short delay and passes the popup's edits on
 * to the tagging model. BeginEdit stores the anchor and the selection and starts the timer;
 * PopupTimerExpired either waits another round or calls Show, which fills, places and focuses the
 * popup. EndEdit cancels at either stage. The edits run in the base class first and the affected
 * text is redrawn afterwards. The script's text is looked up anew for each call, so a display
 * manager without a script is handled wherever the text is used.
 */
#include "app/platform/Tagging/KMTagEditController.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "Common/Text/KVRangeSpec.h"
#include "app/platform/Tagging/KMTagEditPopover.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "platform/Graphics/KMGeometry.h"
#include "platform/UI/KMDialogPlacement.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tagging/Display/KVTagDisplayMgr.h"

namespace {

// Null when the display manager has no script; callers must check before using the text.
KVSPText* TextOf(const KVTagDisplayMgr& displayMgr) {
    KVScript* script = displayMgr.GetScript();
    return script ? script->GetText() : nullptr;
}

}  // namespace

KMTagEditController::KMTagEditController(KVTagDisplayMgr& displayMgr)
    : KVTagEditController(displayMgr), mPopover(std::make_unique<KMTagEditPopover>(*this)) {
    mTimer.setSingleShot(true);
    mTimer.setInterval(kPopupDelayMs);
    // The connection has no context object, but the timer is a member, so it cannot fire after the
    // captured controller is gone.
    QObject::connect(&mTimer, &QTimer::timeout, [this] { PopupTimerExpired(); });
}

KMTagEditController::~KMTagEditController() {
    // Members are destroyed in reverse order, the popup before the timer, so the timer is stopped
    // while both still exist.
    mTimer.stop();
}

void KMTagEditController::SetTextView(QWidget* view) {
    // Held in a QPointer, so it reads as null once the widget is deleted. A source set with
    // SetTextViewSource takes precedence.
    mTextView = view;
}

bool KMTagEditController::IsSpellingPanelShown() {
    // A window that never set the property yields an invalid QVariant, which toBool turns into
    // false.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->property(kSpellingPanelProperty).toBool()) return true;
    return false;
}

// The range's bounds in the text view's pixels. The engine answers them in points from the text's
// view origin (its scroll position); the view draws from its own pane's scroll position, which the
// text follows only while the view draws, at the text's zoom.
QRect KMTagEditController::ViewRectOf(KVSPText& text, const KVGenericRange<int>& range) const {
    const KVGenericRect<int> bounds = text.GetRangeBounds(
        KVRangeSpec(range), KVFolioText::RectOrigin::kDocument, KVFolioText::RectUnits::kDocument);
    const KVGenericPoint<int> origin = text.GetScrollPosition();
    // Starts equal to the origin, so without a folio view or pane the two cancel out and the
    // bounds are only scaled.
    KVGenericPoint<int> scroll = origin;
    if (const auto* view = dynamic_cast<const KMFolioTextView*>(GetTextView()))
        if (KMFolioTextPP* pane = view->GetDisplayPane()) scroll = pane->GetScrollPosition();
    // Example: bounds.y 100, origin.y 300, pane scroll 280 and a zoom of twice the default give
    // (100 + 300 - 280) * 2 = 240 pixels.
    const double scale = text.GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
    const auto pixels = [scale](int units) { return static_cast<int>(std::lround(units * scale)); };
    return QRect(pixels(bounds.x + origin.x - scroll.x), pixels(bounds.y + origin.y - scroll.y),
                 pixels(bounds.width), pixels(bounds.height));
}

// Returns false, with nothing stored or started by this call, when editing is not allowed or there
// is no text. True means only that the popup is scheduled: Show may still decline if the view has
// lost the focus.
bool KMTagEditController::BeginEdit(const KVGenericRange<int>& range) {
    if (!CanEdit()) return false;
    KVSPText* text = TextOf(GetDisplayMgr());
    if (!text) return false;
    RememberScrollPosition(text->GetScrollPosition());
    QRect rect;
    // A function set with SetRangeRect replaces the calculation from the text's own bounds.
    if (mRangeRect) {
        rect = mRangeRect(range);
    } else {
        rect = ViewRectOf(*text, range);
    }
    // Only the right edge moves: a rectangle 100 wide becomes 107 wide with the same left, top and
    // height.
    mAnchor = rect.adjusted(0, 0, kAnchorExtraWidth, 0);
    mPopover->SetSelection(range, GetTextOf(range));
    // Starting a running timer begins its interval again, so a new selection made within the 200
    // ms delays the popup instead of queuing a second one.
    mTimer.start();
    return true;
}

void KMTagEditController::PopupTimerExpired() {
    // No key event accompanies a timeout, so the keyboard is asked for its present state rather
    // than that of the last event.
    const bool shiftHeld = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    const bool mouseHeld = QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    if (shiftHeld || mouseHeld) {
        // The timer is single-shot and has to be started again by hand; this polls every 200 ms
        // until both Shift and the button are up.
        mTimer.start();
        return;
    }
    Show();
}

void KMTagEditController::Show() {
    QWidget* view = GetTextView();
    if (!view || !view->hasFocus()) return;
    // Hiding runs the popup's hideEvent, which gives the focus back to the text view before the
    // popup is filled and shown again.
    if (mPopover->isVisible()) mPopover->hide();
    // Must come before the placement, because filling the popup also sets its height from the
    // number of overlapping tags.
    mPopover->Populate();
    // Below the selection, or above it low on the screen; wholly on the text view's screen.
    const QRect anchor(view->mapToGlobal(mAnchor.topLeft()), mAnchor.size());
    KMDialogPlacement::PlaceBesideAnchor(*mPopover, anchor, anchor.left(), view, 2);
    const QSize placed = mPopover->size();
    mPopover->show();
    // Shown, the editor may take another size than its contents asked for: placed again then.
    if (mPopover->size() != placed)
        KMDialogPlacement::PlaceBesideAnchor(*mPopover, anchor, anchor.left(), view, 2);
    // Focus with everything selected lets typing replace the offered name at once.
    mPopover->GetNameField().setFocus();
    mPopover->GetNameField().selectAll();
}

void KMTagEditController::EndEdit() {
    // Also cancels a popup that is scheduled but not yet open.
    mTimer.stop();
    if (mPopover->isVisible()) mPopover->hide();
}

bool KMTagEditController::IsShown() {
    return mPopover->isVisible();
}

void KMTagEditController::Refresh() {
    // A hidden popup can be skipped, since Show fills it from the model before it appears.
    if (IsShown()) mPopover->RefreshContents();
}

std::string KMTagEditController::GetTextOf(const KVGenericRange<int>& range) const {
    KVSPText* text = TextOf(GetDisplayMgr());
    // An empty string stands for no script, an unresolved range, or a range with nothing in it,
    // such as 5 to 5.
    if (!text || range.IsUnresolved() || range.start >= range.end) return {};
    return text
        ->GetText(KVRangeSpec(range), KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep)
        .StdString();
}

int KMTagEditController::GetTextLength() const {
    KVSPText* text = TextOf(GetDisplayMgr());
    return text ? text->GetTextLength() : 0;
}

bool KMTagEditController::TagSelection(const KVGenericRange<int>& range, const std::string& name,
                                       const KVUUID& category) {
    const bool tagged = KVTagEditController::TagSelection(range, name, category);
    // Redraws the tagged range alone, and only when the base class reports that it tagged
    // something.
    if (KVSPText* text = TextOf(GetDisplayMgr()); tagged && text) text->InvalidateRange(KVRangeSpec(range));
    return tagged;
}

bool KMTagEditController::TagAll(const std::string& name, const KVUUID& category, const std::string& target) {
    const bool tagged = KVTagEditController::TagAll(name, category, target);
    // Occurrences can lie anywhere in the text, so all of it is redrawn.
    if (KVSPText* text = TextOf(GetDisplayMgr()); tagged && text) text->Invalidate();
    return tagged;
}

void KMTagEditController::DeleteTag(const KVGenericRange<int>& range, const KVUUID& definition) {
    KVTagEditController::DeleteTag(range, definition);
    // The base call returns no result to test, so the range is redrawn whenever there is a text.
    if (KVSPText* text = TextOf(GetDisplayMgr())) text->InvalidateRange(KVRangeSpec(range));
}
