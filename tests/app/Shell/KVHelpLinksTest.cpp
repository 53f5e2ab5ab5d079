// The help links: each link id's address (a setting under one base address) and usage event, the
// links opened through the desktop, the check for updates that only shows the page of new
// versions, the help command, the customer support action and the tutorial samples (their items
// are enabled by the application's validation, tested with it).
#include "app/Shell/KVHelpLinks.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/App/KVApplicationLauncher.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "app/Shell/KVAppMenuActions.h"
#include "app/Shell/KVHelpCommand.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/Shell/KVSoftwareUpdater.h"
#include "app/Shell/KVTutorialCommand.h"
#include "platform/App/KMApplicationLauncher.h"
#include "platform/App/KMPlatform.h"
#include "platform/Files/KMKorvelDirectoryFactory.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "tests/app/support/APLinkRecorder.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVScopedEnvironment.h"
#include "tests/support/KVTestSupport.h"

namespace {

// An updater that only counts the checks asked of it.
class CountingUpdater : public KVSoftwareUpdater {
public:
    // The count lives in the fixture, because the updater itself is handed over to the service
    // that owns it and the test keeps no pointer to it.
    explicit CountingUpdater(int& checks) : mChecks(checks) {}
    bool CheckForUpdates() override {
        ++mChecks;
        return false;
    }
    bool GetAutomaticallyChecksForUpdates() const override { return false; }
    void SetAutomaticallyChecksForUpdates(bool) override {}

private:
    int& mChecks;
};

// The application object as far as the samples need it: what it was asked to open.
class OpeningApp : public KVKorvelApp {
public:
    // Answers true as for a document that opened, and keeps the path for comparison.
    bool OpenFileSpec(const KVFileSpec& spec) override {
        opened.push_back(spec.GetPath());
        return true;
    }
    std::vector<std::string> opened;
};

// Preferences in a temporary settings file, the desktop launcher whose links a recorder takes,
// the usage events recorded.
class KVHelpLinksTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the temporary folder and the service scopes
    // already exist when the instances are set.
    KVHelpLinksTest() {
        KMPlatform::InstallFileSystem();
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(mDir.File("Korvel.ini")));
        KVApplicationLauncher::SetInstance(std::make_unique<KMApplicationLauncher>());
        KVSoftwareUpdater::SetInstance(std::make_unique<CountingUpdater>(checks));
        // The sink captures this fixture, so the one it replaces is kept and must be put back
        // before the fixture goes.
        mPreviousSink =
            KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& e) { events.push_back(e.name); });
    }
    // Runs before the members are destroyed, so no event can reach the events list after it is
    // gone.
    ~KVHelpLinksTest() override { KVUsageAnalytics::SetSink(std::move(mPreviousSink)); }

    std::vector<std::string> Links() const {
        std::vector<std::string> links;
        for (const QString& link : recorder.links) links.push_back(link.toStdString());
        return links;
    }

    // Declared first and therefore destroyed last: the settings file's folder outlasts the
    // preferences that use it.
    kvtest::TempDir mDir;
    kvtest::EmptyServiceScope<KVPreferencesFactory> mPrefsScope;
    kvtest::EmptyServiceScope<KVApplicationLauncher> mLauncherScope;
    kvtest::EmptyServiceScope<KVSoftwareUpdater> mUpdaterScope;
    apptest::LinkRecorder recorder;
    int checks = 0;
    std::vector<std::string> events;
    KVUsageAnalytics::Sink mPreviousSink;
};

struct LinkCase {
    std::int32_t id;
    const char* url;    // as GetLinkURL answers and the browser is given; "" none
    const char* event;  // "" none
    int checks;         // the updater's checks
};

// Shared by ids 1650 and 1656: the second opens the learn page but reports the base address.
constexpr const char* kHomeEvent = "Go to https://korvel.example.org/";

// An id can have an address without an event, as 1651 has, or an event without an address, as 1652
// has, which asks the updater instead. The last three rows are ids without a link, for which
// nothing at all may happen.
const LinkCase kLinkCases[] = {
    {1650, "https://korvel.example.org/", kHomeEvent, 0},
    {1651, "https://korvel.example.org/support/", "", 0},
    {1652, "", "Check for Updates", 1},
    {1656, "https://korvel.example.org/learn/", kHomeEvent, 0},
    {1657, "https://korvel.example.org/register/", "", 0},
    {1660, "https://korvel.example.org/help/", "", 0},
    {1661, "https://korvel.example.org/feedback/", "Submit Feedback", 0},
    {1662, "https://korvel.example.org/support/contact/", "", 0},
    {-99, "https://korvel.example.org/manual/", "KV User Guide", 0},
    {1008, "", "", 0},
    {0, "", "", 0},
    {1653, "", "", 0},
};

