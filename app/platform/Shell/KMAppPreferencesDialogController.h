#pragma once
// KMAppPreferencesDialogController: the application's Preferences window.

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <functional>

#include "platform/UI/KMDialogControls.h"

// A modal dialog of three tabs (general; auto-save and backup; format) that shows the stored
// application settings when it opens and stores them all, in one pass, when OK is pressed with a
// backup count of 1 to 1000 (another count is refused with an alert and the dialog stays open).
// Cancel and Close store nothing. The one exception is the trackpad check box, which is written
// the moment it changes. Every control carries its setting's name as its objectName. Main thread
// only.
class KMAppPreferencesDialogController : public QDialog {
    Q_OBJECT

public:
    static constexpr std::int32_t kMinimumBackupCount = 1;
    static constexpr std::int32_t kMaximumBackupCount = 1000;
    static constexpr const char* kBackupFolderPanelTitle = "Backup directory:";

    // The titles of the Open Recent pop-up and of the minutes pop-up, in order.
    static const QStringList& RecentCountTitles();
    static const QStringList& MinutesTitles();

    // How the dialog reaches the Open Recent maximum. By default through the Open Recent manager,
    // so that a new maximum also shortens its menu, or the record "RcnT" before the manager
    // exists; a test installs its own.
    struct RecentCountAccess {
        std::function<std::int32_t()> getMaxCount;
        std::function<void(std::int32_t)> setMaxCount;
    };
    // Installs the access (empty members: the record) and answers the previous one.
    static RecentCountAccess SetRecentCountAccess(RecentCountAccess access);

    // Makes the dialog, runs it modally, deletes it; answers 1 after OK, 0 after Cancel or Close.
    static int DoPreferencesDialog(QWidget* parent = nullptr);

    explicit KMAppPreferencesDialogController(QWidget* parent = nullptr);
    ~KMAppPreferencesDialogController() override;

    // "Trackpad Magnification Disabled" (default false), read and written at once.
    static bool GetMagnificationDisabled();
    static void SetMagnificationDisabled(bool disabled);

    // The buttons' actions.
    void OK();
    void Cancel();
    void OnAutosaveCheckbox();
    void OnBackupCheckbox();
    // The folder chooser (titled "Backup directory:"); a confirmed folder is only shown in the
    // path field until OK.
    void OnSelectNewFolderButton();
    // Shows the stored backup folder (not the field's) in the file manager.
    void OnOpenBackupFolder();

private:
    void BuildGeneralTab();
    void BuildAutosaveTab();
    void BuildFormatTab();
    void DoGeneralTab();
    void DoAutosaveTab();
    void DoFormatTab();
    void SavePreferences();

    QTabWidget* mTabView = nullptr;
    QCheckBox* mSpeechCommands = nullptr;
    QCheckBox* mMimic = nullptr;
    QCheckBox* mCapitalize = nullptr;
    QRadioButton* mClassicMode = nullptr;
    QRadioButton* mNightMode = nullptr;
    QRadioButton* mOpenLastDocument = nullptr;
    QRadioButton* mOpenNewDocument = nullptr;
    QCheckBox* mCheckForUpdates = nullptr;
    QCheckBox* mAnalytics = nullptr;
    QLabel* mAnalyticsLabel = nullptr;
    QComboBox* mRecentItems = nullptr;
    QLabel* mRecentItemsLabel = nullptr;
    QCheckBox* mMagnification = nullptr;
    QCheckBox* mSaveEvery = nullptr;
    QCheckBox* mAskBeforeSave = nullptr;
    QComboBox* mMinutes = nullptr;
    QLabel* mMinutesLabel = nullptr;
    QCheckBox* mBackupEnabled = nullptr;
    QLineEdit* mFileCount = nullptr;
    QLabel* mFileCountLabel = nullptr;
    QLineEdit* mFilePath = nullptr;
    QPushButton* mSelectNewFolder = nullptr;
    QPushButton* mOpenBackupFolder = nullptr;
    QCheckBox* mScan = nullptr;
    QCheckBox* mAsk = nullptr;
};
