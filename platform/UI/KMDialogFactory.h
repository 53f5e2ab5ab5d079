#pragma once
// KMDialogFactory: the Linux dialog factory (Qt widgets).

#include "Common/UI/KVDialogFactory.h"

// Makes KMProgressDialog windows and KMProgressUpdater displays. Main thread only.
class KMDialogFactory : public KVDialogFactory {
public:
    std::unique_ptr<KVProgressDialog> CreateProgressDialog(const std::string& title,
                                                           ProgressModality modality,
                                                           ProgressCancel cancel) override;
    std::unique_ptr<KVProgressUpdaterImp> CreateProgressUpdater() override;
    std::unique_ptr<KVProgressDialog> CreateIndeterminateProgressDialog(
        const std::string& title, const std::string& message, std::function<void()> onCancel) override;
};

namespace KMPlatform {
// Installs KMDialogFactory as the creator of the dialog factory singleton.
void InstallDialogs();
}  // namespace KMPlatform
