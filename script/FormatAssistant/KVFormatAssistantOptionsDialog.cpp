/*
 * Shows two print settings in the check boxes of a platform dialog and writes them back when the
 * user confirms.
 */
#include "script/FormatAssistant/KVFormatAssistantOptionsDialog.h"

#include "Common/Core/KVException.h"
#include "Common/Print/KVPrintPrefs.h"
#include "script/FormatAssistant/KVFormatAssistantFactory.h"

namespace {

std::unique_ptr<KVFormatAssistantOptionsDialogImp> MakeImp() {
    std::unique_ptr<KVFormatAssistantOptionsDialogImp> imp =
        KVFormatAssistantFactory::GetInstance().CreateOptionsDialog();
    // Checked before the base class takes the dialog over, because Run dereferences it without a
    // test.
    if (!imp) throw KVException("The format assistant options dialog could not be made", 0);
    return imp;
}

}  // namespace

KVFormatAssistantOptionsDialog::KVFormatAssistantOptionsDialog() : KVModalDialog(MakeImp()) {}

bool KVFormatAssistantOptionsDialog::Run() {
    KVFormatAssistantOptionsDialogImp& imp = *GetImp();
    imp.SetScanBeforePrinting(KVPrintPrefs::GetRunFormatAssistant());
    imp.SetAlwaysAskBeforePrinting(KVPrintPrefs::GetRunFormatAssistantAsk());
    // Every other answer returns before either setting is written, so the boxes' state is simply
    // dropped.
    if (imp.DoModal() != KVFormatAssistantOptionsDialogImp::kOK) return false;
    KVPrintPrefs::SetRunFormatAssistant(imp.GetScanBeforePrinting());
    KVPrintPrefs::SetRunFormatAssistantAsk(imp.GetAlwaysAskBeforePrinting());
    return true;
}
