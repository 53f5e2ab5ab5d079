// Document backups: the dated name in the process's time zone, the exact form a backup's name must
// have to be counted or deleted, pruning to the maximum, a name taken in the same second, the
// three preferences, the missing-folder question and the suspension that leaves the user's
// setting alone.
#include "app/Documents/KVBackupUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Document/KVAskBeforeAutosaveDlgImp.h"
#include "Common/Document/KVAutoSaveDialogFactory.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVSafeSave.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/Strings/KVStringResourceImp.h"
#include "Common/UI/KVChooseDirectoryDialogImp.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/Documents/KVBackupFolder.h"
#include "platform/App/KMPlatform.h"
#include "platform/Files/KMKorvelDirectoryFactory.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "tests/app/support/APFolderChooser.h"
#include "tests/support/KVMemoryPrefs.h"
#include "tests/support/KVScopedEnvironment.h"
#include "tests/support/KVTestSupport.h"

namespace {

namespace fs = std::filesystem;

// 2 March 2024, 14:05:09 UTC.
constexpr std::time_t kMarchSecond = 1709388309;

// The time zone of the process for a scope; the earlier one (or none) and the C library's idea of
// it come back at its end.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) : mEnvironment(std::in_place, "TZ", zone) { ::tzset(); }
    ~ScopedTimeZone() {
        mEnvironment.reset();
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<kvtest::ScopedEnvironment> mEnvironment;
};

using kvtest::MapStringResources;

using apptest::ChooserScript;
using apptest::FakeDialogFactory;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The names in the folder, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A copy writer that puts the text into the backup through the safe save, as the documents do.
KVBackupUtils::CopyWriter WriterOf(const std::string& text) {
    return [text](const KVFileSpec& target) { KVSafeSave::WriteBytes(target, text); };
}

// The services over temporary folders: the user's data folder (so the default backup folder is
// the test's), a settings file, numeric resources, an alert presenter that answers as scripted
// and records, and a folder chooser.
class KVBackupUtilsTest : public ::testing::Test {
protected:
    KVBackupUtilsTest() : mDataHome("XDG_DATA_HOME", (mHome.Path() / "data").string()) {
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
        KVDirectoryFactory::SetInstance(std::make_unique<KMKorvelDirectoryFactory>());
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(mHome.File("Korvel.ini")));
        KVStringResourceFactory::SetInstance(
            std::make_unique<MapStringResources>(std::map<std::int32_t, std::string>{
                {KVBackupUtils::kBackupFailedResource, "Backup failed."},
                {KVBackupUtils::kFolderMissingResource, "The folder %s is missing."},
                {KVBackupUtils::kChooseFolderResource, "Choose"},
                {KVBackupUtils::kSwitchOffResource, "Switch Off"},
                {KVBackupUtils::kChooserPromptResource, "Backups go to"},
            }));
        KVAutoSaveDialogFactory::SetInstance(std::make_unique<FakeDialogFactory>(chooser));
        mPrevious = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            alerts.push_back(request);
            return answer;
        });
        fs::create_directories(Backups());
        KVBackupUtils::SetBackupDirectory(KVDirectoryFactory::GetDirectorySpec(Backups().string()));
    }
    ~KVBackupUtilsTest() override {
        KVDialogUtils::SetPresenter(mPrevious);
        KVAutoSaveDialogFactory::Reset();
        KVStringResourceFactory::Reset();
        KVPreferencesFactory::Reset();  // its settings file goes with the test's home
    }

    fs::path Backups() const { return mHome.Path() / "Backups"; }
    fs::path DefaultFolder() const { return mHome.Path() / "data" / "Korvel" / "Korvel 11" / "Backup"; }
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const KVAlertRequest& alert : alerts) messages.push_back(alert.message);
        return messages;
    }

    // A folder holding what a backup folder shared with other files holds: a note, folders whose
    // names start with 12 and 14 digits, a file with 12 digits and more, and four backups of two
    // documents, "Pilot.kvx" and "Pilot 2.kvx", two of them of the same minute.
    void MakeSharedFolder() {
        WriteFile(Backups() / "notes.txt", "notes");
        fs::create_directory(Backups() / "202401011200");
        fs::create_directory(Backups() / "20240101120000Draft.kvx");
        WriteFile(Backups() / "202401011200x", "x");
        WriteFile(Backups() / "20240101120000Pilot.kvx.txt", "an export");
        for (const char* name : kFixtureBackups) WriteFile(Backups() / name, name);
    }
    static constexpr const char* kFixtureBackups[] = {
        "20240101120030Pilot.kvx",
        "20240101120000Pilot.kvx",
        "20240215093000Pilot 2.kvx",
        "20231231235959Pilot 2.kvx",
    };
    static std::vector<std::string> OtherEntries() {
        return {"202401011200", "202401011200x", "20240101120000Draft.kvx", "20240101120000Pilot.kvx.txt",
                "notes.txt"};
    }

    kvtest::TempDir mHome;
    kvtest::ScopedEnvironment mDataHome;
    ChooserScript chooser;
    int answer = 0;
    std::vector<KVAlertRequest> alerts;

