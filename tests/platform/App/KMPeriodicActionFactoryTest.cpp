// The Linux periodic-action timers: QTimers on the main thread, gated like every periodic call.
#include "platform/App/KMPeriodicActionFactory.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>
#include <memory>

#include "Common/App/KVPeriodicAction.h"
#include "Common/Core/KVClock.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVKeyboardState.h"
#include "Common/Events/KVMouseEvent.h"
#include "platform/App/KMPeriodicActionInvoker.h"
#include "platform/App/KMPlatform.h"

namespace {

// Runs the event loop until `done` answers true or `ms` milliseconds have passed.
bool ProcessEventsUntil(const std::function<bool()>& done, int ms = 5000) {
    // The limit runs on real time, as the timers under test do.
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The condition is asked once more, so one that came true in the last round still counts
    // although the time has run out.
    return done();
}

// Runs the event loop for `ms` milliseconds.
void ProcessEventsFor(int ms) {
    // The condition never holds, so the full time is spent. The tests use this to give an unwanted
    // call the chance to come.
    ProcessEventsUntil([] { return false; }, ms);
}

class CountingAction : public KVPeriodicAction {
public:
    void Perform() override {
        // Counted before step runs, so a call whose step throws or deletes the invoker is still
        // counted.
        ++performed;
        // Calling an empty std::function would throw, and most tests leave step unset.
        if (step) step();
    }
    bool IsUrgent() override { return urgent; }
    int performed = 0;
    bool urgent = false;
    std::function<void()> step;
};

class KMPeriodicActionFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMPlatform::InstallTimers();
        // A factory made earlier is dropped, so that Factory() builds one through the installed
        // creator. The keyboard state and the mouse event after it open the gate that would
        // otherwise hold back non-urgent actions.
        KVPeriodicActionFactory::Reset();
        KVKeyboardState::SetNoKeyHeldDown(true);
        KVMouseEvent quiet;  // the user does not count as typing
    }
    KVPeriodicActionFactory& Factory() { return KVPeriodicActionFactory::GetInstance(); }
    // The invokers refer to this action but are locals of the tests, so they are gone before the
    // fixture destroys it.
    CountingAction action;
};

TEST_F(KMPeriodicActionFactoryTest, InstalledFactoryMakesQtTimers) {
    const auto invoker = Factory().CreateRepeatingWithInterval(action, 1000);
    const auto* timer = dynamic_cast<const KMPeriodicActionInvoker*>(invoker.get());
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetIntervalMs(), 1000);
    EXPECT_TRUE(timer->IsRepeating());
    EXPECT_TRUE(timer->IsActive());
}

// Before, a service that asked for the factory before the platform's timers were installed kept
// the base factory for good, and the timers it made later never fired.
TEST_F(KMPeriodicActionFactoryTest, ABaseFactoryMadeBeforeTheTimersWereInstalledGivesWayToThem) {
    // A base factory is put in place and not reset, so InstallTimers itself has to make it give
    // way.
    KVPeriodicActionFactory::SetInstance(KVPeriodicActionFactory::Create());
    KMPlatform::InstallTimers();
    const auto invoker = Factory().CreateRepeatingWithInterval(action, 1000);
    EXPECT_NE(nullptr, dynamic_cast<const KMPeriodicActionInvoker*>(invoker.get()));
}

TEST_F(KMPeriodicActionFactoryTest, IntervalsOfEveryForm) {
    struct Case {
        std::unique_ptr<KVPeriodicActionInvoker> invoker;
        int intervalMs;
        bool repeating;
    };
    // A frequency is in calls per second: 2.0 gives 1000 / 2 = 500 ms and 1.0 gives 1000 ms.
    // Delays and intervals are taken as milliseconds, and an interval of 0 is raised to 1. Of
    // these forms the delay alone does not repeat.
    Case cases[] = {
        {Factory().CreateWithFrequency(action, 2.0), 500, true},
        {Factory().CreateWithDelay(action, 1000), 1000, false},
        {Factory().CreateRepeatingWithFrequency(action, 1.0), 1000, true},
        {Factory().CreateRepeatingWithInterval(action, 500), 500, true},
        {Factory().CreateRepeatingWithInterval(action, 0), 1, true},  // never a busy loop
    };
    for (const Case& c : cases) {
        const auto* timer = dynamic_cast<const KMPeriodicActionInvoker*>(c.invoker.get());
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->GetIntervalMs(), c.intervalMs);
        EXPECT_EQ(timer->IsRepeating(), c.repeating);
    }
}

