// The application preferences: the "AppP" record's bytes, short and damaged records, the fields
// carried unchanged, the single preferences and the changes stored as they are made.
#include "app/Shell/KVAppPrefs.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Utils/KVCapitalizePreference.h"
#include "app/Shell/KVSoftwareUpdater.h"
#include "platform/App/KMPlatform.h"
#include "platform/Files/KMKorvelDirectoryFactory.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/Prefs/KMPrefsDataStore.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVScopedEnvironment.h"
#include "tests/support/KVTestSupport.h"

namespace {

using kvtest::Bytes;
using kvtest::HexBytes;
using kvtest::ToHex;

// The body of a record that has never been stored: the defaults, item by item.
const char* const kFreshBody =
    "00000004 0001 0000 00000005 0001 0001 000003E8 0001 0001 0001 0000 00000000 00000000 "
    "0001 0000 0001 0001 0001 00000000 00000000 0001 00000000 0000000000000000";

// The record as the data store keeps it: the body's length, then the body.
Bytes Framed(const Bytes& body) {
    const auto n = static_cast<std::uint32_t>(body.size());
    Bytes bytes = HexBytes("00000000");
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(n >> (24 - 8 * i));
    for (const std::uint8_t byte : body) bytes.push_back(byte);
    return bytes;
}

// Both preference stores over one temporary INI file, as the application keeps them; no
// resources folder (so no default stationery) unless a test makes one; usage events recorded.
class KVAppPrefsTest : public ::testing::Test {
protected:
    KVAppPrefsTest() {
        KMPlatform::InstallFileSystem();
        KVDirectoryFactory::SetInstance(std::make_unique<KMKorvelDirectoryFactory>());
        KVPrefsDataStore::SetInstance(std::make_unique<KMPrefsDataStore>(SettingsFile()));
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(SettingsFile()));
        mPreviousSink =
            KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& e) { events.push_back(e.name); });
    }
    ~KVAppPrefsTest() override { KVUsageAnalytics::SetSink(std::move(mPreviousSink)); }

    std::string SettingsFile() const { return mDir.File("Korvel.ini"); }
    // What the settings file holds under the key, read by a settings object of its own.
    Bytes StoredRecord() const {
        const QSettings file(QString::fromStdString(SettingsFile()), QSettings::IniFormat);
        const QByteArray value = file.value(KVAppPrefs::kRecordKey).toByteArray();
        return Bytes(value.begin(), value.end());
    }
    void StoreRecord(const Bytes& record) {
        KVPrefsDataStore::GetInstance().SetData(KVAppPrefs::kRecordKey, record);
    }
    Bytes StoredBody() const {
        const Bytes record = StoredRecord();
        return record.size() < 4 ? Bytes{} : Bytes(record.begin() + 4, record.end());
    }

    kvtest::TempDir mDir;
    kvtest::ScopedEnvironment mResources{KMKorvelDirectoryFactory::kResourcesVariable,
                                         mDir.File("no-resources")};
    kvtest::EmptyServiceScope<KVPrefsDataStore> mStoreScope;
    kvtest::EmptyServiceScope<KVPreferencesFactory> mFactoryScope;
    kvtest::EmptyServiceScope<KVDirectoryFactory> mDirectoryScope;
    kvtest::EmptyServiceScope<KVSoftwareUpdater> mUpdaterScope;
    std::vector<std::string> events;
    KVUsageAnalytics::Sink mPreviousSink;
};

TEST_F(KVAppPrefsTest, AFreshRecordIsTheDefaultsIn68Bytes) {
    {
        KVAppPrefs prefs;
        EXPECT_TRUE(StoredRecord().empty());
        EXPECT_TRUE(prefs.GetCapitalize());
        EXPECT_TRUE(prefs.GetCopySupportFiles());
        EXPECT_TRUE(prefs.GetStoryMapShown());
        EXPECT_FALSE(prefs.GetAltsShown());
        EXPECT_FALSE(prefs.GetNamedKeyShortcuts());
        EXPECT_TRUE(prefs.GetDefaultStationery().IsEmpty());
    }
    const Bytes body = HexBytes(kFreshBody);
    ASSERT_EQ(68u, body.size());
    const Bytes stored = StoredRecord();
    EXPECT_EQ(ToHex(Framed(body)), ToHex(stored));
    ASSERT_EQ(72u, stored.size());
    EXPECT_EQ("00 00 00 44", ToHex(stored.data(), 4));
}

