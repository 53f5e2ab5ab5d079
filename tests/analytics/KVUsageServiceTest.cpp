// The usage service through the recorded logs and a temporary application-support folder.
#include "analytics/KVUsageService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "analytics/KVReportKit.h"
#include "analytics/KVReportKitBridge.h"
#include "tests/analytics/KVAnalyticsFixture.h"
#include "tests/support/KVTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Drives the process-wide service and reads what it did from the recorded lines. A test that wants
// to see the calls of one step clears lines just before it.
class KVUsageServiceTest : public kvtest::AnalyticsFixture {
protected:
    void InitializeKit() {
        KVReportKitBridge::InitializeService(Logs(), [](bool) { return true; });
    }
    // The five library calls of one start, in order, with tabs shown as "|". The earlier version
    // is the part that depends on the folders; it is "NONE" when no older copy is found. Other
    // tests rely on the positions: index 2 holds the edition and index 3 the earlier version.
    std::vector<std::string> StartCalls(const std::string& earlier) const {
        return {"CreateInstance|1",
                "CreateConfig|" + Data().string() + "|4410200311|Korvel|usage.korvel.app|3|(null)|0|1",
                "SetProductData|Pro|(null)|11.0.3|64", "SetCustomProperty|1|" + earlier, "StartSDK"};
    }
};

TEST_F(KVUsageServiceTest, ConsentHoldsWhenAbsent) {
    // The preference map is still empty here, so a missing value counts as consent; reporting is
    // off until something starts it.
    EXPECT_TRUE(KVUsageAnalytics::IsEnabled());
    EXPECT_FALSE(KVUsageService::IsRunning());
}

TEST_F(KVUsageServiceTest, StartMakesTheInstanceAndWritesTheVersionFile) {
    KVUsageService::StartDefault("Pro");
    EXPECT_TRUE(KVUsageService::IsRunning());
    EXPECT_EQ(StartCalls("NONE"), LibraryCalls());
    EXPECT_EQ("PRODVERSION=11.0.3", Read(Data() / "kv.cfg"));
    // The version file must stand alone under its final name, with no "kv.cfg.new" left beside it.
    EXPECT_FALSE(fs::exists(Data() / "kv.cfg.new"));
    EXPECT_TRUE(KVReportKitBridge::IsEnabled());
    // A second start while the instance runs does nothing.
    KVUsageService::StartDefault("Pro");
    // Still the five calls of the first start.
    EXPECT_EQ(5u, LibraryCalls().size());
}

TEST_F(KVUsageServiceTest, TheVersionFileIsRewrittenAtEveryStart) {
    Write(Data() / "kv.cfg", "PRODVERSION=10.0.0\nSOMETHING=else\n");
    KVUsageService::StartDefault("Pro");
    // The file is replaced as a whole: the old version and the unrelated second line are both
    // gone.
    EXPECT_EQ("PRODVERSION=11.0.3", Read(Data() / "kv.cfg"));
}

TEST_F(KVUsageServiceTest, WithoutConsentNothingStartsAndNothingIsReported) {
    values->insert_or_assign("Usage logging enable", false);
    InitializeKit();
    KVUsageService::StartDefault("Pro");
    KVUsageAnalytics::TrackEvent("Save", "", "");
    // The event is sent by both routes, through the general analytics entry and directly to the
    // service. The empty recording covers the library's log and the kit's log together.
    KVUsageService::TrackEvent("Save", "", "");
    EXPECT_FALSE(KVUsageService::IsRunning());
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(fs::exists(Data() / "kv.cfg"));
    EXPECT_FALSE(KVReportKit::IsEnabled(KVReportKit::Service::kAnalytics));
    EXPECT_FALSE(KVReportKit::IsEnabled(KVReportKit::Service::kCrashes));
}

