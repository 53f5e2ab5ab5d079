/*
 * Connects a shared KVFolioText to the KMFolioTextView that shows it, as the text's display pane.
 * Input from the view is turned into key, mouse, undo and scroll calls on the text, and layout
 * changes reported by the text come back as damage to the view. Several panes can show one text;
 * the view named by the text's paint surface marks the pane it serves now, and the others go by
 * their own mScrollPosition. AttachPaintSurface makes this pane the served one and comes before
 * handling a key or blinking the caret. Drawing happens with the view's focus locked, and text and
 * view may each be missing, hence the null checks.
 */
#include "app/platform/Views/KMFolioTextPP.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "Common/Core/KVClock.h"
#include "Common/Core/KVLogStream.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Display/KVFolioMouseListener.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "FolioText/Keys/KVKeyHandlerFactory.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextLayoutWatch.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMScriptContextMenu.h"
#include "engine/draw/TECaret.h"
#include "platform/UI/KMContextMenuImp.h"

namespace {

// The engine's caret verb that draws the caret and the highlight as they are now.
constexpr std::int64_t kRedrawCaretVerb = 3;

// The view's focus locked for a scope (a key's handling, a caret drawing); no view: nothing.
class StViewFocus {
public:
    // Remembers whether the lock succeeded, so the destructor releases only a lock taken here.
    // Copying is deleted because a second destructor would release the same lock again.
    explicit StViewFocus(KMFolioTextView* view) : mView(view), mLocked(view && view->LockFocus()) {}
    ~StViewFocus() {
        if (mLocked) mView->UnlockFocus();
    }
    StViewFocus(const StViewFocus&) = delete;
    StViewFocus& operator=(const StViewFocus&) = delete;

private:
    KMFolioTextView* mView;
    bool mLocked;
};

// The floor of v + 0.5.
int RoundHalfUp(double value) {
    // Halves go up for negative values too: -2.5 gives -2, where std::round would give -3.
    return static_cast<int>(std::floor(value + 0.5));
}

bool IsWindowVisible(const KMFolioTextView* view) {
    return view && view->window() && view->window()->isVisible();
}

}  // namespace

KMFolioTextPP::KMFolioTextPP(KMFolioTextView* view) : mView(view) {
    SetKeyHandlerFactory(
        std::make_unique<KVKeyHandlerFactory>(std::make_unique<KMNavigationKeyHandlerFactory>()));
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // The cast selects the sender of the KVDisplayPane base, the same one SetScrollPosition posts
    // with, so the pane hears only its own appearance and activation notifications.
    const void* sender = static_cast<const KVDisplayPane*>(this)->GetSubjectSender();
    for (const char* name : {kAppearanceChanged, kPaneDeactivated, kPaneActivated})
        center.AddObserver(this, name, sender);
}

