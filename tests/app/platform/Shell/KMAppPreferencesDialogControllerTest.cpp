// The Preferences window: what it shows of the stored settings, the backup count's range and its
// alert, OK storing every setting at once (the application record included), Cancel storing
// nothing, the Open Recent pop-up, the enabled states, the folder chooser and the trackpad switch
// that is written the moment it changes.
#include "app/platform/Menus/KMRecentCountRecord.h"
#include "app/platform/Shell/KMAppPreferencesDialogController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/App/KVApplicationLauncher.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVAskBeforeAutosaveDlgImp.h"
#include "Common/Document/KVAutoSaveDialogFactory.h"
#include "Common/Document/KVAutoSaveMgr.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/UI/KVChooseDirectoryDialogImp.h"
#include "app/Documents/KVBackupUtils.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVSoftwareUpdater.h"
#include "platform/App/KMPlatform.h"
#include "platform/Files/KMKorvelDirectoryFactory.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/Prefs/KMPrefsDataStore.h"
#include "tests/Common/Document/KVAutoSaveTestSupport.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APFolderChooser.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVScopedEnvironment.h"
#include "tests/support/KVStubApp.h"
#include "tests/support/KVTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Dialog = KMAppPreferencesDialogController;

using apptest::ChooserScript;
using apptest::FakeDialogFactory;

// A launcher that records the files it was asked to show.
class RecordingLauncher : public KVApplicationLauncher {
public:
    // Only a reference is kept, so each path lands straight in the fixture's shownFiles, which
    // must still exist whenever OpenFile runs.
    explicit RecordingLauncher(std::vector<std::string>& files) : mFiles(files) {}
    void OpenURL(const KVString&) override {}
    void OpenFile(const KVString& path) override { mFiles.push_back(path.StdString()); }

private:
    std::vector<std::string>& mFiles;
};

// The auto-save settings need an application whose services run.
class AutoSaveApp : public kvautosavetest::AutoSaveApp {
public:
    // Started in the constructor, so GetAutoSaveMgr() can be used as soon as a test declares the
    // object. The tests declare it before their Dialog, so it also outlives the dialog.
    AutoSaveApp() { StartServices(); }
};

