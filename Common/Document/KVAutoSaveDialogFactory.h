#pragma once
// KVAutoSaveDialogFactory: makes the platform's small modal dialogs of the framework (the
// question before an automatic save and the folder chooser).

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"

class KVAskBeforeAutosaveDlgImp;
class KVChooseDirectoryDialogImp;
class KVDirectorySpec;

// Replaceable singleton with no default instance: the platform installs a creator (Linux:
// KMPlatform::InstallAutoSaveServices) and tests install fakes with SetInstance. The caller owns
// what it makes. Main thread only.
class KVAutoSaveDialogFactory : public KVAbstractSingleton<KVAutoSaveDialogFactory> {
public:
    ~KVAutoSaveDialogFactory() override = default;

    // The question dialog: title field `title`, message field `message`, save-button title
    // `saveButtonTitle` (empty keeps the platform's own). Never null.
    virtual std::unique_ptr<KVAskBeforeAutosaveDlgImp> CreateAskBeforeAutosaveDialog(
        const std::string& message, const std::string& title, const std::string& saveButtonTitle) = 0;
    // A folder chooser titled `title` starting in `start`. Never null.
    virtual std::unique_ptr<KVChooseDirectoryDialogImp> CreateChooseDirectoryDialog(
        const KVDirectorySpec& start, const std::string& title) = 0;
};
