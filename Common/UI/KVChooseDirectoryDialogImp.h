#pragma once
// KVChooseDirectoryDialogImp: the platform face of the folder chooser.

#include "Common/Files/KVDirectory.h"

// Platform folder chooser that keeps a current directory (initially the one it was made with).
class KVChooseDirectoryDialogImp {
public:
    // Answers of DoModal.
    static constexpr int kConfirmed = 0;
    static constexpr int kCancelled = 1;

    KVChooseDirectoryDialogImp() = default;
    KVChooseDirectoryDialogImp(const KVChooseDirectoryDialogImp&) = delete;
    KVChooseDirectoryDialogImp& operator=(const KVChooseDirectoryDialogImp&) = delete;
    virtual ~KVChooseDirectoryDialogImp() = default;

    // The directory chosen last; the starting one until a choice is confirmed.
    virtual KVDirectory GetDirectory() = 0;
    // Runs a chooser for exactly one folder (no files), starting in the current directory:
    // kConfirmed when the user confirmed (the choice becomes current), kCancelled otherwise
    // (the current directory is kept).
    virtual int DoModal() = 0;
};
