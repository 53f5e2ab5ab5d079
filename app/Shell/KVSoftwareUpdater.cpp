#include "app/Shell/KVSoftwareUpdater.h"

namespace {

// No update source is configured: nothing is ever found, and the setting is only remembered.
class KVLocalSoftwareUpdater : public KVSoftwareUpdater {
public:
    bool CheckForUpdates() override { return false; }
    bool GetAutomaticallyChecksForUpdates() const override { return mAutomatic; }
    void SetAutomaticallyChecksForUpdates(bool on) override { mAutomatic = on; }

private:
    bool mAutomatic = false;
};

}  // namespace

std::unique_ptr<KVSoftwareUpdater> KVSoftwareUpdater::Create() {
    return std::make_unique<KVLocalSoftwareUpdater>();
}
