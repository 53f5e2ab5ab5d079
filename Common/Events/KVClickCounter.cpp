#include "Common/Events/KVClickCounter.h"

#include <cstdlib>

#include "Common/Core/KVClock.h"
#include "Common/Events/KVKeyboardState.h"

namespace {

// Units of 1/10000 second in which the double-click time is expressed.
constexpr std::uint64_t kDoubleClickUnitsPerSecond = 10000;

int ManhattanDistance(KVGenericPoint<int> a, KVGenericPoint<int> b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

}  // namespace

std::uint64_t KVClickCounter::GetDoubleClickTime() {
    const double seconds = KVKeyboardState::GetInstance().GetDoubleClickInterval();
    if (!(seconds > 0.0)) return 0;  // also refuses NaN
    return static_cast<std::uint64_t>(seconds * static_cast<double>(kDoubleClickUnitsPerSecond));
}

std::uint64_t KVClickCounter::GetDoubleClickTicks() {
    return GetDoubleClickTime() * (KVClock::kTicksPerSecond / kDoubleClickUnitsPerSecond);
}

void KVClickCounter::RegisterClick(KVGenericPoint<int> location) {
    const auto now = static_cast<std::int64_t>(KVClock::Now());
    if (now == mLastClickTime) return;
    const auto elapsed = static_cast<std::uint64_t>(now - mLastClickTime);
    if (elapsed > GetDoubleClickTicks() || ManhattanDistance(location, mLastLocation) > 4) {
        mClickCount = 1;
    } else {
        ++mClickCount;
    }
    mLastClickTime = now;
    mLastLocation = location;
}

bool KVClickCounter::IsNearLastClick(KVGenericPoint<int> location) const {
    return ManhattanDistance(location, mLastLocation) < 5;
}

bool KVClickCounter::IsWithinDoubleClickTime(std::uint64_t time) const {
    const auto elapsed = time - static_cast<std::uint64_t>(mLastClickTime);
    return elapsed <= GetDoubleClickTicks();
}
