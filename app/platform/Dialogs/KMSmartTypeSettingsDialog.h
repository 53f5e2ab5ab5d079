#pragma once
// KMSmartTypeSettingsDialog: Tools > SmartType Lists..., the window that edits the six SmartType
// lists of the front screenplay and the SmartType options.

#include <QDialog>

#include "dialogs/SmartType/KVSmartTypeListsDialog.h"
#include "platform/UI/KMDialogControls.h"

class KVSPText;

// Two tabs: "Lists" (the list pop-up, its rows, which may be dragged into another order, the
// name field, the separator of the two lists that have one, New, Rebuild, Alphabetize and Delete)
// and "Options" (the SmartType switches and the colour). OK keeps everything; Cancel puts the six
// lists back as they were. The options are saved whenever the Lists tab is shown again, and on
// OK. Main thread only.
class KMSmartTypeSettingsDialog : public QDialog {
    Q_OBJECT
public:
    KMSmartTypeSettingsDialog(KVSPText& text, const KVSmartTypeMgrImp::Settings& options,
                              QWidget* parent = nullptr);

    // Runs the window modally over the text, with the installed manager's options.
    static void Run(KVSPText& text, QWidget* parent);

    KVSmartTypeListsDialog& GetLogic() { return mLogic; }
    QComboBox& GetListPopUp() const { return *mListPopUp; }
    QListWidget& GetTable() const { return *mTable; }
    QLineEdit& GetNameField() const { return *mName; }
    QGroupBox& GetSeparatorBox() const { return *mSeparatorBox; }
    QLineEdit& GetSeparatorField() const { return *mSeparator; }
    QPushButton& GetNewButton() const { return *mNew; }
    QPushButton& GetRebuildButton() const { return *mRebuild; }
    QPushButton& GetAlphabetizeButton() const { return *mAlphabetize; }
    QPushButton& GetDeleteButton() const { return *mDelete; }
    QPushButton& GetOKButton() const { return *mOK; }
    QPushButton& GetCancelButton() const { return *mCancel; }
    QTabWidget& GetTabs() const { return *mTabs; }

    // The rows drawn again from the list; the row selected (clamped).
    void BuildTable(int select = 0);
    // Cancel, the Escape key and the window's close button alike put the lists back.
    void reject() override;

private:
    QWidget* MakeListsTab();
    QWidget* MakeOptionsTab();
    void ShowSelection();
    void OptionsIn();
    void OptionsOut();

    KVSmartTypeListsDialog mLogic;
    QTabWidget* mTabs;
    QComboBox* mListPopUp;
    QListWidget* mTable;
    QLineEdit* mName;
    QGroupBox* mSeparatorBox;
    QLineEdit* mSeparator;
    QPushButton* mNew;
    QPushButton* mRebuild;
    QPushButton* mAlphabetize;
    QPushButton* mDelete;
    QPushButton* mOK;
    QPushButton* mCancel;
    std::vector<std::pair<QCheckBox*, bool KVSmartTypeMgrImp::Settings::*>> mChecks;
    QPushButton* mColor;
    KVColor mChosenColor;
    bool mFilling = false;
};
