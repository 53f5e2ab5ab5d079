/*
 * Drives a KVApp subclass through start-up, termination, idle passes, workspace entries and colour
 * set-up. TestApp logs around the base steps, so the tests check order by comparing its log with
 * an expected list. The current application, the handler registries and the standard colours live
 * outside the app object and carry over within a process. Handlers are therefore locals that leave
 * their registry on destruction, and the colour test gets a process of its own.
 */
#include "Common/App/KVApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Common/App/KVIdleHandler.h"
#include "Common/App/KVTimeHandler.h"
#include "tests/Common/Events/KVEventTestSupport.h"
#include "tests/support/KVFreshProcess.h"
#include "tests/support/KVStubApp.h"

namespace {

// An application whose start-up and shut-down steps record what ran.
class TestApp : public kvtest::StubApp {
public:
    std::vector<std::string> log;
    std::vector<std::int32_t> statesSeen;

protected:
    void InitializeServices() override {
        // The state is sampled before the base call and "start" is logged after it, so anything
        // the base step logs comes ahead of "start". Shutdown follows the same pattern.
        statesSeen.push_back(GetTransitionState());
        KVApp::InitializeServices();
        log.push_back("start");
    }
    void Shutdown() override {
        statesSeen.push_back(GetTransitionState());
        KVApp::Shutdown();
        log.push_back("stop");
    }
    void LoadFontMappingSettings() override { log.push_back("load FmaP"); }
    void SaveFontMappingSettings() override { log.push_back("save FmaP"); }
};

TEST(KVAppTest, StartsOnceAndStopsOnce) {
    TestApp app;
    EXPECT_EQ(app.GetTransitionState(), KVApp::kSteady);
    app.Terminate();  // before start-up: nothing
    EXPECT_TRUE(app.log.empty());

    app.StartServices();
    // The expected log holds one "load FmaP" and one "start", so this repeated call must add
    // nothing. The second Terminate below is held to the same rule.
    app.StartServices();
    EXPECT_TRUE(app.IsInitialized());
    app.Terminate();
    app.Terminate();
    EXPECT_FALSE(app.IsInitialized());
    EXPECT_EQ(app.log, (std::vector<std::string>{"load FmaP", "start", "save FmaP", "stop"}));
    EXPECT_EQ(app.statesSeen,
              (std::vector<std::int32_t>{KVApp::kInitializingServices, KVApp::kShuttingDown}));
    EXPECT_EQ(app.GetTransitionState(), KVApp::kSteady);
    EXPECT_EQ(app.GetAutoSaveMgr(), nullptr);
}

TEST(KVAppTest, CurrentApplicationIsClearedWhenItIsDestroyed) {
    EXPECT_EQ(KVApp::GetApp(), nullptr);
    {
        TestApp app;
        KVApp::SetApp(&app);
        EXPECT_EQ(KVApp::GetApp(), &app);
        // Locals die in reverse order: this one goes first while app is still current, then app
        // itself, whose destruction must clear the pointer.
        TestApp other;  // destroying another application leaves the current one alone
    }
    EXPECT_EQ(KVApp::GetApp(), nullptr);
}

TEST(KVAppTest, BaseAnswers) {
    TestApp app;
    EXPECT_TRUE(app.CanTerminate());
    EXPECT_TRUE(app.GetReadableFileTypes().empty());
    EXPECT_EQ(app.GetStreamMagic(), 0xA7A7A7A7u);
    EXPECT_EQ(app.GetLegacyStreamMagic(), 0xA7999999u);
}

// Handlers that record the order in which the idle pass reaches them.
class CountingHandler : public KVTimeHandler {
public:
    void DoTimedAction() override {
        // Calling an empty std::function throws, so a handler without a step has to skip the call.
        if (step) step();
    }
    std::function<void()> step;
};

class CountingIdleHandler : public KVIdleHandler {
public:
    CountingIdleHandler(std::vector<int>* order, int id) : mOrder(order), mId(id) {}
    void DoIdle() override { mOrder->push_back(mId); }

private:
    // Borrowed, so the vector must outlive the handler; the tests declare it first.
    std::vector<int>* mOrder;
    int mId;
};

class KVAppIdleTest : public kvtest::ManualClockTest {
protected:
    TestApp app;
};

TEST_F(KVAppIdleTest, DoIdleReportsWhetherAnyHandlerIsRegistered) {
    EXPECT_FALSE(app.DoIdle());
    {
        CountingHandler timed;
        // Due a million ticks ahead, so the true answer below comes from being registered and not
        // from having run.
        KVTimeHandler::Schedule(&timed, Clock().GetTicks() + 1000000, 1000, 0);
        EXPECT_TRUE(app.DoIdle());
    }
    EXPECT_FALSE(app.DoIdle());  // the destructor unscheduled it
    std::vector<int> order;
    CountingIdleHandler idle(&order, 1);
    EXPECT_TRUE(app.DoIdle());
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST_F(KVAppIdleTest, DoIdleRunsTimedHandlersBeforeIdleHandlers) {
    std::vector<int> order;
    CountingHandler timed;
    timed.step = [&] { order.push_back(0); };
    CountingIdleHandler first(&order, 1);
    CountingIdleHandler second(&order, 2);
    // Scheduled after both idle handlers exist, so the leading 0 comes from the order of the pass
    // and not of registration. Due tick 0 cannot lie ahead of an unsigned clock.
    KVTimeHandler::Schedule(&timed, 0);
    app.DoIdle();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

}  // namespace

#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVFileSpecImp.h"
#include "Common/Files/KVSaveTemporary.h"

namespace {

// A file name whose existence the test decides.
class FakeSpecImp : public KVFileSpecImp {
public:
    explicit FakeSpecImp(bool exists, std::string name = "a.kvx") : mExists(exists), mName(std::move(name)) {}
    KVDirectorySpec GetDirectorySpec() const override { return {}; }
    std::string GetFileName() const override { return mName; }
    std::string GetPath() const override { return "/nowhere/" + mName; }
    bool Exists() const override { return mExists; }
    bool IsLocked() const override { return false; }
    void SetLocked(bool) override {}
    // Compares identity, so two fakes with the same name are not equal.
    bool IsEqual(const KVFileSpecImp& other) const override { return &other == this; }

private:
    bool mExists;
    std::string mName;
};

class OpeningApp : public TestApp {
public:
    // Reads nothing and reports success, so the counter shows whether OpenWorkspaceEntry got past
    // its checks.
    bool OpenFileSpec(const KVFileSpec&) override {
        ++opened;
        return true;
    }
    int opened = 0;
};

TEST(KVAppTest, WorkspaceEntryOpensOnlyAnExistingFile) {
    OpeningApp app;
    EXPECT_FALSE(app.OpenWorkspaceEntry(KVFileSpec(std::make_unique<FakeSpecImp>(false))));
    EXPECT_FALSE(app.OpenWorkspaceEntry(KVFileSpec()));
    EXPECT_EQ(app.opened, 0);
    EXPECT_TRUE(app.OpenWorkspaceEntry(KVFileSpec(std::make_unique<FakeSpecImp>(true))));
    EXPECT_EQ(app.opened, 1);
}

TEST(KVAppTest, WorkspaceEntryNeverOpensASaveTemporary) {
    // A temporary left by a killed save used to open like the document.
    OpeningApp app;
    // The name comes from the helper that builds such names, and the fake claims to exist, so the
    // refusal can rest on the name alone.
    const std::string name = KVSaveTemporary::NameFor("a.kvx");
    EXPECT_FALSE(app.OpenWorkspaceEntry(KVFileSpec(std::make_unique<FakeSpecImp>(true, name))));
    EXPECT_EQ(app.opened, 0);
}

}  // namespace

#include "Common/Graphics/KVColor.h"

namespace {

// In a fresh process, so the standard colours start at their load values.
TEST(KVAppTest, InitializeStandardColorsBuildsTheStandardColours) {
    kvtest::ExpectInFreshProcess([] {
        TestApp app;
        // Read before the call to show that 0xECEC is the work of InitializeStandardColors.
        EXPECT_EQ(KVColor::RulerOutlineGray().GetRed(), 0x8888);
        app.InitializeStandardColors();
        EXPECT_EQ(KVColor::RulerOutlineGray().GetRed(), 0xECEC);
    });
}

}  // namespace
