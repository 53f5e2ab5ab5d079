// The application object: the command veto during a collaboration session, reopening or creating
// documents at launch, the quit question and the copy of an older version's user dictionaries.
#include "app/Shell/KVKorvelApp.h"
#include "app/platform/Shell/KMApplicationParts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "Common/Document/KVDocument.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "app/Documents/KVAppCommandServices.h"
#include "app/Shell/KVStoryMapCommands.h"
#include "boards/StoryMap/KVStoryMapCommandHandler.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "navigator/Window/KVNavigatorWindow.h"
#include "navigator/Window/KVRebuildNavigator.h"
#include "platform/App/KMPlatform.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/app/support/APCollabDoubles.h"
#include "tests/app/support/APDisplayMgrDoubles.h"
#include "tests/support/KVBoolPreferences.h"
#include "tests/support/KVScopedEnvironment.h"
#include "tests/support/KVSeamSwap.h"
#include "tests/support/KVTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Counts the documents it would reopen or create.
class CountingApp : public KVKorvelApp {
public:
    int NewDocument() override {
        ++newDocuments;
        return 1;
    }
    bool workspaceHasFiles = false;
    int reopens = 0;
    int newDocuments = 0;

protected:
    // The answer decides what follows at launch: false makes the application go on to create a new
    // document.
    bool ReopenWorkspace() override {
        ++reopens;
        return workspaceHasFiles;
    }
};

class KVKorvelAppTest : public ::testing::Test {
protected:
    // The values are fetched before the factory is moved away, because the local pointer is null
    // after the move. Through them a test can change preferences that the application then reads.
    void SetUp() override {
        auto factory = std::make_unique<kvtest::BoolPreferencesFactory>("test");
        mPreferences = factory->GetValues();
        KVPreferencesFactory::SetInstance(std::move(factory));
    }
    void TearDown() override { KVPreferencesFactory::Reset(); }

    std::shared_ptr<kvtest::BoolPreferencesFactory::Values> mPreferences;
    // Declared before mApp, so the scripted session is there when the application is built and
    // until it is destroyed.
    apptest::ScriptedCollabScope mCollab;
    CountingApp mApp;
};

constexpr std::int32_t kHtNo = 0x48744E6F;
constexpr std::int32_t kHtBy = 0x48744279;

// Takes each id through three states: no session, a session about another document, and a session
// about the front document. Only the last may disable a command, and then just the restricted
// ones.
TEST_F(KVKorvelAppTest, RestrictedCommandsAreDisabledOnlyWhileTheFrontDocumentIsInASession) {
    struct Case {
        std::int32_t id;
        bool restricted;
    };
    const Case cases[] = {
        {1440, true},  {1211, true},  {1308, true},  {1453, true},  {1464, true},  {1205, true},
        {7, true},     {-99, true},   {kHtNo, true}, {kHtBy, true}, {32931, true}, {1402, false},
        {1452, false}, {1465, false}, {0, false},    {1000, false},
    };
    auto front = std::make_shared<kvtest::FakeDocument>();
    auto other = std::make_shared<kvtest::FakeDocument>();
    apptest::ScopedFrontDocument frontDocument(front);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        mCollab.Controller().sessionActive = false;
        EXPECT_FALSE(mApp.IsCommandDisabled(c.id));
        // Without a session the second argument comes back unchanged, so even the unrestricted
        // 1402 answers true here.
        EXPECT_TRUE(mApp.IsCollabRestrictedCommand(c.id, true));  // the default without a session
        mCollab.Controller().sessionActive = true;
        mCollab.Controller().sessionDocument = other.get();
        EXPECT_FALSE(mApp.IsCommandDisabled(c.id));  // the session is about another document
        mCollab.Controller().sessionDocument = front.get();
        EXPECT_EQ(mApp.IsCommandDisabled(c.id), c.restricted);
    }
    // The sizes pin both lists, so adding or removing a restricted command means changing these
    // numbers too.
    EXPECT_EQ(KVKorvelApp::GetRestrictedCommandsA().size(), 57u);
    EXPECT_EQ(KVKorvelApp::GetRestrictedCommandsB().size(), 6u);
}

