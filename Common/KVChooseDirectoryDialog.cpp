/*
 * Wraps a folder chooser made by the dialog factory and forwards calls to it. The constructor
 * throws when the factory returns null, so the other methods use mImp without testing it.
 */
#include "Common/KVChooseDirectoryDialog.h"

#include "Common/KVAutoSaveDialogFactory.h"
#include "Common/KVException.h"

KVChooseDirectoryDialog::KVChooseDirectoryDialog(const KVDirectorySpec& start, const std::string& title)
    : mImp(KVAutoSaveDialogFactory::GetInstance().CreateChooseDirectoryDialog(start, title)) {
    if (!mImp) throw KVException("The dialog factory made no folder chooser", 0);
}

KVChooseDirectoryDialog::~KVChooseDirectoryDialog() = default;

int KVChooseDirectoryDialog::DoModal() {
    return mImp->DoModal();
}

KVDirectory KVChooseDirectoryDialog::GetDirectory() {
    return mImp->GetDirectory();
}
