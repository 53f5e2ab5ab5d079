/*
 * Keeps the writer's choice as a record of its own beside the kit, so it can be set before the kit
 * starts and is applied again at start. Enable and Disable change the record and pass it on to
 * both services at once; InitializeService does its work a single time and ends with whichever of
 * the two matches the record.
 */
#include "analytics/KVReportKitBridge.h"

#include <map>
#include <utility>

namespace {

struct DelegateState {
    bool initialized = false;
    bool enabled = false;
};

DelegateState& Delegate() {
    static DelegateState state;
    return state;
}

void ApplyToKit(bool enabled) {
    KVReportKit::SetEnabled(KVReportKit::Service::kCrashes, enabled);
    KVReportKit::SetEnabled(KVReportKit::Service::kAnalytics, enabled);
}

}  // namespace

void KVReportKitBridge::InitializeService(const std::filesystem::path& logsFolder, CrashQuestion question) {
    DelegateState& delegate = Delegate();
    if (delegate.initialized) return;
    // The delegate processes every report it is asked about.
    KVReportKit::SetCrashDelegate([] { return true; });
    KVReportKit::Start(kAppSecret, {KVReportKit::Service::kAnalytics, KVReportKit::Service::kCrashes},
                       logsFolder);
    KVReportKit::SetUserConfirmationHandler(std::move(question));
    if (delegate.enabled) {
        Enable();
    } else {
        // Called although the record is already false: Start was handed both services, so the kit
        // is told outright to switch them off instead of being left as Start set it.
        Disable();
    }
    // Set last, so IsInitialized answers false until the question is installed and the services
    // are switched.
    delegate.initialized = true;
}

void KVReportKitBridge::Enable() {
    Delegate().enabled = true;
    ApplyToKit(true);
}

void KVReportKitBridge::Disable() {
    Delegate().enabled = false;
    ApplyToKit(false);
}

void KVReportKitBridge::TrackEvent(const std::string& event, const std::string& category,
                                   const std::string& value) {
    KVReportKit::TrackEvent(category + ":" + event,
                            {{"Category", category}, {"Event", event}, {"Value", value}});
}

bool KVReportKitBridge::IsInitialized() {
    return Delegate().initialized;
}

bool KVReportKitBridge::IsEnabled() {
    return Delegate().enabled;
}

std::string KVReportKitBridge::QuestionMessage(bool crashedInLastSession) {
    return crashedInLastSession ? "A problem was encountered in the last session."
                                : "A problem was encountered while running Korvel.";
}

void KVReportKitBridge::Reset() {
    Delegate() = DelegateState{};
    KVReportKit::Reset();
}
