// The display geometry of KVDisplayBoard: its display area and grid, its zoom, and the scrolling
// its delegates do for it.
#include "boards/Canvas/KVDisplayBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"

// ---- Display area, grid ----

void KVDisplayBoard::SetDisplayArea(const KVGenericRect<int>& area) {
    // The new area is stored before the announcement, so a delegate that reads the board while
    // being told already finds it.
    Store(mDisplayArea, area);
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.SetDisplayArea(*this, mDisplayArea); });
}

// The sign picks the side that gains room: positive adds at the right or bottom, negative at the
// left or top. The origin of the area stays put, so room on the left is made by widening the area
// and moving all items right. With dx = -30, a width of 800 becomes 830, the items move by 30 and
// the views are asked to scroll by 30.
void KVDisplayBoard::GrowDisplayArea(int dx, int dy) {
    // Read once before any item moves, so that the horizontal and the vertical move work from the
    // same offset.
    const KVGenericPoint<int> offset = GetMoveOffset();
    int scrollX = 0;
    int scrollY = 0;
    if (dx != 0) {
        KVGenericRect<int> area = mDisplayArea;
        area.width += std::abs(dx);
        SetDisplayArea(area);
        if (dx < 0) {
            MoveAllItems(-dx, 0, offset);
            scrollX = -dx;
        }
    }
    if (dy != 0) {
        KVGenericRect<int> area = mDisplayArea;
        area.height += std::abs(dy);
        SetDisplayArea(area);
        if (dy < 0) {
            MoveAllItems(0, -dy, offset);
            scrollY = -dy;
        }
    }
    // One scroll covers both axes, and it comes last because the views need the larger area and
    // the moved items first.
    if (scrollX != 0 || scrollY != 0) ScrollWindow(scrollX, scrollY, nullptr, false);
}

// Looks only at the right and bottom edges. In an area spanning 0 to 800, a rectangle at x = 780
// of width 50 gives dx = 30; one that already fits gives {0, 0} and tells no delegate.
KVGenericPoint<int> KVDisplayBoard::GrowDisplayAreaToFit(const KVGenericRect<int>& r) {
    const int dx = std::max(0, (r.x + r.width) - (mDisplayArea.x + mDisplayArea.width));
    const int dy = std::max(0, (r.y + r.height) - (mDisplayArea.y + mDisplayArea.height));
    if (dx != 0 || dy != 0) GrowDisplayArea(dx, dy);
    return {dx, dy};
}

// Horizontal movement takes precedence: dy counts only when dx is below 1. With the area ending at
// 800, r ending at 785 and dx = 10, the width grows by 785 + 10 + 10 - 800 = 5.
KVGenericPoint<int> KVDisplayBoard::GrowDisplayAreaForMove(int dx, int dy, const KVGenericRect<int>& r) {
    constexpr int kMargin = 10;
    int ex = 0;
    int ey = 0;
    if (dx >= 1)
        ex = std::max(0, (r.x + r.width + kMargin + dx) - (mDisplayArea.x + mDisplayArea.width));
    else if (dy >= 1)
        ey = std::max(0, (r.y + r.height + kMargin + dy) - (mDisplayArea.y + mDisplayArea.height));
    if (ex != 0 || ey != 0) GrowDisplayArea(ex, ey);
    return {ex, ey};
}

KVGenericPoint<int> KVDisplayBoard::GrowDisplayAreaAround(const KVGenericRect<int>& r) {
    constexpr int kMargin = 10;
    const KVGenericRect<int>& a = mDisplayArea;
    // Positive only when r passes the edge. The margin is added just then: 5 units over
    // contributes 15, while touching the edge contributes nothing.
    const int overRight = (r.x + r.width) - (a.x + a.width);
    const int overBottom = (r.y + r.height) - (a.y + a.height);
    const int gx = (r.x < a.x ? a.x - r.x - kMargin : 0) + (overRight > 0 ? overRight + kMargin : 0);
    const int gy = (r.y < a.y ? a.y - r.y - kMargin : 0) + (overBottom > 0 ? overBottom + kMargin : 0);
    GrowDisplayArea(gx, gy);
    return {gx, gy};
}

void KVDisplayBoard::ToggleSnapToGrid() {
    mSnapToGrid = !mSnapToGrid;
    ++mChangeCount;
    KVUsageAnalytics::TrackEvent(mSnapToGrid ? "SnapToGridOn" : "SnapToGridOff", kUsageCategory, "");
    // With no preferences factory the switch still holds for this board, but is not saved.
    if (KVPreferencesFactory::TryGetInstance()) KVPreferences().SetBool(kSnapToGridPreference, mSnapToGrid);
}

