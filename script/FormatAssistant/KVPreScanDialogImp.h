#pragma once
// KVPreScanDialogImp: the platform side of the question asked before printing a screenplay.

// Offers to print at once or to scan the script with the format assistant first, with two check
// boxes: don't ask again, and don't run the format assistant before printing. Made by
// KVFormatAssistantFactory, owned by a KVPreScanDialog.
class KVPreScanDialogImp {
public:
    static constexpr int kScan = 0;
    static constexpr int kPrintNow = 1;
    // The window was closed (Escape, its close button) without either choice: nothing is done.
    static constexpr int kClosed = 2;

    KVPreScanDialogImp() = default;
    KVPreScanDialogImp(const KVPreScanDialogImp&) = delete;
    KVPreScanDialogImp& operator=(const KVPreScanDialogImp&) = delete;
    virtual ~KVPreScanDialogImp() = default;

    // Runs the dialog modally: kPrintNow when the user chose to print now, kScan to scan first,
    // kClosed when the window was closed otherwise.
    virtual int DoModal() = 0;
    virtual bool IsDontAskAgainOn() const = 0;
    // The box that turns the scan before printing off.
    virtual bool IsFormatAssistantOn() const = 0;
};
