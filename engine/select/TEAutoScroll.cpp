/*
 * Grants steps at a quickening pace: AutoScrollStepDue compares the time since the last granted
 * step with a delay picked by a step counter, and ResetAutoScrollPace sets that counter back to 0.
 */
#include "engine/select/detail/TEAutoScroll.h"

#include <chrono>

namespace TextEngine::detail {
namespace {

constexpr std::int64_t kSlowSteps = 7;    // the counter values with the slow delay
constexpr std::int64_t kQuickSteps = 24;  // the counter below which the quick delay applies
constexpr std::int64_t kSlowDelay = 50'000;
constexpr std::int64_t kQuickDelay = 16'666;

std::int64_t SteadyMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct AutoScrollPace {
    MicrosecondClock clock = &SteadyMicroseconds;
    std::int64_t steps = 0;
    std::int64_t lastStep = 0;
};

AutoScrollPace& Pace() {
    static AutoScrollPace pace;
    return pace;
}

std::int64_t DelayAfter(std::int64_t steps) {
    if (steps <= kSlowSteps) return kSlowDelay;
    if (steps < kQuickSteps) return kQuickDelay;
    return 0;
}

}  // namespace

void SetAutoScrollClock(MicrosecondClock clock) {
    Pace().clock = clock ? clock : &SteadyMicroseconds;
}

void ResetAutoScrollPace() {
    // lastStep stays as it is, so the first step after a reset still waits out the slow delay from
    // the step before it.
    Pace().steps = 0;
}

bool AutoScrollStepDue() {
    AutoScrollPace& pace = Pace();
    const std::int64_t now = pace.clock();
    // The delay must be exceeded, not just reached: with the counter at 8, 16,666 microseconds is
    // refused and 16,667 granted.
    if (now - pace.lastStep <= DelayAfter(pace.steps)) return false;
    pace.lastStep = now;
    ++pace.steps;
    return true;
}

}  // namespace TextEngine::detail