TEST_F(KVUsageServiceTest, EmptyValueTracksTheEventAndAValueTracksItsText) {
    // Install connects KVUsageAnalytics to the service, so the events below can be sent through
    // the general entry.
    KVUsageService::Install();
    InitializeKit();
    KVUsageService::StartDefault("Pro");
    // Drops the five start calls so that the comparison sees the two events alone.
    lines.clear();
    KVUsageAnalytics::TrackEvent("Save", "", "");
    KVUsageAnalytics::TrackEvent("Theme", "View", "Night-Mode");
    // An empty value uses the call without text. A value uses the other call, with category, name
    // and value in that order, so "Theme" in "View" is logged as "View|Theme|Night-Mode". The kit
    // joins category and name with a colon and its event name leaves the value out.
    EXPECT_EQ(
        (std::vector<std::string>{"TrackEvent||Save|(null)", "TrackEventText|View|Theme|Night-Mode|(null)"}),
        LibraryCalls());
    EXPECT_EQ((std::vector<std::string>{":Save", "View:Theme"}), KitEvents());
    // The sink is process-wide and the fixture doesn't put it back, so the test removes it itself.
    KVUsageAnalytics::SetSink({});
}

TEST_F(KVUsageServiceTest, TurningReportingOnStartsThenReportsTrackingOn) {
    values->insert_or_assign("Usage logging enable", false);
    InitializeKit();
    // The kit was initialized without consent and is disabled up to here; this one call has to
    // write the preference, enable the kit and start the library.
    KVUsageService::SetEnabled(true);
    EXPECT_EQ(true, values->at("Usage logging enable"));
    std::vector<std::string> expected = StartCalls("NONE");
    // The same edition as a start at launch (before, the preferences' start named none).
    expected[2] = "SetProductData|Linux|(null)|11.0.3|64";
    // The event comes after the five start calls, because an event tracked while nothing runs is
    // lost.
    expected.push_back("TrackEvent||Tracking On|(null)");
    EXPECT_EQ(expected, LibraryCalls());
    EXPECT_EQ((std::vector<std::string>{":Tracking On"}), KitEvents());
    EXPECT_TRUE(KVReportKit::IsEnabled(KVReportKit::Service::kAnalytics));
    EXPECT_TRUE(KVReportKit::IsEnabled(KVReportKit::Service::kCrashes));
}

TEST_F(KVUsageServiceTest, TurningReportingOffReportsTrackingOffThenStops) {
    InitializeKit();
    KVUsageService::StartDefault("Pro");
    lines.clear();
    KVUsageService::SetEnabled(false);
    // The order matters: the event has to go out while the instance still runs, then the instance
    // is stopped, and it is destroyed last.
    EXPECT_EQ((std::vector<std::string>{"TrackEvent||Tracking Off|(null)", "StopSDK|-1", "DestroyInstance"}),
              LibraryCalls());
    EXPECT_EQ((std::vector<std::string>{":Tracking Off"}), KitEvents());
    EXPECT_EQ(false, values->at("Usage logging enable"));
    EXPECT_FALSE(KVUsageService::IsRunning());
    EXPECT_FALSE(KVReportKit::IsEnabled(KVReportKit::Service::kAnalytics));
    lines.clear();
    // With reporting off, an event reaches neither the library nor the kit.
    KVUsageService::TrackEvent("Save", "", "");
    EXPECT_TRUE(lines.empty());
}

TEST_F(KVUsageServiceTest, TheSameStateAgainDoesNothing) {
    InitializeKit();
    KVUsageService::StartDefault("Pro");
    lines.clear();
    KVUsageService::SetEnabled(true);
    EXPECT_TRUE(lines.empty());
    KVUsageService::SetEnabled(false);
    // Drops the lines of the real change from on to off, so that the repeated call is seen alone.
    lines.clear();
    KVUsageService::SetEnabled(false);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(KVUsageService::IsRunning());
}

TEST_F(KVUsageServiceTest, TheFirstLaunchAsksOnceAndARefusalIsWritten) {
    int asked = 0;
    KVUsageService::PromptAtLaunch(
        [&asked] {
            ++asked;
            return false;
        },
        "Pro");
    EXPECT_EQ(1, asked);
    // False here means that the question has been put, whatever the answer was; the answer itself
    // goes to the other preference.
    EXPECT_EQ(false, values->at("PromptForAnalytics"));
    EXPECT_EQ(false, values->at("Usage logging enable"));
    EXPECT_FALSE(KVUsageService::IsRunning());
    // This question would answer yes, but it is not asked, so the earlier refusal stands.
    KVUsageService::PromptAtLaunch(
        [&asked] {
            ++asked;
            return true;
        },
        "Pro");
    EXPECT_EQ(1, asked);
    EXPECT_FALSE(KVUsageService::IsRunning());
}

