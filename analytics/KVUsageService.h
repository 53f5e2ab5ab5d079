#pragma once
// KVUsageService: usage reporting with the writer's consent: one instance of the usage library
// while reporting is on, every event to it and to the report kit, and the record of which version
// of the product is installed. Everything stays on this machine.

#include <functional>
#include <string>
#include <vector>

// Free functions over the process's one library instance, held while reporting is on. Install
// makes the service the sink of KVUsageAnalytics, through which every library reports. Texts are
// UTF-8; folders are paths. Main thread only.
class KVUsageService {
public:
    static constexpr const char* kBuild = "64";
    static constexpr const char* kVersionFilePrefix = "kv";
    static constexpr const char* kPromptPreferenceName = "PromptForAnalytics";
    // The edition the program names to the usage library, whether reporting starts at launch or
    // from the preferences.
    static constexpr const char* kEdition = "Linux";
    // The default data folder, below the user's application-support folder.
    static constexpr const char* kDefaultDataFolder = "Korvel/Korvel 11/Data";
    // The folder of the separate usage helper tool below the application-support folder, a
    // setting of the deployment.
    static constexpr const char* kHelperToolFolder = "app.korvel.usage-helper";

    KVUsageService() = delete;

    // Makes the service the sink of every usage event of the program.
    static void Install();

    // Switches reporting on (writes the consent, starts, reports "Tracking On") or off (reports
    // "Tracking Off", stops, writes the refusal); the same state again does nothing.
    static void SetEnabled(bool on);
    static void StartDefault(const std::string& edition);
    // The launch step: asks once ("PromptForAnalytics", then false) whether the writer allows
    // usage logging, a refusal written as the consent; then starts when the writer consents.
    // `ask` answers true for yes.
    static void PromptAtLaunch(const std::function<bool()>& ask, const std::string& edition);
    // The two halves of the question, for a question answered later: whether it is due, and the
    // answer (a refusal written as the consent; the question not asked again).
    static bool IsPromptDue();
    static void AnswerPrompt(bool allow);
    // Starts reporting when the writer consents and no instance runs; the data folder is
    // relative to the application-support folder.
    static void Start(const std::string& edition, const std::string& dataFolder);
    // The kit off, then the instance stopped and destroyed.
    static void Shutdown();
    static bool IsRunning();

    static void TrackEvent(const std::string& name, const std::string& category, const std::string& value);
    // The suffix of the part of the interface with the focus: the focused control's class through
    // the context table, else what the key window's class names between "KM" and "Window".
    static std::string ContextSuffix(const std::string& keyWindowClass, const std::string& focusClass);
    // TrackEvent of the name followed by the context suffix; empty classes when there is none.
    static void TrackContextEvent(const std::string& name, const std::string& category,
                                  const std::string& keyWindowClass, const std::string& focusClass);

    // The highest product version recorded below the product folder (an absolute path) and in the
    // helper tool's configuration that is lower than this version, or empty.
    static std::string CollectInstalledVersions(const std::string& productFolder);
    // Field by field by their leading digits; equal up to the shorter version is not lower.
    static bool VersionLess(const std::string& a, const std::string& b);
    // The highest version of the list (by the fields' numbers, a total order) that is lower than
    // the limit under VersionLess; empty when none is.
    static std::string HighestVersionBelow(std::vector<std::string> versions, const std::string& limit);

    // The application-support folder (empty: the directory factory's); answers the previous.
    static std::string SetSupportFolder(std::string folder);
    static std::string GetSupportFolder();
    // The logs folder of the application data folder ("Korvel/Korvel 11/Logs").
    static std::string GetLogsFolder();
};
