#pragma once
// KMPreScanDialog: the Linux window of the question asked before a screenplay prints.

#include <memory>

#include "script/FormatAssistant/KVPreScanDialogImp.h"

class QCheckBox;
class QDialog;
class QPushButton;

// A modal QDialog with the question, the two check boxes and the buttons "Print Now" (answers
// kPrintNow) and "Scan" (kScan, the default); closing the window otherwise answers kClosed.
class KMPreScanDialog : public KVPreScanDialogImp {
public:
    KMPreScanDialog();
    ~KMPreScanDialog() override;

    int DoModal() override;
    bool IsDontAskAgainOn() const override;
    bool IsFormatAssistantOn() const override;

    // The window's parts (for tests).
    QDialog& GetWindow() const { return *mWindow; }
    QCheckBox& GetDontAskAgainBox() const { return *mDontAskAgain; }
    QCheckBox& GetFormatAssistantBox() const { return *mFormatAssistant; }
    QPushButton& GetPrintNowButton() const { return *mPrintNow; }
    QPushButton& GetScanButton() const { return *mScan; }

private:
    std::unique_ptr<QDialog> mWindow;
    QCheckBox* mDontAskAgain = nullptr;
    QCheckBox* mFormatAssistant = nullptr;
    QPushButton* mPrintNow = nullptr;
    QPushButton* mScan = nullptr;
    int mAnswer = kClosed;
};
