/*
 * Puts both dialog questions to the one chooser that the constructor obtained from the auto-save
 * dialog factory.
 */
#include "Common/UI/KVChooseDirectoryDialog.h"

#include "Common/Core/KVException.h"
#include "Common/Document/KVAutoSaveDialogFactory.h"

KVChooseDirectoryDialog::KVChooseDirectoryDialog(const KVDirectorySpec& start, const std::string& title)
    : mImp(KVAutoSaveDialogFactory::GetInstance().CreateChooseDirectoryDialog(start, title)) {
    // Stops here so that DoModal and GetDirectory can dereference mImp without a test.
    if (!mImp) throw KVException("The dialog factory made no folder chooser", 0);
}

KVChooseDirectoryDialog::~KVChooseDirectoryDialog() = default;

int KVChooseDirectoryDialog::DoModal() {
    return mImp->DoModal();
}

KVDirectory KVChooseDirectoryDialog::GetDirectory() {
    return mImp->GetDirectory();
}
