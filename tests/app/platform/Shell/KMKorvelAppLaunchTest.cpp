// The launch handshake: reopening or creating documents and the command-line conversion run once,
// after both the launch step and did-finish-launching, whichever comes last, and not at all when
// a document is already open at did-finish-launching.
#include "app/platform/Shell/KMKorvelApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Spelling/KVSpellCheckEngine.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Shell/KMLaunchDocuments.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/Spelling/KMHunspellDictionary.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Documents that are only counted.
class CountedDocuments : public KMLaunchDocuments {
public:
    explicit CountedDocuments(bool open) : mOpen(open) {}
    bool HasOpenDocuments() const override { return mOpen; }
    // A made document also counts as open, so a did-finish-launching that comes later finds
    // HasOpenDocuments() true.
    bool NewDocument() override {
        ++created;
        mOpen = true;
        return true;
    }
    void CloseAll() override { mOpen = false; }
    int created = 0;

private:
    bool mOpen;
};

// What the launch did, and when.
struct LaunchLog {
    int reopenOrCreate = 0;
    int conversions = 0;
    // Both flags are gathered with |=, so a single run in the wrong order stays on record whatever
    // later runs do.
    bool reopenedBeforeLaunchDone = false;
    bool convertedBeforeReopen = false;
};

// Notes each step in a log that belongs to the test, which must therefore outlive the application.
// Reopening goes on to the real step, while the conversion is only counted and converts nothing.
class LoggingApp : public KMKorvelApp {
public:
    LoggingApp(std::unique_ptr<KMLaunchDocuments> documents, LaunchLog& log, bool didFinishInsideLaunch)
        : KMKorvelApp(std::move(documents)), mLog(log), mDidFinishInsideLaunch(didFinishInsideLaunch) {}

    bool ReopenOrCreateDocument() override {
        ++mLog.reopenOrCreate;
        // Read before the real step runs, so it tells the state in which the step was entered.
        mLog.reopenedBeforeLaunchDone |= !IsLaunchDone();
        // The real step has to run: it is what reaches NewDocument() on the counted documents,
        // which the created column checks.
        return KMKorvelApp::ReopenOrCreateDocument();
    }
    void ConvertLegacyFolder() override {
        ++mLog.conversions;
        // Reopening raises its count on entry, so a count still at 0 here means the conversion
        // came first.
        mLog.convertedBeforeReopen |= mLog.reopenOrCreate == 0;
    }
    // A modal step of the launch turns the event loop, so did-finish-launching can arrive here.
    void RunFirstLaunchSteps() override {
        KMKorvelApp::RunFirstLaunchSteps();
        // Arrives while Launch() has not yet returned. The reopening must then wait for the launch
        // to be done, or reopenedBeforeLaunchDone is set.
        if (mDidFinishInsideLaunch) ApplicationDidFinishLaunching();
    }

private:
    LaunchLog& mLog;
    bool mDidFinishInsideLaunch;
};

class KMKorvelAppLaunchTest : public ::testing::Test {
protected:
    void SetUp() override { KMApplicationParts::Install(); }
};

