#pragma once
// KMAskBeforeAutosaveDialog: the Linux question window shown before an automatic save.

#include <memory>
#include <string>

#include "Common/Document/KVAskBeforeAutosaveDlgImp.h"
#include "platform/UI/KMDialogControls.h"

class QDialog;

// A modal QDialog with the question, two check boxes (don't ask again; turn automatic saving off,
// which disables the first while ticked) and two buttons (save → 2, don't save → 3).
class KMAskBeforeAutosaveDialog : public KVAskBeforeAutosaveDlgImp {
public:
    // Builds the window and puts the texts into it.
    KMAskBeforeAutosaveDialog(const std::string& message, const std::string& title,
                              const std::string& saveButtonTitle);
    ~KMAskBeforeAutosaveDialog() override;

    int DoModal() override;
    void SetTitle() override;
    void SetMessage() override;
    void SetSaveButtonTitle() override;

    // The window's parts (for the window's owner and tests).
    QDialog& GetWindow() const { return *mWindow; }
    QCheckBox& GetDontAskAgainBox() const { return *mDontAskAgain; }
    QCheckBox& GetTurnOffBox() const { return *mTurnOff; }
    QPushButton& GetSaveButton() const { return *mSave; }
    QPushButton& GetDontSaveButton() const { return *mDontSave; }
    QLabel& GetMessageLabel() const { return *mMessage; }

private:
    void BuildWindow();

    std::unique_ptr<QDialog> mWindow;
    QLabel* mMessage = nullptr;
    QCheckBox* mDontAskAgain = nullptr;
    QCheckBox* mTurnOff = nullptr;
    QPushButton* mSave = nullptr;
    QPushButton* mDontSave = nullptr;
};