// A preference that is not stored behaves like true. When it is on, reopening is tried first and a
// new document follows only if there was nothing to reopen, which gives the counts 1 and 1; when
// it is off, the workspace is not tried even if it has files.
TEST_F(KVKorvelAppTest, LaunchReopensTheWorkspaceOrCreatesANewDocument) {
    struct Case {
        std::optional<bool> workspacePreference;  // none: not stored (on by default)
        bool workspaceHasFiles;
        int reopens;
        int newDocuments;
    };
    const Case cases[] = {
        {std::nullopt, true, 1, 0}, {std::nullopt, false, 1, 1}, {true, true, 1, 0},
        {true, false, 1, 1},        {false, true, 0, 1},         {false, false, 0, 1},
    };
    for (const Case& c : cases) {
        // Prints -1 for a preference that is not stored, 0 or 1 otherwise.
        SCOPED_TRACE(testing::Message()
                     << "preference " << (c.workspacePreference ? *c.workspacePreference : -1) << ", files "
                     << c.workspaceHasFiles);
        // Clearing removes the value stored by the row before, without which the "not stored" case
        // could not be told from it.
        mPreferences->clear();
        if (c.workspacePreference)
            (*mPreferences)[KVKorvelApp::kWorkspacePreference] = *c.workspacePreference;
        mApp.workspaceHasFiles = c.workspaceHasFiles;
        mApp.reopens = mApp.newDocuments = 0;
        EXPECT_TRUE(mApp.ReopenOrCreateDocument());
        EXPECT_EQ(mApp.reopens, c.reopens);
        EXPECT_EQ(mApp.newDocuments, c.newDocuments);
    }
}

// The session's own answer counts only while it is active: inactive with a refusal still quits,
// active with a refusal does not.
TEST_F(KVKorvelAppTest, QuittingIsRefusedOnlyByARunningSession) {
    struct Case {
        bool sessionActive;
        bool sessionAllowsQuit;
        bool canTerminate;
    };
    const Case cases[] = {
        {false, false, true}, {false, true, true}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        mCollab.Controller().sessionActive = c.sessionActive;
        mCollab.Controller().canQuit = c.sessionAllowsQuit;
        EXPECT_EQ(mApp.CanTerminate(), c.canTerminate) << c.sessionActive << c.sessionAllowsQuit;
    }
}

// Before, the quit made the hidden navigator window only to save and delete it, and the
// application's command services (the program's assembly fills them) outlived the application.
TEST_F(KVKorvelAppTest, AQuitLeavesAnUnmadeNavigatorUnmadeAndTakesBackTheCommandServices) {
    // The navigator is shared by the whole process, so the test means nothing once something else
    // has made it.
    if (KVNavigatorSingleton::TryGetNavigator()) GTEST_SKIP() << "an earlier test made the navigator";
    int windowsMade = 0;
    {
        // While this is in scope, a request for the navigator window is counted and gets no
        // window, so an unwanted one shows up as a number.
        const kvtest::SeamSwap maker(&KVNavigatorSingleton::SetWindowMaker,
                                     [&windowsMade]() -> std::unique_ptr<KVNavigatorWindow> {
                                         ++windowsMade;
                                         return nullptr;
                                     });
        // The parts come first, then the services, and both before the quit: the check that
        // follows needs the application's command services in place, or their removal would prove
        // nothing.
        KMApplicationParts::Install();
        mApp.StartServices();
        EXPECT_NE(nullptr, dynamic_cast<KVAppCommandServices*>(KVSPCommandServices::PeekInstance()));
        // Saving the session is the step that could ask for the navigator, so it runs inside the
        // counted scope together with the quit.
        mApp.SaveSessionState();
        mApp.Terminate();
    }
    EXPECT_EQ(0, windowsMade);
    EXPECT_EQ(nullptr, KVNavigatorSingleton::TryGetNavigator());
    // The cast gives null both for no services and for services of another type, so what may be
    // left after the quit is left open.
    EXPECT_EQ(nullptr, dynamic_cast<KVAppCommandServices*>(KVSPCommandServices::PeekInstance()));
}

