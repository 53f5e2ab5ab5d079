// The workspace: the "WorkspaceFile<n>" keys a quit stores and a launch reads, over a temporary
// settings file; every stored key removed before a new list is written, gaps and all; the files
// reopened in order through the application, missing ones skipped, a new script when none opens.
#include "app/Shell/KVWorkspaceHelper.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferenceBatch.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/platform/Menus/KMFileExistenceChecker.h"
#include "app/platform/Shell/KMWorkspaceHelper.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/Prefs/KMSettingsFile.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVTestSupport.h"

namespace {

// A document whose file is the given path ("" for an untitled one).
class FileDocument : public kvtest::FakeDocument {
public:
    explicit FileDocument(std::string path) : mPath(std::move(path)) {}
    KVFileSpec GetFileSpec() override { return mPath.empty() ? KVFileSpec() : KVFileSpec(mPath); }

private:
    std::string mPath;
};

// Records the files it is asked to open; the files named in `unreadable` do not open.
class OpeningApp : public KVKorvelApp {
public:
    bool OpenFileSpec(const KVFileSpec& spec) override {
        opened.push_back(spec.GetPath());
        return !unreadable.contains(spec.GetPath());
    }
    int NewDocument() override {
        ++newDocuments;
        return 1;
    }
    std::vector<std::string> opened;
    std::set<std::string> unreadable;
    int newDocuments = 0;
};

class KVWorkspaceHelperTest : public ::testing::Test {
protected:
    KVWorkspaceHelperTest() {
        KMPlatform::InstallFileSystem();
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(SettingsFile()));
        KMWorkspaceHelper::Install();
    }

    std::string SettingsFile() const { return mDir.File("Korvel.ini"); }
    std::string MakeFile(const std::string& name) {
        const std::string path = mDir.File(name);
        std::ofstream(path) << "x";
        return path;
    }
    // Each stored workspace key with its path, as a settings object of its own reads the file.
    std::map<std::string, std::string> StoredKeys() const {
        QSettings file(QString::fromStdString(SettingsFile()), QSettings::IniFormat);
        file.beginGroup(QStringLiteral("String"));
        std::map<std::string, std::string> keys;
        for (const QString& key : file.childKeys())
            if (key.startsWith(QLatin1String("WorkspaceFile")))
                keys[key.toStdString()] = file.value(key).toString().toStdString();
        return keys;
    }
    void Store(const std::map<std::string, std::string>& keys) {
        KVPreferences preferences;
        for (const auto& [key, path] : keys) preferences.SetString(key, path);
    }
    KVWorkspaceHelper& Helper() { return KVWorkspaceHelper::GetInstance(); }

    kvtest::TempDir mDir;
    kvtest::EmptyServiceScope<KVPreferencesFactory> mFactoryScope;
    kvtest::EmptyServiceScope<KVWorkspaceHelper> mHelperScope;
    OpeningApp mApp;
};

TEST_F(KVWorkspaceHelperTest, TheKeyOfAPositionIsWorkspaceFileAndTheDecimalPosition) {
    EXPECT_EQ(KVWorkspaceHelper::MakeWorkspaceKey(1), "WorkspaceFile1");
    EXPECT_EQ(KVWorkspaceHelper::MakeWorkspaceKey(3), "WorkspaceFile3");
    EXPECT_EQ(KVWorkspaceHelper::MakeWorkspaceKey(12), "WorkspaceFile12");
    EXPECT_EQ(KVWorkspaceHelper::GetInstance().GetDocumentOrder(*std::make_shared<FileDocument>("")), 0);
}

TEST_F(KVWorkspaceHelperTest, AQuitStoresTheFilesOfTheOpenDocumentsInOrderAndTheyReopenSo) {
    const std::string a = MakeFile("A.kvx"), b = MakeFile("B.kvx"), c = MakeFile("C.kvx");
    const std::string gone = mDir.File("Gone.kvx");
    {
        FileDocument first(a), untitled(""), second(b), deleted(gone), third(c);
        Helper().SaveWorkspace();
    }
    const std::map<std::string, std::string> expected{
        {"WorkspaceFile1", a}, {"WorkspaceFile2", b}, {"WorkspaceFile3", c}};
    EXPECT_EQ(StoredKeys(), expected);

    EXPECT_TRUE(mApp.ReopenOrCreateDocument());
    EXPECT_EQ(mApp.opened, (std::vector<std::string>{a, b, c}));
    EXPECT_EQ(mApp.newDocuments, 0);
    EXPECT_EQ(StoredKeys(), expected);  // reopening leaves the list alone
}

