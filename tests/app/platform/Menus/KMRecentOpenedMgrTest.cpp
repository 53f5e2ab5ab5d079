// The Open Recent submenu and its list: the most recent files up to the stored maximum ("RcnT"),
// files that are gone dropped the next time the submenu opens, the items and their tags, the
// "Open Recent" event, the clear item; the file checks that never wait long on a slow file system.
#include "app/platform/Menus/KMRecentOpenedMgr.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QString>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Strings/KVXMLStringMgr.h"
#include "app/Shell/KVAppCommandUpdater.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMRecentDocuments.h"
#include "app/platform/Menus/KMFileExistenceChecker.h"
#include "app/platform/Menus/KMMenuUtilities.h"
#include "app/platform/Menus/KMRecentOpenedMenuDelegate.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/Prefs/KMPrefsDataStore.h"
#include "platform/UI/KMMenuMnemonics.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Delegate = KMRecentOpenedMenuDelegate;

// Records the files it is asked to open instead of opening them.
class RecordingMgr : public KMRecentOpenedMgr {
public:
    using KMRecentOpenedMgr::KMRecentOpenedMgr;
    void OpenRecent(const std::string& path) override { opened.push_back(path); }
    std::vector<std::string> opened;
};

// What a rebuilt submenu holds: each item's title and tag, "-" for a separator, "(off)" after
// a disabled item's title.
std::vector<std::string> Items(const QMenu& menu) {
    std::vector<std::string> items;
    for (const QAction* item : menu.actions()) {
        // A separator is told apart first, so that it shows as a bare dash whatever its text, tag
        // or enabled state.
        if (item->isSeparator()) {
            items.push_back("-");
            continue;
        }
        std::string text = item->text().toStdString();
        // A tag of 0 adds nothing, so an untagged item such as the None item shows its title
        // alone. The text is taken raw, with any doubled ampersand still in it.
        if (const int tag = KMMenuUtilities::TagOf(*item)) text += " #" + std::to_string(tag);
        if (!item->isEnabled()) text += " (off)";
        items.push_back(text);
    }
    return items;
}

// Builds what Items yields for an enabled file item. The name must be given as the menu writes it,
// for example "New && Improved.kvx" for a file with a single ampersand.
std::string RecentItem(const std::string& name) {
    return name + " #" + std::to_string(Delegate::kRecentItemTag);
}
const std::string kClearItem = "Clear Menu #" + std::to_string(Delegate::kClearItemTag);

// Waits as long as the looks take: the files of these tests are local, and a loaded machine must
// not make a deleted file count as existing.
std::unique_ptr<KMFileExistenceChecker> Patient() {
    return std::make_unique<KMFileExistenceChecker>(&KMFileExistenceChecker::Stat, std::chrono::seconds(30));
}

// Each test gets its own folder, with the preferences factory and the data store both on one
// settings file in it. The members' order matters: the service scopes exist before the constructor
// body sets the instances, and mDir, declared first, is destroyed last, after everything that may
// still use its files.
class KMRecentOpenedMgrTest : public ::testing::Test {
protected:
    KMRecentOpenedMgrTest() {
        KMPlatform::InstallFileSystem();
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(SettingsFile()));
        KVPrefsDataStore::SetInstance(std::make_unique<KMPrefsDataStore>(SettingsFile()));
        // The sink captures this fixture, so it must not outlive it. The one it replaces is kept
        // for the destructor, whose body runs while events still exists.
        mPreviousSink =
            KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& e) { events.push_back(e.name); });
    }
    ~KMRecentOpenedMgrTest() override { KVUsageAnalytics::SetSink(std::move(mPreviousSink)); }

    std::string SettingsFile() const { return mDir.File("Korvel.ini"); }
    // The temporary stream is closed at the end of its statement, so the file is on disk before
    // its path is handed out.
    std::string MakeFile(const std::string& name) {
        const std::string path = mDir.File(name);
        std::ofstream(path) << "x";
        return path;
    }
    // Files "1.kvx" to "<count>.kvx", noted oldest first, so that "1.kvx" is the most recent.
    void NoteFiles(int count) {
        for (int n = count; n >= 1; --n)
            KMDocumentController::GetShared().NoteNewRecentDocumentURL(MakeFile(std::to_string(n) + ".kvx"));
    }
    // Reads the settings file through a QSettings of its own instead of asking the data store
    // under test. A key that is not there gives an empty byte array and so an empty string, which
    // is how a test sees that nothing has been stored.
    std::string StoredRecordHex() const {
        const QSettings file(QString::fromStdString(SettingsFile()), QSettings::IniFormat);
        const QByteArray value = file.value(KMRecentOpenedMgr::kRecordKey).toByteArray();
        return kvtest::ToHex(value.constData(), static_cast<std::size_t>(value.size()));
    }
    // The submenu as it shows after the manager's delegate rebuilt it.
    std::vector<std::string> Open(KMRecentOpenedMgr& manager) {
        // Calls the delegate directly, so no menu has to appear on screen. mMenu is the same
        // object in every call, so a rebuild that left old items behind would show up in the
        // returned list.
        manager.GetMenuDelegate()->MenuWillOpen(mMenu);
        return Items(mMenu);
    }

    kvtest::TempDir mDir;
    kvtest::EmptyServiceScope<KVPreferencesFactory> mFactoryScope;
    kvtest::EmptyServiceScope<KVPrefsDataStore> mStoreScope;
    std::vector<std::string> events;
    KVUsageAnalytics::Sink mPreviousSink;
    QMenu mMenu;
};