// The story map's command handler and the buffered script messages the story map follows, as the
// program's assembly gives them (KMApplicationPartsTest checks that it does), are taken back by
// the quit, so that nothing reaches a window of the application after it.
TEST_F(KVKorvelAppTest, TheQuitTakesBackTheStoryMapsCommandsAndTheBufferedMessages) {
    // Empties the slot first, so that the handler found below is the one installed here, and keeps
    // the earlier one to put back at the end.
    const std::shared_ptr<KVStoryMapCommandHandler> previous = KVStoryMapCommandHandler::Install(nullptr);
    KVStoryMapCommands::Install();
    KVRebuildNavigator::KeepShared();
    mApp.StartServices();
    ASSERT_NE(nullptr, dynamic_cast<const KVStoryMapCommands*>(KVStoryMapCommandHandler::Get()));
    // A weak pointer does not keep the object alive, so its expiry shows that the last owner let
    // go.
    const std::weak_ptr<KVRebuildNavigator> shared = KVRebuildNavigator::GetShared();
    EXPECT_FALSE(shared.expired());
    mApp.Terminate();
    EXPECT_EQ(nullptr, KVStoryMapCommandHandler::Get());
    // If an earlier test made the navigator, the shared object may still be alive after the quit,
    // so that case is accepted.
    EXPECT_TRUE(shared.expired() || KVNavigatorSingleton::TryGetNavigator());
    KVStoryMapCommandHandler::Install(previous);
}

// The copy of the user dictionaries of an older version, on folders in a temporary data home.
class UserDictionaryMigrationTest : public ::testing::Test {
protected:
    void SetUp() override { KMPlatform::InstallFileSystem(); }

    // For 8 this gives "Korvel/Korvel 8" below the data home. The tests use 7 and 8 as the older
    // versions and 11 as the current one.
    fs::path Version(int major) const {
        return mHome.Path() / "Korvel" / ("Korvel " + std::to_string(major));
    }
    // Makes the missing parent folders first, since opening a stream for writing does not create
    // them.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // A missing file reads as an empty string, so comparing with real text also proves that the
    // file exists.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static fs::path Dictionary(const fs::path& folder, const std::string& language) {
        return folder / language / KVKorvelApp::kUserDictionaryFileName;
    }

    kvtest::TempDir mHome;
    // Needs mHome, so it is declared after it, and it comes before mApp so that the application is
    // built with the temporary data home already set.
    kvtest::ScopedEnvironment mDataHome{"XDG_DATA_HOME", mHome.Path().string()};
    CountingApp mApp;
};

// Version 8 offers "en" and "de", version 11 already has its own "de", so "en" is copied and "de"
// keeps "mine". The rest of the set-up is there to be left alone: a folder without a dictionary, a
// dictionary outside the language folders, and the "es" of version 7.
TEST_F(UserDictionaryMigrationTest, CopiesEachLanguagesDictionaryOfVersion8WithoutReplacing) {
    Write(Dictionary(Version(8), "en"), "old en");
    Write(Dictionary(Version(8), "de"), "old de");
    fs::create_directories(Version(8) / "fr");  // a language without a dictionary
    Write(Version(8) / KVKorvelApp::kUserDictionaryFileName, "a file, not a language folder");
    Write(Dictionary(Version(7), "es"), "older es");
    Write(Dictionary(Version(11), "de"), "mine");

    EXPECT_EQ(KVKorvelApp::FindOlderVersionFolder(), Version(8).string());
    mApp.MigrateUserDictionaries();

    EXPECT_EQ(Read(Dictionary(Version(11), "en")), "old en");
    EXPECT_EQ(Read(Dictionary(Version(11), "de")), "mine");
    // The empty "fr" folder must not lead to an empty dictionary in the new version.
    EXPECT_FALSE(fs::exists(Dictionary(Version(11), "fr")));
    EXPECT_FALSE(fs::exists(Dictionary(Version(11), "es")));  // version 8 is the one copied from
    EXPECT_FALSE(fs::exists(Version(11) / KVKorvelApp::kUserDictionaryFileName));
    EXPECT_EQ(Read(Dictionary(Version(8), "en")), "old en");  // copied, not moved
}

// The first run finds no older folder: the answer is an empty string and no language folder
// appears. Version 7 is then added and the same application object migrates again, so an earlier
// run without a result must not stop a later one.
TEST_F(UserDictionaryMigrationTest, FallsBackToVersion7AndDoesNothingWithoutAnOlderVersion) {
    mApp.MigrateUserDictionaries();
    EXPECT_EQ(KVKorvelApp::FindOlderVersionFolder(), "");
    EXPECT_FALSE(fs::exists(Version(11) / "es"));

    Write(Dictionary(Version(7), "es"), "older es");
    EXPECT_EQ(KVKorvelApp::FindOlderVersionFolder(), Version(7).string());
    mApp.MigrateUserDictionaries();
    EXPECT_EQ(Read(Dictionary(Version(11), "es")), "older es");
}

}  // namespace
