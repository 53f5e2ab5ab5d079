// Tests of the automatic-save manager: counting, intervals, the question, and stored settings.

#include <gtest/gtest.h>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Core/KVClock.h"
#include "Common/Document/KVAutoSaveSuspender.h"
#include "Common/Events/KVEvent.h"
#include "Common/UI/KVDialogUtils.h"
#include "tests/Common/Document/KVAutoSaveTestSupport.h"
#include "tests/support/KVAssertingPrefsDataStore.h"
#include "tests/support/KVTestSupport.h"

using namespace kvautosavetest;

namespace {

// Puts a fake behind each process-wide service the manager uses and keeps the state of the fakes
// in its own members. Tests steer the manager through mHost, mClock and mScript, and read results
// from the documents, mScript, mAlerts and mRecords.
class AutoSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto clock = std::make_unique<KVManualClock>();
        // The raw pointer is taken before ownership moves to KVClock. Like mHost, it is valid only
        // until TearDown resets the service.
        mClock = clock.get();
        KVClock::SetInstance(std::move(clock));
        // The store works on the fixture's map, so settings written by one manager are there for
        // the next one in the same test, and a test can plant a record before it creates a
        // manager.
        KVPrefsDataStore::SetInstance(std::make_unique<MemoryPrefs>(mRecords));
        KVAutoSaveDialogFactory::SetInstance(std::make_unique<FakeDialogFactory>(mScript));
        auto host = std::make_unique<FakeHost>();
        mHost = host.get();
        KVAutoSaveHost::SetInstance(std::move(host));
        KVStringResourceFactory::SetInstance(std::make_unique<MapStringResources>(
            std::map<std::int32_t, std::string>{{65022, "Save changes to"},
                                                {65023, "Auto Save"},
                                                {65026, "Auto-save is off."},
                                                {65031, "Save All"},
                                                {65032, "Save %d documents?"}}));
        KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return 0;
        });
        KVEvent typed;  // the last input event: now
        // A minute of quiet puts that input well outside the five and six second waits, so a test
        // meets them only when it creates an event of its own.
        mClock->Advance(60 * KVClock::kTicksPerSecond);
    }
    void TearDown() override {
        // The presenter captures this fixture and the fakes use its members, so all of them are
        // removed before the members are destroyed.
        KVDialogUtils::SetPresenter(nullptr);
        KVAutoSaveHost::Reset();
        KVAutoSaveDialogFactory::Reset();
        KVStringResourceFactory::Reset();
        KVPrefsDataStore::Reset();
        KVClock::Reset();
    }

    std::shared_ptr<FakeDocument> AddDocument(const std::string& name, bool modified) {
        auto document = std::make_shared<FakeDocument>(name, modified);
        // Shared between the host's list and the test, so a test can still read the save count
        // after clearing the list.
        mHost->documents.push_back(document);
        return document;
    }
    // Calls Perform `count` times; the clock moves with each call as the timer would.
    void Run(KVAutoSaveMgr& manager, int count) {
        for (int i = 0; i < count; ++i) {
            manager.Perform();
            // The clock moves after the call, so the first call of a run sees the present moment.
            // Six calls right after a keystroke therefore happen 0, 1, 2, 3, 4 and 5 seconds after
            // it.
            mClock->Advance(KVClock::kTicksPerSecond);
        }
    }

    KVManualClock* mClock = nullptr;
    FakeHost* mHost = nullptr;
    DialogScript mScript;
    std::map<std::string, KVPrefsDataStore::Bytes> mRecords;
    std::vector<std::string> mAlerts;
};

TEST_F(AutoSaveTest, DefaultsWithNothingStored) {
    KVAutoSaveMgr manager;
    EXPECT_TRUE(manager.IsEnabled());
    // The interval is in minutes, while the elapsed count is in seconds, one for each call of
    // Perform.
    EXPECT_EQ(15, manager.GetInterval());
    EXPECT_TRUE(manager.GetAskBeforeSaving());
    EXPECT_EQ(0, manager.GetElapsedSeconds());
    EXPECT_FALSE(manager.IsSuspended());
}