TEST_F(KMKorvelAppLaunchTest, ReopenOrCreateAndTheConversionRunOnceAfterBothHalves) {
    enum Step { kLaunch, kDidFinish };
    struct Case {
        const char* name;
        std::vector<Step> order;
        // The application itself delivers did-finish-launching in such a row, so its order lists
        // kLaunch alone.
        bool didFinishInsideLaunch;
        bool documentOpen;  // at did-finish-launching
        int expected;       // runs of reopen-or-create and of the conversion
        int created;        // new documents made
    };
    const Case cases[] = {
        {"launch first", {kLaunch, kDidFinish}, false, false, 1, 1},
        {"did-finish first", {kDidFinish, kLaunch}, false, false, 1, 1},
        {"did-finish during the launch", {kLaunch}, true, false, 1, 1},
        {"did-finish twice", {kLaunch, kDidFinish, kDidFinish}, false, false, 1, 1},
        {"a document already open, launch first", {kLaunch, kDidFinish}, false, true, 0, 0},
        {"a document already open, did-finish first", {kDidFinish, kLaunch}, false, true, 0, 0},
        {"launch alone", {kLaunch}, false, false, 0, 0},
        {"did-finish alone", {kDidFinish}, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchLog log;
        auto documents = std::make_unique<CountedDocuments>(c.documentOpen);
        // Taken before the pointer is moved into the application, and read only in the inner
        // scope, while the application is there.
        CountedDocuments& counted = *documents;
        {
            LoggingApp app(std::move(documents), log, c.didFinishInsideLaunch);
            EXPECT_TRUE(app.IsLaunching());
            for (Step step : c.order) {
                if (step == kLaunch) {
                    app.Launch();
                } else {
                    app.ApplicationDidFinishLaunching();
                }
            }
            EXPECT_EQ(log.reopenOrCreate, c.expected);
            EXPECT_EQ(log.conversions, c.expected);
            EXPECT_EQ(counted.created, c.created);
            EXPECT_FALSE(log.reopenedBeforeLaunchDone);
            EXPECT_FALSE(log.convertedBeforeReopen);
            // Relies on every row with more than one step containing kLaunch. {kDidFinish,
            // kLaunch} has two steps and counts as launched; {kDidFinish} alone neither starts
            // with kLaunch nor has a second step, so IsLaunching() must still be true. A new row
            // of did-finish steps only would need a different condition.
            const bool launched = c.order.front() == kLaunch || c.order.size() > 1;
            EXPECT_EQ(app.IsLaunching(), !launched);
            EXPECT_EQ(KMKorvelApp::GetInstance(), &app);
            EXPECT_EQ(KMApp::GetApp(), &app);
        }
        // The inner scope has ended the application, which must have withdrawn itself from both
        // accessors; otherwise the next row would start with a dangling instance.
        EXPECT_EQ(KMKorvelApp::GetInstance(), nullptr);
        EXPECT_EQ(KMApp::GetApp(), nullptr);
    }
}

TEST_F(KMKorvelAppLaunchTest, TheLaunchMakesTheFindDialogAndRecordsTheFirstRun) {
    // Removed first, so the true value read below comes from this launch and not from an earlier
    // test.
    KVPreferences().RemoveValue(KMKorvelApp::kDidFirstRunPreference);
    LaunchLog log;
    LoggingApp app(std::make_unique<CountedDocuments>(false), log, false);
    EXPECT_EQ(app.GetFindDialog(), nullptr);
    app.Launch();
    EXPECT_NE(app.GetFindDialog(), nullptr);
    bool didFirstRun = false;
    KVPreferences().GetBool(KMKorvelApp::kDidFirstRunPreference, didFirstRun);
    EXPECT_TRUE(didFirstRun);
    EXPECT_TRUE(app.IsInitialized());
}

// A settings file the program could not rewrite ended every start with "The preferences could
// not be written…" and status 1: the first-run record's write threw out of the launch.
TEST_F(KMKorvelAppLaunchTest, ASettingsFileThatCannotBeRewrittenNoLongerStopsTheStart) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> make;
        std::string told;  // the start of the one alert
        bool needsNonRoot;
    };
    const Case cases[] = {
        {"20,000 random bytes",
         [](const fs::path& file) {
             // The fixed seed gives the same bytes on every run, so a failure can be repeated.
             std::mt19937 random(11);
             std::ofstream out(file, std::ios::binary);
             for (int i = 0; i < 20000; ++i) out.put(static_cast<char>(random() & 0xff));
         },
         "The preferences file ", false},
        {"a folder in its place", [](const fs::path& file) { fs::create_directories(file / "inside"); },
         "The preferences could not be written to ", false},
        {"an unwritable folder",
         [](const fs::path& file) {
             // Written before the folder loses its write permission, since a new file could not be
             // made in it afterwards. The stored false leaves the launch a first-run record to
             // write.
             std::ofstream(file) << "[Bool]\nDidFirstRunIndex=false\n";
             fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
         },
         "The preferences could not be written to ", true},
    };
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root writes into read-only folders
        kvtest::TempDir home;
        const fs::path folder = home.Path() / ("settings" + std::to_string(++count));
        // Only the folder is made here; what stands at the file's own path, be it bytes, a folder
        // or settings, is left to the row's make.
        fs::create_directories(folder);
        const fs::path file = folder / "Korvel.ini";
        c.make(file);
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(file.string()));
        // Lives across both starts, so the single alert expected below is one for the two
        // together, not one for each.
        apptest::AlertRecorder alerts;
        for (int start = 0; start < 2; ++start) {
            LaunchLog log;
            LoggingApp app(std::make_unique<CountedDocuments>(false), log, false);
            EXPECT_NO_THROW(app.Launch());
            app.ApplicationDidFinishLaunching();
            // Lets queued work run while this start's application still exists, before the log and
            // the preference are checked.
            QCoreApplication::processEvents();
            EXPECT_EQ(log.reopenOrCreate, 1);
            bool didFirstRun = false;
            KVPreferences().GetBool(KMKorvelApp::kDidFirstRunPreference, didFirstRun);
            // The record must read back as true within the process even in the rows where the file
            // cannot take it.
            EXPECT_TRUE(didFirstRun);
        }
        // Told once, with the program's alert.
        ASSERT_EQ(alerts.messages.size(), 1u);
        // Compares only the beginning, the row's words followed by the full path, as in "The
        // preferences could not be written to " and then a path ending in settings2/Korvel.ini;
        // the wording after the path is free.
        EXPECT_TRUE(alerts.messages[0].starts_with(c.told + file.string())) << alerts.messages[0];
        // Gives the folder its write permission back before the temporary home is removed at the
        // end of the row; without it the file inside could not be deleted.
        fs::permissions(folder, fs::perms::owner_all);
        KVPreferencesFactory::Reset();
    }
    // The rows replaced the preferences factory and then reset it, so the program's parts are
    // installed again for the tests that follow.
    KMApplicationParts::Install();
}

