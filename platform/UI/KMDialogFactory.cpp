/*
 * Makes the Qt progress windows and progress displays, each handed to the caller, who owns it.
 * CreateProgressDialog leaves starting the dialog to the caller, while the indeterminate variant
 * comes back already started.
 */
#include "platform/UI/KMDialogFactory.h"

#include <utility>

#include "platform/UI/KMProgressDialog.h"
#include "platform/UI/KMProgressUpdater.h"

std::unique_ptr<KVProgressDialog> KMDialogFactory::CreateProgressDialog(const std::string& title,
                                                                        ProgressModality modality,
                                                                        ProgressCancel cancel) {
    return std::make_unique<KMProgressDialog>(title, modality, cancel);
}

std::unique_ptr<KVProgressUpdaterImp> KMDialogFactory::CreateProgressUpdater() {
    return std::make_unique<KMProgressUpdater>();
}

std::unique_ptr<KVProgressDialog> KMDialogFactory::CreateIndeterminateProgressDialog(
    const std::string& title, const std::string& message, std::function<void()> onCancel) {
    auto dialog = std::make_unique<KMProgressDialog>(title, ProgressModality::kModeless, std::move(onCancel));
    // The range 0 to 0 carries no measurable amount, so the dialog starts with only its message.
    dialog->Start(message, KVGenericRange<int>(0, 0));
    return dialog;
}
