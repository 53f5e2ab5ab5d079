/*
 * Checks when a KVPeriodicActionInvoker lets its action run: Fire performs it and answers true, or
 * leaves it and answers false. The outcome rests on shared input state, namely the latest event,
 * the ticks since then and whether a key is held down. Making an event object is enough to change
 * that state, and the tests move a manual clock between calls.
 */
#include "Common/App/KVPeriodicAction.h"

#include <gtest/gtest.h>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVMouseEvent.h"
#include "tests/Common/Events/KVEventTestSupport.h"

namespace {

class CountingAction : public KVPeriodicAction {
public:
    void Perform() override { ++performed; }
    bool IsUrgent() override { return urgent; }
    int performed = 0;
    bool urgent = false;
};

class KVPeriodicActionTest : public kvtest::ManualClockTest {
protected:
    CountingAction action;
    // Bound to action, so it must be declared after it: members are built in order and destroyed
    // in reverse.
    KVPeriodicActionInvoker invoker{action};
};

TEST_F(KVPeriodicActionTest, BaseAnswers) {
    struct Plain : KVPeriodicAction {
        void Perform() override {}
    } plain;
    EXPECT_FALSE(plain.IsUrgent());
    EXPECT_TRUE(plain.IsReady());
}

TEST_F(KVPeriodicActionTest, AfterAKeyEventWaitsForTheIdleTest) {
    KVKeyEvent key(KVKey("a"));
    Clock().Advance(100000);
    EXPECT_FALSE(invoker.Fire());
    EXPECT_FALSE(invoker.Fire());  // asking again does not make the user idle
    EXPECT_FALSE(invoker.Fire());
    // Both advances add up to 333333 ticks since the key event; the refused calls did not restart
    // the wait.
    Clock().Advance(233333);
    EXPECT_TRUE(invoker.Fire());  // a third of a second after the key
    EXPECT_EQ(action.performed, 1);
}

TEST_F(KVPeriodicActionTest, AfterAMouseEventRunsAtTheNextFire) {
    KVKeyEvent key(KVKey("a"));
    // The later mouse event lifts the wait that the key event began.
    KVMouseEvent mouse;
    EXPECT_TRUE(invoker.Fire());
    EXPECT_EQ(action.performed, 1);
}

TEST_F(KVPeriodicActionTest, NothingRunsWhileAKeyIsHeldDown) {
    KVKeyboardState::SetNoKeyHeldDown(false);
    Clock().Advance(10 * KVClock::kTicksPerSecond);
    EXPECT_FALSE(invoker.Fire());
    EXPECT_EQ(action.performed, 0);
    KVKeyboardState::SetNoKeyHeldDown(true);
    EXPECT_TRUE(invoker.Fire());
}

TEST_F(KVPeriodicActionTest, UrgentActionRunsWhileTheUserTypes) {
    action.urgent = true;
    KVKeyboardState::SetNoKeyHeldDown(false);
    KVKeyEvent key(KVKey("a"));
    EXPECT_TRUE(invoker.Fire());
    EXPECT_EQ(action.performed, 1);
}

TEST_F(KVPeriodicActionTest, GatingEvaluatesTheIdleTestAlsoForUrgentActions) {
    action.urgent = true;
    KVKeyEvent key(KVKey("a"));
    Clock().Advance(100);
    invoker.Fire();
    // An urgent action could run without the idle test, but the counter moves to 100 only if Fire
    // evaluates it.
    EXPECT_EQ(KVEvent::GetIdleCounter(), 100u);
}

TEST_F(KVPeriodicActionTest, BaseFactoryBindsInvokersToTheirAction) {
    KVPeriodicActionFactory factory;
    const auto forms = {
        factory.CreateWithFrequency(action, 2.0),
        factory.CreateWithDelay(action, 1000),
        factory.CreateRepeatingWithFrequency(action, 1.0),
        factory.CreateRepeatingWithInterval(action, 500),
    };
    for (const auto& invoker : forms) EXPECT_EQ(&invoker->GetAction(), &action);
}

}  // namespace