// The table of the stored keys before a quit, the documents open at the quit, and the keys after.
TEST_F(KVWorkspaceHelperTest, AQuitRemovesEveryStoredKeyBeforeWritingItsList) {
    struct Case {
        const char* name;
        std::vector<int> storedPositions;  // of the old list, each naming an existing file
        int openDocuments;                 // with files, besides an untitled one
        std::vector<int> expectedPositions;
    };
    const Case cases[] = {
        {"only untitled documents", {1, 2, 3}, 0, {}},
        {"a gap in the old list", {1, 3}, 2, {1, 2}},
        {"an old entry far beyond the new list", {1, 2, 9, 12}, 1, {1}},
        {"a longer new list", {1}, 3, {1, 2, 3}},
        {"nothing stored", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Helper().RemoveWorkspaceKeys();
        std::map<std::string, std::string> old;
        for (int position : c.storedPositions)
            old[KVWorkspaceHelper::MakeWorkspaceKey(position)] = MakeFile("old" + std::to_string(position));
        Store(old);
        {
            std::vector<std::unique_ptr<FileDocument>> documents;
            documents.push_back(std::make_unique<FileDocument>(""));
            for (int i = 0; i < c.openDocuments; ++i)
                documents.push_back(std::make_unique<FileDocument>(MakeFile("new" + std::to_string(i))));
            Helper().SaveWorkspace();
        }
        std::map<std::string, std::string> expected;
        for (int position : c.expectedPositions)
            expected[KVWorkspaceHelper::MakeWorkspaceKey(position)] =
                mDir.File("new" + std::to_string(position - 1));
        EXPECT_EQ(StoredKeys(), expected);
    }
}

TEST_F(KVWorkspaceHelperTest, AGapEndsTheListSoOnlyTheFilesBeforeItReopen) {
    const std::string first = MakeFile("First.kvx"), third = MakeFile("Third.kvx");
    Store({{"WorkspaceFile1", first}, {"WorkspaceFile3", third}});
    EXPECT_EQ(Helper().ReadWorkspaceList().size(), 1u);
    EXPECT_TRUE(mApp.ReopenOrCreateDocument());
    EXPECT_EQ(mApp.opened, std::vector<std::string>{first});

    // The next quit with two documents leaves no key 3 behind to join its list.
    const std::string x = MakeFile("X.kvx"), y = MakeFile("Y.kvx");
    {
        FileDocument one(x), two(y);
        Helper().SaveWorkspace();
    }
    EXPECT_EQ(StoredKeys(),
              (std::map<std::string, std::string>{{"WorkspaceFile1", x}, {"WorkspaceFile2", y}}));
    mApp.opened.clear();
    EXPECT_TRUE(mApp.ReopenOrCreateDocument());
    EXPECT_EQ(mApp.opened, (std::vector<std::string>{x, y}));
}

TEST_F(KVWorkspaceHelperTest, WhenEveryStoredFileIsGoneANewUntitledScriptIsMade) {
    Store({{"WorkspaceFile1", mDir.File("Gone1.kvx")}, {"WorkspaceFile2", mDir.File("Gone2.kvx")}});
    EXPECT_FALSE(Helper().ReopenWorkspace());
    EXPECT_TRUE(mApp.opened.empty());
    EXPECT_TRUE(mApp.ReopenOrCreateDocument());
    EXPECT_EQ(mApp.newDocuments, 1);
}

TEST_F(KVWorkspaceHelperTest, MissingFilesAreSkippedAndTheOthersStillReopen) {
    const std::string kept = MakeFile("Kept.kvx");
    Store({{"WorkspaceFile1", mDir.File("Gone.kvx")}, {"WorkspaceFile2", kept}});
    EXPECT_TRUE(Helper().ReopenWorkspace());
    EXPECT_EQ(mApp.opened, std::vector<std::string>{kept});
}

// Answers at once for every path but those ending in "hung", whose look waits until released.
class HungMount {
public:
    bool Look(const std::string& path) {
        std::unique_lock lock(mMutex);
        if (path.ends_with("hung")) mReleased.wait(lock, [this] { return mRelease; });
        return KMFileExistenceChecker::Stat(path);
    }
    void Release() {
        const std::lock_guard lock(mMutex);
        mRelease = true;
        mReleased.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mReleased;
    bool mRelease = false;
};

// A workspace entry on a mount that never answered kept the launch waiting on the main thread
// for ever, before any window showed.
TEST_F(KVWorkspaceHelperTest, AFileOnAMountThatDoesNotAnswerOpensOnceItAnswersAndTheOthersFirst) {
    auto mount = std::make_shared<HungMount>();
    auto checker = std::make_unique<KMFileExistenceChecker>(
        [mount](const std::string& path) { return mount->Look(path); }, std::chrono::milliseconds(50));
    KMFileExistenceChecker& looks = *checker;
    KVWorkspaceHelper::SetInstance(std::make_unique<KMWorkspaceHelper>(std::move(checker)));
    const std::string first = MakeFile("First.kvx"), last = MakeFile("Last.kvx");
    const std::string hung = MakeFile("Script.kvx.hung");  // on the mount that does not answer
    Store({{"WorkspaceFile1", first},
           {"WorkspaceFile2", hung},
           {"WorkspaceFile3", mDir.File("Gone.kvx")},
           {"WorkspaceFile4", last}});
    EXPECT_TRUE(Helper().ReopenWorkspace());
    EXPECT_EQ(mApp.opened, (std::vector<std::string>{first, last}));
    auto& helper = static_cast<KMWorkspaceHelper&>(Helper());
    ASSERT_EQ(helper.GetLateFiles().size(), 1u);
    // Still no answer: it waits on.
    helper.OpenLateFiles();
    EXPECT_EQ(mApp.opened.size(), 2u);
    EXPECT_EQ(helper.GetLateFiles().size(), 1u);
    // Not while a quit is under way.
    mount->Release();
    looks.WaitUntilIdle();
    helper.BeginQuit();
    helper.OpenLateFiles();
    EXPECT_EQ(mApp.opened.size(), 2u);
    helper.CancelQuit();
    // Once the mount answers that the file is there, it opens after the others.
    helper.OpenLateFiles();
    EXPECT_EQ(mApp.opened, (std::vector<std::string>{first, last, hung}));
    EXPECT_TRUE(helper.GetLateFiles().empty());
    KVWorkspaceHelper::Reset();
}

// A document open on a mount that does not answer: the quit takes the files without waiting for
// the mount, and keeps the file it has no answer for. Before, the quit looked at the file on the
// main thread itself (here it found the path gone and left it out; on a hung mount it waited).
TEST_F(KVWorkspaceHelperTest, AQuitDoesNotWaitForAMountThatDoesNotAnswerAndKeepsItsFile) {
    auto mount = std::make_shared<HungMount>();
    auto checker = std::make_unique<KMFileExistenceChecker>(
        [mount](const std::string& path) { return mount->Look(path); }, std::chrono::milliseconds(50));
    KMFileExistenceChecker& looks = *checker;
    KVWorkspaceHelper::SetInstance(std::make_unique<KMWorkspaceHelper>(std::move(checker)));
    const std::string here = MakeFile("Here.kvx");
    const std::string away = mDir.File("Away.kvx.hung");  // on the mount, which never answers
    {
        FileDocument first(here), second(away), gone(mDir.File("Gone.kvx"));
        Helper().BeginQuit();
    }
    Helper().SaveWorkspace();
    EXPECT_EQ(StoredKeys(),
              (std::map<std::string, std::string>{{"WorkspaceFile1", here}, {"WorkspaceFile2", away}}));
    mount->Release();
    looks.WaitUntilIdle();
    KVWorkspaceHelper::Reset();
}

TEST_F(KVWorkspaceHelperTest, AStoredFileThatDoesNotOpenLeavesTheLaunchANewScript) {
    const std::string damaged = MakeFile("Damaged.kvx");
    Store({{"WorkspaceFile1", damaged}});
    mApp.unreadable.insert(damaged);
    EXPECT_TRUE(mApp.ReopenOrCreateDocument());
    EXPECT_EQ(mApp.opened, std::vector<std::string>{damaged});
    EXPECT_EQ(mApp.newDocuments, 1);
}

TEST_F(KVWorkspaceHelperTest, EntriesThatAreNoFullPathsNameNoFile) {
    const std::string kept = MakeFile("Kept.kvx");
    Store({{"WorkspaceFile1", ""}, {"WorkspaceFile2", "Kept.kvx"}, {"WorkspaceFile3", kept}});
    const std::vector<KVFileSpec> files = Helper().ReadWorkspaceList();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].GetPath(), kept);
}

