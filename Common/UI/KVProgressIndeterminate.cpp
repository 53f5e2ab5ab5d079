/*
 * Keeps one factory-made dialog for the object's lifetime.
 */
#include "Common/UI/KVProgressIndeterminate.h"

#include <utility>

#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"

KVProgressIndeterminate::KVProgressIndeterminate(const std::string& title, const std::string& message,
                                                 std::function<void()> onCancel)
    : mDialog(KVDialogFactory::GetInstance().CreateIndeterminateProgressDialog(title, message,
                                                                               std::move(onCancel))) {}

// Defined here because deleting the dialog needs the complete KVProgressDialog, which the header
// only forward-declares.
KVProgressIndeterminate::~KVProgressIndeterminate() = default;

bool KVProgressIndeterminate::WasCancelled() const {
    // A null dialog counts as not cancelled.
    return mDialog && mDialog->WasCancelled();
}