TEST_F(KVAppPrefsTest, AShortRecordLoadsWhatItHoldsAndKeepsTheDefaultsOfTheRest) {
    // Every field changed from its default, so the fields read are told from the ones kept.
    const Bytes full = HexBytes(
        "00000009 0000 0001 00000008 0000 0000 00000007 0000 0000 0000 0001 00000000 00000000 "
        "0000 0001 0000 0000 0000 00000006 00000005 0000 01020304 1112131415161718");
    KVAppPrefs::Record changed;
    changed.reserved1 = 9;
    changed.reserved2 = false;
    changed.namedKeyShortcuts = true;
    changed.reserved3 = 8;
    changed.reserved4 = false;
    changed.reserved5 = 7;
    changed.reserved6 = false;
    changed.reserved7 = false;
    changed.reserved8 = true;
    changed.reserved9 = false;
    changed.reserved10 = true;
    changed.capitalize = false;
    changed.copySupportFiles = false;
    changed.reserved11 = false;
    changed.reserved13 = 6;
    changed.reserved14 = 5;
    changed.storyMapShown = false;
    changed.reserved12 = {1, 2, 3, 4};
    changed.reserved15 = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};
    const KVAppPrefs::Record fresh;
    struct Case {
        const char* name;
        std::size_t bodyBytes;
        KVAppPrefs::Record expected;
    };
    KVAppPrefs::Record afterEleven = fresh;
    afterEleven.reserved1 = 9;
    afterEleven.reserved2 = false;
    afterEleven.namedKeyShortcuts = true;
    afterEleven.reserved3 = 8;
    afterEleven.reserved4 = false;
    afterEleven.reserved5 = 7;
    afterEleven.reserved6 = false;
    afterEleven.reserved7 = false;
    afterEleven.reserved8 = true;
    KVAppPrefs::Record afterSixteen = afterEleven;
    afterSixteen.reserved9 = false;
    afterSixteen.reserved10 = true;
    afterSixteen.capitalize = false;
    KVAppPrefs::Record halfABool = afterSixteen;  // one byte of the copy flag: it is not read
    KVAppPrefs::Record withoutRaw = changed;
    withoutRaw.reserved12 = {1, 2, 3, 4};
    withoutRaw.reserved15 = {};
    for (const Case& c : {Case{"empty", 0, fresh}, Case{"after field 11", 28, afterEleven},
                          Case{"after field 16", 42, afterSixteen}, Case{"inside field 17", 43, halfABool},
                          Case{"without the last raw bytes", 60, withoutRaw}, Case{"whole", 68, changed}}) {
        StoreRecord(Framed(Bytes(full.begin(), full.begin() + static_cast<long>(c.bodyBytes))));
        KVAppPrefs prefs;
        EXPECT_EQ(c.expected, prefs.GetRecord()) << c.name;
    }
}

TEST_F(KVAppPrefsTest, AStoredRecordIsWrittenBackUnchanged) {
    // Unknown values in every reserved field, and a printer record with a body of its own, which
    // is skipped on reading and written empty.
    const Bytes body = HexBytes(
        "7FFFFFFF 0002 0001 80000000 0000 0001 00000001 0001 0000 0001 0001 00000002 ABCD 00000000 "
        "0000 0001 0001 0000 0000 FFFFFFFF 00000010 0001 DEADBEEF 0102030405060708");
    StoreRecord(Framed(body));
    { KVAppPrefs prefs; }
    const Bytes expected = HexBytes(
        "7FFFFFFF 0001 0001 80000000 0000 0001 00000001 0001 0000 0001 0001 00000000 00000000 "
        "0000 0001 0001 0000 0000 FFFFFFFF 00000010 0001 DEADBEEF 0102030405060708");
    EXPECT_EQ(ToHex(expected), ToHex(StoredBody()));
}

TEST_F(KVAppPrefsTest, ADamagedRecordLeavesTheDefaults) {
    StoreRecord(HexBytes("00001000 00000009"));  // a body longer than the data
    KVAppPrefs prefs;
    EXPECT_EQ(KVAppPrefs::Record{}, prefs.GetRecord());
}