KMFolioTextPP::~KMFolioTextPP() {
    if (KVFolioText* text = GetFolioText()) {
        text->GetLayoutWatch().RemoveListener(*this);
        // The text may outlive the view: it keeps neither the pane nor the view's surface, whose
        // engine port goes with the view.
        const KVPaintSurface* surface = std::as_const(*text).GetPaintSurface();
        // Cleared only if the surface is this view's: another pane may have attached its own
        // since, and that one must stay. The same holds for the pane pointer below.
        if (mView && surface && surface->GetView() == mView) text->SetPaintSurface(KVPaintSurface());
        if (text->KVFolioText::GetPane() == static_cast<KVDisplayPane*>(this))
            text->SetPane(static_cast<KVDisplayPane*>(nullptr));
    }
    // The notification centre may be gone before the pane is, so it is asked for without being
    // relied on.
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

void KMFolioTextPP::Attach(std::weak_ptr<KVFolioText> text) {
    // Done before the socket changes, because afterwards GetFolioText no longer answers the
    // previous text and the pane would stay in its listener list.
    if (KVFolioText* previous = GetFolioText()) previous->GetLayoutWatch().RemoveListener(*this);
    const std::shared_ptr<KVFolioText> held = text.lock();
    KVSocket<KVFolioText>::Attach(held);
    if (!held) return;
    held->GetLayoutWatch().AddListener(*this);
    // The listener is built on this particular text, so a newly attached text needs a new one.
    SetMouseListener(std::make_unique<KVFolioMouseListener>(*held));
    // A pane joining a text another pane shows starts where the text is, so that laying the new
    // view out does not scroll the text, and with it the other pane, back to the top.
    mScrollPosition = held->GetScrollPosition();
}

void KMFolioTextPP::LinesChanged(std::int64_t top, std::int64_t bottom) {
    if (!mView || !GetFolioText()) return;
    // The lines are given in the text's coordinates; the scroll position this pane shows lets the
    // view place them.
    mView->UpdateTextBand(top, bottom, ShownScrollPosition().y);
}

void KMFolioTextPP::LinesChangedWithin(std::int64_t top, std::int64_t bottom, std::int64_t left,
                                       std::int64_t right) {
    if (!mView || !GetFolioText()) return;
    mView->UpdateTextArea({top, bottom, left, right}, ShownScrollPosition());
}

void KMFolioTextPP::RangeChanged(int start, int end) {
    KVFolioText* text = GetFolioText();
    if (!mView || !text) return;
    const KVPaintSurface* surface = std::as_const(*text).GetPaintSurface();
    // Only the pane the text serves now narrows the damage to the range; another pane redraws its
    // band from start to end.
    if (surface && surface->GetView() == mView) {
        mView->UpdateTextRange({start, end});
    } else {
        mView->UpdateTextBand(KVTextLayoutListener::kFromStart, KVTextLayoutListener::kToEnd,
                              ShownScrollPosition().y);
    }
}

bool KMFolioTextPP::GetShownBand(std::int64_t& top, std::int64_t& bottom) const {
    KVFolioText* text = GetFolioText();
    // On false, top and bottom are left untouched.
    if (!text || !mView || !mView->isVisible()) return false;
    top = ShownScrollPosition().y;
    // Converts the view's height to text units: at twice kDefaultZoom a view 600 high shows 300
    // units. Widening to 64 bits before the multiplication avoids overflow, and the lower bound of
    // 1 avoids a division by zero.
    bottom = top + static_cast<std::int64_t>(mView->height()) * KVFolioText::kDefaultZoom /
                       std::max(text->GetDisplayZoom(), 1);
    return true;
}

// The pane the text serves now scrolls with the text; another keeps its own place.
KVGenericPoint<int> KMFolioTextPP::ShownScrollPosition() const {
    KVFolioText* text = GetFolioText();
    if (!text) return mScrollPosition;
    const KVPaintSurface* surface = std::as_const(*text).GetPaintSurface();
    return surface && surface->GetView() == mView ? text->GetScrollPosition() : mScrollPosition;
}

void KMFolioTextPP::Notify(const KVNotification& notification) {
    // Handled here alone; activation and deactivation go on to the base class.
    if (notification.GetName() == kAppearanceChanged) {
        UpdateSelection();
        return;
    }
    KVTextDisplay::Notify(notification);
}

bool KMFolioTextPP::HasFocus() {
    return mView && mView->IsFirstResponder();
}

void KMFolioTextPP::MouseDragged(KVMouseEvent& event) {
    KVTextDisplay::MouseDragged(event);
    // Dragging past the edge can scroll the text, so the pane's position is brought in line
    // afterwards.
    SyncScrollPosition();
}

KVTextInterface* KMFolioTextPP::GetTextInterface() {
    return GetFolioText();
}

KVGenericRect<int> KMFolioTextPP::GetViewBounds() {
    if (!mView) return {};
    return {0, 0, mView->width(), mView->height()};
}

void KMFolioTextPP::Refresh() {
    if (mView) mView->update();
}

void KMFolioTextPP::UpdateSelection() {
    KVTextDisplay::UpdateSelection();
}

// Records and announces a position without scrolling the text itself. The member is set before
// DidScroll and the notification, so that observers asking for the position get the new one.
// Nothing compares old and new, so setting the same position posts again.
void KMFolioTextPP::SetScrollPosition(const KVGenericPoint<int>& position) {
    Refresh();
    mScrollPosition = position;
    DidScroll();
    KVNotificationCenter::GetInstance().PostNotification(
        kScrollPositionChanged, static_cast<const KVDisplayPane*>(this)->GetSubjectSender());
}

void KMFolioTextPP::DidScroll() {
    // After scrolling, other text lies under the same points of the view, so the tracking areas
    // have to be worked out again. TextChanged does this for the same reason.
    if (mView) mView->InvalidateTrackingAreas();
}

void KMFolioTextPP::TextChanged() {
    KVTextDisplay::TextChanged();
    if (mView) mView->InvalidateTrackingAreas();
}

KVGenericRect<int> KMFolioTextPP::GetScreenFrame() {
    if (!mView) return {};
    const QPoint origin = mView->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), mView->width(), mView->height()};
}

