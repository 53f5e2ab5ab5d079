/*
 * Keeps crash reports and usage events in a local logs folder, with one state shared by the whole
 * process. While crash recording is on, a marker file stands in that folder; DidQuit removes it,
 * so a marker found by the next Start means the last run did not quit. Start turns it into a
 * pending report, which is offered to the confirmation handler, and NotifyUserConfirmation then
 * deletes it or files it under a lasting name. TrackEvent appends to the usage log only after
 * Start and while analytics is enabled.
 */
#include "analytics/KVReportKit.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "Common/Core/KVLogStream.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "analytics/KVUsageLog.h"

namespace fs = std::filesystem;

namespace {

struct KitState {
    bool started = false;
    int starts = 0;
    // The two service switches may be set before Start, which leaves them as they are.
    bool analytics = false;
    bool crashes = false;
    bool crashedInLastSession = false;
    // True from the moment a report is offered until the answer comes or the handler declines, so
    // that one report is not offered twice at once.
    bool offering = false;
    fs::path logs;
    KVReportKit::ConfirmationHandler confirm;
    KVReportKit::ShouldProcess shouldProcess;
};

KitState& State() {
    static KitState state;
    return state;
}

// The local time as the logs write it, worked out once a second.
std::string LocalTime() {
    // No current time equals -1, so the first call always formats.
    static std::time_t last = -1;
    static std::string text;
    const std::time_t now = std::time(nullptr);
    if (now != last) {
        std::tm local{};
        localtime_r(&now, &local);
        text = KVLogStream::FormatTime(local);
        last = now;
    }
    return text;
}

// A file that cannot be opened gives an empty string.
std::string ReadWhole(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Writes the text to the file through a temporary beside it, so that a half-written file never
// takes its place.
bool WriteAtomically(const fs::path& file, const std::string& text) {
    // The error is not looked at here: if the folder is missing, opening the temporary fails and
    // the function returns false.
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const fs::path temporary = file.string() + ".new";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream << text;
        // Closed before the test, so that a failure in writing out the last buffered bytes is
        // noticed too.
        stream.close();
        if (!stream) {
            fs::remove(temporary, error);
            return false;
        }
    }
    // The temporary lies in the same folder, so the rename swaps the finished file in without
    // copying.
    fs::rename(temporary, file, error);
    if (!error) return true;
    fs::remove(temporary, error);
    return false;
}

fs::path MarkerPath() {
    return State().logs / KVReportKit::kMarkerFileName;
}

// The mark of a run that records its crashes, left until the quit step.
void LeaveMarker() {
    std::error_code error;
    // A marker already there is kept with its first start time, so enabling the service twice
    // changes nothing.
    if (!fs::exists(MarkerPath(), error)) WriteAtomically(MarkerPath(), "Started at " + LocalTime() + "\n");
}

// The marker of a run killed before any report could be written becomes the report.
void MakeReportFromMarker(const std::string& marker) {
    const fs::path pending = KVReportKit::GetPendingReportPath();
    std::error_code error;
    // A report still waiting for an answer is kept, and the newer marker's text is not added to
    // it.
    if (fs::exists(pending, error)) return;
    WriteAtomically(pending, "The last session ended without quitting.\n" + marker);
}

// Called both when crash recording is enabled and when a handler is set, so the two may come in
// either order; the offer is made once every condition holds.
void OfferPendingReport() {
    KitState& state = State();
    if (!state.started || !state.crashes || !state.confirm || state.offering) return;
    if (!KVReportKit::HasPendingReport()) return;
    if (state.shouldProcess && !state.shouldProcess()) return;
    // Set before the call because the handler may answer at once through NotifyUserConfirmation,
    // which clears it; set afterwards, it would stay true and block later offers.
    state.offering = true;
    // False means the handler did not take the offer; the report stays on disk for another try.
    if (!state.confirm(state.crashedInLastSession)) state.offering = false;
}

}  // namespace

void KVReportKit::SetCrashDelegate(ShouldProcess shouldProcess) {
    State().shouldProcess = std::move(shouldProcess);
}