// Before, changes reached the settings only when the process ended, so a crash lost them.
TEST_F(KVAppPrefsTest, EachChangeIsStoredWhenItIsMade) {
    KVAppPrefs prefs;
    struct Case {
        const char* name;
        void (*change)(KVAppPrefs&);
        std::size_t bodyOffset;  // where the flag's int16 lies in the body
        std::uint8_t stored;     // its low byte afterwards
    };
    for (const Case& c :
         {Case{"capitalise", [](KVAppPrefs& p) { p.SetCapitalize(false); }, 40, 0},
          Case{"copy support files", [](KVAppPrefs& p) { p.SetCopySupportFiles(false); }, 42, 0},
          Case{"story map", [](KVAppPrefs& p) { p.SetStoryMapShown(false); }, 54, 0},
          Case{"named keys", [](KVAppPrefs& p) { p.SetNamedKeyShortcuts(true); }, 6, 1}}) {
        c.change(prefs);
        const Bytes body = StoredBody();
        ASSERT_EQ(68u, body.size()) << c.name;
        EXPECT_EQ(c.stored, body[c.bodyOffset + 1]) << c.name;
    }
    EXPECT_TRUE(prefs.ToggleAltsShown());
    bool alts = false;
    KVPreferences().GetBool("Alts Shown", alts);
    EXPECT_TRUE(alts);
    // A new instance (the next launch) reads them back.
    KVAppPrefs next;
    EXPECT_FALSE(next.GetCapitalize());
    EXPECT_FALSE(next.GetStoryMapShown());
    EXPECT_FALSE(next.GetCopySupportFiles());
    EXPECT_TRUE(next.GetNamedKeyShortcuts());
    EXPECT_TRUE(next.GetAltsShown());
}

// The text objects read the capitalise switch from the stored record themselves.
TEST_F(KVAppPrefsTest, TheTextsSeeTheCapitaliseSwitchAsSoonAsItChanges) {
    KVAppPrefs prefs;
    EXPECT_TRUE(KVCapitalizePreference::IsOn());
    prefs.SetCapitalize(false);
    EXPECT_FALSE(KVCapitalizePreference::IsOn());
    prefs.SetCapitalize(true);
    EXPECT_TRUE(KVCapitalizePreference::IsOn());
}

TEST_F(KVAppPrefsTest, TogglingAlternatesReportsWhatItDid) {
    KVAppPrefs prefs;
    EXPECT_TRUE(prefs.ToggleAltsShown());
    EXPECT_FALSE(prefs.ToggleAltsShown());
    EXPECT_EQ((std::vector<std::string>{"ShowAlts", "HideAlts"}), events);
}

TEST_F(KVAppPrefsTest, TheBundlesStationeryIsTheDefaultUntilAnotherIsStored) {
    const std::filesystem::path templates = mDir.Path() / "resources" / "Data" / "Templates";
    std::filesystem::create_directories(templates / "Other");
    std::ofstream(templates / "Other" / "Outline.kvxt") << "x";
    std::ofstream(templates / "Screenplay.kvxt") << "x";
    std::ofstream(mDir.Path() / "Mine.kvxt") << "x";
    kvtest::ScopedEnvironment resources(KMKorvelDirectoryFactory::kResourcesVariable,
                                        (mDir.Path() / "resources").string());
    {
        KVAppPrefs prefs;
        EXPECT_EQ((templates / "Screenplay.kvxt").string(), prefs.GetDefaultStationery().GetPath());
        prefs.SetDefaultStationery(KVFileSpec(mDir.File("Mine.kvxt")));
    }
    KVAppPrefs next;
    EXPECT_EQ(mDir.File("Mine.kvxt"), next.GetDefaultStationery().GetPath());
}

TEST_F(KVAppPrefsTest, SinglePreferencesAreOnWhenAbsentAndWrittenThrough) {
    struct Case {
        const char* key;
        bool (*get)();
        void (*set)(bool);
    };
    for (const Case& c :
         {Case{"Navigation Keys Mimic Word", &KVAppPrefs::GetNavigationKeysMimicWord,
               &KVAppPrefs::SetNavigationKeysMimicWord},
          Case{"Use Speech Commands", &KVAppPrefs::GetUseSpeechCommands, &KVAppPrefs::SetUseSpeechCommands},
          Case{"Workspace", &KVAppPrefs::GetReopenWorkspace, &KVAppPrefs::SetReopenWorkspace}}) {
        EXPECT_TRUE(c.get()) << c.key;
        c.set(false);
        EXPECT_FALSE(c.get()) << c.key;
        bool stored = true;
        KVPreferences().GetBool(c.key, stored);
        EXPECT_FALSE(stored) << c.key;
    }
}