TEST_F(KVUsageServiceTest, TheFirstLaunchYesStartsReporting) {
    KVUsageService::PromptAtLaunch([] { return true; }, "Pro");
    EXPECT_EQ(false, values->at("PromptForAnalytics"));
    // A yes writes no consent value: a missing one already counts as consent. A no has to be
    // written.
    EXPECT_EQ(0u, values->count("Usage logging enable"));
    EXPECT_TRUE(KVUsageService::IsRunning());
}

TEST_F(KVUsageServiceTest, AFolderThatCannotBeMadeStartsNothing) {
    // A plain file takes the place of the product folder, so the Data and Logs folders below it
    // can't be created.
    Write(Support() / "Korvel/Korvel 11", "a file where the folder goes");
    KVUsageService::StartDefault("Pro");
    EXPECT_FALSE(KVUsageService::IsRunning());
    EXPECT_TRUE(lines.empty());
}

// The installed copies' version files below the product folder: {folder, file name, contents}.
struct Copy {
    std::string folder;
    std::string file;
    std::string text;
};

TEST_F(KVUsageServiceTest, TheHighestEarlierVersionInstalled) {
    struct Case {
        const char* what;
        std::vector<Copy> copies;
        std::string expected;
    };
    // Versions count when they are lower than this one, 11.0.3, and the highest of them wins: of
    // 10.0.1, 11.0.3 and 9.5 that is 10.0.1. "11" and "11.0" agree with 11.0.3 as far as they go
    // and are not lower, so nothing is found. "10a.2" reads as 10 and 2 and beats 10.1, yet is
    // returned as written. Of two PRODVERSION lines the first counts even when the second is
    // higher, so 8.1 is found and not 9.0.
    const Case cases[] = {
        {"none", {}, ""},
        {"the highest below this one",
         {{"Korvel 10", "kv.cfg", "PRODVERSION=10.0.1"},
          {"Korvel 11", "kv.cfg", "PRODVERSION=11.0.3"},
          {"Korvel 9", "uiconfig_9.cfg", "PRODVERSION=9.5"}},
         "10.0.1"},
        {"equal up to the shorter is not lower",
         {{"A", "kv.cfg", "PRODVERSION=11.0"}, {"B", "kv.cfg", "PRODVERSION=11"}},
         ""},
        {"leading digits of a field",
         {{"A", "kv.cfg", "PRODVERSION=10a.2"}, {"B", "kv.cfg", "PRODVERSION=10.1"}},
         "10a.2"},
        {"the first PRODVERSION line, the text after its last =",
         {{"A", "kv.cfg", "NAME=x\nPRODVERSION=a=8.1\nPRODVERSION=9.0"}},
         "8.1"},
        {"names that are no version files",
         {{"A", "kv.txt", "PRODVERSION=9.0"},
          {"B", "other.cfg", "PRODVERSION=9.1"},
          {"C", "kv2.cfg", "PRODVERSION=7"}},
         "7"},
        {"a file that is no UTF-8 text is skipped",
         {{"A", "kv.cfg", "PRODVERSION=10.9\xff"}, {"B", "kv.cfg", "PRODVERSION=10.2"}},
         "10.2"},
        // Before, a line "PRODVERSION" without "=" counted as the version "PRODVERSION" (read
        // as 0), and a CR LF line end kept the CR in the version sent to the library.
        {"a line without = is no KEY=VALUE line",
         {{"A", "kv.cfg", "PRODVERSION\nPRODVERSION=8.1"}, {"B", "kv.cfg", "PRODVERSION"}},
         "8.1"},
        {"a CR LF line end", {{"A", "kv.cfg", "NAME=x\r\nPRODVERSION=10.0.2\r\n"}}, "10.0.2"},
        {"a hidden copy is skipped",
         {{".Hidden", "kv.cfg", "PRODVERSION=10.9"}, {"B", "kv.cfg", "PRODVERSION=10.2"}},
         "10.2"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the copies of one from counting in the next. The
        // fixture's support folder stays empty, which matters because a helper tool's file below
        // it would count as well.
        kvtest::TempDir product;
        for (const Copy& copy : c.copies) Write(product.Path() / copy.folder / "Data" / copy.file, copy.text);
        EXPECT_EQ(c.expected, KVUsageService::CollectInstalledVersions(product.Path().string())) << c.what;
    }
}

TEST_F(KVUsageServiceTest, AnUnreadableVersionFileIsSkipped) {
    kvtest::TempDir product;
    fs::create_directories(product.Path() / "A/Data");
    // A link to nowhere is listed in the folder but can't be opened. The search has to pass over
    // it and still reach copy B.
    fs::create_symlink(product.Path() / "nowhere", product.Path() / "A/Data/kv.cfg");
    Write(product.Path() / "B/Data/kv.cfg", "PRODVERSION=9.2");
    EXPECT_EQ("9.2", KVUsageService::CollectInstalledVersions(product.Path().string()));
}

TEST_F(KVUsageServiceTest, TheHelperToolsConfigurationCounts) {
    // The file lies in a subfolder of the helper tool's folder, and its version is the string that
    // follows the PRODVERSION key. Other keys come before it, so the first string in the file,
    // "Korvel", is not the version.
    Write(Support() / KVUsageService::kHelperToolFolder / "deep/uiconfig.plist",
          "<?xml version=\"1.0\"?><plist><dict><key>PRODINFO</key><dict>\n"
          "  <key>PRODNAME</key><string>Korvel</string>\n  <key>PRODVERSION</key>\n  <string>10.4</string>\n"
          "</dict></dict></plist>");
    // The product folder is empty, so 10.4 can come from nowhere but the helper tool's file.
    kvtest::TempDir product;
    EXPECT_EQ("10.4", KVUsageService::CollectInstalledVersions(product.Path().string()));
    KVUsageService::StartDefault("Pro");
    EXPECT_EQ("SetCustomProperty|1|10.4", LibraryCalls().at(3));
}

TEST_F(KVUsageServiceTest, StartSendsTheEarlierVersionOfTheCopiesBesideIt) {
    // "Korvel 10" lies beside the running version's "Korvel 11" folder, which is where a start
    // looks for other copies.
    Write(Support() / "Korvel/Korvel 10/Data/kv.cfg", "PRODVERSION=10.0.1");
    KVUsageService::StartDefault("Pro");
    EXPECT_EQ(StartCalls("10.0.1"), LibraryCalls());
}

TEST(KVUsageServiceVersionTest, VersionLess) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    // Fields are compared as numbers, up to the end of the shorter version: "11.0" and "11.0.3"
    // are not less than each other either way round. A field counts by its leading digits, and as
    // 0 without one: "10a.2" is below "10.3" because 10 equals 10 and 2 is below 3, "x.1" is below
    // "0.2" because 1 is below 2, and "" counts as 0. So "11" ties with both 11.0.3 and 11.0.4
    // although these differ, and VersionLess can't serve as a sort order.
    const Case cases[] = {
        {"10.0.1", "11.0.3", true}, {"11.0.3", "11.0.3", false},
        {"11.0", "11.0.3", false},  {"11.0.3", "11.0", false},
        {"11", "11.0.3", false},    {"9.5", "11.0.3", true},
        {"10a.2", "10.3", true},    {"x.1", "0.2", true},
        {"12", "11.9", false},      {"", "1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.less, KVUsageService::VersionLess(c.a, c.b)) << c.a << " < " << c.b;
}

// Before, the list was sorted with VersionLess itself, which is no strict weak ordering: the
// result depended on the input's order and the sort could run off the list.
TEST(KVUsageServiceVersionTest, RandomListsGiveTheBruteForceAnswer) {
    // The fixed seed gives the same lists at each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(98);
    const auto field = [&random] {
        // The range 0 to 12 lies on both sides of the limit's first field, 11, so lists mix
        // versions below and above it.
        return std::to_string(std::uniform_int_distribution<int>(0, 12)(random));
    };
    const auto fields = [](const std::string& v) {
        std::vector<int> out;
        std::string::size_type start = 0;
        while (true) {
            const auto dot = v.find('.', start);
            // Without a further dot the subtraction gives a length beyond the end, and substr
            // stops at the end of the text: "10.2" gives {10, 2}.
            out.push_back(std::atoi(v.substr(start, dot - start).c_str()));
            if (dot == std::string::npos) return out;
            start = dot + 1;
        }
    };
    for (int run = 0; run < 1000; ++run) {
        // The length may be 0; the expected answer is then "".
        std::vector<std::string> versions(std::uniform_int_distribution<int>(0, 40)(random));
        for (std::string& v : versions) {
            v = field();
            for (int n = std::uniform_int_distribution<int>(0, 3)(random); n > 0; --n) v += "." + field();
        }
        const std::string limit = "11.0.3";
        std::string best;
        bool found = false;
        for (const std::string& v : versions) {
            if (!KVUsageService::VersionLess(v, limit)) continue;
            // Here all fields count, unlike in VersionLess: 10.12 beats 10.9 as numbers, and 10.0
            // beats 10 because it has a field more. The text decides between equal fields. This is
            // a complete order, so there is one best version whatever the order of the list.
            if (!found || std::make_pair(fields(best), best) < std::make_pair(fields(v), v)) best = v;
            found = true;
        }
        std::vector<std::string> shuffled = versions;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        EXPECT_EQ(best, KVUsageService::HighestVersionBelow(versions, limit));
        // The same versions in another order must give the same answer.
        EXPECT_EQ(best, KVUsageService::HighestVersionBelow(shuffled, limit));
    }
}

TEST(KVUsageServiceContextTest, TheSuffixOfTheFocus) {
    struct Case {
        const char* window;
        const char* focus;
        const char* suffix;
    };
    // The focused control decides first: KMFolioControl gives "Board" in both kinds of window, and
    // KMScriptView gives "Script". KMRTWindow gives "RT" without a focus. A control without a
    // context gives "", and so does an empty window name, even with KMFolioControl in focus.
    const Case cases[] = {
        {"KMScriptWindow", "KMFolioControl", "Board"},
        {"KMWindowPanel", "KMFolioControl", "Board"},
        {"KMScriptWindow", "KMScriptView", "Script"},
        {"KMWindowPanel", "QLineEdit", ""},
        {"KMRTWindow", "", "RT"},
        {"", "KMFolioControl", ""},
        {"KMWindow", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.suffix, KVUsageService::ContextSuffix(c.window, c.focus)) << c.window << " " << c.focus;
}

// The process ends while reporting is on: the instance's holder stops and destroys it as the
// statics go, and the library's log still takes its last two lines. Before, the log's open files
// had gone by then (made after the holder, destroyed before it), and the last lines were written
// through a destroyed table.
TEST(KVUsageServiceExitTest, AnInstanceStillRunningAtExitIsStoppedAndDestroyed) {
    kvtest::TempDir support;
    // In the "fast" style the child is forked and carries on from here, so it writes to the very
    // folder that the parent reads afterwards. The "threadsafe" style would run the test again
    // from its start in a new process.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The exit has to happen in a child process, because the destruction of the statics is what is
    // tested. std::exit runs their destructors but not those of locals, so the child doesn't
    // remove the folder. Exit code 2 would mean that the instance was not running, in which case
    // the log proves nothing. The support folder and sink are changed in the child alone.
    EXPECT_EXIT(
        {
            KVUsageService::SetSupportFolder(support.Path().string());
            KVUsageService::StartDefault("Pro");
            KVUsageAnalytics::SetSink({});
            KVUsageService::Install();
            KVUsageAnalytics::TrackEvent("Save", "", "");
            std::exit(KVUsageService::IsRunning() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
    // The recorder can't bring lines back from the child, so the log is read from disk, with its
    // tabs as they are.
    std::ifstream log(support.Path() / "Korvel/Korvel 11/Logs/Usage Library.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    // Ends the test when the log is too short; the index size() - 3 below would otherwise wrap
    // round.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ("TrackEvent\t\tSave\t(null)", lines[lines.size() - 3]);
    EXPECT_EQ("StopSDK\t-1", lines[lines.size() - 2]);
    EXPECT_EQ("DestroyInstance", lines.back());
}

}  // namespace