// Fifteen minutes are 900 seconds. The 900th call only brings the count to 900; the next call
// finds the interval reached, starts the cycle, resets the count and then counts itself, which
// leaves 1.
TEST_F(AutoSaveTest, FirstCycleStartsOnThe901stCall) {
    auto document = AddDocument("Draft.kvx", true);
    KVAutoSaveMgr manager;
    Run(manager, 900);
    EXPECT_EQ(0, mScript.runs);
    EXPECT_EQ(900, manager.GetElapsedSeconds());
    Run(manager, 1);
    EXPECT_EQ(1, mScript.runs);
    EXPECT_EQ(1, document->saves);
    EXPECT_EQ(1, manager.GetElapsedSeconds());
}

TEST_F(AutoSaveTest, SavesWithStatusTextAroundTheSaveCommand) {
    auto document = AddDocument("Draft.kvx", true);
    auto clean = AddDocument("Clean.kvx", false);
    KVAutoSaveMgr manager;
    manager.SetAskBeforeSaving(false);
    Run(manager, 901);
    EXPECT_EQ(0, mScript.runs);
    // No string files are loaded here, so the built-in status format is used.
    const std::vector<std::string> expected = {"show Auto-saving Draft.kvx\xE2\x80\xA6", "save", "hide"};
    EXPECT_EQ(expected, document->log);
    EXPECT_EQ(0, clean->saves);
}

// The new interval is held against the count already reached. Five minutes are 300 seconds: a
// count of 420 is past that and saves at the next call, a count of 180 is not.
TEST_F(AutoSaveTest, LoweringTheIntervalPastTheCountSavesAtTheNextCall) {
    struct Case {
        int secondsBefore;
        bool savesNext;
    };
    for (const Case& c : {Case{7 * 60, true}, Case{3 * 60, false}}) {
        SCOPED_TRACE(c.secondsBefore);
        auto document = AddDocument("Draft.kvx", true);
        KVAutoSaveMgr manager;
        manager.SetAskBeforeSaving(false);
        Run(manager, c.secondsBefore);
        manager.SetInterval(5);
        EXPECT_EQ(5, manager.GetInterval());
        Run(manager, 1);
        EXPECT_EQ(c.savesNext ? 1 : 0, document->saves);
        // The host would otherwise still list this document in the next case, beside the new one.
        mHost->documents.clear();
    }
}

// A value outside the set is ignored, not moved to the nearest valid one: 7 and 20 leave the
// interval at 15, and so does 61.
TEST_F(AutoSaveTest, OnlyTheSixValidIntervalsAreTaken) {
    KVAutoSaveMgr manager;
    for (int minutes : {0, -5, 1, 7, 20, 61}) {
        manager.SetInterval(minutes);
        EXPECT_EQ(15, manager.GetInterval()) << minutes;
    }
    for (int minutes : {3, 5, 10, 15, 30, 60}) {
        manager.SetInterval(minutes);
        EXPECT_EQ(minutes, manager.GetInterval());
    }
}

TEST_F(AutoSaveTest, AskingWaitsSixSecondsAfterTheLastInput) {
    auto document = AddDocument("Draft.kvx", true);
    KVAutoSaveMgr manager;
    Run(manager, 900);
    KVEvent typed;    // a keystroke just before the interval is reached
    Run(manager, 6);  // 0 to 5 seconds after the keystroke: held back
    EXPECT_EQ(0, mScript.runs);
    // Held back, the count runs on past 900 instead of starting over, so the question comes as
    // soon as the input pause is long enough and not a whole interval later.
    EXPECT_EQ(906, manager.GetElapsedSeconds());
    Run(manager, 1);  // 6 seconds after
    EXPECT_EQ(1, mScript.runs);
    EXPECT_EQ(1, document->saves);
}

TEST_F(AutoSaveTest, WithoutAskingASaveStillWaitsFiveSecondsAfterInput) {
    // The rule "more than 5 ticks since the last input" is read as 5 seconds of wall time.
    auto document = AddDocument("Draft.kvx", true);
    KVAutoSaveMgr manager;
    manager.SetAskBeforeSaving(false);
    Run(manager, 900);
    KVEvent typed;
    Run(manager, 6);  // 0 to 5 seconds after the keystroke
    EXPECT_EQ(0, document->saves);
    // This call comes 6 seconds after the keystroke, the first whole second that is more than 5.
    Run(manager, 1);
    EXPECT_EQ(1, document->saves);
}