TEST_F(KMPeriodicActionFactoryTest, RepeatingTimerCallsTheActionAgain) {
    const auto invoker = Factory().CreateRepeatingWithInterval(action, 10);
    EXPECT_TRUE(ProcessEventsUntil([&] { return action.performed >= 2; }));
}

TEST_F(KMPeriodicActionFactoryTest, SingleCallComesOnce) {
    const auto invoker = Factory().CreateWithDelay(action, 10);
    EXPECT_TRUE(ProcessEventsUntil([&] { return action.performed >= 1; }));
    // Ten times the delay passes here, enough for a timer that wrongly repeated to show itself.
    ProcessEventsFor(100);
    EXPECT_EQ(action.performed, 1);
}

TEST_F(KMPeriodicActionFactoryTest, DeletedInvokerNeverCallsAgain) {
    auto invoker = Factory().CreateRepeatingWithInterval(action, 10);
    ASSERT_TRUE(ProcessEventsUntil([&] { return action.performed >= 1; }));
    invoker.reset();
    // Read after the invoker is gone and with no events processed in between, so a later call
    // would have to raise the count.
    const int performed = action.performed;
    ProcessEventsFor(100);
    EXPECT_EQ(action.performed, performed);
}

TEST_F(KMPeriodicActionFactoryTest, ActionMayDeleteItsInvokerWhileItRuns) {
    std::unique_ptr<KVPeriodicActionInvoker> invoker;
    // The lambda holds the still empty pointer by reference, and the invoker is assigned before
    // the event loop first runs. When the timer fires, the action destroys the invoker that is
    // calling it, so that invoker must not touch its own members after Perform returns.
    action.step = [&] { invoker.reset(); };
    invoker = Factory().CreateRepeatingWithInterval(action, 10);
    ASSERT_TRUE(ProcessEventsUntil([&] { return action.performed >= 1; }));
    ProcessEventsFor(100);
    EXPECT_EQ(action.performed, 1);
}

TEST_F(KMPeriodicActionFactoryTest, HeldKeyHoldsBackNonUrgentActions) {
    CountingAction urgent;
    urgent.urgent = true;
    const auto held = Factory().CreateRepeatingWithInterval(action, 10);
    const auto runs = Factory().CreateRepeatingWithInterval(urgent, 10);
    KVKeyboardState::SetNoKeyHeldDown(false);
    // Both timers have the same interval, so three urgent calls show that the held one had its
    // chances as well, and that its count of 0 is not a matter of timing.
    EXPECT_TRUE(ProcessEventsUntil([&] { return urgent.performed >= 3; }));
    EXPECT_EQ(action.performed, 0);
    KVKeyboardState::SetNoKeyHeldDown(true);
    // The held timer was not made anew: releasing the key is enough for its calls to come through.
    EXPECT_TRUE(ProcessEventsUntil([&] { return action.performed >= 1; }));
}

// Regression: a single call that fell while the user typed was dropped for good.
TEST_F(KMPeriodicActionFactoryTest, HeldBackSingleCallComesLater) {
    KVKeyboardState::SetNoKeyHeldDown(false);
    const auto invoker = Factory().CreateWithDelay(action, 10);
    // The 10 ms delay runs out well within this wait, while the key is still down. The call has to
    // be kept until the release, and then come exactly once.
    ProcessEventsFor(100);
    EXPECT_EQ(action.performed, 0);
    KVKeyboardState::SetNoKeyHeldDown(true);
    EXPECT_TRUE(ProcessEventsUntil([&] { return action.performed >= 1; }));
    ProcessEventsFor(100);
    EXPECT_EQ(action.performed, 1);
}

TEST_F(KMPeriodicActionFactoryTest, FailingActionDoesNotStopTheTimer) {
    // The second call proves two things: the exception did not leave processEvents, where it would
    // have ended the test, and the timer went on afterwards.
    action.step = [] { throw std::runtime_error("boom"); };
    const auto invoker = Factory().CreateRepeatingWithInterval(action, 10);
    EXPECT_TRUE(ProcessEventsUntil([&] { return action.performed >= 2; }));
}

}  // namespace
