#pragma once
// KVReportKit: the crash and usage-report kit, as a local stand-in: its analytics service appends
// events to the usage log, its crash service keeps the report of a run that ended badly in the
// "Logs" folder once the writer agrees. Nothing is ever sent anywhere.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A run that did not reach the quit step is a crash of the last run: while its crash service is
// enabled the kit leaves a marker in the logs folder, removed at quit (and when the service is
// disabled); while the marker is there, a fatal signal or an uncaught exception writes a report to
// the pending report's file (the platform's crash writer). At the next start the marker is found;
// the pending report (or, after a kill, one made from the marker) waits for the writer's answer:
// kept as "Crash Report <time>.log" on "Send", removed on "Don't send". Main thread only.
class KVReportKit {
public:
    enum class Service { kAnalytics, kCrashes };
    enum class Answer { kSend, kDontSend };
    // Asked before a waiting report is kept; gets whether the report is of the last session and
    // answers whether it handled the confirmation (it calls NotifyUserConfirmation, maybe later).
    using ConfirmationHandler = std::function<bool(bool crashedInLastSession)>;
    // The kit's questions to its crash delegate: whether a report should be processed.
    using ShouldProcess = std::function<bool()>;

    static constexpr const char* kMarkerFileName = "Running.marker";
    static constexpr const char* kPendingReportFileName = "Crash Report.pending";

    KVReportKit() = delete;

    static void SetCrashDelegate(ShouldProcess shouldProcess);
    // Starts the kit with its app secret and services over the logs folder; the second start of
    // a run does nothing. Finds the last run's marker and leaves this run's.
    static void Start(const std::string& appSecret, const std::vector<Service>& services,
                      const std::filesystem::path& logsFolder);
    static bool IsStarted();
    // How many times the kit started in this process (tests).
    static int GetStartCount();

    static void SetEnabled(Service service, bool enabled);
    static bool IsEnabled(Service service);

    // Whether the last run ended without the quit step.
    static bool HasCrashedInLastSession();
    // The marker of this run while its crashes are recorded.
    static std::filesystem::path GetMarkerPath();
    // The file a fatal signal writes the report of this run to.
    static std::filesystem::path GetPendingReportPath();
    // Whether a report waits for the writer's answer.
    static bool HasPendingReport();

    // Installs the handler; a waiting report is offered to it once the crash service is enabled.
    static void SetUserConfirmationHandler(ConfirmationHandler handler);
    static void NotifyUserConfirmation(Answer answer);

    // One event of the analytics service, with its properties: a line of the usage log while the
    // service is enabled.
    static void TrackEvent(const std::string& name, const std::map<std::string, std::string>& properties);

    // The quit step: this run ended well, its marker goes.
    static void DidQuit();

    // Forgets the kit's state (tests).
    static void Reset();
};
