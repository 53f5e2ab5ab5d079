/*
 * Lets the user view and change the program's settings in a modal dialog of three tabs. The
 * constructor builds the widgets of every tab first and then fills them from the settings, so the
 * loading steps can rely on each widget being there. Edits stay in the widgets until OK, which
 * checks the backup count and then hands everything to SavePreferences; the trackpad magnification
 * box is the exception and is stored as soon as it is toggled. Settings that need the automatic
 * saving manager, the recent documents manager or the preferences factory are read and written
 * only through what exists at that moment, with a fallback or no action otherwise.
 */
#include "app/platform/Shell/KMAppPreferencesDialogController.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>

#include "Common/App/KVApp.h"
#include "Common/App/KVApplicationLauncher.h"
#include "Common/Core/KVException.h"
#include "Common/Core/KVLogStream.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVAutoSaveMgr.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/UI/KVChooseDirectoryDialog.h"
#include "analytics/KVUsageService.h"
#include "app/Documents/KVBackupUtils.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVCheckBackupCount.h"
#include "app/platform/Menus/KMRecentCountRecord.h"
#include "app/platform/Menus/KMRecentOpenedMgr.h"

namespace {

// The one replaceable pair of functions for the recent documents' maximum, shared by the reader
// and the writer below. Both members start empty, and each is tested on its own before use, so a
// caller may install only one of them.
KMAppPreferencesDialogController::RecentCountAccess& RecentAccess() {
    static KMAppPreferencesDialogController::RecentCountAccess access;
    return access;
}

// Asks in order the installed access, the live recent documents manager and the stored record.
// KMAppDelegate makes the manager only at did-finish-launching, so the record is what answers
// while there is none.
std::int32_t GetRecentMaxCount() {
    const auto& access = RecentAccess();
    if (access.getMaxCount) return access.getMaxCount();
    if (KMRecentOpenedMgr* recent = KMRecentOpenedMgr::GetShared()) return recent->GetMaxCount();
    return KMRecentCountRecord::Load();
}

// Follows the same order as GetRecentMaxCount, so that a value is written to the place it was read
// from. With a manager present the record is not touched here; the manager gets the new count
// instead.
void SetRecentMaxCount(std::int32_t count) {
    const auto& access = RecentAccess();
    if (access.setMaxCount) {
        access.setMaxCount(count);
    } else if (KMRecentOpenedMgr* recent = KMRecentOpenedMgr::GetShared()) {
        recent->SetMaxCount(count);
    } else {
        KMRecentCountRecord::Store(count);
    }
}

// Runs a store step; a store that cannot be written is logged, the settings stay in memory and
// are written again at exit.
template <class Step>
void Storing(const char* what, Step step) {
    // Handlers are tried in order: KVAssert comes first and is passed on, so a failed assertion is
    // not logged as a mere storage failure. Exceptions of other types are not caught and reach the
    // caller.
    try {
        step();
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException& failure) {
        KVLogStream::Log(std::string("Preferences: could not store ") + what + ": " + failure.what());
    }
}

// Returns the pointer it was given with its own type, so a widget can be made, named and assigned
// to its member in one expression. The object name is what findChild looks for.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The box is made without a parent and has no owner until it is added to a layout installed on a
// page, which then makes the page its parent. The same holds for Radio.
QCheckBox* CheckBox(const char* title, const char* name) {
    return Named(new QCheckBox(QString::fromUtf8(title)), name);
}

QRadioButton* Radio(const char* title, const char* name) {
    return Named(new QRadioButton(QString::fromUtf8(title)), name);
}

// A row of the label and the two radio buttons, one group on the page.
void AddRadioRow(QWidget& page, QVBoxLayout& layout, const QString& label, QRadioButton* first,
                 QRadioButton* second) {
    // The group is needed because Qt treats exclusive buttons with the same parent as one set.
    // Without it, the four radio buttons of the General tab would allow one choice among them
    // instead of one per row.
    auto* group = new QButtonGroup(&page);
    group->addButton(first);
    group->addButton(second);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label));
    row->addWidget(first);
    row->addWidget(second);
    layout.addLayout(row);
}