// Each obstacle is cleared before the next is set, so each one alone is shown to block the save.
TEST_F(AutoSaveTest, ModalWindowMouseButtonAndSuspensionHoldTheSaveBack) {
    auto document = AddDocument("Draft.kvx", true);
    KVAutoSaveMgr manager;
    manager.SetAskBeforeSaving(false);
    EXPECT_TRUE(manager.CanSaveNow());
    mHost->modal = true;
    EXPECT_FALSE(manager.CanSaveNow());
    mHost->modal = false;
    mHost->mouseDown = true;
    EXPECT_FALSE(manager.CanSaveNow());
    mHost->mouseDown = false;
    manager.SetSuspended(true);
    EXPECT_FALSE(manager.CanSaveNow());
    // False means the cycle was held back. It differs from the true returned when a cycle has
    // ended, even one with nothing to save.
    EXPECT_FALSE(manager.SaveModifiedDocuments());
    EXPECT_EQ(0, document->saves);
}

// The count goes on from 1 after the declined question. 899 more calls bring it to 900 without
// asking, and the one after that asks again, 900 calls after the first question.
TEST_F(AutoSaveTest, DecliningResetsTheCountAndAsksAgainOneIntervalLater) {
    auto document = AddDocument("Draft.kvx", true);
    mScript.answer = KVAskBeforeAutosaveDlgImp::kDontSave;
    KVAutoSaveMgr manager;
    Run(manager, 901);
    EXPECT_EQ(1, mScript.runs);
    EXPECT_EQ(0, document->saves);
    EXPECT_TRUE(document->modified);
    EXPECT_EQ(1, manager.GetElapsedSeconds());
    EXPECT_EQ("Save changes to \"Draft.kvx\"?", mScript.message);
    EXPECT_EQ("Auto Save", mScript.title);
    // With a single document the dialog gets no title for its save button; only the question about
    // several documents supplies one.
    EXPECT_EQ("", mScript.saveButtonTitle);
    Run(manager, 899);
    EXPECT_EQ(1, mScript.runs);
    Run(manager, 1);
    EXPECT_EQ(2, mScript.runs);
}

// Only modified documents count: three are open, but the message says 2. One question covers them
// all, and the answer saves both.
TEST_F(AutoSaveTest, SeveralDocumentsAreAskedAboutTogether) {
    auto first = AddDocument("One.kvx", true);
    AddDocument("Clean.kvx", false);
    auto second = AddDocument("Two.kvx", true);
    KVAutoSaveMgr manager;
    EXPECT_TRUE(manager.SaveModifiedDocuments());
    EXPECT_EQ(1, mScript.runs);
    EXPECT_EQ("Save 2 documents?", mScript.message);
    EXPECT_EQ("Save All", mScript.saveButtonTitle);
    EXPECT_EQ(1, first->saves);
    EXPECT_EQ(1, second->saves);
}

TEST_F(AutoSaveTest, NothingModifiedEndsTheCycleWithoutAsking) {
    AddDocument("Clean.kvx", false);
    KVAutoSaveMgr manager;
    // A cycle that finds nothing to save counts as completed, so the result is true although no
    // question was asked.
    EXPECT_TRUE(manager.SaveModifiedDocuments());
    EXPECT_EQ(0, mScript.runs);
}

TEST_F(AutoSaveTest, TurningOffShowsTheAlertAndIsStoredUnderAutO) {
    AddDocument("Draft.kvx", true);
    mScript.turnOff = true;
    mScript.dontAskAgain = true;
    {
        KVAutoSaveMgr manager;
        EXPECT_TRUE(manager.SaveModifiedDocuments());
        EXPECT_FALSE(manager.IsEnabled());
        EXPECT_FALSE(manager.GetAskBeforeSaving());
        EXPECT_EQ(std::vector<std::string>{"Auto-save is off."}, mAlerts);
    }
    // One record: body length 8, enabled 0 (int16), interval 15 (int32), ask 0 (int16).
    EXPECT_EQ("00 00 00 08 00 00 00 00 00 0f 00 00", kvtest::ToHex(mRecords.at("AutO")));
    KVAutoSaveMgr reloaded;
    EXPECT_FALSE(reloaded.IsEnabled());
    EXPECT_FALSE(reloaded.GetAskBeforeSaving());
}

