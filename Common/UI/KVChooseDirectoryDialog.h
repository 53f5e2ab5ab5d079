#pragma once
// KVChooseDirectoryDialog: a folder chooser held for one question (e.g. the backup folder).

#include <memory>
#include <string>

#include "Common/Files/KVDirectorySpec.h"
#include "Common/UI/KVChooseDirectoryDialogImp.h"

// Owns the platform folder chooser made by the auto-save dialog factory and forwards to it.
class KVChooseDirectoryDialog {
public:
    // Throws KVException when no dialog factory is installed or it makes no chooser.
    KVChooseDirectoryDialog(const KVDirectorySpec& start, const std::string& title);
    KVChooseDirectoryDialog(const KVChooseDirectoryDialog&) = delete;
    KVChooseDirectoryDialog& operator=(const KVChooseDirectoryDialog&) = delete;
    ~KVChooseDirectoryDialog();

    // KVChooseDirectoryDialogImp::kConfirmed (0) when confirmed, kCancelled (1) otherwise.
    int DoModal();
    KVDirectory GetDirectory();

private:
    std::unique_ptr<KVChooseDirectoryDialogImp> mImp;
};