// Matches the value by its decimal text. A value of 20 is not among the recent count titles, so
// findText gives -1, and setting that index clears the selection.
void SelectTitle(QComboBox& popUp, std::int32_t value) {
    popUp.setCurrentIndex(popUp.findText(QString::number(value)));
}

// The integer of the selected title; nothing selected: none.
std::optional<std::int32_t> SelectedValue(const QComboBox& popUp) {
    // Index -1 means that the stored value matched no title and the user picked none. Returning no
    // value lets SavePreferences leave the setting as it is rather than write a 0.
    if (popUp.currentIndex() < 0) return std::nullopt;
    return popUp.currentText().toInt();
}

// The integer a text field holds; 0 when it holds none (or one out of the int32 range).
std::int32_t IntegerValue(const QLineEdit& field) {
    // Blanks around the number are dropped: " 12 " gives 12, while "abc", an empty field and
    // 3000000000 all give 0.
    bool ok = false;
    const int value = field.text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The text colour of a control that is on (the control text colour) or off (the disabled one).
void SetTextColour(QWidget& widget, bool on) {
    // The colours come from the application's palette, not from the widget's own, which an earlier
    // call may have overwritten. That is how switching back on finds the normal colour again.
    const QPalette base = QApplication::palette(&widget);
    QPalette palette = widget.palette();
    const QPalette::ColorGroup group = on ? QPalette::Active : QPalette::Disabled;
    // Both roles are set because a line edit draws its text with Text and a label with WindowText.
    // Active and Inactive get the same colour, so the look does not change when the window loses
    // the focus.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
        const QColor colour = base.color(group, role);
        palette.setColor(QPalette::Active, role, colour);
        palette.setColor(QPalette::Inactive, role, colour);
    }
    widget.setPalette(palette);
}

}  // namespace

// The titles must stay plain decimal integers: SelectTitle finds a value by its text and
// SelectedValue turns the text back into the number. MinutesTitles is bound by the same rule.
const QStringList& KMAppPreferencesDialogController::RecentCountTitles() {
    static const QStringList titles = {"1", "5", "10", "15", "30", "60"};
    return titles;
}

const QStringList& KMAppPreferencesDialogController::MinutesTitles() {
    static const QStringList titles = {"3", "5", "10", "15", "30", "60"};
    return titles;
}

// Installs the new access and returns the one it replaced, so the caller can put that back
// afterwards. An access with empty members restores the normal path through the manager or the
// record.
KMAppPreferencesDialogController::RecentCountAccess KMAppPreferencesDialogController::SetRecentCountAccess(
    RecentCountAccess access) {
    return std::exchange(RecentAccess(), std::move(access));
}