// Both preference stores over one temporary settings file, the user's data folder in the test's
// folder, alerts, usage events, the folder chooser and the launcher recorded; the classic theme.
class KMAppPreferencesDialogControllerTest : public ::testing::Test {
protected:
    // The members, service scopes included, are built before this body runs, so what is installed
    // here goes into scopes that are already open.
    KMAppPreferencesDialogControllerTest() {
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
        KMPlatform::InstallTimers();
        KVDirectoryFactory::SetInstance(std::make_unique<KMKorvelDirectoryFactory>());
        // This store and the factory on the next line get the same path, so SettingsBytes() sees
        // what is written through either of them.
        KVPrefsDataStore::SetInstance(std::make_unique<KMPrefsDataStore>(SettingsFile()));
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(SettingsFile()));
        KVAutoSaveDialogFactory::SetInstance(std::make_unique<FakeDialogFactory>(chooser));
        KVApplicationLauncher::SetInstance(std::make_unique<RecordingLauncher>(shownFiles));
        // Set before the sink goes in, so choosing the starting theme can put nothing in events.
        KVThemes::GetThemes().SetCurrentTheme(KVThemes::kFileMode);
        // SetSink hands back the sink it replaces, which the destructor needs. The lambda captures
        // this, so it must not stay installed once the fixture is gone.
        mPreviousSink =
            KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& e) { events.push_back(e.name); });
        fs::create_directories(Backups());
        KVBackupUtils::SetBackupDirectory(KVDirectoryFactory::GetDirectorySpec(Backups().string()));
        // The application record as the dialog finds it: the defaults, stored.
        mCapitalizeBefore = KVAppPrefs::GetInstance().GetCapitalize();
        // Tests that turn the capitalise box off rely on this known starting value of true. The
        // setter changes the shared record and Store() writes it, so both agree before any dialog
        // opens.
        KVAppPrefs::GetInstance().SetCapitalize(true);
        KVAppPrefs::GetInstance().Store();
    }
    ~KMAppPreferencesDialogControllerTest() override {
        // The process keeps one application record, which a later test stores with its own
        // changes: it goes back to the switch it had, which typing reads from the stored record.
        KVAppPrefs::GetInstance().SetCapitalize(mCapitalizeBefore);
        // Puts the earlier sink back while events still exists, since members are destroyed only
        // after this body ends.
        KVUsageAnalytics::SetSink(std::move(mPreviousSink));
        KVThemes::GetThemes().SetCurrentTheme(KVThemes::kFileMode);
        // Drops the accessors a test installed. Some of them capture a test's local variable by
        // reference, and a later dialog calling them would write to a variable that is gone.
        Dialog::SetRecentCountAccess({});
    }

    std::string SettingsFile() const { return mDir.File("Korvel.ini"); }
    fs::path Backups() const { return mDir.Path() / "Backups"; }
    // A folder's path as the folders give it: with a closing "/".
    static std::string Folder(const fs::path& path) { return path.string() + "/"; }
    // A file that can't be opened gives an empty array, so a missing file and an empty one compare
    // equal. Tests take the bytes before and after an action to show that it wrote nothing.
    QByteArray SettingsBytes() const {
        QFile file(QString::fromStdString(SettingsFile()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Tells a key that is absent from one that holds its default value, which reading the setting
    // through its getter can't do.
    bool Stored(const std::string& key) const { return KVPreferences().HasValue(key); }
    // The by-value parameter is both fallback and result: GetBool overwrites it when the key has a
    // value, and otherwise the caller's preset comes back unchanged.
    bool Bool(const std::string& key, bool preset) const {
        KVPreferences().GetBool(key, preset);
        return preset;
    }
    // The stored "RcnT" body's int32.
    std::optional<std::int32_t> StoredRecentCount() const {
        KVPrefsDataStore::Bytes bytes;
        // A missing record and one of the wrong size both give nullopt, so a comparison with an
        // expected count fails instead of reading past the end.
        if (!KVPrefsDataStore::GetInstance().GetData(KMRecentCountRecord::kRecordKey, bytes) ||
            bytes.size() != 8)
            return std::nullopt;
        // The count follows the first four bytes, highest byte first. Bytes 0, 0, 1, 0 at
        // positions 4 to 7 would give 1 << 8 = 256, and 0, 0, 0, 5 give 5.
        return static_cast<std::int32_t>((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]);
    }
    // The capitalise field of the stored "AppP" record (item 16 of the body, after the length).
    bool StoredCapitalize() const {
        KVPrefsDataStore::Bytes bytes;
        // EXPECT and not ASSERT, because gtest's fatal checks return without a value and can't be
        // used in a function that returns bool.
        EXPECT_TRUE(KVPrefsDataStore::GetInstance().GetData(KVAppPrefs::kRecordKey, bytes));
        // The first 4 is the length and the fifteen sizes after it are the items before the
        // capitalise field. They add up to 44, so the field is bytes 44 and 45.
        constexpr std::size_t kOffset = 4 + 4 + 2 + 2 + 4 + 2 + 2 + 4 + 2 + 2 + 2 + 2 + 4 + 4 + 2 + 2;
        // Either byte being non-zero counts as on. A record shorter than 46 bytes reads as off, so
        // a test expecting false also depends on the presence check above.
        return bytes.size() > kOffset + 1 && (bytes[kOffset] != 0 || bytes[kOffset + 1] != 0);
    }

    template <class Widget>
    static Widget& Find(const Dialog& dialog, const char* name) {
        // Matches both object name and widget class, so a control of another class under the same
        // name isn't found. The throw makes the test fail with the control's name instead of
        // crashing on null. The returned reference belongs to the dialog and is valid only while
        // the dialog lives.
        auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
        if (!widget) throw std::runtime_error(std::string("no control ") + name);
        return *widget;
    }
    static QCheckBox& Box(const Dialog& dialog, const char* name) { return Find<QCheckBox>(dialog, name); }

    // Turns every control of the dialog away from what it showed, and chooses a folder.
    void ChangeEverything(Dialog& dialog) {
        // The folder first: the button works while backups are on.
        chooser.chosen = (mDir.Path() / "Elsewhere").string();
        // A disabled button ignores click(), and the loop below turns autoBackupEnabled off, so
        // clicking later would leave the folder unchanged.
        Find<QPushButton>(dialog, "selectNewFolderButton").click();
        for (const char* name :
             {"speechCommandsCheckbox", "mimicCheckbox", "capitalizeCheckbox", "checkForUpdates",
              "automaticallySendAnalyitcs", "autoBackupEnabled", "scanCheckbox", "askCheckbox"}) {
            // Flipping instead of setting makes each box differ from whatever it showed. The
            // magnificationDisabled box is not in the list: it is written as soon as it changes,
            // which would alter the settings file that the Cancel test compares.
            QCheckBox& box = Box(dialog, name);
            box.setChecked(!box.isChecked());
        }
        // Checking one radio button clears the other of its group, so one call per group is
        // enough.
        Find<QRadioButton>(dialog, "nightMode").setChecked(true);
        Find<QRadioButton>(dialog, "openNewDocument").setChecked(true);
        Find<QComboBox>(dialog, "recentItemsPopUp").setCurrentText(QStringLiteral("1"));
        // Within 1 to 1000, so OK gets past the range check and goes on to store the rest.
        Find<QLineEdit>(dialog, "fileCountField").setText(QStringLiteral("7"));
    }

    // Must stay the first member: mDataHome's initialiser already uses it, and members are
    // destroyed in reverse order, so the folder outlasts everything that points into it.
    kvtest::TempDir mDir;
    // In force before the constructor body creates the directory factory, so the user's data
    // folder resolves inside the temporary one.
    kvtest::ScopedEnvironment mDataHome{"XDG_DATA_HOME", mDir.File("data")};
    // The scopes close after the destructor body, so the services are still installed while that
    // body restores the shared state.
    kvtest::EmptyServiceScope<KVPrefsDataStore> mStoreScope;
    kvtest::EmptyServiceScope<KVPreferencesFactory> mFactoryScope;
    kvtest::EmptyServiceScope<KVDirectoryFactory> mDirectoryScope;
    kvtest::EmptyServiceScope<KVSoftwareUpdater> mUpdaterScope;
    kvtest::EmptyServiceScope<KVAutoSaveDialogFactory> mDialogScope;
    kvtest::EmptyServiceScope<KVApplicationLauncher> mLauncherScope;
    apptest::AlertRecorder alerts;
    ChooserScript chooser;
    std::vector<std::string> shownFiles;
    std::vector<std::string> events;
    KVUsageAnalytics::Sink mPreviousSink;
    bool mCapitalizeBefore = true;
};

constexpr const char* kRangeAlert = "Enter a number of backups between 1 and 1000.";

TEST_F(KMAppPreferencesDialogControllerTest, ACountOutsideTheRangeIsRefusedAndStoresNothing) {
    // "0" and "1001" lie one step outside each limit. The empty text and "many" are no numbers,
    // and 99999999999 is a number but exceeds the largest 32-bit int, 2147483647.
    for (const char* count : {"0", "1001", "-3", "", "many", "99999999999"}) {
        SCOPED_TRACE(count);
        // The recorder belongs to the fixture and keeps its alerts from one pass to the next.
        // Without this the second value would find two.
        alerts.alerts.clear();
        // Taken before the dialog is built, so a write made merely by opening it would show up
        // too.
        const QByteArray before = SettingsBytes();
        Dialog dialog;
        dialog.show();
        // A valid change beside the bad count. It must not be stored either, which holds only if
        // the count is checked before the first setting is written.
        Box(dialog, "speechCommandsCheckbox").setChecked(false);
        Find<QLineEdit>(dialog, "fileCountField").setText(QString::fromLatin1(count));
        Find<QPushButton>(dialog, "okButton").click();
        // Fatal, because the next lines index the first alert.
        ASSERT_EQ(1u, alerts.alerts.size());
        EXPECT_EQ(kRangeAlert, alerts.alerts[0].message);
        EXPECT_EQ(std::vector<std::string>{"OK"}, KVDialogUtils::GetButtonTitles(alerts.alerts[0]));
        EXPECT_TRUE(dialog.isVisible());  // stays open
        EXPECT_EQ(before, SettingsBytes());
        EXPECT_FALSE(Stored(KVAppPrefs::kUseSpeechCommands));
    }
}

TEST_F(KMAppPreferencesDialogControllerTest, TheLimitsAreAccepted) {
    for (const int count : {1, 1000}) {
        SCOPED_TRACE(count);
        Dialog dialog;
        // Shown first, since a dialog that was never shown is not visible anyway and the check
        // after OK would prove nothing.
        dialog.show();
        Find<QLineEdit>(dialog, "fileCountField").setText(QString::number(count));
        Find<QPushButton>(dialog, "okButton").click();
        EXPECT_TRUE(alerts.alerts.empty());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(QDialog::Accepted, dialog.result());
        EXPECT_EQ(count, KVBackupUtils::GetBackupMaximumFiles());
    }
}

TEST_F(KMAppPreferencesDialogControllerTest, OkStoresEverySettingAtOnce) {
    Dialog dialog;
    ChangeEverything(dialog);
    events.clear();
    dialog.OK();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_FALSE(KVAppPrefs::GetUseSpeechCommands());
    EXPECT_FALSE(KVAppPrefs::GetNavigationKeysMimicWord());
    EXPECT_FALSE(KVAppPrefs::GetInstance().GetCapitalize());
    EXPECT_FALSE(StoredCapitalize());             // the record is written now, not at exit
    EXPECT_FALSE(KVUsageAnalytics::IsEnabled());  // the box turned from its default, on
    EXPECT_TRUE(KVAppPrefs::IsNightMode());
    // The preference and the running theme are separate checks: OK has to switch the theme in use
    // as well as store the choice.
    EXPECT_EQ(KVThemes::kNightMode, KVThemes::GetThemes().GetCurrentThemeName());
    EXPECT_FALSE(KVAppPrefs::GetReopenWorkspace());
    // No accessors are installed in this test, so the chosen count goes into the record in the
    // preference store.
    EXPECT_EQ(std::optional<std::int32_t>(1), StoredRecentCount());
    EXPECT_FALSE(KVBackupUtils::IsBackupActive());
    EXPECT_EQ(7, KVBackupUtils::GetBackupMaximumFiles());
    // The chooser returned the path without a closing "/", and the stored directory gives it back
    // with one.
    EXPECT_EQ(Folder(mDir.Path() / "Elsewhere"), KVBackupUtils::GetBackupDirectory().GetPath());
    EXPECT_FALSE(KVPrintPrefs::GetRunFormatAssistant());
    EXPECT_FALSE(KVPrintPrefs::GetRunFormatAssistantAsk());
    KVUsageAnalytics::SetEnabled(false);
}

TEST_F(KMAppPreferencesDialogControllerTest, NightModeAtOkReportsItsEvent) {
    Dialog dialog;
    Find<QRadioButton>(dialog, "nightMode").setChecked(true);
    dialog.OK();
    EXPECT_EQ(KVThemes::kNightMode, KVThemes::GetThemes().GetCurrentThemeName());
    // Compares the whole list, so the event must come exactly once and nothing else may be
    // reported, either on opening the dialog or at OK. The fixture starts in the classic theme,
    // which makes this a real change.
    EXPECT_EQ(std::vector<std::string>{"NightModeOn"}, events);
}

TEST_F(KMAppPreferencesDialogControllerTest, CancelStoresNothing) {
    const QByteArray before = SettingsBytes();
    Dialog dialog;
    dialog.show();
    ChangeEverything(dialog);
    // Shows that the new folder did reach the field, so there is something for Cancel to discard.
    EXPECT_EQ(QString::fromStdString(Folder(mDir.Path() / "Elsewhere")),
              Find<QLineEdit>(dialog, "filePathField").text());
    Find<QPushButton>(dialog, "cancelButton").click();
    EXPECT_EQ(QDialog::Rejected, dialog.result());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(before, SettingsBytes());
    EXPECT_EQ(KVThemes::kFileMode, KVThemes::GetThemes().GetCurrentThemeName());
    EXPECT_EQ(Folder(Backups()), KVBackupUtils::GetBackupDirectory().GetPath());
    // The night mode button was checked, yet no event was sent: the report belongs to OK, not to
    // the click.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(KMAppPreferencesDialogControllerTest, TheDialogShowsTheStoredSettings) {
    // The settings are changed before the dialog is built, because it fills its controls on
    // construction. The mimic, capitalise and scan settings are left on, so a box showing its
    // neighbour's value is noticed.
    KVAppPrefs::SetUseSpeechCommands(false);
    KVAppPrefs::SetReopenWorkspace(false);
    KVBackupUtils::SetBackupMaximumFiles(250);
    KVBackupUtils::SetBackupActive(false);
    KVPrintPrefs::SetRunFormatAssistantAsk(false);
    KVThemes::GetThemes().SetCurrentTheme(KVThemes::kNightMode);
    Dialog dialog;
    EXPECT_FALSE(Box(dialog, "speechCommandsCheckbox").isChecked());
    EXPECT_TRUE(Box(dialog, "mimicCheckbox").isChecked());
    EXPECT_TRUE(Box(dialog, "capitalizeCheckbox").isChecked());
    EXPECT_TRUE(Find<QRadioButton>(dialog, "nightMode").isChecked());
    EXPECT_FALSE(Find<QRadioButton>(dialog, "classicMode").isChecked());
    EXPECT_TRUE(Find<QRadioButton>(dialog, "openNewDocument").isChecked());
    EXPECT_FALSE(Box(dialog, "autoBackupEnabled").isChecked());
    EXPECT_EQ(QStringLiteral("250"), Find<QLineEdit>(dialog, "fileCountField").text());
    EXPECT_EQ(QString::fromStdString(Folder(Backups())), Find<QLineEdit>(dialog, "filePathField").text());
    EXPECT_TRUE(Box(dialog, "scanCheckbox").isChecked());
    EXPECT_FALSE(Box(dialog, "askCheckbox").isChecked());
}

TEST_F(KMAppPreferencesDialogControllerTest, ThePopUpsHoldTheirTitles) {
    Dialog dialog;
    const auto titles = [](const QComboBox& popUp) {
        QStringList list;
        for (int i = 0; i < popUp.count(); ++i) list.push_back(popUp.itemText(i));
        return list;
    };
    EXPECT_EQ((QStringList{"1", "5", "10", "15", "30", "60"}),
              titles(Find<QComboBox>(dialog, "recentItemsPopUp")));
    EXPECT_EQ((QStringList{"3", "5", "10", "15", "30", "60"}),
              titles(Find<QComboBox>(dialog, "minutesPopUp")));
}

TEST_F(KMAppPreferencesDialogControllerTest, TheOpenRecentPopUpSelectsTheMaximum) {
    // Nothing stored: 15.
    EXPECT_EQ(QStringLiteral("15"), Find<QComboBox>(Dialog(), "recentItemsPopUp").currentText());
    for (const int count : {1, 15, 60}) {
        SCOPED_TRACE(count);
        // -1 is no count the pop-up offers, so it marks that the setter has not been called.
        std::int32_t given = -1;
        // The first function supplies the maximum and the second receives the new one. Each pass
        // installs its own pair before building the dialog, replacing the pair that refers to the
        // previous pass's given.
        Dialog::SetRecentCountAccess({[count] { return count; }, [&given](std::int32_t c) { given = c; }});
        Dialog dialog;
        EXPECT_EQ(QString::number(count), Find<QComboBox>(dialog, "recentItemsPopUp").currentText());
        // 30 is none of the starting counts, so each pass makes a real change.
        Find<QComboBox>(dialog, "recentItemsPopUp").setCurrentText(QStringLiteral("30"));
        dialog.OK();
        EXPECT_EQ(30, given);
    }
}

TEST_F(KMAppPreferencesDialogControllerTest, AMaximumThatIsNoTitleIsKept) {
    // With no accessors the first dialog saves to the stored record. The accessors installed later
    // report 7, so the second dialog must follow them and not the stored 5.
    Dialog::SetRecentCountAccess({});
    {
        Dialog first;
        Find<QComboBox>(first, "recentItemsPopUp").setCurrentText(QStringLiteral("5"));
        first.OK();
    }
    EXPECT_EQ(std::optional<std::int32_t>(5), StoredRecentCount());
    std::int32_t given = -1;
    Dialog::SetRecentCountAccess({[] { return 7; }, [&given](std::int32_t c) { given = c; }});
    Dialog dialog;
    // -1 is QComboBox's index for no selection, as 7 is not among the titles.
    EXPECT_EQ(-1, Find<QComboBox>(dialog, "recentItemsPopUp").currentIndex());
    // With nothing selected there is no count to hand over, so OK must skip the setter and leave
    // given at -1.
    dialog.OK();
    EXPECT_EQ(-1, given);  // not set to 0
}

TEST_F(KMAppPreferencesDialogControllerTest, TheCheckBoxesEnableTheirControls) {
    AutoSaveApp app;
    // Done before the dialog is built, so the box starts checked and the loop's first step really
    // turns it off.
    app.GetAutoSaveMgr()->SetEnabled(true);
    Dialog dialog;
    QCheckBox& saveEvery = Box(dialog, "saveEveryCheckbox");
    EXPECT_TRUE(saveEvery.isChecked());
    // Off comes first because both boxes start on: setChecked with the value a box already has
    // emits no signal, and the dependent controls would not be exercised.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        saveEvery.setChecked(on);
        EXPECT_EQ(on, Box(dialog, "askBeforeSaveCheckbox").isEnabled());
        EXPECT_EQ(on, Find<QComboBox>(dialog, "minutesPopUp").isEnabled());
        EXPECT_EQ(on, Find<QLabel>(dialog, "minutesLabel").isEnabled());
        Box(dialog, "autoBackupEnabled").setChecked(on);
        EXPECT_EQ(on, Find<QLineEdit>(dialog, "fileCountField").isEnabled());
        EXPECT_EQ(on, Find<QPushButton>(dialog, "selectNewFolderButton").isEnabled());
        const QLineEdit& path = Find<QLineEdit>(dialog, "filePathField");
        // The path field shows its state by text colour. Its own Active colour must equal the
        // application's Disabled colour while backups are off, and the Active one while they are
        // on.
        EXPECT_EQ(
            QApplication::palette(&path).color(on ? QPalette::Active : QPalette::Disabled, QPalette::Text),
            path.palette().color(QPalette::Active, QPalette::Text));
    }
}

TEST_F(KMAppPreferencesDialogControllerTest, TheAutoSaveSettingsAreStoredAtOk) {
    AutoSaveApp app;
    KVAutoSaveMgr& manager = *app.GetAutoSaveMgr();
    // Off and 15 differ from what is chosen below, so the values read after OK can only come from
    // the dialog.
    manager.SetEnabled(false);
    manager.SetInterval(15);
    Dialog dialog;
    EXPECT_FALSE(Box(dialog, "saveEveryCheckbox").isChecked());
    EXPECT_EQ(QStringLiteral("15"), Find<QComboBox>(dialog, "minutesPopUp").currentText());
    Box(dialog, "saveEveryCheckbox").setChecked(true);
    Box(dialog, "askBeforeSaveCheckbox").setChecked(true);
    Find<QComboBox>(dialog, "minutesPopUp").setCurrentText(QStringLiteral("3"));
    dialog.OK();
    EXPECT_TRUE(manager.IsEnabled());
    EXPECT_TRUE(manager.GetAskBeforeSaving());
    EXPECT_EQ(3, manager.GetInterval());
    // Stored now: a second manager reads them.
    KVAutoSaveMgr reader;
    // Loads from the preference store, so it sees the new values only if OK wrote them and did not
    // just change the running manager.
    reader.LoadSettings();
    EXPECT_TRUE(reader.IsEnabled());
    EXPECT_EQ(3, reader.GetInterval());
}

TEST_F(KMAppPreferencesDialogControllerTest, TheFolderChooserOnlyFillsTheField) {
    Dialog dialog;
    // No folder chosen: the field must keep the path it had.
    chooser.chosen.reset();
    Find<QPushButton>(dialog, "selectNewFolderButton").click();
    // The recorded title proves that the chooser did open, so the unchanged field below is not
    // just a button that did nothing.
    EXPECT_EQ("Backup directory:", chooser.title);
    EXPECT_EQ(QString::fromStdString(Folder(Backups())), Find<QLineEdit>(dialog, "filePathField").text());
    chooser.chosen = (mDir.Path() / "Chosen").string();
    Find<QPushButton>(dialog, "selectNewFolderButton").click();
    EXPECT_EQ(QString::fromStdString(*chooser.chosen + "/"), Find<QLineEdit>(dialog, "filePathField").text());
    // The field now names the new folder while the stored directory is still the old one; only OK
    // carries it over.
    EXPECT_EQ(Folder(Backups()), KVBackupUtils::GetBackupDirectory().GetPath());
    // Showing the folder shows the stored one, not the field's.
    Find<QPushButton>(dialog, "openBackupFolderButton").click();
    EXPECT_EQ(std::vector<std::string>{Folder(Backups())}, shownFiles);
}

TEST_F(KMAppPreferencesDialogControllerTest, TheTrackpadSwitchIsWrittenAtOnce) {
    EXPECT_FALSE(Dialog::GetMagnificationDisabled());
    Dialog dialog;
    QCheckBox& box = Box(dialog, "magnificationDisabled");
    EXPECT_FALSE(box.isChecked());
    // Opening the dialog must not store the default, so the key is still absent until the box
    // changes.
    EXPECT_FALSE(Stored(KVPreferenceNames::kTrackpadMagnificationDisabled));
    box.setChecked(true);
    // Read before the dialog closes, with false as the preset, so true can only come from the
    // stored value.
    EXPECT_TRUE(Bool(KVPreferenceNames::kTrackpadMagnificationDisabled, false));
    // Cancel does not take the switch back, unlike the settings that wait for OK.
    dialog.Cancel();
    EXPECT_TRUE(Dialog::GetMagnificationDisabled());
}

}  // namespace
