// Backups on saving through the application document: a save or save-as leaves one dated copy of
// the native file in the backup folder, a save-to (export), a failed save and a save with backups
// off leave none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Common/Document/KVDocument.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Strings/KVString.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Documents/KVBackupFolder.h"
#include "app/Documents/KVBackupUtils.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "platform/Document/KMDocument.h"
#include "tests/app/platform/Documents/APFakeDocumentFactory.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Operation = KMNSDocument::SaveOperation;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A blank script in the application's document layer, its backups going to a folder of the test;
// the backup preferences are removed again at the end.
class KMNSDocumentBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Backups());
        KVBackupUtils::SetBackupDirectory(KVDirectoryFactory::GetDirectorySpec(Backups().string()));
        KVBackupUtils::SetBackupActive(true);
    }
    void TearDown() override {
        KVPreferences prefs;
        prefs.RemoveValue(KVPreferenceNames::kBackupDirectory);
        prefs.RemoveValue(KVPreferenceNames::kBackupActive);
        prefs.RemoveValue(KVPreferenceNames::kBackupMaximumFiles);
    }

    fs::path Backups() const { return mFolder.Path() / "Backups"; }
    KMKorvelDocument* BlankScript() {
        KMKorvelDocument* document =
            KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kHidden);
        EXPECT_NE(nullptr, document);
        return document;
    }
    apptest::FakeDocumentFactory& InstallFake() {
        auto fake = std::make_unique<apptest::FakeDocumentFactory>();
        apptest::FakeDocumentFactory& made = *fake;
        KMKorvelDocumentFactory::SetInstance(std::move(fake));
        return made;
    }

    apptest::DocumentEnvironment mEnvironment;
    apptest::AlertRecorder mAlerts;
    kvtest::TempDir mFolder;
};

TEST_F(KMNSDocumentBackupTest, ASaveLeavesOneCopyOfTheNativeFileUnderTheDatedName) {
    KMKorvelDocument* document = BlankScript();
    const std::string path = mFolder.File("Pilot.kvx");
    ASSERT_TRUE(document->WriteSafelyToURL(path, KVDocumentTypes::kNative, Operation::kSave, nullptr));

    const std::vector<std::string> backups = Entries(Backups());
    ASSERT_EQ(1u, backups.size());
    EXPECT_TRUE(KVBackupFolder::IsBackupName(backups[0])) << backups[0];
    EXPECT_TRUE(backups[0].ends_with("Pilot.kvx")) << backups[0];
    const std::string saved = ReadFile(path);
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(saved, ReadFile(Backups() / backups[0]));
    EXPECT_TRUE(mAlerts.messages.empty());
}

TEST_F(KMNSDocumentBackupTest, OnlySavesAndSavesAsLeaveABackup) {
    struct Case {
        const char* name;
        Operation operation;
        std::size_t backups;
    };
    const Case cases[] = {
        {"save", Operation::kSave, 1},
        {"save as", Operation::kSaveAs, 1},
        {"save to (an export)", Operation::kSaveTo, 0},
    };
    apptest::FakeDocumentFactory& factory = InstallFake();
    factory.written = "<Korvel/>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Backups());
        fs::create_directories(Backups());
        KMKorvelDocument* document = BlankScript();
        ASSERT_TRUE(document->WriteSafelyToURL(mFolder.File("Draft.kvx"), KVDocumentTypes::kNative,
                                               c.operation, nullptr));
        const std::vector<std::string> backups = Entries(Backups());
        ASSERT_EQ(c.backups, backups.size());
        if (c.backups) {
            EXPECT_EQ("<Korvel/>", ReadFile(Backups() / backups[0]));
        }
    }
}

// The core document's own save (automatic saving among others) is the application document's
// native save, and backs up as it does.
TEST_F(KMNSDocumentBackupTest, TheCoreDocumentsSaveLeavesABackup) {
    InstallFake().written = "<Korvel/>";
    KMKorvelDocument* document = BlankScript();
    document->SetFileURL(mFolder.File("Draft.kvx"));
    KVDocument* core = document->GetMacDocument()->GetCoreDocument();
    core->SetModified(true);
    ASSERT_TRUE(core->Save());
    EXPECT_EQ(1u, Entries(Backups()).size());
}

TEST_F(KMNSDocumentBackupTest, NoBackupWithBackupsOffOrAfterAFailedSave) {
    apptest::FakeDocumentFactory& factory = InstallFake();
    factory.written = "<Korvel/>";
    KVBackupUtils::SetBackupActive(false);
    KMKorvelDocument* document = BlankScript();
    ASSERT_TRUE(document->WriteSafelyToURL(mFolder.File("Draft.kvx"), KVDocumentTypes::kNative,
                                           Operation::kSave, nullptr));
    EXPECT_TRUE(Entries(Backups()).empty());

    KVBackupUtils::SetBackupActive(true);
    factory.throws = true;
    EXPECT_FALSE(document->WriteSafelyToURL(mFolder.File("Draft.kvx"), KVDocumentTypes::kNative,
                                            Operation::kSave, nullptr));
    EXPECT_TRUE(Entries(Backups()).empty());
    EXPECT_TRUE(mAlerts.messages.empty());
}