// Blocks until the dialog ends, and gives 1 after OK and 0 otherwise. The dialog lives on the
// stack, so its widgets are gone when this returns.
int KMAppPreferencesDialogController::DoPreferencesDialog(QWidget* parent) {
    KMAppPreferencesDialogController dialog(parent);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

KMAppPreferencesDialogController::KMAppPreferencesDialogController(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Preferences"));
    setModal(true);
    // Must exist before the Build methods run, because each of them adds its page to it.
    mTabView = Named(new QTabWidget(this), "tabView");
    BuildGeneralTab();
    BuildAutosaveTab();
    BuildFormatTab();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // The buttons lead to OK and Cancel of this class, not straight to accept and reject, so that
    // OK can refuse to close while the backup count is not acceptable.
    connect(buttons, &QDialogButtonBox::accepted, this, &KMAppPreferencesDialogController::OK);
    connect(buttons, &QDialogButtonBox::rejected, this, &KMAppPreferencesDialogController::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTabView);
    layout->addWidget(buttons);

    // Loading comes after all building. The toggled connections of the auto-save tab are in place
    // by now, so a box checked while loading also updates the controls that depend on it.
    DoGeneralTab();
    DoAutosaveTab();
    DoFormatTab();
}

KMAppPreferencesDialogController::~KMAppPreferencesDialogController() = default;

void KMAppPreferencesDialogController::BuildGeneralTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    mSpeechCommands = CheckBox("Use speech commands", "speechCommandsCheckbox");
    mMimic = CheckBox("Navigation keys work as in word processors", "mimicCheckbox");
    mCapitalize = CheckBox("Automatic capitalization", "capitalizeCheckbox");
    for (QWidget* box : {static_cast<QWidget*>(mSpeechCommands), static_cast<QWidget*>(mMimic),
                         static_cast<QWidget*>(mCapitalize)})
        layout->addWidget(box);

    // Two groups of radio buttons; their choices take effect at OK.
    mClassicMode = Radio("Classic mode", "classicMode");
    mNightMode = Radio("Night mode", "nightMode");
    AddRadioRow(*page, *layout, QStringLiteral("Appearance:"), mClassicMode, mNightMode);

    mOpenLastDocument = Radio("Open the last documents", "openLastDocument");
    mOpenNewDocument = Radio("Open a new script", "openNewDocument");
    AddRadioRow(*page, *layout, QStringLiteral("At start-up:"), mOpenLastDocument, mOpenNewDocument);

    mCheckForUpdates = CheckBox("Automatically check for updates", "checkForUpdates");
    layout->addWidget(mCheckForUpdates);
    // The box has no title of its own; the label beside it carries the text. The ampersand makes K
    // the label's shortcut key, and the buddy set below directs that key to the box.
    mAnalytics = CheckBox("", "automaticallySendAnalyitcs");
    mAnalyticsLabel =
        Named(new QLabel(QStringLiteral("&Keep a record of the features I use on this computer")),
              "analyticsLabel");
    mAnalyticsLabel->setBuddy(mAnalytics);
    auto* analyticsRow = new QHBoxLayout;
    analyticsRow->addWidget(mAnalytics);
    analyticsRow->addWidget(mAnalyticsLabel, 1);
    layout->addLayout(analyticsRow);

    mRecentItems = Named(new QComboBox, "recentItemsPopUp");
    mRecentItems->addItems(RecentCountTitles());
    mRecentItemsLabel = Named(new QLabel(QStringLiteral("Recent documents:")), "recentItemsLabel");
    mRecentItemsLabel->setBuddy(mRecentItems);
    auto* recentRow = new QHBoxLayout;
    recentRow->addWidget(mRecentItemsLabel);
    recentRow->addWidget(mRecentItems);
    recentRow->addStretch();
    layout->addLayout(recentRow);

    mMagnification = CheckBox("Disable trackpad magnification", "magnificationDisabled");
    layout->addWidget(mMagnification);
    layout->addStretch();
    mTabView->addTab(page, QStringLiteral("General"));
}

