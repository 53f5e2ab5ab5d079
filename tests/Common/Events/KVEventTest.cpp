/*
 * These tests check the static last-event record that KVEvent shares among all its kinds of event.
 * Making an event, even a copy, writes its kind and time stamp into that record and clears the
 * idle counter; IsIdle then compares the manual clock with the stamp. The fixture installs the
 * clock before each test and makes one generic event, so every test starts from a known record.
 * Clock ticks are counted a million to the second, and wall time is set apart from them.
 */
#include "Common/Events/KVEvent.h"

#include <gtest/gtest.h>

#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVMouseEvent.h"
#include "tests/Common/Events/KVEventTestSupport.h"

namespace {

class KVEventTest : public kvtest::ManualClockTest {};

TEST_F(KVEventTest, EveryKindOfEventUpdatesTheLastEventRecord) {
    const std::uint64_t start = Clock().GetTicks();
    Clock().Advance(1000);
    KVEvent generic;
    EXPECT_EQ(KVEvent::GetLastEventKind(), KVEvent::kGenericEvent);
    EXPECT_EQ(KVEvent::GetLastEventClock(), start + 1000);
    EXPECT_EQ(generic.GetTimeStamp(), start + 1000);

    // The explicit stamp of 5000 must reach the record as it is, whatever the clock says. The two
    // values after the stamp are the click count and the location, and the last flag selects the
    // right button.
    KVMouseEvent mouse(false, false, true, 5000, 2, {3, 4}, true);
    EXPECT_EQ(KVEvent::GetLastEventKind(), KVEvent::kMouseEvent);
    EXPECT_EQ(KVEvent::GetLastEventClock(), 5000u);
    EXPECT_EQ(mouse.GetClickCount(), 2);
    EXPECT_EQ(mouse.GetLocation(), (KVGenericPoint<int>{3, 4}));
    EXPECT_TRUE(mouse.IsRightButton());
    EXPECT_TRUE(mouse.IsShiftDown());

    KVKeyEvent key(true, false, false, 7000, KVKey("Tab"));
    EXPECT_EQ(KVEvent::GetLastEventKind(), KVEvent::kKeyEvent);
    EXPECT_EQ(KVEvent::GetLastEventClock(), 7000u);
    EXPECT_TRUE(key.IsCommandDown());
    EXPECT_EQ(key.GetKey().GetKeyCode(), KVKey::kTab);
}

TEST_F(KVEventTest, DefaultEventsAreStampedNowWithoutModifiers) {
    KVMouseEvent mouse;
    EXPECT_EQ(mouse.GetTimeStamp(), Clock().GetTicks());
    EXPECT_EQ(mouse.GetClickCount(), 0);
    EXPECT_EQ(mouse.GetLocation(), (KVGenericPoint<int>{0, 0}));
    EXPECT_FALSE(mouse.IsRightButton());
    EXPECT_FALSE(mouse.IsCommandDown() || mouse.IsOptionDown() || mouse.IsShiftDown());
    EXPECT_FALSE(mouse.IsHandled());
    mouse.SetHandled();
    EXPECT_TRUE(mouse.IsHandled());
}

// Regression: every evaluation added the whole time since the last event again, so a timer that
// asked twice 0.2 s after a key press already found the user idle.
TEST_F(KVEventTest, IdleTestMeasuresTheTimeSinceTheLastEventHoweverOftenItIsAsked) {
    struct Case {
        std::uint64_t elapsed;  // ticks since the last event
        int asks;               // evaluations at that moment
        bool idle;
    };
    // Rows with several asks catch a counter that adds up: two asks at 200000 would reach 400000
    // and pass the limit, though only 200000 ticks have gone by. The pair 333332 and 333333 fixes
    // the limit to the tick.
    const Case cases[] = {
        {200000, 1, false}, {200000, 2, false}, {200000, 5, false}, {333332, 3, false},
        {333333, 1, true},  {333333, 4, true},  {2000000, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " ticks, asked " << c.asks << " times");
        // The clock runs on from case to case, so a new event is needed to make c.elapsed the
        // whole distance from the last stamp.
        KVEvent last;
        Clock().Advance(c.elapsed);
        bool idle = false;
        for (int ask = 0; ask < c.asks; ++ask) idle = KVEvent::IsIdle();
        EXPECT_EQ(idle, c.idle);
        EXPECT_EQ(KVEvent::GetIdleCounter(), c.elapsed);
    }
}

TEST_F(KVEventTest, IdleTestPassesAtAThirdOfASecond) {
    Clock().Advance(333332);
    EXPECT_FALSE(KVEvent::IsIdle());
    // Without this event the ticks would add up to 666665, and the second check would pass without
    // showing that 333333 alone is enough.
    KVEvent fresh;
    Clock().Advance(333333);
    EXPECT_TRUE(KVEvent::IsIdle());
}

TEST_F(KVEventTest, MakingAnyEventResetsTheIdleCounter) {
    Clock().Advance(300000);
    EXPECT_FALSE(KVEvent::IsIdle());
    KVKeyEvent original(KVKey("a"));
    EXPECT_EQ(KVEvent::GetIdleCounter(), 0u);

    // Together with the first 300000 ticks this makes 600000, well past the limit, so the next
    // check holds only because the key event moved the reference.
    Clock().Advance(300000);
    EXPECT_FALSE(KVEvent::IsIdle());
    // The mouse event comes between so that the kind and clock checked below can only come from
    // the copy made after it.
    KVMouseEvent mouse;
    KVKeyEvent copy(original);  // a copy counts as a new key event with the copied stamp
    EXPECT_EQ(KVEvent::GetIdleCounter(), 0u);
    EXPECT_EQ(KVEvent::GetLastEventKind(), KVEvent::kKeyEvent);
    EXPECT_EQ(KVEvent::GetLastEventClock(), original.GetTimeStamp());
    EXPECT_EQ(copy.GetKey(), original.GetKey());
}

TEST_F(KVEventTest, WallSecondsSinceLastEvent) {
    // Only the wall time is moved here; the answer is 5012 - 5000 = 12 seconds although the tick
    // count stands still.
    Clock().SetWallTime(5000);
    KVEvent event;
    Clock().SetWallTime(5012);
    EXPECT_EQ(KVEvent::GetSecondsSinceLastEvent(), 12.0);
}

// Regression: an event stamped later than the clock made the unsigned difference wrap, so the
// idle test passed at once.
TEST_F(KVEventTest, EventStampedInTheFutureDoesNotCountAsIdle) {
    KVEvent future(false, false, false, Clock().GetTicks() + 1000000);
    EXPECT_EQ(KVEvent::GetClockSinceLastEvent(), 0u);
    EXPECT_FALSE(KVEvent::IsIdle());
}

TEST_F(KVEventTest, SetLastEventClockMovesTheReference) {
    // The clock must stand at 50 ticks or more here, otherwise the unsigned subtraction would wrap
    // into a stamp in the future.
    KVEvent::SetLastEventClock(Clock().GetTicks() - 50);
    EXPECT_EQ(KVEvent::GetClockSinceLastEvent(), 50u);
}

}  // namespace