TEST_F(KMRecentOpenedMgrTest, WithAMaximumOfFiveTheMenuShowsTheFiveMostRecentFilesThatExist) {
    // This temporary manager only stores the maximum and is gone by the end of the statement. The
    // manager made below has to read the 5 back from the preferences.
    KMRecentOpenedMgr(Patient()).SetMaxCount(5);
    NoteFiles(12);
    RecordingMgr manager(Patient());
    EXPECT_EQ(manager.GetMaxCount(), 5);
    EXPECT_EQ(Open(manager),
              (std::vector<std::string>{RecentItem("1.kvx"), RecentItem("2.kvx"), RecentItem("3.kvx"),
                                        RecentItem("4.kvx"), RecentItem("5.kvx"), "-", kClearItem}));

    // A file deleted meanwhile is gone the next time the menu opens, and the next one moves up.
    std::filesystem::remove(mDir.File("2.kvx"));
    EXPECT_EQ(Open(manager),
              (std::vector<std::string>{RecentItem("1.kvx"), RecentItem("3.kvx"), RecentItem("4.kvx"),
                                        RecentItem("5.kvx"), RecentItem("6.kvx"), "-", kClearItem}));
    // The document controller's list loses it once the event loop turns.
    EXPECT_EQ(KMDocumentController::GetShared().GetRecentDocumentURLs().size(), 12u);
    // The rebuild only queues the removal from the controller's list, so the count is still 12
    // before this call and 11 after it.
    QCoreApplication::processEvents();
    const std::vector<std::string> system = KMDocumentController::GetShared().GetRecentDocumentURLs();
    EXPECT_EQ(system.size(), 11u);
    EXPECT_EQ(std::find(system.begin(), system.end(), mDir.File("2.kvx")), system.end());
}

TEST_F(KMRecentOpenedMgrTest, ADocumentOpenedSinceIsInTheMenuTheNextTimeItOpens) {
    NoteFiles(2);
    RecordingMgr manager(Patient());
    EXPECT_EQ(Open(manager),
              (std::vector<std::string>{RecentItem("1.kvx"), RecentItem("2.kvx"), "-", kClearItem}));
    KMDocumentController::GetShared().NoteNewRecentDocumentURL(MakeFile("New & Improved.kvx"));
    // The file name has one ampersand and the title has two, because Qt takes a single one as the
    // mark of a mnemonic and would not show it.
    EXPECT_EQ(Open(manager), (std::vector<std::string>{RecentItem("New && Improved.kvx"), RecentItem("1.kvx"),
                                                       RecentItem("2.kvx"), "-", kClearItem}));
    // A file listed already keeps its place.
    const std::vector<std::string> before = Items(mMenu);
    // Noting 2.kvx again must not bring it to the front: the submenu stays at New && Improved, 1,
    // 2.
    KMDocumentController::GetShared().NoteNewRecentDocumentURL(mDir.File("2.kvx"));
    EXPECT_EQ(Open(manager), before);
}

