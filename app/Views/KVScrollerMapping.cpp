/*
 * Turns a text's scroll position into a scroll bar's place and knob size, and a place on the bar
 * back into a position.
 */
#include "app/Views/KVScrollerMapping.h"

#include <algorithm>
#include <cmath>

KVScrollerMapping::Bar KVScrollerMapping::Of(int largest, int position, int extent) {
    Bar bar;
    if (largest <= 0) return bar;
    extent = std::max(0, extent);
    bar.enabled = true;
    bar.value = std::clamp(static_cast<double>(position) / largest, 0.0, 1.0);
    // The sum is taken in double, as two large ints could overflow.
    bar.proportion = static_cast<double>(extent) / (static_cast<double>(largest) + extent);
    bar.maximum = kRange;
    bar.position = static_cast<int>(std::lround(bar.value * kRange));
    // proportion = page / (range + page), so page = range * extent / largest.
    const double page = static_cast<double>(kRange) * extent / largest;
    // Largest 300, position 75 and extent 100 give place 250000 and page step 333333, a knob of
    // one quarter; PositionAt(250000, 300) answers 75 again.
    bar.pageStep = static_cast<int>(std::clamp(std::round(page), 1.0, static_cast<double>(kLargestPageStep)));
    return bar;
}

int KVScrollerMapping::PositionAt(int barPosition, int largest) {
    if (largest <= 0) return 0;
    const double value = std::clamp(static_cast<double>(barPosition) / kRange, 0.0, 1.0);
    return static_cast<int>(std::lround(value * largest));
}
