#include "script/FormatAssistant/KVAskAndRunFormatAssistant.h"

#include "Common/Print/KVPrintPrefs.h"
#include "Common/Strings/KVStringResource.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Document/KVSPDocument.h"
#include "script/FormatAssistant/KVPreScanDialog.h"
#include "script/FormatAssistant/KVProofreaderIncrementalActionTaker.h"
#include "script/Print/KVScriptPrintMgr.h"

namespace {

// Tells the user how to turn the check before printing back on.
constexpr int kFormatAssistantOffResource = 237;

}  // namespace

bool AskAndRunFormatAssistant(KVScriptPrintMgr& manager) {
    KVPreScanDialog dialog;
    const int answer = dialog.Ask();
    // Closing the question is no answer: neither the scan nor the print runs, nothing is stored.
    if (answer == KVPreScanDialogImp::kClosed) return false;
    const bool printNow = answer == KVPreScanDialogImp::kPrintNow;
    KVPrintPrefs::SetRunFormatAssistantAsk(!dialog.IsDontAskAgainOn());
    KVPrintPrefs::SetRunFormatAssistant(!dialog.IsFormatAssistantOn());
    if (dialog.IsFormatAssistantOn())
        KVDialogUtils::Alert(KVStringResource(kFormatAssistantOffResource).GetString());
    if (printNow) return true;
    return KVProofreaderIncrementalActionTaker(*manager.GetScriptDocument().GetText()).Run();
}
