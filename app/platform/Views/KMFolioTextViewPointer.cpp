// The pointer half of KMFolioTextView: clicks and drag selection, the scroll timers, the wheel,
// the cursor and the paragraph controls' hover areas and tool tips.
#include "app/platform/Views/KMFolioTextView.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

#include "Common/Core/KVClock.h"
#include "Common/Graphics/KVRegion.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVScalingMenuCommand.h"
#include "FolioText/Display/KVZoomSteps.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPText.h"

namespace {

// The scroll verbs of one axis: a unit towards the end, a unit towards the start.
constexpr int kScrollForward = 1;
constexpr int kScrollBack = 2;

// A classic wheel's step on one axis: back for a positive delta, forward for a negative one.
int WheelVerb(int delta) {
    if (delta < 0) return kScrollForward;
    if (delta > 0) return kScrollBack;
    return 0;
}

bool IsMagnificationDisabled() {
    if (!KVPreferencesFactory::TryGetInstance()) return false;
    bool disabled = false;
    KVPreferences().GetBool(KVPreferenceNames::kTrackpadMagnificationDisabled, disabled);
    return disabled;
}

QTimer* MakeRepeatingTimer(QObject* owner, int interval) {
    auto* timer = new QTimer(owner);
    timer->setInterval(interval);
    return timer;
}

}  // namespace

// Ctrl is Command, Alt is Option; the right button and a Meta-click (Control on other systems)
// are the right button.
KVMouseEvent KMFolioTextView::MakeMouseEvent(const QMouseEvent& event) const {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const QPoint at = event.position().toPoint();
    const bool right = event.button() == Qt::RightButton || modifiers.testFlag(Qt::MetaModifier);
    return KVMouseEvent(modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::AltModifier),
                        modifiers.testFlag(Qt::ShiftModifier), KVClock::Now(), mClicks.GetCount(),
                        {at.x(), at.y()}, right);
}

// ---- Clicks --------------------------------------------------------------------------------

void KMFolioTextView::mousePressEvent(QMouseEvent* event) {
    if (!mInteractionEnabled || !mDisplayPane) return;
    const int count = mClicks.Press(event->timestamp(), event->position().toPoint(), event->button());
    if (event->button() == Qt::RightButton || event->modifiers().testFlag(Qt::MetaModifier)) {
        RightMouseDown(*event);
        return;
    }
    if (event->button() == Qt::LeftButton) LeftMouseDown(*event, count);
}

void KMFolioTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!mInteractionEnabled || !mDisplayPane || event->button() != Qt::LeftButton) return;
    const bool companion = mMouseDownInView && !mIsSelecting;
    const int count = mClicks.DoubleClick(event->timestamp(), event->position().toPoint(), event->button());
    if (companion) {
        mPressEvent.SetClickCount(count);
        return;
    }
    LeftMouseDown(*event, count);
}

// The press is held back: a plain click is delivered at the release, a click that drags at the
// first drag event, and a press inside the selection that drags starts a drag of the selection.
void KMFolioTextView::LeftMouseDown(const QMouseEvent& event, int clickCount) {
    InvalidateTrackingAreas();
    mMouseDownInView = true;
    mIsSelecting = false;
    mIsDrag = mIsLocal = false;
    mDisplayPane->UpdateSelection();
    mPressEvent = MakeMouseEvent(event);
    mPressEvent.SetClickCount(clickCount);
}

void KMFolioTextView::RightMouseDown(const QMouseEvent& event) {
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) window()->activateWindow();
    KVMouseEvent down = MakeMouseEvent(event);
    mDisplayPane->MouseDown(down);
}

void KMFolioTextView::HandleMouseDownEvent() {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    const StSetDisplayPane pane(*text, mDisplayPane.get());
    mDisplayPane->MouseDown(mPressEvent);
}

void KMFolioTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!mInteractionEnabled || !mDisplayPane) return;
    if (!(event->buttons() & Qt::LeftButton)) {
        MouseHovered(event->position().toPoint());
        return;
    }
    if (mMouseDownInView) MouseDragged(*event);
}

void KMFolioTextView::MouseDragged(const QMouseEvent& event) {
    if (mIsDrag && mIsLocal) return;
    KVFolioText* text = GetFolioText();
    if (!text) return;
    const QPoint at = event.position().toPoint();
    const KVGenericRange<int> selection = mDisplayPane->GetSelection();
    if (!mIsSelecting && !selection.IsEmpty() && MousePointInRegion(at)) {
        mIsDrag = mIsLocal = true;
        KeepSelection(selection);
        DoDrag(event);
        return;
    }
    if (!mIsSelecting) {
        HandleMouseDownEvent();
        mIsSelecting = true;
    }
    if (!(text = GetFolioText())) return;
    const StSetDisplayPane pane(*text, mDisplayPane.get());
    KVMouseEvent dragged = MakeMouseEvent(event);
    if (at.y() >= height() || at.y() <= 0) {
        const std::unique_ptr<KVRegion> region = text->GetVisibleSelectionRegion();
        const KVGenericRect<int> bounds = region ? region->GetBounds() : KVGenericRect<int>{};
        if (bounds.width != 0 && bounds.height != 0 && !text->GetRange(KVSelectionRangeSpec()).IsEmpty() &&
            !IsDragSelectScrolling()) {
            StartDragSelectScroll();
            mDragEvent = dragged;
        }
    }
    mDisplayPane->MouseDragged(dragged);
}