// Builds the page and connects its signals but sets no values. The enabled state of the dependent
// controls is settled later, when DoAutosaveTab calls the two checkbox handlers.
void KMAppPreferencesDialogController::BuildAutosaveTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    mSaveEvery = CheckBox("Save automatically every", "saveEveryCheckbox");
    mMinutes = Named(new QComboBox, "minutesPopUp");
    mMinutes->addItems(MinutesTitles());
    mMinutesLabel = Named(new QLabel(QStringLiteral("minutes")), "minutesLabel");
    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(mSaveEvery);
    saveRow->addWidget(mMinutes);
    saveRow->addWidget(mMinutesLabel);
    saveRow->addStretch();
    layout->addLayout(saveRow);
    mAskBeforeSave = CheckBox("Ask before each automatic save", "askBeforeSaveCheckbox");
    layout->addWidget(mAskBeforeSave);

    mBackupEnabled = CheckBox("Keep a backup copy of every saved document", "autoBackupEnabled");
    layout->addWidget(mBackupEnabled);
    // The field takes free text, with no validator on it. The range is tested once, in OK, before
    // anything is stored.
    mFileCount = Named(new QLineEdit, "fileCountField");
    mFileCountLabel = Named(new QLabel(QStringLiteral("Backup copies to keep:")), "backupFileCountLabel");
    mFileCountLabel->setBuddy(mFileCount);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(mFileCountLabel);
    countRow->addWidget(mFileCount);
    countRow->addStretch();
    layout->addLayout(countRow);
    mFilePath = Named(new QLineEdit, "filePathField");
    mSelectNewFolder = Named(new QPushButton(QStringLiteral("Choose...")), "selectNewFolderButton");
    mOpenBackupFolder = Named(new QPushButton(QStringLiteral("Show Folder")), "openBackupFolderButton");
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(mFilePath, 1);
    pathRow->addWidget(mSelectNewFolder);
    pathRow->addWidget(mOpenBackupFolder);
    layout->addLayout(pathRow);
    layout->addStretch();

    // The toggled signal is used because it also fires when setChecked changes the state from
    // code, whereas clicked would report the user's clicks only.
    connect(mSaveEvery, &QCheckBox::toggled, this, &KMAppPreferencesDialogController::OnAutosaveCheckbox);
    connect(mBackupEnabled, &QCheckBox::toggled, this, &KMAppPreferencesDialogController::OnBackupCheckbox);
    connect(mSelectNewFolder, &QPushButton::clicked, this,
            &KMAppPreferencesDialogController::OnSelectNewFolderButton);
    connect(mOpenBackupFolder, &QPushButton::clicked, this,
            &KMAppPreferencesDialogController::OnOpenBackupFolder);
    mTabView->addTab(page, QStringLiteral("Auto-Save and Backup"));
}

void KMAppPreferencesDialogController::BuildFormatTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    mScan = CheckBox("Run the Format Assistant before printing", "scanCheckbox");
    // Independent of the box above: neither enables or disables the other, and each is loaded and
    // stored on its own.
    mAsk = CheckBox("Ask before running the Format Assistant", "askCheckbox");
    layout->addWidget(mScan);
    layout->addWidget(mAsk);
    layout->addStretch();
    mTabView->addTab(page, QStringLiteral("Format"));
}

void KMAppPreferencesDialogController::DoGeneralTab() {
    mSpeechCommands->setChecked(KVAppPrefs::GetUseSpeechCommands());
    mMimic->setChecked(KVAppPrefs::GetNavigationKeysMimicWord());
    mCapitalize->setChecked(KVAppPrefs::GetInstance().GetCapitalize());
    const bool night = KVAppPrefs::IsNightMode();
    // Each pair of radio buttons shows one boolean, and both buttons are set so that exactly one
    // is checked. SavePreferences reads back just one button of each pair.
    mClassicMode->setChecked(!night);
    mNightMode->setChecked(night);
    const bool reopen = KVAppPrefs::GetReopenWorkspace();
    mOpenLastDocument->setChecked(reopen);
    mOpenNewDocument->setChecked(!reopen);
    mCheckForUpdates->setChecked(KVAppPrefs::GetAutomaticallyCheckForUpdates());
    mAnalytics->setChecked(KVUsageAnalytics::IsEnabled());
    // A maximum that is none of the titles selects nothing, and OK then keeps it.
    SelectTitle(*mRecentItems, GetRecentMaxCount());
    mMagnification->setChecked(GetMagnificationDisabled());
    // Connected only after the box was set, so loading does not write the preference back. From
    // here on each toggle is stored at once; SavePreferences does not handle this box, and Cancel
    // does not undo it.
    connect(mMagnification, &QCheckBox::toggled, this, [](bool on) { SetMagnificationDisabled(on); });
}