void KVReportKit::Start(const std::string& appSecret, const std::vector<Service>& services,
                        const fs::path& logsFolder) {
    KitState& state = State();
    // Only the first call counts until Reset; a later one changes neither the folder nor the start
    // count.
    if (state.started) return;
    state.started = true;
    ++state.starts;
    // Must come before MarkerPath, which builds on this folder.
    state.logs = logsFolder;
    (void)appSecret;  // a setting of the deployment: the local kit signs in nowhere
    (void)services;
    std::error_code error;
    const fs::path marker = MarkerPath();
    // The old marker has to be looked for, read and removed before LeaveMarker runs. Otherwise
    // this run's own marker would pass for a crash, or the old one would be kept as this run's.
    state.crashedInLastSession = fs::exists(marker, error);
    if (state.crashedInLastSession) MakeReportFromMarker(ReadWhole(marker));
    fs::remove(marker, error);
    if (state.crashes) LeaveMarker();
}

bool KVReportKit::IsStarted() {
    return State().started;
}

int KVReportKit::GetStartCount() {
    return State().starts;
}

void KVReportKit::SetEnabled(Service service, bool enabled) {
    KitState& state = State();
    (service == Service::kAnalytics ? state.analytics : state.crashes) = enabled;
    // Before Start only the switch is stored, and Start leaves the marker if crashes are on.
    if (service != Service::kCrashes || !state.started) return;
    // The run's crashes are recorded only while the service is enabled.
    if (enabled) {
        LeaveMarker();
        OfferPendingReport();
    } else {
        std::error_code error;
        // Without the marker, the next Start does not take this run for a crashed one, however it
        // ends.
        fs::remove(MarkerPath(), error);
    }
}

bool KVReportKit::IsEnabled(Service service) {
    const KitState& state = State();
    return service == Service::kAnalytics ? state.analytics : state.crashes;
}

bool KVReportKit::HasCrashedInLastSession() {
    return State().crashedInLastSession;
}

fs::path KVReportKit::GetMarkerPath() {
    return MarkerPath();
}

fs::path KVReportKit::GetPendingReportPath() {
    return State().logs / kPendingReportFileName;
}

bool KVReportKit::HasPendingReport() {
    // Before Start the folder is empty, and the path would point into the working directory.
    if (State().logs.empty()) return false;
    std::error_code error;
    return fs::exists(GetPendingReportPath(), error);
}

void KVReportKit::SetUserConfirmationHandler(ConfirmationHandler handler) {
    State().confirm = std::move(handler);
    OfferPendingReport();
}

void KVReportKit::NotifyUserConfirmation(Answer answer) {
    KitState& state = State();
    // Cleared even when no report is left, so that a later one can be offered.
    state.offering = false;
    if (!HasPendingReport()) return;
    std::error_code error;
    const fs::path pending = GetPendingReportPath();
    if (answer == Answer::kDontSend) {
        fs::remove(pending, error);
        return;
    }
    // "Sent" to the logs folder: the report stays on this machine under a name of its own.
    std::string time = LocalTime();
    // Colons are not allowed in file names everywhere, so 12:30 becomes 12.30.
    for (char& c : time)
        if (c == ':') c = '.';
    fs::path kept = state.logs / ("Crash Report " + time + ".log");
    // A rename may replace an existing file, so a free name is sought first: a second report with
    // the same time gets " 2" before ".log", the next " 3".
    for (int n = 2; fs::exists(kept, error); ++n)
        kept = state.logs / ("Crash Report " + time + " " + std::to_string(n) + ".log");
    fs::rename(pending, kept, error);
}

void KVReportKit::TrackEvent(const std::string& name, const std::map<std::string, std::string>& properties) {
    const KitState& state = State();
    if (!state.started || !state.analytics || state.logs.empty()) return;
    // A missing property is written as an empty string; properties other than the two read below
    // are ignored.
    const auto property = [&properties](const char* key) {
        const auto it = properties.find(key);
        return it == properties.end() ? std::string() : it->second;
    };
    KVUsageLog::Append(
        state.logs / KVUsageAnalytics::kLogFileName,
        KVUsageAnalytics::FormatLine(LocalTime(), {name, property("Category"), property("Value")}));
}

void KVReportKit::DidQuit() {
    KitState& state = State();
    if (!state.started) return;
    std::error_code error;
    // Removed whether or not crashes are enabled. A run that ends without this call leaves its
    // marker behind.
    fs::remove(MarkerPath(), error);
    KVUsageLog::Close();
}

void KVReportKit::Reset() {
    // Drops the handlers, switches and folder along with the start count; files on disk stay.
    State() = KitState{};
}