private:
    KVDialogUtils::Presenter mPrevious;
};

TEST_F(KVBackupUtilsTest, TheNameIsTheLocalTimeOfTheProcessTimeZoneAndTheFileNameWithoutItsLastExtension) {
    struct Case {
        const char* zone;
        const char* fileName;
        const char* expected;
    };
    const Case cases[] = {
        {"UTC0", "Pilot.kvx", "20240302140509Pilot.kvx"},
        {"UTC0", "My.Script.kvx", "20240302140509My.Script.kvx"},
        {"UTC0", "Pilot", "20240302140509Pilot.kvx"},
        {"UTC0", "Pilot.txt", "20240302140509Pilot.kvx"},
        {"UTC0", ".kvx", "20240302140509.kvx"},
        {"CET-1", "Pilot.kvx", "20240302150509Pilot.kvx"},
        {"EST5", "Pilot.kvx", "20240302090509Pilot.kvx"},
        // East of the date line the day is already the next.
        {"NZT-13", "Pilot.kvx", "20240303030509Pilot.kvx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.fileName);
        const ScopedTimeZone zone(c.zone);
        EXPECT_EQ(c.expected, KVBackupUtils::MakeBackupFileName(c.fileName, kMarchSecond));
    }
}

TEST_F(KVBackupUtilsTest, OnlyNamesOfTheExactBackupFormCount) {
    struct Case {
        const char* name;
        bool backup;
    };
    const Case cases[] = {
        {"20240302140509Pilot.kvx", true},
        {"20240302140509Pilot 2.kvx", true},
        {"20240302140509.kvx", true},
        {"20240302140509My.Script.kvx", true},
        // Before, twelve leading digits were enough, whatever followed.
        {"202401011200x", false},
        {"202401011200Pilot.kvx", false},
        {"20240302140509Pilot.kvx.txt", false},
        {"20240302140509Pilot.KVX", false},
        {"20241302140509Pilot.kvx", false},  // month 13
        {"20240300140509Pilot.kvx", false},  // day 0
        {"20240302240509Pilot.kvx", false},  // hour 24
        {"20240302146009Pilot.kvx", false},  // minute 60
        {"2024030214050xPilot.kvx", false},
        {"notes.txt", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.backup, KVBackupFolder::IsBackupName(c.name));
    }
}

// Before, every file whose name began with 12 digits was counted and could be deleted.
TEST_F(KVBackupUtilsTest, ASharedFolderCountsOnlyItsBackups) {
    MakeSharedFolder();
    EXPECT_EQ(4, KVBackupUtils::CountBackupFiles());
    EXPECT_EQ("20231231235959Pilot 2.kvx", KVBackupUtils::FindOldestBackup().GetFileName());
    KVBackupUtils::SetBackupMaximumFiles(4);
    EXPECT_FALSE(KVBackupUtils::IsOverBackupLimit());
    KVBackupUtils::SetBackupMaximumFiles(3);
    EXPECT_TRUE(KVBackupUtils::IsOverBackupLimit());
}

TEST_F(KVBackupUtilsTest, PruningDeletesTheOldestBackupsDownToTheMaximumAndNothingElse) {
    struct Case {
        int maximum;
        std::vector<std::string> left;
    };
    // A maximum of 0 counts as 1: before, it deleted every backup.
    const std::vector<Case> cases{
        {5,
         {"20231231235959Pilot 2.kvx", "20240101120000Pilot.kvx", "20240101120030Pilot.kvx",
          "20240215093000Pilot 2.kvx"}},
        {3, {"20240101120000Pilot.kvx", "20240101120030Pilot.kvx", "20240215093000Pilot 2.kvx"}},
        // Of two backups of the same minute the earlier second goes first.
        {2, {"20240101120030Pilot.kvx", "20240215093000Pilot 2.kvx"}},
        {1, {"20240215093000Pilot 2.kvx"}},
        {0, {"20240215093000Pilot 2.kvx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        fs::remove_all(Backups());
        fs::create_directories(Backups());
        MakeSharedFolder();
        KVBackupUtils::SetBackupMaximumFiles(c.maximum);
        KVBackupUtils::PruneBackups();
        std::vector<std::string> expected = OtherEntries();
        expected.insert(expected.end(), c.left.begin(), c.left.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, Entries(Backups()));
    }
}

TEST_F(KVBackupUtilsTest, TheOldestOfAnEmptyFolderIsTheSentinelAndNothingIsDeleted) {
    WriteFile(Backups() / "notes.txt", "notes");
    const KVFileSpec oldest = KVBackupUtils::FindOldestBackup();
    EXPECT_EQ(KVBackupUtils::kNoBackupName, oldest.GetFileName());
    EXPECT_EQ((Backups() / KVBackupUtils::kNoBackupName).string(), oldest.GetPath());
    EXPECT_FALSE(KVBackupUtils::DeleteOldestBackup());
    EXPECT_EQ(std::vector<std::string>{"notes.txt"}, Entries(Backups()));
}

TEST_F(KVBackupUtilsTest, DeletingTheOldestTakesOneBackup) {
    MakeSharedFolder();
    EXPECT_TRUE(KVBackupUtils::DeleteOldestBackup());
    EXPECT_FALSE(fs::exists(Backups() / "20231231235959Pilot 2.kvx"));
    EXPECT_EQ(3, KVBackupUtils::CountBackupFiles());
}

TEST_F(KVBackupUtilsTest, TheMaximumReadsAndStoresInItsRange) {
    struct Case {
        std::optional<int> stored;  // none: the key is absent
        int read;
    };
    const Case cases[] = {{std::nullopt, 100}, {-3, 100}, {0, 1}, {1, 1}, {250, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-999));
        KVPreferences prefs;
        if (c.stored)
            prefs.SetInt(KVPreferenceNames::kBackupMaximumFiles, *c.stored);
        else
            prefs.RemoveValue(KVPreferenceNames::kBackupMaximumFiles);
        EXPECT_EQ(c.read, KVBackupUtils::GetBackupMaximumFiles());
    }
    const std::pair<int, int> written[] = {{-1, 100}, {0, 1}, {7, 7}};
    for (const auto& [given, stored] : written) {
        SCOPED_TRACE(given);
        KVBackupUtils::SetBackupMaximumFiles(given);
        std::int32_t value = -999;
        KVPreferences().GetInt(KVPreferenceNames::kBackupMaximumFiles, value);
        EXPECT_EQ(stored, value);
    }
}

TEST_F(KVBackupUtilsTest, ThePreferencesDefaultToActiveAndTheApplicationDataFolder) {
    KVPreferences prefs;
    prefs.RemoveValue(KVPreferenceNames::kBackupActive);
    prefs.RemoveValue(KVPreferenceNames::kBackupDirectory);
    EXPECT_TRUE(KVBackupUtils::IsBackupActive());
    EXPECT_EQ(DefaultFolder().string() + "/", KVBackupUtils::GetBackupDirectory().GetPath());
    // Computed, not made.
    EXPECT_FALSE(fs::exists(DefaultFolder()));
}

TEST_F(KVBackupUtilsTest, ABackupIsWrittenUnderTheDatedName) {
    KVBackupUtils::BackupDocument(WriterOf("<Korvel/>"), "Pilot.kvx");
    const std::vector<std::string> names = Entries(Backups());
    ASSERT_EQ(1u, names.size());
    EXPECT_TRUE(KVBackupFolder::IsBackupName(names[0])) << names[0];
    EXPECT_TRUE(names[0].ends_with("Pilot.kvx"));
    EXPECT_EQ(23u, names[0].size());
    EXPECT_EQ("<Korvel/>", ReadFile(Backups() / names[0]));
    EXPECT_TRUE(alerts.empty());
}

// Before, a second backup of the same name within one second replaced the first.
TEST_F(KVBackupUtilsTest, ANameTakenInTheSameSecondGetsASuffix) {
    const ScopedTimeZone zone("UTC0");
    const KVDirectorySpec folder = KVDirectoryFactory::GetDirectorySpec(Backups().string());
    EXPECT_EQ("20240302140509Pilot.kvx",
              KVBackupUtils::MakeBackupFileSpec(folder, "Pilot.kvx", kMarchSecond).GetFileName());
    WriteFile(Backups() / "20240302140509Pilot.kvx", "first");
    EXPECT_EQ("20240302140509Pilot 2.kvx",
              KVBackupUtils::MakeBackupFileSpec(folder, "Pilot.kvx", kMarchSecond).GetFileName());
    // The backup of a document called "Pilot 2.kvx" holds that name already.
    WriteFile(Backups() / "20240302140509Pilot 2.kvx", "second");
    EXPECT_EQ("20240302140509Pilot 3.kvx",
              KVBackupUtils::MakeBackupFileSpec(folder, "Pilot.kvx", kMarchSecond).GetFileName());

    // Two backups in quick succession both stay, whether or not their second is the same.
    fs::remove_all(Backups());
    fs::create_directories(Backups());
    KVBackupUtils::BackupDocument(WriterOf("one"), "Pilot.kvx");
    KVBackupUtils::BackupDocument(WriterOf("two"), "Pilot.kvx");
    std::vector<std::string> texts;
    for (const std::string& name : Entries(Backups())) texts.push_back(ReadFile(Backups() / name));
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ((std::vector<std::string>{"one", "two"}), texts);
}

// A link to nothing under the dated name used to count as a free name, and the backup was written
// wherever the link pointed.
TEST_F(KVBackupUtilsTest, ALinkToNothingUnderTheDatedNameIsNeverWrittenThrough) {
    const fs::path elsewhere = mHome.Path() / "elsewhere";
    fs::create_directory(elsewhere);
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> links;
    // The backup's second is one of these, however slow the machine.
    for (std::time_t when = now; when < now + 5; ++when) {
        const std::string name = KVBackupUtils::MakeBackupFileName("Pilot.kvx", when);
        fs::create_symlink(elsewhere / name, Backups() / name);
        links.push_back(name);
    }
    const KVDirectorySpec folder = KVDirectoryFactory::GetDirectorySpec(Backups().string());
    const std::string first = KVBackupUtils::MakeBackupFileSpec(folder, "Pilot.kvx", now).GetFileName();
    EXPECT_EQ(links.front().substr(0, links.front().size() - 4) + " 2.kvx", first);

    KVBackupUtils::BackupDocument(WriterOf("new"), "Pilot.kvx");
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(fs::is_empty(elsewhere));
    std::vector<std::string> written;
    for (const std::string& name : Entries(Backups())) {
        if (fs::is_symlink(Backups() / name)) continue;
        written.push_back(name);
        EXPECT_EQ("new", ReadFile(Backups() / name));
        EXPECT_TRUE(name.ends_with("Pilot 2.kvx")) << name;
    }
    EXPECT_EQ(1u, written.size());
    for (const std::string& name : links) EXPECT_TRUE(fs::is_symlink(Backups() / name)) << name;
}

TEST_F(KVBackupUtilsTest, ASaveWithTheFolderFullPrunesTheOldestAndKeepsItsOwnBackup) {
    for (const char* name : {"20240101120000Pilot.kvx", "20240102120000Pilot.kvx", "20240103120000Pilot.kvx"})
        WriteFile(Backups() / name, name);
    KVBackupUtils::SetBackupMaximumFiles(3);
    KVBackupUtils::BackupDocument(WriterOf("new"), "Pilot.kvx");
    const std::vector<std::string> names = Entries(Backups());
    ASSERT_EQ(3u, names.size());
    EXPECT_EQ("20240102120000Pilot.kvx", names[0]);
    EXPECT_EQ("20240103120000Pilot.kvx", names[1]);
    EXPECT_EQ("new", ReadFile(Backups() / names[2]));
}

// A backup dated later than now (a clock put back) is not a reason to delete the one just made.
TEST_F(KVBackupUtilsTest, TheBackupJustWrittenSurvivesALaterDatedOne) {
    WriteFile(Backups() / "20991231235959Pilot.kvx", "future");
    KVBackupUtils::SetBackupMaximumFiles(1);
    KVBackupUtils::BackupDocument(WriterOf("new"), "Pilot.kvx");
    const std::vector<std::string> names = Entries(Backups());
    ASSERT_EQ(1u, names.size());
    EXPECT_EQ("new", ReadFile(Backups() / names[0]));
}

TEST_F(KVBackupUtilsTest, NoBackupWhileInactiveOrSuspendedAndTheSettingIsNeverTouched) {
    KVBackupUtils::SetBackupActive(false);
    KVBackupUtils::BackupDocument(WriterOf("off"), "Pilot.kvx");
    EXPECT_TRUE(Entries(Backups()).empty());

    KVBackupUtils::SetBackupActive(true);
    {
        const StSuspendBackups suspended;
        const StSuspendBackups nested;
        EXPECT_TRUE(KVBackupUtils::IsBackupSuspended());
        // The stored setting stays on while suspended: a process that ends here leaves it on.
        bool stored = false;
        KVPreferences().GetBool(KVPreferenceNames::kBackupActive, stored);
        EXPECT_TRUE(stored);
        KVBackupUtils::BackupDocument(WriterOf("suspended"), "Pilot.kvx");
        EXPECT_TRUE(Entries(Backups()).empty());
    }
    EXPECT_FALSE(KVBackupUtils::IsBackupSuspended());
    KVBackupUtils::BackupDocument(WriterOf("on"), "Pilot.kvx");
    EXPECT_EQ(1u, Entries(Backups()).size());
}

// Before, the suspension around the backup restored "Backup Active" to true afterwards, so the
// user's answer "switch backups off" was lost.
TEST_F(KVBackupUtilsTest, TheAnswerSwitchOffToAMissingFolderStands) {
    const fs::path gone = mHome.Path() / "gone";
    KVBackupUtils::SetBackupDirectory(KVDirectoryFactory::GetDirectorySpec(gone.string()));
    answer = 1;
    KVBackupUtils::BackupDocument(WriterOf("<Korvel/>"), "Pilot.kvx");

    ASSERT_EQ(1u, alerts.size());
    EXPECT_EQ("The folder " + gone.string() + "/ is missing.", alerts[0].message);
    EXPECT_EQ("", alerts[0].informativeText);
    EXPECT_EQ(KVDialogUtils::kAlertKindWarning, alerts[0].kind);
    EXPECT_EQ((std::vector<std::string>{"Choose", "Switch Off"}), KVDialogUtils::GetButtonTitles(alerts[0]));
    EXPECT_FALSE(KVBackupUtils::IsBackupActive());
    EXPECT_EQ(DefaultFolder().string() + "/", KVBackupUtils::GetBackupDirectory().GetPath());
    EXPECT_EQ(0, chooser.runs);
    // This save's backup still goes to the program's own folder, which it makes.
    EXPECT_EQ(1u, Entries(DefaultFolder()).size());
    EXPECT_FALSE(fs::exists(gone));

    // The next save makes none.
    KVBackupUtils::BackupDocument(WriterOf("<Korvel/>"), "Pilot.kvx");
    EXPECT_EQ(1u, Entries(DefaultFolder()).size());
    EXPECT_EQ(1u, alerts.size());
}

TEST_F(KVBackupUtilsTest, TheAnswerChooseTakesTheChosenFolderOrTheDefaultOnCancel) {
    struct Case {
        const char* name;
        std::optional<std::string> chosen;
        bool intoChosen;
    };
    const fs::path other = mHome.Path() / "Other";
    fs::create_directories(other);
    const std::vector<Case> cases{{"chosen", other.string(), true}, {"cancelled", std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(DefaultFolder());
        fs::remove_all(other);
        fs::create_directories(other);
        const fs::path gone = mHome.Path() / "gone";
        KVBackupUtils::SetBackupDirectory(KVDirectoryFactory::GetDirectorySpec(gone.string()));
        chooser = ChooserScript();
        chooser.chosen = c.chosen;
        answer = 0;
        KVBackupUtils::BackupDocument(WriterOf("<Korvel/>"), "Pilot.kvx");

        EXPECT_EQ(1, chooser.runs);
        EXPECT_EQ(DefaultFolder().string() + "/", chooser.start);
        EXPECT_EQ("Backups go to", chooser.title);
        EXPECT_TRUE(KVBackupUtils::IsBackupActive());
        const fs::path expected = c.intoChosen ? other : DefaultFolder();
        EXPECT_EQ(expected.string() + "/", KVBackupUtils::GetBackupDirectory().GetPath());
        EXPECT_EQ(1u, Entries(expected).size());
    }
}

TEST_F(KVBackupUtilsTest, AFailedBackupIsToldOnceAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        KVBackupUtils::CopyWriter writer;
    };
    const std::vector<Case> cases{
        {"the writer throws", [](const KVFileSpec&) { throw std::runtime_error("no text"); }},
        {"the write fails halfway",
         [](const KVFileSpec& target) {
             KVSafeSave::Write(target, [](KVFile&) { throw std::runtime_error("disk full"); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        KVBackupUtils::BackupDocument(c.writer, "Pilot.kvx");
        ASSERT_EQ(1u, alerts.size());
        EXPECT_EQ("Backup failed.", alerts[0].message);
        EXPECT_EQ("", alerts[0].informativeText);
        EXPECT_EQ(std::vector<std::string>{"OK"}, KVDialogUtils::GetButtonTitles(alerts[0]));
        EXPECT_TRUE(Entries(Backups()).empty());
        EXPECT_TRUE(KVBackupUtils::IsBackupActive());
        EXPECT_FALSE(KVBackupUtils::IsBackupSuspended());
    }
}

// A box that cannot be shown answers neither button: nothing is stored, and the backup into the
// missing folder fails and is reported.
TEST_F(KVBackupUtilsTest, AnUnansweredQuestionChangesNothing) {
    const fs::path gone = mHome.Path() / "gone";
    KVBackupUtils::SetBackupDirectory(KVDirectoryFactory::GetDirectorySpec(gone.string()));
    answer = KVDialogUtils::kNotShown;
    KVBackupUtils::BackupDocument(WriterOf("<Korvel/>"), "Pilot.kvx");
    EXPECT_EQ((std::vector<std::string>{"The folder " + gone.string() + "/ is missing.", "Backup failed."}),
              Messages());
    EXPECT_TRUE(KVBackupUtils::IsBackupActive());
    EXPECT_EQ(gone.string() + "/", KVBackupUtils::GetBackupDirectory().GetPath());
    EXPECT_FALSE(fs::exists(gone));
}

TEST_F(KVBackupUtilsTest, TheMissingDefaultFolderIsMadeWithoutAQuestion) {
    KVPreferences().RemoveValue(KVPreferenceNames::kBackupDirectory);
    KVBackupUtils::BackupDocument(WriterOf("<Korvel/>"), "Pilot.kvx");
    EXPECT_EQ(std::vector<std::string>(), Messages());
    EXPECT_EQ(1u, Entries(DefaultFolder()).size());
}

}  // namespace
