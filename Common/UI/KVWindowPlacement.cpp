/*
 * Computes window and popover rectangles without touching any window. Saved frames only need to
 * overlap some screen, while KeepInside demands full containment and also finishes the popover
 * placement.
 */
#include "Common/UI/KVWindowPlacement.h"

#include <algorithm>

namespace {

// The smallest rectangle around all the areas.
KVGenericRect<int> BoundsOf(std::span<const KVGenericRect<int>> areas) {
    // Needs at least one area, since front() seeds the edges; PlaceOnScreens returns early for an
    // empty list.
    int left = areas.front().Left();
    int top = areas.front().Top();
    int right = areas.front().Right();
    int bottom = areas.front().Bottom();
    for (const KVGenericRect<int>& area : areas) {
        left = std::min(left, area.Left());
        top = std::min(top, area.Top());
        right = std::max(right, area.Right());
        bottom = std::max(bottom, area.Bottom());
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace

namespace KVWindowPlacement {

KVGenericRect<int> PlaceOnScreens(const KVGenericRect<int>& frame,
                                  std::span<const KVGenericRect<int>> screens) {
    if (screens.empty()) return frame;
    const KVGenericRect<int> desktop = BoundsOf(screens);
    KVGenericRect<int> placed{frame.x, frame.y, std::min(frame.width, desktop.width),
                              std::min(frame.height, desktop.height)};
    // The test uses the already shrunk size, so a frame that reached a screen only through its
    // excess width or height counts as off-screen.
    const bool onSomeScreen = std::ranges::any_of(
        screens, [&](const KVGenericRect<int>& screen) { return placed.Intersects(screen); });
    if (onSomeScreen) return placed;
    const KVGenericRect<int>& main = screens.front();
    placed.x = main.x;
    placed.y = main.y;
    return placed;
}

KVGenericRect<int> KeepInside(const KVGenericRect<int>& frame, const KVGenericRect<int>& area) {
    if (area.IsEmpty()) return frame;
    KVGenericRect<int> kept{frame.x, frame.y, std::min(frame.width, area.width),
                            std::min(frame.height, area.height)};
    // Shrinking first keeps the upper bound at or above the lower one, as std::clamp requires.
    // With an area from 0 to 1000, a frame at 900 of width 300 moves to 700.
    kept.x = std::clamp(kept.x, area.x, area.Right() - kept.width);
    kept.y = std::clamp(kept.y, area.y, area.Bottom() - kept.height);
    return kept;
}

KVGenericRect<int> PlaceBesideAnchor(const KVGenericRect<int>& anchor, int x, int width, int height,
                                     const KVGenericRect<int>& area, int gap) {
    KVGenericRect<int> placed{x, anchor.Bottom() + gap, width, height};
    // With anchor y 700 and height 20, gap 4, popover height 200 and an area from 0 to 800, below
    // would end at 924, so the top becomes 496.
    if (!area.IsEmpty() && placed.Bottom() > area.Bottom() && anchor.y - gap - height >= area.y)
        placed.y = anchor.y - gap - height;
    return KeepInside(placed, area);
}

}  // namespace KVWindowPlacement