bool KMFolioTextView::MousePointInRegion(const QPoint& at) {
    KVFolioText* text = GetFolioText();
    if (!text) return false;
    const std::unique_ptr<KVRegion> region = text->GetVisibleSelectionRegion();
    return region && region->Contains({at.x(), at.y()});
}

void KMFolioTextView::mouseReleaseEvent(QMouseEvent* event) {
    if (!mInteractionEnabled || !mDisplayPane) return;
    if (event->button() == Qt::RightButton) {
        KVMouseEvent up = MakeMouseEvent(*event);
        mDisplayPane->MouseUp(up);
        return;
    }
    if (!mMouseDownInView || event->button() != Qt::LeftButton) return;
    InvalidateTrackingAreas();
    const bool dragged = mIsDrag;
    mIsDrag = mIsLocal = false;
    // A drag of the selection took the press: there is no click to deliver.
    if (!mIsSelecting && !dragged) HandleMouseDownEvent();
    KVFolioText* text = GetFolioText();
    if (text) {
        const StSetDisplayPane pane(*text, mDisplayPane.get());
        if (IsDragSelectScrolling()) {
            StopDragSelectScroll();
            mDisplayPane->KVTextDisplay::MouseUp(mDragEvent);
        }
    }
    mMouseDownInView = false;
    mIsSelecting = false;
    if (!(text = GetFolioText()) || dragged) return;
    const StSetDisplayPane pane(*text, mDisplayPane.get());
    KVMouseEvent up = MakeMouseEvent(*event);
    mDisplayPane->MouseUp(up);
}

// ---- Scroll timers -------------------------------------------------------------------------

void KMFolioTextView::StartDragSelectScroll() {
    if (!mDragSelectTimer) {
        mDragSelectTimer = MakeRepeatingTimer(this, kScrollTimerInterval);
        connect(mDragSelectTimer, &QTimer::timeout, this, [this] { DragScrollWithTimer(); });
    }
    mDragSelectTimer->start();
}

void KMFolioTextView::StopDragSelectScroll() {
    if (mDragSelectTimer) mDragSelectTimer->stop();
}

bool KMFolioTextView::IsDragSelectScrolling() const {
    return mDragSelectTimer && mDragSelectTimer->isActive();
}

// The held button keeps selecting towards the pointer, which the text scrolls to follow; a
// pointer at or above the view's top is sent as -1 so that the text scrolls up.
void KMFolioTextView::DragScrollWithTimer() {
    KVFolioText* text = GetFolioText();
    if (!text || !mDisplayPane) {
        StopDragSelectScroll();
        return;
    }
    QPoint at = MouseAtCursor();
    if (at.y() <= 0) at.setY(-1);
    mDragEvent.SetLocation({at.x(), at.y()});
    const StSetDisplayPane pane(*text, mDisplayPane.get());
    mDisplayPane->KVTextDisplay::MouseDragged(mDragEvent);
    mDisplayPane->SyncScrollPosition();
}

void KMFolioTextView::StartAutoScroll() {
    StopAutoScroll();
    mAutoScrollTimer = MakeRepeatingTimer(this, kScrollTimerInterval);
    connect(mAutoScrollTimer, &QTimer::timeout, this, [this] { AutoScrollWithTimer(); });
    mAutoScrollTimer->start();
}

void KMFolioTextView::StopAutoScroll() {
    if (!mAutoScrollTimer) return;
    mAutoScrollTimer->stop();
    mAutoScrollTimer->deleteLater();
    mAutoScrollTimer = nullptr;
}

bool KMFolioTextView::IsAutoScrolling() const {
    return mAutoScrollTimer && mAutoScrollTimer->isActive();
}

// Scrolls a unit towards the pointer while it stays beside the view, up to a little above or
// below it; beyond that the drag has left and the timer stops.
void KMFolioTextView::AutoScrollWithTimer() {
    const QPoint at = MouseAtCursor();
    if (at.x() < 0 || at.x() > width() || at.y() < -kAutoScrollSlop || at.y() > height() + kAutoScrollSlop ||
        !mDisplayPane) {
        StopAutoScroll();
        return;
    }
    mDisplayPane->ScrollOneAxis(at.y() >= height() ? kScrollForward : kScrollBack, true);
}

QPoint KMFolioTextView::MouseAtCursor() const {
    return mapFromGlobal(QCursor::pos());
}

// ---- Wheel -----------------------------------------------------------------------------------

