// The idle machinery's default clock is the monotonic wall clock in microseconds: it moves while
// the process waits for the user, not with the processor time the process uses.
#include "Common/Core/KVClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

std::uint64_t SteadyMicroseconds() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

TEST(KVClockTest, TheDefaultClockReadsTheMonotonicWallClockAlsoWhileTheProcessSleeps) {
    const std::unique_ptr<KVClock> clock = KVClock::Create();
    const std::uint64_t before = SteadyMicroseconds();
    const std::uint64_t ticks = clock->GetTicks();
    const std::uint64_t after = SteadyMicroseconds();
    EXPECT_LE(before, ticks);
    EXPECT_LE(ticks, after);

    // Sleeping uses no processor time, yet a third of a second of it is a third of a second.
    std::this_thread::sleep_for(std::chrono::microseconds(333333));
    EXPECT_GE(clock->GetTicks() - ticks, 333333u);
}

}  // namespace