// The undo history holds 64 MB unless the preferences say otherwise (a value below 1 reads as
// the default); the bounds go to the histories made after they are applied.
TEST_F(KVAppPrefsTest, TheUndoHistoryIsBoundedByItsPreference) {
    constexpr std::uint64_t kMegabyte = 1024 * 1024;
    const KVUndoMgr before;  // the bounds the tests before left, put back at the end
    EXPECT_EQ(64, KVAppPrefs::GetUndoHistoryMegabytes());
    KVAppPrefs::ApplyUndoHistoryBounds();
    const KVUndoMgr byDefault;
    KVAppPrefs::SetUndoHistoryMegabytes(8);
    KVAppPrefs::ApplyUndoHistoryBounds();
    const KVUndoMgr bySetting;
    // A stored 0, in a settings file of its own, reads as the default.
    KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(mDir.File("Zero.ini")));
    KVAppPrefs::SetUndoHistoryMegabytes(0);
    EXPECT_EQ(64, KVAppPrefs::GetUndoHistoryMegabytes());
    KVUndoMgr::SetDefaultLimits(before.GetByteLimit(), static_cast<int>(before.GetLimit()));
    EXPECT_EQ(64 * kMegabyte, byDefault.GetByteLimit());
    EXPECT_EQ(static_cast<std::uint64_t>(KVAppPrefs::kUndoHistorySteps), byDefault.GetLimit());
    EXPECT_EQ(8 * kMegabyte, bySetting.GetByteLimit());
}

TEST_F(KVAppPrefsTest, TheUpdatersSettingFollowsAStoredPreferenceOnly) {
    KVSoftwareUpdater& updater = KVSoftwareUpdater::GetInstance();
    KVAppPrefs::SetAutomaticallyCheckForUpdates(true);
    EXPECT_TRUE(updater.GetAutomaticallyChecksForUpdates());
    EXPECT_FALSE(KVPreferences().HasValue(KVAppPrefs::kAutomaticallyCheckForUpdates));
    EXPECT_TRUE(KVAppPrefs::GetAutomaticallyCheckForUpdates());
    KVPreferences().SetBool(KVAppPrefs::kAutomaticallyCheckForUpdates, false);
    EXPECT_FALSE(KVAppPrefs::GetAutomaticallyCheckForUpdates());
    EXPECT_FALSE(updater.GetAutomaticallyChecksForUpdates());
    KVAppPrefs::SetAutomaticallyCheckForUpdates(true);
    bool stored = false;
    KVPreferences().GetBool(KVAppPrefs::kAutomaticallyCheckForUpdates, stored);
    EXPECT_TRUE(stored);
}

// Counts "Theme changed" posts.
class ThemePosts : public KVObserver {
public:
    ThemePosts() { KVNotificationCenter::GetInstance().AddObserver(this, KVAppPrefs::kThemeChanged); }
    ~ThemePosts() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    void Notify(const KVNotification&) override { ++count; }
    int count = 0;
};

TEST_F(KVAppPrefsTest, NightModeIsAnyThemeButTheNormalOne) {
    ThemePosts posts;
    KVAppPrefs::SetNightMode(true);
    EXPECT_EQ("Night-Mode", KVThemes::GetThemes().GetCurrentThemeName());
    EXPECT_TRUE(KVAppPrefs::IsNightMode());
    KVThemes::GetThemes().SetCurrentTheme("Printing-Mode");
    EXPECT_TRUE(KVAppPrefs::IsNightMode());
    KVAppPrefs::SetNightMode(false);
    EXPECT_FALSE(KVAppPrefs::IsNightMode());
    EXPECT_EQ(2, posts.count);
    EXPECT_EQ((std::vector<std::string>{"NightModeOn", "NightModeOff"}), events);
    KVThemes::DestroyThemes();
}

// The process-wide instance made before the settings were first opened, then the user's settings
// opened: the exit used to store the instance from its static destructor, after the settings'
// process-wide tables had gone, and crashed there. Run in a process of its own: the instance is
// made once a process.
TEST(KVAppPrefsDeathTest, TheProcessWideInstanceStoresNothingAsTheProcessExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            KVAppPrefs::GetInstance();
            KMPlatform::InstallPreferences();
            KVPreferences().SetBool(KVAppPrefs::kWorkspace, true);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