int KMFolioTextPP::GetZoomLevel() {
    KVFolioText* text = GetFolioText();
    return text ? text->GetZoomLevel() : 0;
}

int KMFolioTextPP::GetDisplayZoomLevel() {
    KVFolioText* text = GetFolioText();
    return text ? text->GetDisplayZoom() : 0;
}

// Gives the text's frame in the view, scaled by the zoom and centred across. With a view 800 wide,
// a view rectangle at x 10 with width 400 and a zoom of 1500, the edges become 15 and 615, the
// width 600 and x 400 - 300 = 100.
KVGenericRect<int> KMFolioTextPP::GetTextWidth() {
    KVFolioText* text = GetFolioText();
    if (!text) return {};
    const KVGenericRect<int> bounds = GetViewBounds();
    const KVGenericRect<int> r = text->GetViewRect();
    const double z = GetDisplayZoomLevel() / 1000.0;
    // Edges are rounded rather than sizes, so that neighbouring rectangles meet: at zoom 1500, x 1
    // and width 1 give edges 2 and 3, a width of 1, though 1.5 rounded alone would be 2.
    const int left = RoundHalfUp(r.x * z);
    const int right = RoundHalfUp((r.x + r.width) * z);
    const int top = RoundHalfUp(r.y * z);
    const int bottom = RoundHalfUp((r.y + r.height) * z);
    const int width = std::abs(right - left);
    const int height = std::abs(bottom - top);
    // Text wider than the view would get a negative x; it starts at the left edge instead.
    const int x = std::max(0, bounds.width / 2 - width / 2);
    return {x, std::min(top, bottom), width, height};
}

KVParagraphSpec KMFolioTextPP::GetParagraphSpec(const KVRangeSpec& range) {
    KVFolioText* text = GetFolioText();
    return text ? KVParagraphSpec(text->GetParagraphDesc(range)) : KVParagraphSpec();
}

void KMFolioTextPP::SetParagraphDesc(const KVParagraphDesc& desc, const KVRangeSpec& range) {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    text->SetParagraphDesc(desc, range);
    // Posted with the text as sender, not the pane, so observers of the text hear of it whichever
    // pane made the change.
    KVNotificationCenter::GetInstance().PostNotification(kTextChanged, GetRulerTextSender());
    // New paragraph settings can move the caret, so it is drawn again where it now belongs.
    RedrawCaret();
}

std::vector<KVStyleRunInfo> KMFolioTextPP::GetTabStops(const KVRangeSpec& range) {
    KVFolioText* text = GetFolioText();
    return text ? text->GetTabs(range) : std::vector<KVStyleRunInfo>{};
}

void KMFolioTextPP::SetTabStop(const KVStyleRunInfo& tab, const KVRangeSpec& range) {
    if (KVFolioText* text = GetFolioText()) text->SetTab(tab, range);
}

double KMFolioTextPP::GetDefaultTabSpacing(const KVRangeSpec& range) {
    KVFolioText* text = GetFolioText();
    return text ? text->GetDefaultTabSpacing(range) : 0;
}

// Asking also resets the answer, since the current zoom and width replace the remembered ones.
// After a zoom from 1000 to 1500 the first call gives true and the next false, so one caller
// should ask and act on it. The point merely pairs the two numbers for comparison.
bool KMFolioTextPP::IsRulerRedrawNeeded() {
    KVFolioText* text = GetFolioText();
    if (!text) return false;
    const KVGenericPoint<int> now{GetDisplayZoomLevel(), text->GetViewRect().width};
    return std::exchange(mRulerZoomAndWidth, now) != now;
}

const void* KMFolioTextPP::GetRulerSender() const {
    return static_cast<const KVDisplayPane*>(this)->GetSubjectSender();
}

const void* KMFolioTextPP::GetRulerTextSender() {
    KVFolioText* text = GetFolioText();
    return text ? static_cast<KVTextInterface*>(text)->GetSubjectSender() : nullptr;
}

void KMFolioTextPP::ShowGuide(int viewX) {
    mGuidePosition = viewX;
    if (mView) mView->update();
}

void KMFolioTextPP::HideGuide() {
    mGuidePosition = kNoGuide;
    if (mView) mView->update();
}

bool KMFolioTextPP::IsReadOnly() {
    KVFolioText* text = GetFolioText();
    // Without a text the answer is false, so callers cannot take it to mean that there is
    // something to edit.
    return text && text->IsReadOnly();
}

