/*
 * Pins the rules of two registries: timed handlers, which KVTimeHandler::ProcessAll runs once
 * their due time is reached, and idle handlers, which KVIdleHandler::RunIdleHandlers runs in the
 * order they were made. The timed tests schedule local handlers, move a manual clock and call a
 * pass. A scripted step inside an action lets it schedule, unschedule, destroy or throw while the
 * walk is under way. ProcessAll answers whether handlers remain registered. The registries are
 * shared by all tests in the process, so a handler must be gone from them when its test ends.
 */
#include "Common/App/KVTimeHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Common/App/KVIdleHandler.h"
#include "Common/Events/KVMouseEvent.h"
#include "tests/Common/Events/KVEventTestSupport.h"

namespace {

// A timed handler that counts its runs and can run a scripted step in its action.
class Handler : public KVTimeHandler {
public:
    void DoTimedAction() override {
        // Counted before the step, so a step can test which run it is in, and a run that throws
        // still counts.
        ++runs;
        if (step) step();
    }
    int runs = 0;
    std::function<void()> step;
};

class KVTimeHandlerTest : public kvtest::ManualClockTest {
protected:
    std::uint64_t Now() { return Clock().GetTicks(); }
};

TEST_F(KVTimeHandlerTest, OneShotInThePastRunsOnceAndIsGone) {
    Handler h;
    // Ticks are unsigned, so a due time in the past needs a clock reading at least as large as the
    // offset; a smaller one would wrap to a far future tick.
    KVTimeHandler::Schedule(&h, Now() - 10);
    EXPECT_FALSE(KVTimeHandler::ProcessAll());  // ran, and the list is empty again
    EXPECT_EQ(h.runs, 1);
    EXPECT_FALSE(KVTimeHandler::IsScheduled(&h));
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(h.runs, 1);
}

TEST_F(KVTimeHandlerTest, NotBeforeItsDueTime) {
    Handler h;
    KVTimeHandler::Schedule(&h, Now() + 100);
    EXPECT_TRUE(KVTimeHandler::ProcessAll());
    EXPECT_EQ(h.runs, 0);
    // Brings the clock exactly to the due tick, which already counts as due.
    Clock().Advance(100);
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(h.runs, 1);
}

TEST_F(KVTimeHandlerTest, PeriodicHandlerSkipsMissedPeriods) {
    Handler h;
    const std::uint64_t due = Now() - 2500;  // two and a half periods ago
    KVTimeHandler::Schedule(&h, due, 1000, 0);
    // The clock stands at due + 2500, so the slots at due, due + 1000 and due + 2000 have passed.
    // They yield one run, not three.
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(h.runs, 1);
    KVTimeHandler::ProcessAll();  // the next due time, due + 3000, lies ahead
    EXPECT_EQ(h.runs, 1);
    Clock().Advance(499);
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(h.runs, 1);
    Clock().Advance(1);  // now = due + 3000
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(h.runs, 2);
    EXPECT_TRUE(KVTimeHandler::IsScheduled(&h));
}

TEST_F(KVTimeHandlerTest, PeriodicDueExactlyNowMovesOnePeriod) {
    Handler h;
    KVTimeHandler::Schedule(&h, Now(), 1000, 0);
    KVTimeHandler::ProcessAll();
    // The run at tick T moves the next one to T + 1000: at T + 999 nothing happens, and one tick
    // later the second run comes.
    Clock().Advance(999);
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(h.runs, 1);
    Clock().Advance(1);
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(h.runs, 2);
}

TEST_F(KVTimeHandlerTest, QuietTimeWaitsForTheUserToBeQuiet) {
    Handler h;
    KVTimeHandler::Schedule(&h, Now() - 1, 0, 500000);
    // Making the event is enough to mark user activity at the current tick. The handler is already
    // due, so the quiet time alone holds it back, until exactly 500000 ticks after the click.
    KVMouseEvent click;
    Clock().Advance(499999);
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(h.runs, 0);
    Clock().Advance(1);
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(h.runs, 1);
}

TEST_F(KVTimeHandlerTest, SchedulingAnActiveHandlerChangesItsEntry) {
    Handler h;
    KVTimeHandler::Schedule(&h, Now() + 1000);
    // Replaces the due time of the first call. Were the two kept as separate entries, the one 1000
    // ticks ahead would still be scheduled at the end.
    KVTimeHandler::Schedule(&h, Now() - 1);
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(h.runs, 1);
    EXPECT_FALSE(KVTimeHandler::IsScheduled(&h));  // one entry only, now gone
}

TEST_F(KVTimeHandlerTest, UnschedulingDuringTheWalkStopsALaterHandler) {
    Handler first, second;
    first.step = [&] { KVTimeHandler::Unschedule(&second); };
    KVTimeHandler::Schedule(&first, Now());
    // Periodic, so a run would have left it registered; the false answer below shows that it was
    // removed.
    KVTimeHandler::Schedule(&second, Now(), 1000, 0);
    EXPECT_FALSE(KVTimeHandler::ProcessAll());
    EXPECT_EQ(second.runs, 0);
    EXPECT_FALSE(KVTimeHandler::IsScheduled(&second));
}

TEST_F(KVTimeHandlerTest, HandlerDestroyedDuringTheWalkIsSkippedAndRemoved) {
    Handler first;
    auto second = std::make_unique<Handler>();
    // Frees the object that is next in the walk, so ProcessAll has to learn of its removal before
    // using the pointer.
    first.step = [&] { second.reset(); };
    KVTimeHandler::Schedule(&first, Now());
    KVTimeHandler::Schedule(second.get(), Now(), 1000, 0);
    EXPECT_FALSE(KVTimeHandler::ProcessAll());
}

TEST_F(KVTimeHandlerTest, HandlerAddedDuringTheWalkWaitsForTheNextPass) {
    Handler first, added;
    // The added handler is already overdue, so only the rule about passes can keep it from running
    // at once.
    first.step = [&] { KVTimeHandler::Schedule(&added, Now() - 1); };
    KVTimeHandler::Schedule(&first, Now());
    EXPECT_TRUE(KVTimeHandler::ProcessAll());
    EXPECT_EQ(added.runs, 0);
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(added.runs, 1);
}

TEST_F(KVTimeHandlerTest, AddedThenRemovedDuringTheWalkIsNeverScheduled) {
    Handler first, added;
    first.step = [&] {
        KVTimeHandler::Schedule(&added, Now());
        KVTimeHandler::Unschedule(&added);
    };
    KVTimeHandler::Schedule(&first, Now());
    EXPECT_FALSE(KVTimeHandler::ProcessAll());
}

TEST_F(KVTimeHandlerTest, ReenteringTheIdlePassIsRefused) {
    Handler h;
    bool inner = false;
    // The nested pass must answer true without running the handler again, which keeps runs at 1.
    h.step = [&] { inner = KVTimeHandler::ProcessAll(); };
    KVTimeHandler::Schedule(&h, Now(), 1000, 0);
    KVTimeHandler::ProcessAll();
    EXPECT_TRUE(inner);
    EXPECT_EQ(h.runs, 1);
}

// Regression: a one-shot handler that scheduled itself again from its action was erased after
// the action, so the new request was lost.
TEST_F(KVTimeHandlerTest, OneShotHandlerMayScheduleItselfAgain) {
    Handler h;
    h.step = [&] {
        // The guard limits this to the first run; the second leaves no new request, so the handler
        // ends unscheduled.
        if (h.runs == 1) KVTimeHandler::Schedule(&h, Now() + 50);
    };
    KVTimeHandler::Schedule(&h, Now());
    KVTimeHandler::ProcessAll();
    EXPECT_TRUE(KVTimeHandler::IsScheduled(&h));
    Clock().Advance(50);
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(h.runs, 2);
    EXPECT_FALSE(KVTimeHandler::IsScheduled(&h));
}

// Regression: unscheduling then scheduling again inside the walk kept the queued removal, so the
// handler vanished after the walk.
TEST_F(KVTimeHandlerTest, LatestRequestWinsWithinAWalk) {
    Handler first, other;
    first.step = [&] {
        KVTimeHandler::Unschedule(&other);
        KVTimeHandler::Schedule(&other, Now() + 10);
    };
    KVTimeHandler::Schedule(&first, Now());
    // The entry due at +5 gives way during the walk to one due at +10. After the clock moves 10
    // ticks both times have passed, yet there is one run, so one entry existed.
    KVTimeHandler::Schedule(&other, Now() + 5);
    KVTimeHandler::ProcessAll();
    EXPECT_TRUE(KVTimeHandler::IsScheduled(&other));
    Clock().Advance(10);
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(other.runs, 1);
}

TEST_F(KVTimeHandlerTest, FailingActionLeavesTheRegistryUsable) {
    Handler failing, later;
    failing.step = [] { throw std::runtime_error("boom"); };
    KVTimeHandler::Schedule(&failing, Now());
    KVTimeHandler::Schedule(&later, Now() + 10);
    // The exception reaches the caller, but the walk must still be ended properly. If it stayed
    // marked as running, the next pass would be refused as re-entrant and later would not run.
    EXPECT_THROW(KVTimeHandler::ProcessAll(), std::runtime_error);
    EXPECT_FALSE(KVTimeHandler::IsScheduled(&failing));  // it ran, once
    Clock().Advance(10);
    KVTimeHandler::ProcessAll();
    EXPECT_EQ(later.runs, 1);
}

TEST_F(KVTimeHandlerTest, NegativePeriodActsAsOneShot) {
    Handler h;
    // The negative quiet time adds no wait either: the handler runs in the first pass.
    KVTimeHandler::Schedule(&h, Now(), -5, -5);
    EXPECT_FALSE(KVTimeHandler::ProcessAll());
    EXPECT_EQ(h.runs, 1);
}

// An idle handler that records its id and can run a scripted step.
class IdleHandler : public KVIdleHandler {
public:
    IdleHandler(std::vector<int>& order, int id) : mOrder(order), mId(id) {}
    void DoIdle() override {
        mOrder.push_back(mId);
        if (step) step();
    }
    std::function<void()> step;

private:
    std::vector<int>& mOrder;
    int mId;
};

TEST(KVIdleHandlerTest, RunsInRegistrationOrder) {
    std::vector<int> order;
    // Holds only while no idle handler from elsewhere is alive, since the registry is shared.
    EXPECT_FALSE(KVIdleHandler::RunIdleHandlers());
    IdleHandler a(order, 1), b(order, 2), c(order, 3);
    EXPECT_TRUE(KVIdleHandler::RunIdleHandlers());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(KVIdleHandlerTest, HandlersMadeOrDestroyedDuringAPass) {
    std::vector<int> order;
    IdleHandler a(order, 1);
    auto b = std::make_unique<IdleHandler>(order, 2);
    std::unique_ptr<IdleHandler> made;
    a.step = [&] {
        b.reset();
        // The first handler runs again in the second pass. Without this test it would replace the
        // object there, and the fresh one would wait for yet another pass.
        if (!made) made = std::make_unique<IdleHandler>(order, 3);
    };
    KVIdleHandler::RunIdleHandlers();
    EXPECT_EQ(order, (std::vector<int>{1}));  // b is gone, the new one waits
    order.clear();
    KVIdleHandler::RunIdleHandlers();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

}  // namespace