TEST_F(KVHelpLinksTest, EachLinkOpensItsAddressAndReportsItsEvent) {
    for (const LinkCase& link : kLinkCases) {
        SCOPED_TRACE(link.id);
        // The recorder, the events and the count add up over the loop, so they start afresh for
        // each id; otherwise the exact comparisons below would see the earlier rows.
        recorder.links.clear();
        events.clear();
        checks = 0;
        EXPECT_EQ(link.url, KVHelpLinks::GetLinkURL(link.id));
        EXPECT_EQ(link.event, KVHelpLinks::GetUsageEvent(link.id));
        KVHelpLinks::OpenLink(link.id);
        // An empty string starts with its terminating zero, so the test on the first character
        // turns "" into an empty list: nothing may be opened, not even an empty address.
        EXPECT_EQ(*link.url ? std::vector<std::string>{link.url} : std::vector<std::string>{}, Links());
        EXPECT_EQ(*link.event ? std::vector<std::string>{link.event} : std::vector<std::string>{}, events);
        EXPECT_EQ(link.checks, checks);
    }
}

TEST_F(KVHelpLinksTest, AddressesAreSettings) {
    KVPreferences prefs;
    // The base is stored without its final slash to show that one is added: it becomes
    // ".../korvel/" for 1650 and ".../korvel/learn/" for 1656.
    prefs.SetString(KVHelpLinks::kBaseURLKey, "https://scripts.example.net/korvel");
    // A setting named after the link id replaces the whole address and is not joined to the base.
    // This one also shows that a mailto address is accepted.
    prefs.SetString("Web Link 1661", "mailto:feedback@example.net");
    EXPECT_EQ("https://scripts.example.net/korvel/", KVHelpLinks::GetLinkURL(1650));
    EXPECT_EQ("https://scripts.example.net/korvel/learn/", KVHelpLinks::GetLinkURL(1656));
    // The event text follows the changed base too, and still leaves out "learn/".
    EXPECT_EQ("Go to https://scripts.example.net/korvel/", KVHelpLinks::GetUsageEvent(1656));
    EXPECT_EQ("https://scripts.example.net/korvel/download/", KVHelpLinks::GetUpdatesPageURL());
    KVHelpLinks::OpenLink(1661);
    EXPECT_EQ(std::vector<std::string>{"mailto:feedback@example.net"}, Links());
    EXPECT_EQ(std::vector<std::string>{"Submit Feedback"}, events);
}

// The four addresses are a local file, a script, a web address with a line feed in it and one
// without a host. Each is stored as the manual's address, and the event is still recorded although
// nothing opens.
TEST_F(KVHelpLinksTest, AnAddressThatIsNoWebLinkIsNotOpened) {
    KVPreferences prefs;
    for (const char* address :
         {"file:///etc/passwd", "javascript:alert(1)", "https://a.example/\nx", "https://"}) {
        SCOPED_TRACE(address);
        prefs.SetString("Web Link -99", address);
        events.clear();
        KVHelpLinks::OpenLink(-99);
        // The recorder is not cleared between rounds, so a link opened for an earlier address
        // would show here as well.
        EXPECT_TRUE(Links().empty());
        EXPECT_EQ(std::vector<std::string>{"KV User Guide"}, events);
    }
}

TEST_F(KVHelpLinksTest, TheCheckForUpdatesOnlyShowsThePageOfNewVersions) {
    // Replaces the counting updater of the fixture with the one the program makes for itself.
    KVSoftwareUpdater::SetInstance(KVSoftwareUpdater::Create());
    KVHelpLinks::OpenLink(KVHelpLinks::kCheckForUpdates);
    EXPECT_EQ(std::vector<std::string>{"https://korvel.example.org/download/"}, Links());
    EXPECT_EQ(std::vector<std::string>{"Check for Updates"}, events);
    // Asked directly, the updater answers false and shows the page again. That makes the second
    // link counted below; the first came from OpenLink.
    EXPECT_FALSE(KVSoftwareUpdater::GetInstance().CheckForUpdates());
    EXPECT_EQ(2u, Links().size());
}

TEST_F(KVHelpLinksTest, TheHelpCommandOpensTheUserManual) {
    KVHelpCommand help;
    EXPECT_TRUE(help.Execute());
    EXPECT_EQ(std::vector<std::string>{"https://korvel.example.org/manual/"}, Links());
    EXPECT_EQ(std::vector<std::string>{"KV User Guide"}, events);
}

// Runs five actions in a row and compares the totals, so the order of the calls is the order of
// both lists. Customer support reports "Get Help", though its link 1662 has no event in the table
// above, so the action adds it. The check for updates adds an event and a count but no link,
// because the counting updater opens nothing: four links, five events.
TEST_F(KVHelpLinksTest, TheApplicationsLinkActions) {
    KVAppMenuActions actions;
    actions.CustomerSupport();
    actions.VisitUrlHome();
    actions.VisitUrlLearn();
    actions.SubmitFeedback();
    actions.CheckForUpdates();
    EXPECT_EQ((std::vector<std::string>{"https://korvel.example.org/support/contact/",
                                        "https://korvel.example.org/", "https://korvel.example.org/learn/",
                                        "https://korvel.example.org/feedback/"}),
              Links());
    EXPECT_EQ((std::vector<std::string>{"Get Help", kHomeEvent, kHomeEvent, "Submit Feedback",
                                        "Check for Updates"}),
              events);
    EXPECT_EQ(1, checks);
}

