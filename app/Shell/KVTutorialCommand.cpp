/*
 * Looks a command id up in a fixed table of samples and opens the matching file from the tutorial
 * folder. Execute, IsInstalled and UpdateUI all go through FindSample, so a new sample needs only
 * its id constant and a table row here.
 */
#include "app/Shell/KVTutorialCommand.h"

#include <array>
#include <string>

#include "Common/App/KVApp.h"
#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/UI/KVCommandUIObject.h"

namespace {

constexpr std::array kSamples{
    KVTutorialCommand::Sample{KVTutorialCommand::kProduction, "Skylark KV 11 - Production.kvxt",
                              "Sample Production"},
    KVTutorialCommand::Sample{KVTutorialCommand::kScript, "Skylark KV 11 - Script.kvxt", "Sample Script"},
    KVTutorialCommand::Sample{KVTutorialCommand::kShootingScript, "Skylark KV 11 - Shooting Script.kvxt",
                              "Sample Shooting"},
};

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not delete it.
const KVTutorialCommand::Sample* KVTutorialCommand::FindSample(std::int32_t id) {
    for (const Sample& sample : kSamples)
        if (sample.id == id) return &sample;
    return nullptr;
}

bool KVTutorialCommand::Execute() {
    const Sample* sample = FindSample(mID);
    if (!sample) return true;
    KVApp* app = KVApp::GetApp();
    try {
        // Without an application object or a directory factory the opening is skipped, yet the
        // event below is still sent.
        if (app && KVDirectoryFactory::TryGetInstance()) {
            app->OpenWorkspaceEntry(
                KVFileSpec(KVDirectoryFactory::GetTutorialDirectorySpec(), sample->fileName));
        }
    } catch (const KVAssert&) {
        // This handler has to stay ahead of the KVException one, which would otherwise swallow an
        // assertion derived from it.
        throw;
    } catch (const KVException&) {
        // A sample that cannot be opened opens nothing; the choice is still reported.
    }
    KVUsageAnalytics::TrackEvent(sample->event, std::string(), std::string());
    return true;
}

bool KVTutorialCommand::IsInstalled(std::int32_t id) {
    const Sample* sample = FindSample(id);
    if (!sample || !KVDirectoryFactory::TryGetInstance()) return false;
    try {
        return KVFileSpec(KVDirectoryFactory::GetTutorialDirectorySpec(), sample->fileName).Exists();
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
        // An error while looking for the file counts as not installed, so the item is disabled and
        // the menu update goes on.
        return false;
    }
}

// No sample ships with the program: the item is enabled only where one has been installed.
bool KVTutorialCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(IsInstalled(mID));
    return true;
}
