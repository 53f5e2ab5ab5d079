/*
 * Builds the auto-save question through the installed KVAutoSaveDialogFactory and hands it to the
 * KVModalDialog base, which the accessors then read through.
 */
#include "Common/Document/KVAskBeforeAutosaveDialog.h"

#include "Common/Core/KVException.h"
#include "Common/Document/KVAutoSaveDialogFactory.h"

namespace {

std::unique_ptr<KVAskBeforeAutosaveDlgImp> MakeImp(const std::string& message, const std::string& title,
                                                   const std::string& saveButtonTitle) {
    auto imp =
        KVAutoSaveDialogFactory::GetInstance().CreateAskBeforeAutosaveDialog(message, title, saveButtonTitle);
    // Checked before the base receives the pointer, because callers use GetImp() without a null
    // test of their own.
    if (!imp) throw KVException("The dialog factory made no auto-save question", 0);
    return imp;
}

}  // namespace

KVAskBeforeAutosaveDialog::KVAskBeforeAutosaveDialog(const std::string& message, const std::string& title,
                                                     const std::string& saveButtonTitle)
    : KVModalDialog(MakeImp(message, title, saveButtonTitle)) {}