void KMFolioTextView::wheelEvent(QWheelEvent* event) {
    if (!mDisplayPane || !GetFolioText()) {
        QWidget::wheelEvent(event);
        return;
    }
    ScrollByWheel(*event);
    event->accept();
}

// A trackpad gives pixel deltas, which move the text by as much, within its scroll range; a
// classic wheel scrolls one unit per axis and notch.
void KMFolioTextView::ScrollByWheel(const QWheelEvent& event) {
    KVFolioText& text = *GetFolioText();
    const bool locked = LockFocus();
    if (event.pixelDelta().isNull()) {
        const QPoint steps = event.angleDelta();
        mDisplayPane->Scroll(WheelVerb(steps.x()), WheelVerb(steps.y()));
        if (locked) UnlockFocus();
        return;
    }
    const KVGenericPoint<int> max = text.GetMaxScrollPosition();
    const KVGenericPoint<int> now = mDisplayPane->GetScrollPosition();
    const QPoint delta = event.pixelDelta();
    const KVGenericPoint<int> position{std::clamp(now.x - delta.x(), 0, std::max(0, max.x)),
                                       std::clamp(now.y - delta.y(), 0, std::max(0, max.y))};
    text.SetScrollPosition(position);
    mDisplayPane->SetScrollPosition(position);
    if (locked) UnlockFocus();
}

// ---- Magnification ---------------------------------------------------------------------------

void KMFolioTextView::Magnify(double magnification) {
    KVFolioText* text = GetFolioText();
    if (!text || IsMagnificationDisabled()) return;
    Activate();
    const int level = mDisplayPane->GetZoomLevel();
    const int next = magnification > 0 ? KVZoomSteps::NextLevel(level) : KVZoomSteps::PreviousLevel(level);
    if (next == level) return;
    // The command also tells the scroll bars that the largest scroll position changed.
    KVScalingMenuCommand(*mDisplayPane, next).Execute();
    InvalidateTrackingAreas();
}

// ---- Cursor, paragraph controls and tool tips ------------------------------------------------

void KMFolioTextView::InvalidateTrackingAreas() {
    mTrackingAreas.Invalidate();
}

const std::vector<KMFolioTrackingAreas::Area>& KMFolioTextView::GetControlAreas() {
    return mTrackingAreas.GetAreas(GetFolioText(), size());
}

// The I-beam over the text, the arrow over a paragraph control or while the selection is
// dragged, the diagonal resize cursor over an image's resize handle.
void KMFolioTextView::MouseHovered(const QPoint& at) {
    const std::optional<KMFolioTrackingAreas::Area> area =
        mTrackingAreas.FindArea(GetFolioText(), size(), at);
    if (area || mIsDrag) {
        setCursor(Qt::ArrowCursor);
    } else {
        setCursor(mTrackingAreas.IsOverResizeCursor(GetFolioText(), size(), at) ? Qt::SizeBDiagCursor
                                                                                : Qt::IBeamCursor);
    }
    if (area != mHovered) SetHoveredControl(area);
}

void KMFolioTextView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (mHovered) SetHoveredControl(std::nullopt);
}

// The control left is drawn plain again, the one entered hovered.
void KMFolioTextView::SetHoveredControl(const std::optional<KMFolioTrackingAreas::Area>& area) {
    auto* script = dynamic_cast<KVSPText*>(GetFolioText());
    const auto hover = [&](const KMFolioTrackingAreas::Area& control, KVSPParagraphRun::Hover how) {
        KVSPParagraphRun* run = script ? script->GetMarginControlsRun(control.offset) : nullptr;
        if (!run) return;
        const StSetDisplayPane pane(*script, mDisplayPane.get());
        run->SetHoveredControl(*script, control.kind, how);
    };
    const std::optional<KMFolioTrackingAreas::Area> left = mHovered;
    mHovered = area;
    if (left) hover(*left, KVSPParagraphRun::Hover::kLeaving);
    if (area) hover(*area, KVSPParagraphRun::Hover::kEntering);
}

bool KMFolioTextView::ShowToolTip(QHelpEvent& event) {
    const std::optional<KMFolioTrackingAreas::Area> area =
        mTrackingAreas.FindArea(GetFolioText(), size(), event.pos());
    const QString tip = area ? KMFolioTrackingAreas::GetToolTip(area->kind) : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event.ignore();
        return true;
    }
    QToolTip::showText(event.globalPos(), tip, this, area->rect);
    return true;
}

bool KMFolioTextView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) return ShowToolTip(*static_cast<QHelpEvent*>(event));
    // A key the script binds to a macro or an element comes to the text before the menus' keys
    // (Alt+letter, F10) take it.
    if (event->type() == QEvent::ShortcutOverride && ClaimsShortcut(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::NativeGesture) {
        const auto& gesture = static_cast<const QNativeGestureEvent&>(*event);
        if (gesture.gestureType() != Qt::ZoomNativeGesture) return QWidget::event(event);
        if (mDisplayPane) Magnify(gesture.value());
        return true;
    }
    return QWidget::event(event);
}
