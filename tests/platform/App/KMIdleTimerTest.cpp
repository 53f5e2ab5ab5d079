// The half-second idle timer runs the application's idle pass once the user is quiet.
#include "platform/App/KMIdleTimer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>

#include "Common/App/KVApp.h"
#include "Common/App/KVIdleHandler.h"
#include "Common/Core/KVClock.h"
#include "Common/Events/KVEvent.h"
#include "platform/App/KMPlatform.h"
#include "tests/support/KVStubApp.h"

namespace {

class IdleCountingApp : public kvtest::StubApp {
public:
    bool OpenFileSpec(const KVFileSpec&) override { return false; }
    bool DoIdle() override {
        ++idlePasses;
        return KVApp::DoIdle();
    }
    int idlePasses = 0;
};

class KMIdleTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto clock = std::make_unique<KVManualClock>();
        // KVClock takes ownership of the clock below. This raw pointer is kept to move the time,
        // and must not be used once TearDown has reset the clock.
        mClock = clock.get();
        KVClock::SetInstance(std::move(clock));
        KVApp::SetApp(&app);
        KVEvent start;
    }
    void TearDown() override {
        // The application is a member of the fixture and dies with it, so the global pointer to it
        // is cleared first.
        KVApp::SetApp(nullptr);
        KVClock::Reset();
    }
    KVManualClock* mClock = nullptr;
    IdleCountingApp app;
};

// Advance counts microseconds. At 0.1 s of quiet the tick declines and runs no pass; the second
// step brings the total to 0.4 s, and the tick runs exactly one.
TEST_F(KMIdleTimerTest, TickRunsTheIdlePassOnlyWhenIdle) {
    mClock->Advance(100000);
    EXPECT_FALSE(KMIdleTimer::Tick());
    EXPECT_EQ(app.idlePasses, 0);
    mClock->Advance(300000);
    EXPECT_TRUE(KMIdleTimer::Tick());
    EXPECT_EQ(app.idlePasses, 1);
}

// The clock is a full second on, so time is no reason to decline here: the missing application is.
TEST_F(KMIdleTimerTest, TickWithoutAnApplicationDoesNothing) {
    KVApp::SetApp(nullptr);
    mClock->Advance(1000000);
    EXPECT_FALSE(KMIdleTimer::Tick());
}

TEST_F(KMIdleTimerTest, InstalledTimerFiresOnTheEventLoop) {
    KMPlatform::InstallTimers();
    KMIdleTimer* timer = KMIdleTimer::Install();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(KMIdleTimer::Install(), timer);  // one timer per process
    EXPECT_TRUE(timer->IsActive());
    mClock->Advance(1000000);  // the user has been quiet for a second
    // This deadline runs on real time, as the Qt timer does, while the test for idleness reads the
    // manual clock. The loop therefore needs both: the clock moved ahead once, and real time for
    // the timer to fire.
    QDeadlineTimer deadline(5000);
    while (app.idlePasses == 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_GE(app.idlePasses, 1);
}

}  // namespace
