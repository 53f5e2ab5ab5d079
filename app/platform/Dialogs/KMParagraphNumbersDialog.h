#pragma once
// KMParagraphNumbersDialog: the Linux window of Production > Scene Numbers...

#include <QDialog>

#include <memory>

#include "dialogs/SceneNumbers/KVParagraphNumbersDialog.h"
#include "platform/UI/KMDialogControls.h"

class KMMarginsStepper;
class KVFolioDocument;
class KVSPDocument;

// Two tabs, "Numbers" and "Options", over a KVParagraphNumbersDialog; OK saves and numbers or
// removes, Cancel puts back the settings of the opening (the font included). Application-modal.
// Main thread only.
class KMParagraphNumbersDialog : public QDialog {
public:
    static constexpr const char* kTitle = "Scene Numbers";

    KMParagraphNumbersDialog(KVSPDocument& document, QWidget* parent = nullptr);
    ~KMParagraphNumbersDialog() override;

    // Production > Scene Numbers...: runs the window over the script. A document it cannot run
    // over is told why; nothing is thrown out of the menu action.
    static void Run(KVFolioDocument& document, QWidget* parent);

    KVParagraphNumbersDialog& GetDialog() const { return *mDialog; }
    QTabWidget& GetTabs() const { return *mTabs; }
    QCheckBox& GetRenumberBox() const { return *mRenumber; }
    QCheckBox& GetRemoveBox() const { return *mRemove; }
    QComboBox& GetElementsPopUp() const { return *mElements; }
    QLineEdit& GetStartingNumberField() const { return *mStartingNumber; }
    QCheckBox& GetCurrentSceneBox() const { return *mCurrentScene; }
    QCheckBox& GetKeepExistingBox() const { return *mKeepExisting; }
    QCheckBox& GetRestartBox() const { return *mRestart; }
    QComboBox& GetRestartPopUp() const { return *mRestartElements; }
    QRadioButton& GetSchemeButton(int tag) const;
    QCheckBox& GetLeftBox() const { return *mLeft; }
    QCheckBox& GetRightBox() const { return *mRight; }
    KMMarginsStepper& GetLeftStepper() const { return *mLeftStepper; }
    KMMarginsStepper& GetRightStepper() const { return *mRightStepper; }
    QLabel& GetFontLabel() const { return *mFontLabel; }

    void Confirm();
    void Cancel();
    // The font button's work: the font dialog at the scene numbers' row.
    void ShowFontSetting();

protected:
    void reject() override;

private:
    QWidget* MakeNumbersTab();
    QWidget* MakeOptionsTab();
    void ReadControls();
    void EnableControls();
    void RebuildRestartPopUp();

    KVSPDocument& mDocument;
    std::unique_ptr<KVParagraphNumbersDialog> mDialog;
    bool mFinished = false;
    QTabWidget* mTabs = nullptr;
    QCheckBox* mRenumber = nullptr;
    QCheckBox* mRemove = nullptr;
    QComboBox* mElements = nullptr;
    QLineEdit* mStartingNumber = nullptr;
    QCheckBox* mCurrentScene = nullptr;
    QCheckBox* mKeepExisting = nullptr;
    QCheckBox* mRestart = nullptr;
    QComboBox* mRestartElements = nullptr;
    QButtonGroup* mScheme = nullptr;
    QRadioButton* mScheme1A = nullptr;
    QRadioButton* mSchemeA2 = nullptr;
    QCheckBox* mLeft = nullptr;
    QCheckBox* mRight = nullptr;
    KMMarginsStepper* mLeftStepper = nullptr;
    KMMarginsStepper* mRightStepper = nullptr;
    QLabel* mFontLabel = nullptr;
};