void KMFolioTextPP::ScrollOneAxis(int verb, bool vertical) {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    // The other axis gets verb 0, which leaves it where it is.
    text->ScrollByVerbs(vertical ? 0 : verb, vertical ? verb : 0);
    SyncScrollPosition();
}

void KMFolioTextPP::SetScrollCoordinate(bool vertical, int value) {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    // Starts from the text's present position so that the other axis keeps its value.
    KVGenericPoint<int> position = text->GetScrollPosition();
    (vertical ? position.y : position.x) = value;
    text->SetScrollPosition(position);
    SyncScrollPosition();
}

KVPaintSurface KMFolioTextPP::GetPaintSurface() {
    if (mView) return mView->GetPaintSurface();
    // Without a view callers still get a valid surface object, with an empty area to draw on.
    return KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(KVGenericRect<int>{}));
}

// The blink draws the caret inside the view's focus: the caret's rectangle becomes the view's
// damage, which the view paints at once with the caret as it now shows.
void KMFolioTextPP::Perform() {
    KVFolioText* text = GetFolioText();
    // Only the pane with the keyboard focus blinks; others showing the same text leave the caret
    // alone.
    if (!text || !HasFocus()) return;
    if (mView && mView->BlinkAlone()) return;
    // The order matters: the surface is attached before anything draws, and the update scope,
    // created after the focus lock, ends before it, so whatever it draws on closing still has the
    // focus.
    const auto step = [this, text] {
        AttachPaintSurface();
        const StViewFocus focus(mView);
        const KVTextUpdateScope batch(*text, false);
        KVTextPane::Perform();
    };
    if (mView)
        mView->PaintBlinkStep(step);
    else
        step();
}

void KMFolioTextPP::TakeFocus() {
    if (!mView) return;
    // The window is activated first, because focus set in an inactive window takes effect only
    // once that window becomes active.
    mView->window()->activateWindow();
    mView->window()->raise();
    if (!mView->hasFocus()) mView->setFocus(Qt::OtherFocusReason);
}

void KMFolioTextPP::EnableInteraction() {
    if (mView) mView->EnableInteraction();
}

void KMFolioTextPP::DisableInteraction() {
    if (mView) mView->DisableInteraction();
}

void KMFolioTextPP::AttachPaintSurface() {
    // From here on the text draws to this view, and ShownScrollPosition and RangeChanged treat
    // this pane as the one being served.
    if (KVFolioText* text = GetFolioText()) text->SetPaintSurface(GetPaintSurface(), false);
}

KVScrollable* KMFolioTextPP::GetScrollable() {
    return GetFolioText();
}

KVUndoable* KMFolioTextPP::GetTextUndoable() {
    return GetFolioText();
}

KVKeyListener* KMFolioTextPP::GetTextKeyListener() {
    return GetFolioText();
}

void KMFolioTextPP::PrepareToDraw() {
    // The lock is attempted in any case, but failure is logged only for a visible window, as a
    // hidden one is not expected to be drawable. DoneDrawing must follow to release the lock.
    if (mView && !mView->LockFocus() && IsWindowVisible(mView)) KVLogStream::Log(kUnableToLockFocus);
    KVTextDisplay::PrepareToDraw();
}

void KMFolioTextPP::DoneDrawing() {
    // PrepareToDraw may have failed to lock, so the focus is checked before it is released.
    if (mView && mView->IsFocused()) {
        mView->UnlockFocus();
    } else if (IsWindowVisible(mView)) {
        KVLogStream::Log(kNotFocusedAfterDrawing);
    }
    KVTextDisplay::DoneDrawing();
}

void KMFolioTextPP::LockFocus() {
    if (mView) mView->LockFocus();
}

void KMFolioTextPP::UnlockFocus() {
    if (mView && mView->IsFocused()) mView->UnlockFocus();
}

// Offers the key to the key handlers first and to the function key commands only if they decline
// it. The result tells the caller whether either used the key.
bool KMFolioTextPP::HandleKey(const KVKey& key, Qt::KeyboardModifiers modifiers) {
    if (!GetFolioText()) return false;
    const KVKeyEvent event(modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::AltModifier),
                           modifiers.testFlag(Qt::ShiftModifier), KVClock::Now(), key);
    // The mouse pointer is hidden while typing.
    if (mView) mView->setCursor(Qt::BlankCursor);
    AttachPaintSurface();
    bool handled = false;
    bool function = false;
    {
        const StViewFocus focus(mView);
        handled = HandleKeyEvent(event);
        function = !handled && RunFunctionKey(event);
    }
    // Runs after the scope above has released the focus, as RedrawCaret takes its own lock, and
    // whether or not the key was used.
    RedrawCaret();
    return handled || function;
}

