/*
 * Has the installed factory make the platform question and passes it to the modal dialog base,
 * throwing if the factory returns null.
 */
#include "script/FormatAssistant/KVPreScanDialog.h"

#include "Common/Core/KVException.h"
#include "script/FormatAssistant/KVFormatAssistantFactory.h"

namespace {

std::unique_ptr<KVPreScanDialogImp> MakeImp() {
    std::unique_ptr<KVPreScanDialogImp> imp = KVFormatAssistantFactory::GetInstance().CreatePreScanDialog();
    if (!imp) throw KVException("The question before printing could not be made", 0);
    return imp;
}

}  // namespace

KVPreScanDialog::KVPreScanDialog() : KVModalDialog(MakeImp()) {}