TEST_F(AutoSaveTest, StoredSettingsRoundTrip) {
    {
        KVAutoSaveMgr manager;
        manager.SetInterval(30);
        manager.SetAskBeforeSaving(false);
    }
    // Here enabled is 1 and the interval is 0x1e, which is 30. The second manager must read the
    // same three values back from these bytes.
    EXPECT_EQ("00 00 00 08 00 01 00 00 00 1e 00 00", kvtest::ToHex(mRecords.at("AutO")));
    KVAutoSaveMgr reloaded;
    EXPECT_TRUE(reloaded.IsEnabled());
    EXPECT_EQ(30, reloaded.GetInterval());
    EXPECT_FALSE(reloaded.GetAskBeforeSaving());
}

// The stored interval is 0x14, that is 20 minutes, which is not in the set. Only that field is
// dropped: the enabled flag of 0 beside it is still applied.
TEST_F(AutoSaveTest, StoredIntervalOutsideTheSetIsIgnored) {
    mRecords["AutO"] = kvtest::HexBytes(
        "00000008"
        "0000"
        "00000014"
        "0001");
    KVAutoSaveMgr manager;
    EXPECT_FALSE(manager.IsEnabled());
    EXPECT_EQ(15, manager.GetInterval());
    EXPECT_TRUE(manager.GetAskBeforeSaving());
}

// A body of 4 bytes holds the enabled flag and only half of the interval. The flag reads 0, yet
// the manager stays enabled, so a record that ends early is rejected as a whole and not applied up
// to the break.
TEST_F(AutoSaveTest, DamagedStoredSettingsLeaveTheDefaults) {
    mRecords["AutO"] = kvtest::HexBytes(
        "00000004"
        "0000"
        "0000");
    KVAutoSaveMgr manager;
    EXPECT_TRUE(manager.IsEnabled());
    EXPECT_EQ(15, manager.GetInterval());
    EXPECT_TRUE(manager.GetAskBeforeSaving());
}

// Turning the manager off clears the count, and calls made while it is off add nothing. Only a
// real change from off to on starts the count afresh; a repeated SetEnabled(true) must not push
// the next save further away.
TEST_F(AutoSaveTest, DisabledManagerDoesNotCountAndEnablingResets) {
    KVAutoSaveMgr manager;
    Run(manager, 10);
    manager.SetEnabled(false);
    EXPECT_EQ(0, manager.GetElapsedSeconds());
    Run(manager, 10);
    EXPECT_EQ(0, manager.GetElapsedSeconds());
    manager.SetEnabled(true);
    Run(manager, 3);
    manager.SetEnabled(true);  // no change: the count stays
    EXPECT_EQ(3, manager.GetElapsedSeconds());
}

// A format is accepted only with one plain conversion of the expected letter. A doubled percent
// sign is literal text, but a width as in %5d, a second conversion, another letter or a lone
// percent sign at the end sends the value to the fallback. The value is passed as text even for
// 'd', which is why X can stand in for a number.
TEST(AutoSaveFormatTest, ResourceFormatsMustHoldExactlyTheExpectedConversion) {
    struct Case {
        const char* format;
        char conversion;
        const char* expected;
    };
    const Case cases[] = {
        {"Saving %s now", 's', "Saving X now"},
        {"100%% of %s", 's', "100% of X"},
        {"%s", 's', "X"},
        {"Saving %d", 's', "fallback X"},
        {"Saving %s %s", 's', "fallback X"},
        {"Saving %n", 's', "fallback X"},
        {"No conversion", 's', "fallback X"},
        {"Trailing %", 's', "fallback X"},
        {"", 's', "fallback X"},
        {"Save %d documents?", 'd', "Save X documents?"},
        {"Save %s documents?", 'd', "fallback X"},
        {"Save %5d documents?", 'd', "fallback X"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected,
                  KVAutoSaveMgr::FormatSingle(c.format, c.conversion, "X",
                                              c.conversion == 's' ? "fallback %s" : "fallback %d"))
            << c.format;
    }
    // The fallback must pass the same test. When it holds no conversion either, the result is
    // empty.
    EXPECT_EQ("", KVAutoSaveMgr::FormatSingle("bad", 's', "X", "bad"));
}