// Before, the dictionary outlived the application and went on marking words in later windows.
TEST_F(KMKorvelAppLaunchTest, TheSpellingTheLaunchInstallsGoesWithTheApplication) {
    // Drops an engine left by an earlier test, so one that is available below was installed by
    // this launch.
    KVSpellCheckEngineImp::SetShared(nullptr);
    {
        LaunchLog log;
        LoggingApp app(std::make_unique<CountedDocuments>(false), log, false);
        app.Launch();
        // Without a dictionary on the machine the last check would hold for any program and prove
        // nothing, so the test is skipped instead.
        if (!KVSpellCheckEngineImp::GetShared()->IsAvailable())
            GTEST_SKIP() << "no en_US dictionary in " << KMHunspellDictionary::kSystemFolder;
    }
    // GetShared() is dereferenced even after the application's end, so it must answer with an
    // engine that is unavailable, not with null.
    EXPECT_FALSE(KVSpellCheckEngineImp::GetShared()->IsAvailable());
}

// Ending the program freed the dictionary's word tables one by one just before the process ended,
// a good part of the quit.
TEST_F(KMKorvelAppLaunchTest, AProgramWhoseProcessEndsAfterTheQuitKeepsItsDictionaryToTheEnd) {
    KVSpellCheckEngineImp::SetShared(nullptr);
    // Weak, so the test does not keep the engine alive itself; with a shared pointer the last
    // check could not fail.
    std::weak_ptr<KVSpellCheckEngineImp> installed;
    {
        LaunchLog log;
        LoggingApp app(std::make_unique<CountedDocuments>(false), log, false);
        app.SetProcessEndsAfterQuit();
        app.Launch();
        if (!KVSpellCheckEngineImp::GetShared()->IsAvailable())
            GTEST_SKIP() << "no en_US dictionary in " << KMHunspellDictionary::kSystemFolder;
        // Has to be taken inside the scope, because after the application's end GetShared()
        // answers with a different, unavailable engine.
        installed = KVSpellCheckEngineImp::GetShared();
    }
    EXPECT_FALSE(KVSpellCheckEngineImp::GetShared()->IsAvailable());  // spelling is off all the same
    EXPECT_FALSE(installed.expired());
}

TEST_F(KMKorvelAppLaunchTest, TheArgumentsKeepTheProgramsName) {
    LaunchLog log;
    // Started without documents at all: the calls below must answer 0 and false rather than reach
    // through the null pointer.
    LoggingApp app(nullptr, log, false);
    const std::vector<std::string> arguments{"korvel", "--kvr-src", "/in", "--kvr-dest", "/out"};
    app.SetArguments(arguments);
    EXPECT_EQ(app.GetArguments(), arguments);
    EXPECT_EQ(app.NewDocument(), 0);  // without a document layer nothing is made
    EXPECT_FALSE(app.HasOpenDocuments());
}

}  // namespace