// A quit removed each stale key with a write of the whole settings file of its own: a hundred
// thousand stale keys kept the quit going for minutes.
TEST_F(KVWorkspaceHelperTest, AQuitRemovesAndStoresItsKeysWithOneWriteOfTheSettingsFile) {
    std::map<std::string, std::string> stale;
    for (int position = 1; position <= 2000; ++position)
        stale["WorkspaceFile" + std::to_string(position * 3)] = "/gone/" + std::to_string(position);
    stale["WorkspaceFile1"] = "/gone/first";
    {
        const KVPreferenceBatch batch;
        Store(stale);
    }
    const std::string kept = MakeFile("Kept.kvx");
    FileDocument open(kept);
    const std::uint64_t writes = KMSettingsFile::GetWriteCount();
    Helper().SaveWorkspace();
    EXPECT_EQ(KMSettingsFile::GetWriteCount(), writes + 1);
    EXPECT_EQ(StoredKeys(), (std::map<std::string, std::string>{{"WorkspaceFile1", kept}}));
    EXPECT_EQ(Helper().ReadWorkspaceList().size(), 1u);
}

TEST_F(KVWorkspaceHelperTest, KeysThatOnlyBeginLikeTheListsAreLeftAlone) {
    Store({{"WorkspaceFile1", MakeFile("A")}, {"WorkspaceFiles", "kept"}, {"WorkspaceFile2b", "kept"}});
    Helper().RemoveWorkspaceKeys();
    EXPECT_EQ(StoredKeys(),
              (std::map<std::string, std::string>{{"WorkspaceFile2b", "kept"}, {"WorkspaceFiles", "kept"}}));
}

