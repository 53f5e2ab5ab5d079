#pragma once
// KVFormatAssistantOptionsDialogImp: the platform side of the format assistant's options dialog.

// Two check boxes (scan the script before printing; always ask before printing) and OK and
// Cancel. Made by KVFormatAssistantFactory, owned by a KVFormatAssistantOptionsDialog.
class KVFormatAssistantOptionsDialogImp {
public:
    static constexpr int kOK = 0;
    static constexpr int kCancel = 1;

    KVFormatAssistantOptionsDialogImp() = default;
    KVFormatAssistantOptionsDialogImp(const KVFormatAssistantOptionsDialogImp&) = delete;
    KVFormatAssistantOptionsDialogImp& operator=(const KVFormatAssistantOptionsDialogImp&) = delete;
    virtual ~KVFormatAssistantOptionsDialogImp() = default;

    // Runs the dialog modally: kOK or kCancel.
    virtual int DoModal() = 0;
    virtual void SetScanBeforePrinting(bool on) = 0;
    virtual void SetAlwaysAskBeforePrinting(bool on) = 0;
    virtual bool GetScanBeforePrinting() const = 0;
    virtual bool GetAlwaysAskBeforePrinting() const = 0;
};