TEST_F(KMRecentOpenedMgrTest, WithNoRecentDocumentTheMenuHoldsOnlyTheDisabledNoneItem) {
    RecordingMgr manager(Patient());
    EXPECT_EQ(Open(manager), std::vector<std::string>{"None (off)"});

    // The texts come from the string tables when they hold the keys.
    class Strings : public KVXMLStringMgr {
    public:
        // Echoes the key in angle brackets, so the expected titles below show exactly which key
        // was asked for.
        std::string GetString(const std::string& key) const override { return "<" + key + ">"; }
    };
    kvtest::EmptyServiceScope<KVXMLStringMgr> stringsScope;
    KVXMLStringMgr::SetInstance(std::make_unique<Strings>());
    // The manager is the one from before the string tables were set, so the texts must be looked
    // up at each rebuild and not once at construction.
    EXPECT_EQ(Open(manager), std::vector<std::string>{"<kNoneStr> (off)"});
    NoteFiles(1);
    EXPECT_EQ(Open(manager),
              (std::vector<std::string>{RecentItem("1.kvx"), "-",
                                        "<kClearMenuTitle> #" + std::to_string(Delegate::kClearItemTag)}));
}

TEST_F(KMRecentOpenedMgrTest, LoweringTheMaximumTrimsTheListAtOnceAndStoresTheRecord) {
    NoteFiles(20);
    RecordingMgr manager(Patient());
    // Without a stored record the maximum is 15, so the 20 noted files are already cut to 15 here.
    // Reading the maximum stores nothing, as the empty record shows.
    EXPECT_EQ(manager.GetMaxCount(), 15);
    EXPECT_EQ(manager.GetCount(), 15);
    EXPECT_TRUE(StoredRecordHex().empty());
    struct Case {
        std::int32_t maximum;
        const char* record;
    };
    // The second word of each record is the maximum in hexadecimal, high byte first: 10 is
    // 0000000A. The maxima fall from case to case, so each step has entries to trim.
    const Case cases[] = {{10, "00000004 0000000A"}, {5, "00000004 00000005"}, {1, "00000004 00000001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        manager.SetMaxCount(c.maximum);
        // No Refresh comes between, so SetMaxCount itself must trim. Index 0 stays 1.kvx, which
        // means entries are dropped from the old end.
        EXPECT_EQ(manager.GetCount(), c.maximum);
        EXPECT_EQ(manager.GetURLAtIndex(0), mDir.File("1.kvx"));
        // The expected text goes through bytes and back so that the space in the literal does not
        // matter in the comparison.
        EXPECT_EQ(StoredRecordHex(), kvtest::ToHex(kvtest::HexBytes(c.record)));
    }
    // A new manager starts from the stored maximum.
    RecordingMgr next(Patient());
    EXPECT_EQ(next.GetMaxCount(), 1);
    EXPECT_EQ(next.GetCount(), 1);
}

TEST_F(KMRecentOpenedMgrTest, AStoredMaximumOutsideTheRangeIsBroughtInside) {
    struct Case {
        const char* record;
        std::int32_t maximum;
    };
    // FFFFFFFF is -1 as a signed number and is raised to 0. 3C is 60, the upper limit, and stays;
    // 1000 is 4096 and is lowered to 60. The last two records hold no second word, so the default
    // of 15 applies.
    const Case cases[] = {
        {"00000004FFFFFFFF", 0},
        {"000000040000003C", 60},
        {"0000000400001000", 60},
        {"00000000", 15},
        {"0000", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The record has to be in place before the manager is made, since the maximum is checked
        // straight after construction.
        KVPrefsDataStore::GetInstance().SetData(KMRecentOpenedMgr::kRecordKey, kvtest::HexBytes(c.record));
        RecordingMgr manager(Patient());
        EXPECT_EQ(manager.GetMaxCount(), c.maximum);
    }
}

TEST_F(KMRecentOpenedMgrTest, ChoosingAFileReportsTheEventAndOpensItOnceTheMenuHasGone) {
    NoteFiles(3);
    RecordingMgr manager(Patient());
    Open(manager);
    // The files come first in the menu, so position 1 is the second most recent, 2.kvx.
    mMenu.actions().at(1)->trigger();
    EXPECT_EQ(events, std::vector<std::string>{"Open Recent"});
    // The event is reported within trigger, but the opening waits for the event loop, so nothing
    // may be recorded before processEvents.
    EXPECT_TRUE(manager.opened.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(manager.opened, std::vector<std::string>{mDir.File("2.kvx")});
}

TEST_F(KMRecentOpenedMgrTest, TheClearItemEmptiesTheDocumentControllersListAndTheMenu) {
    NoteFiles(3);
    RecordingMgr manager(Patient());
    Open(manager);
    // Relies on the clear item being last, after the three files and the separator. Unlike a
    // chosen file it acts at once: the checks follow without the event loop turning, and no event
    // is reported.
    mMenu.actions().back()->trigger();
    EXPECT_EQ(manager.GetCount(), 0);
    EXPECT_TRUE(KMDocumentController::GetShared().GetRecentDocumentURLs().empty());
    EXPECT_EQ(Open(manager), std::vector<std::string>{"None (off)"});
    EXPECT_TRUE(events.empty());
}

TEST_F(KMRecentOpenedMgrTest, WhileDisabledNoFileIsAdded) {
    RecordingMgr manager(Patient());
    manager.SetEnabled(false);
    NoteFiles(2);
    // The two files were noted while the manager was disabled, and an explicit Refresh must not
    // bring them in either. After enabling, the next Refresh catches up with both.
    manager.Refresh();
    EXPECT_EQ(manager.GetCount(), 0);
    manager.SetEnabled(true);
    manager.Refresh();
    EXPECT_EQ(manager.GetCount(), 2);
    manager.RemoveURL(mDir.File("1.kvx"));
    EXPECT_EQ(manager.GetURLAtIndex(0), mDir.File("2.kvx"));
    // After the removal only index 0 is valid. An index past the end or below zero gives an empty
    // string.
    EXPECT_EQ(manager.GetURLAtIndex(1), "");
    EXPECT_EQ(manager.GetURLAtIndex(-1), "");
}

TEST_F(KMRecentOpenedMgrTest, TheManagerIsTheProcesssOneUntilItGoes) {
    EXPECT_EQ(KMRecentOpenedMgr::GetShared(), nullptr);
    {
        // The inner block ends the manager's life before the last check, so its destructor has to
        // withdraw it as the shared one.
        RecordingMgr manager(Patient());
        EXPECT_EQ(KMRecentOpenedMgr::GetShared(), &manager);
    }
    EXPECT_EQ(KMRecentOpenedMgr::GetShared(), nullptr);
}

TEST_F(KMRecentOpenedMgrTest, TheScriptWindowsFileMenuHasOpenRecentAfterOpen) {
    NoteFiles(2);
    QMainWindow window;
    QMenuBar& bar = KMScriptMenuBar::Install(window, nullptr, {});
    QMenu* recent = Delegate::RecentOpenedMenu(bar);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(KMMenuMnemonics::Plain(recent->title()).toStdString(), "Open Recent");
    const QList<QAction*> file = KMScriptMenuBar::FindMenu(bar, KMMenuTag::kFile)->actions();
    const auto at = std::find(file.begin(), file.end(), recent->menuAction());
    ASSERT_NE(at, file.end());
    // Must hold before the item in front is read through at - 1, hence an assertion that ends the
    // test.
    ASSERT_NE(at, file.begin());
    EXPECT_EQ((*(at - 1))->data().toInt(), KVAppCommandUpdater::kOpenDocument);
    EXPECT_TRUE(recent->menuAction()->isEnabled());

    // Made before the manager, it still follows the manager's list as it shows.
    RecordingMgr manager(Patient());
    // Qt emits this signal just before a menu shows. Emitting it by hand tests the submenu's own
    // connection, which Open bypasses by calling the delegate.
    emit recent->aboutToShow();
    EXPECT_EQ(Items(*recent),
              (std::vector<std::string>{RecentItem("1.kvx"), RecentItem("2.kvx"), "-", kClearItem}));
}

// Answers from a map; the look at a "slow" path waits until the test lets it go.
class SlowProbe {
public:
    bool Look(const std::string& path) {
        std::unique_lock lock(mMutex);
        // Waiting gives up the mutex, so looks at other paths can go on meanwhile. The predicate
        // lets a look that starts after the release pass straight through.
        if (path.ends_with("slow")) mReleased.wait(lock, [this] { return mRelease; });
        return !path.ends_with("missing") && !(path.ends_with("slow") && mSlowGone);
    }
    void Release(bool slowGone) {
        const std::lock_guard lock(mMutex);
        mRelease = true;
        mSlowGone = slowGone;
        mReleased.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mReleased;
    bool mRelease = false;
    bool mSlowGone = false;
};

TEST(KMFileExistenceCheckerTest, ASlowPathCountsAsExistingAndDoesNotHoldUpTheOthers) {
    // The look holds its own share of the probe, so one still running on another thread cannot be
    // left with a destroyed probe.
    auto probe = std::make_shared<SlowProbe>();
    KMFileExistenceChecker checker([probe](const std::string& path) { return probe->Look(path); },
                                   std::chrono::seconds(1));
    const std::vector<std::string> paths{"/a", "/net/slow", "/b-missing", "/c"};
    EXPECT_EQ(checker.CheckAll(paths), (std::vector<bool>{true, true, false, true}));
    // Still under way: asked again, it is not waited for and still counts as existing.
    EXPECT_EQ(checker.CheckAll(paths), (std::vector<bool>{true, true, false, true}));
    // The slow look cannot end before this, so it has to come before the wait for idle. Passing
    // true makes the slow path answer as gone.
    probe->Release(true);
    checker.WaitUntilIdle();
    // Its late answer holds once it came during a call; the next call looks again.
    EXPECT_EQ(checker.CheckAll(paths), (std::vector<bool>{true, false, false, true}));
}

TEST(KMFileExistenceCheckerTest, TheDefaultLookCountsFoldersAndFilesAndOnlyMissingPathsAsGone) {
    kvtest::TempDir dir;
    std::ofstream(dir.File("file")) << "x";
    std::filesystem::create_symlink(dir.File("nowhere"), dir.File("dangling"));
    KMFileExistenceChecker checker(&KMFileExistenceChecker::Stat, std::chrono::seconds(30));
    // Answers come by position, so the file asked for twice is answered twice. A path below a
    // plain file cannot exist, and the dangling link counts as gone because its target is missing.
    EXPECT_EQ(checker.CheckAll({dir.File("file"), dir.Path().string(), dir.File("missing"),
                                dir.File("file/below"), dir.File("dangling"), dir.File("file")}),
              (std::vector<bool>{true, true, false, false, false, true}));
    EXPECT_TRUE(checker.CheckAll({}).empty());
}

TEST(KMRecentDocumentsTest, TheListKeepsTheMostRecentSixtyFullPathsOnce) {
    kvtest::TempDir dir;
    KMPlatform::InstallFileSystem();
    kvtest::EmptyServiceScope<KVPreferencesFactory> scope;
    KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(dir.File("Korvel.ini")));
    // None of these files is created, so noting a path does not depend on the file existing. Of 0
    // to 69 the latest sixty remain, 69 down to 10.
    for (int n = 0; n < 70; ++n) KMRecentDocuments::Note(dir.File(std::to_string(n)));
    KMRecentDocuments::Note(dir.File("65"));
    // Another spelling of the path just noted. It must be reduced to the same full path, or 65
    // would be listed twice and 10 pushed out.
    KMRecentDocuments::Note(dir.File("sub/../65"));
    const std::vector<std::string> paths = KMRecentDocuments::GetPaths();
    ASSERT_EQ(paths.size(), 60u);
    EXPECT_EQ(paths[0], dir.File("65"));
    EXPECT_EQ(paths[1], dir.File("69"));
    EXPECT_EQ(paths[59], dir.File("10"));  // 65 moved up, nothing dropped
    KMRecentDocuments::Remove({dir.File("69")});
    EXPECT_EQ(KMRecentDocuments::GetPaths()[1], dir.File("68"));
    KMRecentDocuments::Clear();
    EXPECT_TRUE(KMRecentDocuments::GetPaths().empty());
}

}  // namespace