// The samples of the tutorial folder, which a test makes in its own resources folder.
class KVTutorialCommandTest : public KVHelpLinksTest {
protected:
    // The base constructor has already installed the file system, and mResources has already
    // pointed the environment at the temporary folder. The tutorial folder is made empty; a test
    // adds the samples it needs.
    KVTutorialCommandTest() {
        KVDirectoryFactory::SetInstance(std::make_unique<KMKorvelDirectoryFactory>());
        std::filesystem::create_directories(Tutorials());
    }
    std::filesystem::path Tutorials() const { return mDir.Path() / "resources" / "Data" / "Tutorial"; }

    // Initialised from the base class's mDir, which is complete by then. It is also destroyed
    // before mDir, so the variable does not outlive the folder it names.
    kvtest::ScopedEnvironment mResources{KMKorvelDirectoryFactory::kResourcesVariable,
                                         mDir.File("resources")};
    kvtest::EmptyServiceScope<KVDirectoryFactory> mDirectoryScope;
    // No test passes this object to a command, so a command has to find the running application by
    // itself.
    OpeningApp app;
};

struct SampleCase {
    std::int32_t id;
    const char* fileName;
    const char* event;
};

// The event is stored beside the file name because it cannot be derived from it: the "Shooting
// Script" file reports "Sample Shooting".
const SampleCase kSampleCases[] = {
    {1784, "Skylark KV 11 - Production.kvxt", "Sample Production"},
    {1785, "Skylark KV 11 - Script.kvxt", "Sample Script"},
    {1786, "Skylark KV 11 - Shooting Script.kvxt", "Sample Shooting"},
};

// The folder exists but holds no files. Execute still answers true, so its result does not tell
// whether a document was opened.
TEST_F(KVTutorialCommandTest, AMissingSampleOpensNothingAndIsStillReported) {
    for (const SampleCase& sample : kSampleCases) {
        SCOPED_TRACE(sample.id);
        events.clear();
        KVTutorialCommand command(sample.id);
        EXPECT_TRUE(command.Execute());
        EXPECT_TRUE(app.opened.empty());
        EXPECT_EQ(std::vector<std::string>{sample.event}, events);
    }
}

TEST_F(KVTutorialCommandTest, ASampleThatIsThereIsOpened) {
    for (const SampleCase& sample : kSampleCases) {
        SCOPED_TRACE(sample.id);
        std::ofstream(Tutorials() / sample.fileName) << "sample";
        // Samples written in earlier rounds stay in the folder, so a fresh list with exactly one
        // path proves that the id chose the file.
        app.opened.clear();
        events.clear();
        // Goes through the menu action, where the test above runs the command directly; both must
        // report the same event.
        KVAppMenuActions().OpenTutorial(sample.id);
        EXPECT_EQ(std::vector<std::string>{(Tutorials() / sample.fileName).string()}, app.opened);
        EXPECT_EQ(std::vector<std::string>{sample.event}, events);
    }
}

// A menu item as validation sees it.
class EnabledItem : public KVCommandUIObjectImp {
public:
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return {}; }
    void SetEnabled(bool value) override { enabled = value; }
    void SetState(int) override {}
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return 0; }

    // Starts as true, so a false result can come only from validation having called
    // SetEnabled(false).
    bool enabled = true;
};

// The handle and the test share the item, so the state can be read after the update. UpdateUI must
// answer true for a disabled item as well: the result says that the id was handled, not that it is
// enabled.
bool IsEnabled(std::int32_t id) {
    auto item = std::make_shared<EnabledItem>();
    KVCommandUIObject handle(item);
    EXPECT_TRUE(KVTutorialCommand(id).UpdateUI(handle));
    return item->enabled;
}

// Before, each item was enabled with no sample installed, and chose nothing.
TEST_F(KVTutorialCommandTest, AnItemIsEnabledOnlyWhenItsSampleIsInstalled) {
    for (const SampleCase& sample : kSampleCases) {
        SCOPED_TRACE(sample.id);
        // From the second round on, other samples are already installed, yet this item must stay
        // disabled until its own file is written. Checking before and after the write also shows
        // that the folder is looked at anew on each update.
        EXPECT_FALSE(IsEnabled(sample.id));
        std::ofstream(Tutorials() / sample.fileName) << "sample";
        EXPECT_TRUE(IsEnabled(sample.id));
    }
    // With all three samples in place, the id after the last one is still disabled.
    EXPECT_FALSE(IsEnabled(1787));
}

// 1783 and 1787 lie just outside the range 1784 to 1786. Unlike a missing sample, an unknown id
// records no event, and FindSample answers null, which a caller must check for.
TEST_F(KVTutorialCommandTest, AnIdOfNoSampleDoesNothing) {
    for (const std::int32_t id : {1783, 1787, 0}) {
        EXPECT_TRUE(KVTutorialCommand(id).Execute());
        EXPECT_EQ(nullptr, KVTutorialCommand::FindSample(id));
    }
    EXPECT_TRUE(app.opened.empty());
    EXPECT_TRUE(events.empty());
}

}  // namespace