TEST_F(KVWorkspaceHelperTest, TheFilesOfAQuitAreThoseOpenWhenItBegan) {
    const std::string a = MakeFile("A.kvx"), b = MakeFile("B.kvx");
    auto first = std::make_unique<FileDocument>(a);
    auto second = std::make_unique<FileDocument>(b);
    Helper().BeginQuit();
    // The quit closes the windows before the state is stored.
    first.reset();
    second.reset();
    Helper().SaveWorkspace();
    EXPECT_EQ(StoredKeys(),
              (std::map<std::string, std::string>{{"WorkspaceFile1", a}, {"WorkspaceFile2", b}}));

    // A cancelled quit forgets them: the next store takes the documents open then.
    FileDocument only(b);
    first = std::make_unique<FileDocument>(a);
    Helper().BeginQuit();
    Helper().CancelQuit();
    first.reset();
    Helper().SaveWorkspace();
    EXPECT_EQ(StoredKeys(), (std::map<std::string, std::string>{{"WorkspaceFile1", b}}));
}

TEST_F(KVWorkspaceHelperTest, WithoutPreferencesAQuitStoresNothingAndALaunchReopensNothing) {
    KVPreferencesFactory::SetCreator(nullptr);
    KVPreferencesFactory::Reset();
    FileDocument open(MakeFile("A.kvx"));
    EXPECT_NO_THROW(Helper().SaveWorkspace());
    EXPECT_FALSE(Helper().ReopenWorkspace());
}

TEST_F(KVWorkspaceHelperTest, WithoutAHelperTheApplicationReopensNothing) {
    Store({{"WorkspaceFile1", MakeFile("A.kvx")}});
    KVWorkspaceHelper::SetCreator(nullptr);
    KVWorkspaceHelper::Reset();
    EXPECT_TRUE(mApp.ReopenOrCreateDocument());
    EXPECT_TRUE(mApp.opened.empty());
    EXPECT_EQ(mApp.newDocuments, 1);
}

}  // namespace