bool KVDisplayBoard::SetGridSize(int size) {
    // Snapping steps by half the grid: below 2 there is no step to divide by.
    if (size < 2) return false;
    Store(mGridSize, size);
    return true;
}

KVGenericPoint<int> KVDisplayBoard::SnapPointToGrid(const KVGenericPoint<int>& point) const {
    // Integer halving, so a grid of 15 steps by 7. With a grid of 10 the step is 5: 12 snaps to 10
    // and 13 to 15. Halfway values round away from zero.
    const double step = static_cast<double>(mGridSize / 2);
    const auto snap = [step](int v) { return static_cast<int>(std::lround(v / step) * step); };
    return {snap(point.x), snap(point.y)};
}

// ---- Zoom ----

void KVDisplayBoard::SetZoomLevel(double level) {
    // NaN must be stopped here: it equals nothing, and clamping would not bring it into range.
    if (level == mZoomLevel || std::isnan(level)) return;
    const double clamped = std::clamp(level, KVBoardZoom::kMinimum, GetMaximumZoomLevel());
    // Asking for more than the maximum while already there ends here, without announcements.
    if (clamped == mZoomLevel) return;
    const double previous = mZoomLevel;
    // Told while mZoomLevel still holds the old level, so delegates can read both; after the
    // store, the old one survives only as the argument of ZoomChanged.
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.WillChangeZoom(*this, clamped); });
    Store(mZoomLevel, clamped);
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.ZoomChanged(*this, previous); });
}

double KVDisplayBoard::GetMaximumZoomLevel() const {
    return KVBoardZoom::kMaximum;
}

void KVDisplayBoard::ZoomIn() {
    const double next = KVBoardZoom::StepAbove(mZoomLevel);
    if (next != mZoomLevel) SetZoomLevel(next);
}

void KVDisplayBoard::ZoomOut() {
    const double next = KVBoardZoom::StepBelow(mZoomLevel);
    if (next != mZoomLevel) SetZoomLevel(next);
}

// ---- Scrolling ----

KVGenericPoint<int> KVDisplayBoard::GetActiveScrollPosition() {
    // Stays default-constructed if no view is active; if several claim to be, the last one asked
    // wins.
    KVGenericPoint<int> result;
    ForEachDelegate([&](KVDisplayBoardDelegate& d) {
        const auto [active, origin] = d.GetActiveScrollPosition(*this);
        if (active) result = origin;
    });
    return result;
}

void KVDisplayBoard::SetActiveScrollPosition(const KVGenericPoint<int>& point) {
    // Kept on the board too, so the position is recorded even when no delegate is there to take
    // it.
    Store(mSavedScrollPosition, point);
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.SetActiveScrollPosition(*this, point); });
}

KVGenericRect<int> KVDisplayBoard::GetActiveVisibleArea() {
    KVGenericRect<int> result;
    ForEachDelegate([&](KVDisplayBoardDelegate& d) {
        const auto [active, area] = d.GetActiveVisibleArea(*this);
        if (active) result = area;
    });
    return result;
}

void KVDisplayBoard::SetScrollable(int orientation, bool scrollable) {
    // Orientation 0 is horizontal, 1 vertical and 3 both; other values change nothing.
    if (orientation == 0 || orientation == 3) Store(mHorizontallyScrollable, scrollable);
    if (orientation == 1 || orientation == 3) Store(mVerticallyScrollable, scrollable);
}

bool KVDisplayBoard::IsScrollable(int orientation) const {
    switch (orientation) {
        case 0:
            return mHorizontallyScrollable;
        case 1:
            return mVerticallyScrollable;
        case 3:
            // True only if both directions scroll, so setting just one with 0 or 1 can turn this
            // answer false.
            return mHorizontallyScrollable && mVerticallyScrollable;
        default:
            return false;
    }
}

void KVDisplayBoard::HandleScrolling(const KVGenericPoint<int>& point, void* view) {
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.ScrollBy(*this, point, view, false); });
}

void KVDisplayBoard::ScrollWindow(int dx, int dy, void* view, bool sync) {
    const KVGenericPoint<int> amount{dx, dy};
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.ScrollBy(*this, amount, view, sync); });
}

bool KVDisplayBoard::AskDragSelected(const KVGenericPoint<int>& from, const KVGenericPoint<int>& to) {
    bool proceed = true;
    ForEachDelegate([&](KVDisplayBoardDelegate& d) {
        // The loop still visits the remaining delegates, but after the first refusal none is
        // asked. Without delegates the move proceeds.
        if (proceed) proceed = d.DragSelected(*this, from, to);
    });
    return proceed;
}

void KVDisplayBoard::SetDragPoint(const KVGenericPoint<int>& point) {
    // Must run before the new point is stored, or both fields would hold the same point.
    mPreviousDragPoint = mDragPoint;
    mDragPoint = point;
}