TEST_F(AutoSaveTest, BadCountFormatFromResourcesFallsBackToTheBuiltInText) {
    // Replaces the whole table of SetUp, not just one entry, so the other strings are missing for
    // this test too.
    KVStringResourceFactory::SetInstance(std::make_unique<MapStringResources>(
        std::map<std::int32_t, std::string>{{65032, "Save %s%n documents?"}}));
    AddDocument("One.kvx", true);
    AddDocument("Two.kvx", true);
    KVAutoSaveMgr manager;
    // The count format has %s and %n where a single %d is required, so the built-in sentence is
    // used, with the count of 2 put in.
    manager.SaveModifiedDocuments();
    EXPECT_EQ("Do you want to save the changes to the 2 modified documents?", mScript.message);
}

// The count belongs to the class and not to a manager, so suspenders work before any application
// exists. Once there is a manager, it is suspended while the count is above 0.
TEST_F(AutoSaveTest, SuspenderNestsAndWorksWithoutAManager) {
    EXPECT_EQ(0, KVAutoSaveSuspender::GetCount());
    {
        KVAutoSaveSuspender outer;  // no application: only the count moves
        EXPECT_EQ(1, KVAutoSaveSuspender::GetCount());
    }
    // A count of -1 would make the next suspender bring it only to 0, and saving would not be held
    // back.
    KVAutoSaveSuspender::Leave();  // never below 0
    EXPECT_EQ(0, KVAutoSaveSuspender::GetCount());

    AutoSaveApp app;
    app.StartServices();
    KVAutoSaveMgr* manager = app.GetAutoSaveMgr();
    ASSERT_NE(nullptr, manager);
    {
        KVAutoSaveSuspender outer;
        EXPECT_TRUE(manager->IsSuspended());
        {
            KVAutoSaveSuspender inner;
            EXPECT_EQ(2, KVAutoSaveSuspender::GetCount());
        }
        // The inner suspender has gone and the count is back to 1; the manager resumes only when
        // the outer one leaves too.
        EXPECT_TRUE(manager->IsSuspended());
    }
    EXPECT_FALSE(manager->IsSuspended());
    EXPECT_EQ(0, KVAutoSaveSuspender::GetCount());
}

// The answer that turns saving off leads to the alert, and the presenter for that alert looks at
// the manager from inside the cycle. The suspension must be lifted again by the time
// SaveModifiedDocuments returns.
TEST_F(AutoSaveTest, SaveCycleSuspendsTheManagerWhileTheQuestionIsOpen) {
    AutoSaveApp app;
    app.StartServices();
    KVAutoSaveMgr* manager = app.GetAutoSaveMgr();
    AddDocument("Draft.kvx", true);
    bool suspendedWhileAsking = false;
    mScript.answer = KVAskBeforeAutosaveDlgImp::kDontSave;
    // Takes the place of the fixture's presenter and captures locals of this test, so it must not
    // be called after the body ends; TearDown removes it.
    KVDialogUtils::SetPresenter([&](const KVAlertRequest&) {
        suspendedWhileAsking = manager->IsSuspended();
        return 0;
    });
    mScript.turnOff = true;
    EXPECT_TRUE(manager->SaveModifiedDocuments());
    EXPECT_TRUE(suspendedWhileAsking);
    EXPECT_FALSE(manager->IsSuspended());
}

}  // namespace

namespace {

TEST(AutoSaveHostTest, BaseHostListsNoDocumentsWhenNoneAreOpen) {
    // This test does not use the fixture, so it clears any installed host itself to reach the base
    // one, and resets again to leave nothing behind.
    KVAutoSaveHost::Reset();
    KVAutoSaveHost& host = KVAutoSaveHost::GetInstance();
    EXPECT_TRUE(host.GetDocuments().empty());
    EXPECT_FALSE(host.HasModalWindow());
    EXPECT_FALSE(host.IsMouseButtonDown());
    KVAutoSaveHost::Reset();
}

}  // namespace

// Before: an assertion raised by the store was taken for damaged settings and dropped.
TEST_F(AutoSaveTest, AnAssertionWhileLoadingTheSettingsReachesTheCaller) {
    KVPrefsDataStore::SetInstance(std::make_unique<kvtest::AssertingPrefsDataStore>());
    // The settings are read in the constructor, so building the manager is enough to raise the
    // assertion. A damaged record, by contrast, is handled quietly by keeping the defaults.
    EXPECT_THROW(KVAutoSaveMgr{}, KVAssert);
}
