#pragma once
// KVPreScanDialog: the question asked before printing a screenplay, held for one run.

#include "Common/UI/KVModalDialog.h"
#include "script/FormatAssistant/KVPreScanDialogImp.h"

// Holder of the platform pre-print question made by the format assistant factory.
class KVPreScanDialog : public KVModalDialog<KVPreScanDialogImp> {
public:
    // Throws KVException when no factory is installed or it makes no dialog.
    KVPreScanDialog();

    // Runs the question: KVPreScanDialogImp::kPrintNow, kScan or kClosed.
    int Ask() { return GetImp()->DoModal(); }
    bool IsDontAskAgainOn() const { return GetImp()->IsDontAskAgainOn(); }
    bool IsFormatAssistantOn() const { return GetImp()->IsFormatAssistantOn(); }
};
