#pragma once
// Recognises double and triple clicks: successive clicks close in time (the system's
// double-click interval) and place (Manhattan distance at most 4 points) form one series.
// Times are KVClock ticks.

#include <cstdint>

#include "Common/Graphics/KVGeometry.h"

class KVClickCounter {
public:
    KVClickCounter() = default;

    // Counts a click made now at `location`. A click at the same clock value as the last one
    // changes nothing.
    void RegisterClick(KVGenericPoint<int> location);
    // The number of clicks in the current series.
    std::int32_t GetClickCount() const { return mClickCount; }
    // Manhattan distance to the last click below 5.
    bool IsNearLastClick(KVGenericPoint<int> location) const;
    // Whether `time` (ticks) is within the double-click interval after the last click.
    bool IsWithinDoubleClickTime(std::uint64_t time) const;

    // The system's double-click interval in units of 1/10000 second.
    static std::uint64_t GetDoubleClickTime();
    // The double-click interval in KVClock ticks.
    static std::uint64_t GetDoubleClickTicks();

private:
    std::int32_t mClickCount = 0;
    std::int64_t mLastClickTime = 0;
    KVGenericPoint<int> mLastLocation{0, 0};
};