void KMAppPreferencesDialogController::DoAutosaveTab() {
    KVApp* app = KVApp::GetApp();
    if (KVAutoSaveMgr* autoSave = app ? app->GetAutoSaveMgr() : nullptr) {
        mSaveEvery->setChecked(autoSave->IsEnabled());
        mAskBeforeSave->setChecked(autoSave->GetAskBeforeSaving());
        // An interval that is none of the titles, such as 20, leaves the list without a selection,
        // and OK then keeps that interval.
        SelectTitle(*mMinutes, autoSave->GetInterval());
    } else {
        // Nothing saves automatically in this process: nothing to set.
        mSaveEvery->setEnabled(false);
    }
    mBackupEnabled->setChecked(KVBackupUtils::IsBackupActive());
    mFileCount->setText(QString::number(KVBackupUtils::GetBackupMaximumFiles()));
    mFilePath->setText(QString::fromStdString(KVBackupUtils::GetBackupDirectory().GetPath()));
    // Called directly because a new box is unchecked, and setting it to unchecked again emits no
    // toggled signal. Without these calls the dependent controls would look available although
    // their box is off.
    OnAutosaveCheckbox();
    OnBackupCheckbox();
}

// There are no handlers to call here, since no control on this tab depends on another.
void KMAppPreferencesDialogController::DoFormatTab() {
    mScan->setChecked(KVPrintPrefs::GetRunFormatAssistant());
    mAsk->setChecked(KVPrintPrefs::GetRunFormatAssistantAsk());
}

// Reads the box itself instead of taking the signal's argument, so it serves both the signal and
// the direct call from DoAutosaveTab. The box stays unchecked when there is no automatic saving
// manager, which leaves the rest disabled too.
void KMAppPreferencesDialogController::OnAutosaveCheckbox() {
    const bool on = mSaveEvery->isChecked();
    mAskBeforeSave->setEnabled(on);
    mMinutes->setEnabled(on);
    mMinutesLabel->setEnabled(on);
    SetTextColour(*mMinutesLabel, on);
}

// The path field changes only its text colour here and is not disabled; the count field and the
// chooser button are.
void KMAppPreferencesDialogController::OnBackupCheckbox() {
    const bool on = mBackupEnabled->isChecked();
    mFileCount->setEnabled(on);
    mSelectNewFolder->setEnabled(on);
    SetTextColour(*mFileCountLabel, on);
    SetTextColour(*mFilePath, on);
}

void KMAppPreferencesDialogController::OnSelectNewFolderButton() {
    const QString shown = mFilePath->text().trimmed();
    try {
        // The chooser starts at the folder shown in the field, even one not stored yet, and at the
        // default backup folder when the field is blank.
        const KVDirectorySpec start = shown.isEmpty()
                                          ? KVBackupUtils::GetDefaultBackupDirectory()
                                          : KVDirectoryFactory::GetDirectorySpec(shown.toStdString());
        KVChooseDirectoryDialog chooser(start, kBackupFolderPanelTitle);
        // Any result but a confirmation leaves the field as it was. A confirmed folder goes only
        // into the field, and SavePreferences stores it at OK.
        if (chooser.DoModal() != KVChooseDirectoryDialogImp::kConfirmed) return;
        mFilePath->setText(QString::fromStdString(chooser.GetDirectory().GetPath()));
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException& failure) {
        KVLogStream::Log(std::string("Preferences: no folder chooser: ") + failure.what());
    }
}

// Opens the folder in the stored settings, not the text in the field, so a folder chosen a moment
// ago is not the one shown until OK has stored it. Without a launcher the button does nothing.
void KMAppPreferencesDialogController::OnOpenBackupFolder() {
    if (KVApplicationLauncher* launcher = KVApplicationLauncher::TryGetInstance())
        launcher->OpenFile(KVBackupUtils::GetBackupDirectory().GetPath());
}

void KMAppPreferencesDialogController::OK() {
    // Comes before any store step, so a refused count leaves the dialog open and no setting half
    // saved. Text that is not a number is tested as 0, and the test runs whether or not backups
    // are switched on.
    if (!KVCheckBackupCount(IntegerValue(*mFileCount), kMinimumBackupCount, kMaximumBackupCount)) return;
    SavePreferences();
    hide();
    // The value 1 equals QDialog::Accepted, which DoPreferencesDialog looks for; Cancel ends with
    // 0, which is QDialog::Rejected.
    done(1);
}