bool KMFolioTextPP::RunFunctionKey(const KVKeyEvent& event) {
    const std::int32_t code = event.GetKey().GetKeyCode();
    if (code == KVKey::kF1) return RunUndo(UndoStep::kUndo);
    // The key after F1 has index 0, the next one index 1. Codes below F1 give a negative index and
    // are turned away with those past the table's end.
    const int index = code - KVKey::kF1 - 1;
    if (index < 0 || index >= static_cast<int>(std::size(kFunctionKeyCommands))) return false;
    return ExecuteCommand(kFunctionKeyCommands[index]);
}

KVMouseListener* KMFolioTextPP::MouseDown(KVMouseEvent& event) {
    // While the application is not active a click neither takes the focus nor moves the selection.
    // Null means no listener follows the mouse from here.
    if (!GetFolioText() || QGuiApplication::applicationState() != Qt::ApplicationActive) return nullptr;
    TakeFocus();
    if (event.IsRightButton()) {
        ShowContextMenu(event.GetLocation());
        return nullptr;
    }
    KVMouseListener* taken = KVTextDisplay::MouseDown(event);
    Refresh();
    return taken;
}

// The menu opens at the click, given in the content area of the active window as context menus
// take their points.
void KMFolioTextPP::ShowContextMenu(const KVGenericPoint<int>& click) {
    QPoint at(click.x, click.y);
    if (mView) {
        const QPoint global = mView->mapToGlobal(at);
        QWidget* content = KMContextMenuImp::ContentWidget();
        // Without a content widget the point stays in global coordinates.
        at = content ? content->mapFromGlobal(global) : global;
    }
    // Passes the click twice: converted for placing the menu, and as it was in the view.
    KMScriptContextMenu({at.x(), at.y()}, click, this).Show();
}

void KMFolioTextPP::MouseUp(KVMouseEvent& event) {
    // A right press opened the menu and began no selection, so its release has nothing to finish.
    if (GetFolioText() && !event.IsRightButton()) KVTextDisplay::MouseUp(event);
}

bool KMFolioTextPP::RunUndo(UndoStep step) {
    KVFolioText* text = GetFolioText();
    KVUndoMgr* manager = text ? text->GetUndoMgr() : nullptr;
    const bool undo = step == UndoStep::kUndo;
    // False when there is nothing to undo or redo, which lets F1 count as an unhandled key in
    // HandleKey.
    if (!manager || !(undo ? manager->CanUndo() : manager->CanRedo())) return false;
    {
        const StViewFocus focus(mView);
        if (undo)
            manager->Undo();
        else
            manager->Redo();
    }
    Refresh();
    return true;
}

void KMFolioTextPP::DeleteSelection() {
    if (KVFolioText* text = GetFolioText()) text->DeleteText(KVSelectionRangeSpec());
}

void KMFolioTextPP::RedrawCaret() {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    const StViewFocus focus(mView);
    TextEngine::DrawCaret(text->GetEngineRef(), kRedrawCaretVerb);
}

void KMFolioTextPP::ViewResized() {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    // Groups the changes that the new size causes in the text into one update.
    const KVTextUpdateScope batch(*text, false);
    KVTextDisplay::ViewResized();
}

void KMFolioTextPP::RememberSelection() {
    UpdateSelection();
}

void KMFolioTextPP::UpdateAll() {
    UpdateSelection();
    SyncScrollPosition();
    // Selection and scroll position are brought up to date even in a hidden window; the drawing
    // pair needs a visible one.
    if (!IsWindowVisible(mView)) return;
    PrepareToDraw();
    DoneDrawing();
}

void KMFolioTextPP::DrawGuide(QPainter& painter) {
    KVFolioText* text = GetFolioText();
    if (mGuidePosition == kNoGuide || !text || !mView) return;
    // Shifts the guide by the scaled left edge of the text's view rectangle: guide 200, zoom 1500
    // and left edge 20 give 200 - 30 = 170. Multiplying before dividing keeps the fraction of the
    // zoom in integer arithmetic.
    const int x = mGuidePosition - GetDisplayZoomLevel() * text->GetViewRect().x / 1000;
    // Saved and restored so that the guide's pen does not carry over into what the caller paints
    // next.
    painter.save();
    painter.setPen(mView->palette().color(QPalette::Mid));
    painter.drawLine(x, 0, x, mView->height());
    painter.restore();
}
