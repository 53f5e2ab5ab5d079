/*
 * Takes ticks and wall time from separate standard clocks, so setting the system time does not
 * move the ticks.
 */
#include "Common/Core/KVClock.h"

#include <chrono>

std::unique_ptr<KVClock> KVClock::Create() {
    return std::make_unique<KVSteadyClock>();
}

std::uint64_t KVSteadyClock::GetTicks() const {
    const auto sinceOrigin = std::chrono::steady_clock::now().time_since_epoch();
    // Fractions are cut off: 1,999 ns gives 1 tick.
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(sinceOrigin).count());
}

std::time_t KVSteadyClock::GetWallTime() const {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}
