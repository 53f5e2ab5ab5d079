/*
 * Turns the running totals given to UpdateDisplay into steps of a progress dialog that exists
 * between StartDisplay and StopDisplay.
 */
#include "platform/UI/KMProgressUpdater.h"

#include "platform/UI/KMProgressDialog.h"

KMProgressUpdater::KMProgressUpdater() = default;
KMProgressUpdater::~KMProgressUpdater() = default;

void KMProgressUpdater::SetCaption(const std::string& caption) {
    if (mDialog) mDialog->SetCaption(caption);
}

void KMProgressUpdater::StartDisplay(const std::string& caption, bool, int total, bool) {
    mDialog = std::make_unique<KMProgressDialog>(std::string(), KVDialogFactory::ProgressModality::kModal,
                                                 KVDialogFactory::ProgressCancel::kNoCancel);
    mShown = 0;
    mDialog->Start(caption, KVGenericRange<int>(0, total));
}

void KMProgressUpdater::StopDisplay() {
    mDialog.reset();
}

void KMProgressUpdater::UpdateDisplay(int value) {
    if (!mDialog) return;
    // mShown and a new dialog's value both start at 0, so 30 and then 45 send steps of 30 and 15.
    mDialog->Increment(value - mShown);
    mShown = value;
}
