#pragma once
// KMChooseFolderDialog: the Linux folder chooser on QFileDialog.

#include <string>

#include "Common/Files/KVDirectorySpec.h"
#include "Common/UI/KVChooseDirectoryDialogImp.h"

// Runs a QFileDialog that chooses exactly one folder and no files, starting in the current
// directory; a confirmed choice becomes the current directory.
class KMChooseFolderDialog : public KVChooseDirectoryDialogImp {
public:
    KMChooseFolderDialog(const KVDirectorySpec& start, const std::string& title);

    KVDirectory GetDirectory() override;
    int DoModal() override;

    const std::string& GetTitle() const { return mTitle; }

private:
    std::string mTitle;
    KVDirectorySpec mCurrent;
};