void KMAppPreferencesDialogController::Cancel() {
    hide();
    done(0);
}

// Writes the widgets' values to the settings in the order of the tabs. It does not test the backup
// count itself, so it must be called only after the check in OK has passed.
void KMAppPreferencesDialogController::SavePreferences() {
    KVAppPrefs::SetUseSpeechCommands(mSpeechCommands->isChecked());
    KVAppPrefs::SetNavigationKeysMimicWord(mMimic->isChecked());
    KVAppPrefs& prefs = KVAppPrefs::GetInstance();
    prefs.SetCapitalize(mCapitalize->isChecked());
    // The record is written now, not only when the process ends, so a crash loses nothing.
    Storing("the application record", [&prefs] { prefs.Store(); });
    KVAppPrefs::SetAutomaticallyCheckForUpdates(mCheckForUpdates->isChecked());
    KVUsageService::SetEnabled(mAnalytics->isChecked());
    // Looking at the classic button alone is enough, because the button group keeps exactly one of
    // the two checked.
    KVAppPrefs::SetNightMode(!mClassicMode->isChecked());
    KVAppPrefs::SetReopenWorkspace(mOpenLastDocument->isChecked());
    if (const std::optional<std::int32_t> count = SelectedValue(*mRecentItems))
        Storing("the recent documents' maximum", [count] { SetRecentMaxCount(*count); });

    // The manager is looked up again rather than remembered from loading. When there is none, the
    // whole automatic saving part is skipped and nothing is stored for it.
    KVApp* app = KVApp::GetApp();
    if (KVAutoSaveMgr* autoSave = app ? app->GetAutoSaveMgr() : nullptr) {
        autoSave->SetEnabled(mSaveEvery->isChecked());
        autoSave->SetAskBeforeSaving(mAskBeforeSave->isChecked());
        if (const std::optional<std::int32_t> minutes = SelectedValue(*mMinutes))
            autoSave->SetInterval(*minutes);
        // The setters above have already changed the manager in memory, so a failed write here
        // loses only the stored copy for now. Without a data store the write is left out.
        Storing("the automatic saving", [autoSave] {
            if (KVPrefsDataStore* store = KVPrefsDataStore::TryGetInstance())
                store->Save(*autoSave, KVAutoSaveMgr::kPrefsKey);
        });
    }

    KVBackupUtils::SetBackupActive(mBackupEnabled->isChecked());
    // Uses the same conversion as the check in OK, so the number stored is the number that was
    // tested.
    KVBackupUtils::SetBackupMaximumFiles(IntegerValue(*mFileCount));
    // A field that is empty or holds only blanks sets the default backup folder again.
    const QString path = mFilePath->text().trimmed();
    KVBackupUtils::SetBackupDirectory(path.isEmpty()
                                          ? KVBackupUtils::GetDefaultBackupDirectory()
                                          : KVDirectoryFactory::GetDirectorySpec(path.toStdString()));

    KVPrintPrefs::SetRunFormatAssistant(mScan->isChecked());
    KVPrintPrefs::SetRunFormatAssistantAsk(mAsk->isChecked());
}

// Answers false when there is no preferences factory, which means that magnification stays on. The
// factory is tested first so that no KVPreferences is made without one.
bool KMAppPreferencesDialogController::GetMagnificationDisabled() {
    bool disabled = false;
    if (KVPreferencesFactory::TryGetInstance())
        KVPreferences().GetBool(KVPreferenceNames::kTrackpadMagnificationDisabled, disabled);
    return disabled;
}

// Without a factory the change is dropped silently, and GetMagnificationDisabled goes on answering
// false.
void KMAppPreferencesDialogController::SetMagnificationDisabled(bool disabled) {
    if (KVPreferencesFactory::TryGetInstance())
        KVPreferences().SetBool(KVPreferenceNames::kTrackpadMagnificationDisabled, disabled);
}
