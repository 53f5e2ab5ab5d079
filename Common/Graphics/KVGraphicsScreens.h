#pragma once
// KVGraphicsScreens: placing rectangles on a set of screens.

#include <vector>

#include "Common/Graphics/KVGeometry.h"

// The screen-geometry rules behind KVGraphics' screen helpers, as pure functions over the
// screens' visible frames (points, y growing downward), so they can be checked with made-up
// screens.
class KVGraphicsScreens {
public:
    using Rect = KVGenericRect<int>;

    // The visible frame that best holds the rectangle: the largest overlap, else the nearest
    // screen among those that overlap it along one axis, else the nearest of all; an answer
    // counts only when its width and height are positive. With no answer, frames[0] (the zero
    // rectangle when there are no frames).
    static Rect ChooseFrame(const std::vector<Rect>& frames, const Rect& rect);
    // The rectangle moved into the area, size kept, each axis on its own: the top (left) edge is
    // tested first, then the bottom (right), so a rectangle larger than the area that starts
    // above (left of) it keeps its far edge outside.
    static Rect MoveInside(const Rect& rect, const Rect& area);
    // Same size at x = (area width − width) / 2 and y = (area height − height) / 2, or / 3 with
    // kUpperThird; integer division, the area's origin not added.
    enum class Placement { kCentered, kUpperThird };
    static Rect Center(const Rect& rect, const Rect& area, Placement placement);

    KVGraphicsScreens() = delete;
};
