#pragma once
// KVScrollerMapping: a scroll bar's place and size from a text's scroll position, and back.

#include <cstdint>

// A scroll bar shows a position within the largest scroll position (its value, 0 to 1) and how
// much of the whole the view shows (its knob proportion, the view's extent over the largest
// position plus the extent). Integer scroll bars carry both on a fixed range: the value as 0 to
// kRange, the knob as the page step that gives the same proportion. Positions and extents in
// one unit (a text's scroll units).
class KVScrollerMapping {
public:
    static constexpr int kRange = 1000000;
    // The page step given to a view that shows almost everything, so that the step stays finite.
    static constexpr int kLargestPageStep = 1 << 28;

    struct Bar {
        bool enabled = false;   // false: nothing to scroll, the bar is collapsed
        double value = 0;       // position / largest position
        double proportion = 1;  // extent / (largest position + extent)
        int maximum = 0;        // the integer bar's range is 0 to maximum
        int pageStep = 1;
        int position = 0;
    };

    // The bar of one axis: `largest` the largest scroll position, `position` the current one,
    // `extent` the view's size along the axis.
    static Bar Of(int largest, int position, int extent);
    // The scroll position nearest to an integer bar's place (within 0 to largest).
    static int PositionAt(int barPosition, int largest);
};