// The platform document's own copy backs up the bytes it wrote, without writing the document a
// second time (which would tell its observers of a second save).
TEST_F(KMNSDocumentBackupTest, SavingACopyBacksUpTheFileWritten) {
    KMSPDocument document;
    apptest::NotificationRecorder recorder({KMFolioDocument::kWillSaveNotification});
    const std::string path = mFolder.File("Copy.kvx");
    ASSERT_TRUE(document.SaveCopy(KVFileSpec(path)));
    const std::vector<std::string> backups = Entries(Backups());
    ASSERT_EQ(1u, backups.size());
    EXPECT_TRUE(backups[0].ends_with("Copy.kvx")) << backups[0];
    EXPECT_EQ(ReadFile(path), ReadFile(Backups() / backups[0]));
    EXPECT_EQ(1u, recorder.GetPosts().size());
}

// With the program's own texts: the question names the missing folder, and the answer "switch
// backups off" is kept after the save.
TEST_F(KMNSDocumentBackupTest, AMissingFolderIsAskedAboutInTheProgramsWords) {
    const fs::path gone = mFolder.Path() / "gone";
    KVBackupUtils::SetBackupDirectory(KVDirectoryFactory::GetDirectorySpec(gone.string()));
    std::vector<KVAlertRequest> asked;
    const KVDialogUtils::Presenter previous =
        KVDialogUtils::SetPresenter([&asked](const KVAlertRequest& request) {
            asked.push_back(request);
            return 1;
        });
    InstallFake().written = "<Korvel/>";
    KMKorvelDocument* document = BlankScript();
    EXPECT_TRUE(document->WriteSafelyToURL(mFolder.File("Draft.kvx"), KVDocumentTypes::kNative,
                                           Operation::kSave, nullptr));
    KVDialogUtils::SetPresenter(previous);

    ASSERT_EQ(1u, asked.size());
    EXPECT_NE(std::string::npos, asked[0].message.find(gone.string())) << asked[0].message;
    EXPECT_EQ(std::string::npos, asked[0].message.find("%s")) << asked[0].message;
    const std::vector<std::string> buttons = KVDialogUtils::GetButtonTitles(asked[0]);
    EXPECT_EQ((std::vector<std::string>{"Choose Another Folder…", "Switch Backups Off"}), buttons);
    EXPECT_FALSE(KVBackupUtils::IsBackupActive());
    EXPECT_FALSE(fs::exists(gone));
}

// Saving a document opened from the backup folder used to delete its own file: the pruning after
// the new dated copy passed over only that copy, and the opened backup was the oldest.
TEST_F(KMNSDocumentBackupTest, PruningNeverDeletesTheFileOfAnOpenDocument) {
    const std::vector<std::string> dated{"20200101090000Pilot.kvx", "20210101090000Pilot.kvx",
                                         "20220101090000Pilot.kvx"};
    struct Case {
        const char* name;
        std::vector<std::size_t> open;  // of the dated backups; the first is typed in and saved
        std::vector<std::size_t> left;  // of the dated backups, besides the one the save adds
    };
    const Case cases[] = {
        {"the oldest open", {0}, {0, 2}},
        {"the two oldest open", {0, 1}, {0, 1}},
        {"a newer one open and saved", {1}, {1, 2}},
    };
    const std::string path = mFolder.File("Pilot.kvx");
    {
        StSuspendBackups quiet;
        ASSERT_TRUE(
            BlankScript()->WriteSafelyToURL(path, KVDocumentTypes::kNative, Operation::kSave, nullptr));
    }
    KVBackupUtils::SetBackupMaximumFiles(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KMDocumentController::GetShared().CloseAllDocuments();
        fs::remove_all(Backups());
        fs::create_directories(Backups());
        for (const std::string& name : dated) fs::copy_file(path, Backups() / name);
        std::vector<KMNSDocument*> opened;
        for (std::size_t index : c.open) {
            opened.push_back(KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
                (Backups() / dated[index]).string(), KMDocumentController::Display::kHidden));
            ASSERT_NE(nullptr, opened.back());
        }
        KVDocument* core = opened.front()->GetMacDocument()->GetCoreDocument();
        auto* folio = dynamic_cast<KVFolioDocument*>(core);
        ASSERT_NE(nullptr, folio);
        folio->GetFolioText()->TypeText(KVString("INT. VAULT - NIGHT"));
        ASSERT_TRUE(opened.front()->SaveDocument());

        std::vector<std::string> left;
        for (std::size_t index : c.left) left.push_back(dated[index]);
        std::vector<std::string> entries = Entries(Backups());
        ASSERT_EQ(left.size() + 1, entries.size());
        // The new dated copy is named after the file saved, itself a dated name.
        const auto added = std::find_if(entries.begin(), entries.end(), [&](const std::string& name) {
            return name.ends_with(dated[c.open.front()]) && name != dated[c.open.front()];
        });
        ASSERT_NE(entries.end(), added);
        entries.erase(added);
        EXPECT_EQ(left, entries);
        for (KMNSDocument* document : opened) EXPECT_TRUE(fs::exists(document->GetFileURL()));
    }
}

}  // namespace
