#include "app/Shell/KVSoftwareUpdater.h"

#include "Common/App/KVApplicationLauncher.h"
#include "app/Shell/KVHelpLinks.h"

namespace {

// No update source: nothing is fetched or run here. A check shows the page of new versions, where
// the user chooses; the setting is only remembered.
class KVLocalSoftwareUpdater : public KVSoftwareUpdater {
public:
    bool CheckForUpdates() override {
        if (KVApplicationLauncher* launcher = KVApplicationLauncher::TryGetInstance())
            launcher->OpenURL(KVHelpLinks::GetUpdatesPageURL());
        return false;
    }
    bool GetAutomaticallyChecksForUpdates() const override { return mAutomatic; }
    void SetAutomaticallyChecksForUpdates(bool on) override { mAutomatic = on; }

private:
    bool mAutomatic = false;
};

}  // namespace

std::unique_ptr<KVSoftwareUpdater> KVSoftwareUpdater::Create() {
    return std::make_unique<KVLocalSoftwareUpdater>();
}
