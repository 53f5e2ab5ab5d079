#pragma once
// KMFormatAssistantOptionsDialog: the Linux window of the format assistant's options.

#include <memory>

#include "script/FormatAssistant/KVFormatAssistantOptionsDialogImp.h"

class QCheckBox;
class QDialog;
class QPushButton;

// A modal QDialog with the two check boxes and OK (answers kOK) and Cancel (kCancel).
class KMFormatAssistantOptionsDialog : public KVFormatAssistantOptionsDialogImp {
public:
    KMFormatAssistantOptionsDialog();
    ~KMFormatAssistantOptionsDialog() override;

    int DoModal() override;
    void SetScanBeforePrinting(bool on) override;
    void SetAlwaysAskBeforePrinting(bool on) override;
    bool GetScanBeforePrinting() const override;
    bool GetAlwaysAskBeforePrinting() const override;

    // The window's parts (for tests).
    QDialog& GetWindow() const { return *mWindow; }
    QCheckBox& GetScanBeforePrintingBox() const { return *mScanBeforePrinting; }
    QCheckBox& GetAlwaysAskBox() const { return *mAlwaysAsk; }
    QPushButton& GetOKButton() const { return *mOK; }
    QPushButton& GetCancelButton() const { return *mCancel; }

private:
    std::unique_ptr<QDialog> mWindow;
    QCheckBox* mScanBeforePrinting = nullptr;
    QCheckBox* mAlwaysAsk = nullptr;
    QPushButton* mOK = nullptr;
    QPushButton* mCancel = nullptr;
};
