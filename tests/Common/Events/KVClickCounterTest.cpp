#include "Common/Events/KVClickCounter.h"

#include <gtest/gtest.h>

#include "tests/Common/Events/KVEventTestSupport.h"

namespace {

class KVClickCounterTest : public kvtest::ManualClockTest {};

TEST_F(KVClickCounterTest, DoubleClickTimeIsInTenThousandthsOfASecond) {
    Keyboard().doubleClickInterval = 0.5;
    EXPECT_EQ(KVClickCounter::GetDoubleClickTime(), 5000u);
    EXPECT_EQ(KVClickCounter::GetDoubleClickTicks(), 500000u);  // half a second of clock ticks
    Keyboard().doubleClickInterval = 0.4;
    EXPECT_EQ(KVClickCounter::GetDoubleClickTime(), 4000u);
    Keyboard().doubleClickInterval = -1;
    EXPECT_EQ(KVClickCounter::GetDoubleClickTime(), 0u);
}

TEST_F(KVClickCounterTest, SeriesByTimeAndPlace) {
    struct Step {
        std::uint64_t advance;  // ticks since the previous click
        KVGenericPoint<int> location;
        std::int32_t count;
    };
    const Step steps[] = {
        {0, {10, 10}, 1},      {400000, {10, 10}, 2},  // double click
        {500000, {12, 12}, 3},                         // exactly the interval, distance 4
        {600000, {12, 12}, 1},                         // too late: new series
        {100000, {15, 12}, 2}, {100000, {18, 14}, 1},  // distance 5: new series
    };
    KVClickCounter counter;
    for (const Step& step : steps) {
        Clock().Advance(step.advance);
        counter.RegisterClick(step.location);
        EXPECT_EQ(counter.GetClickCount(), step.count);
    }
}

TEST_F(KVClickCounterTest, TwoClicksAtTheSameClockValueCountOnce) {
    KVClickCounter counter;
    counter.RegisterClick({0, 0});
    counter.RegisterClick({0, 0});
    EXPECT_EQ(counter.GetClickCount(), 1);
}

// Regression: with the processor clock, two clicks seconds apart counted as a double click
// because the clock hardly moves while the program waits.
TEST_F(KVClickCounterTest, ClicksSecondsApartAreTwoSingleClicks) {
    KVClickCounter counter;
    counter.RegisterClick({5, 5});
    Clock().Advance(3 * KVClock::kTicksPerSecond);
    counter.RegisterClick({5, 5});
    EXPECT_EQ(counter.GetClickCount(), 1);
}

TEST_F(KVClickCounterTest, NearAndWithinTime) {
    KVClickCounter counter;
    counter.RegisterClick({100, 100});
    EXPECT_TRUE(counter.IsNearLastClick({102, 98}));
    EXPECT_FALSE(counter.IsNearLastClick({103, 98}));
    const std::uint64_t last = Clock().GetTicks();
    EXPECT_TRUE(counter.IsWithinDoubleClickTime(last + 500000));
    EXPECT_FALSE(counter.IsWithinDoubleClickTime(last + 500001));
}

}  // namespace
