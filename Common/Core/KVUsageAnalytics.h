#pragma once
// KVUsageAnalytics: records which features are used, with the user's consent, on this machine.

#include <functional>
#include <string>

// Every library reports through here; the program's usage service installs itself as the sink at
// start-up and keeps to the writer's consent. Without a sink (a library's own tests), a line goes
// to "Usage Events.log" in the "Logs" folder of the application data folder while the preference
// "Usage logging enable" is on. An installed sink receives every event and keeps to the consent
// itself if it stores anything. Nothing leaves the machine. Main thread only.
class KVUsageAnalytics {
public:
    struct Event {
        std::string name;
        std::string category;
        std::string value;
    };
    using Sink = std::function<void(const Event& event)>;

    // Reports one event to the installed sink, or to the log when the writer allows usage
    // logging. A failure to record it is dropped; only an assertion propagates.
    static void TrackEvent(const std::string& name, const std::string& category, const std::string& value);

    // The consent switch: the preference "Usage logging enable" (on when not stored or when no
    // preferences are available; the first launch asks the writer before anything is recorded).
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    // The reporting service of the run: Initialize starts it (it runs from the start of the
    // process), Shutdown ends it at quit, after which TrackEvent records nothing until Initialize
    // runs again.
    static void Initialize();
    static void Shutdown();
    static bool IsRunning();

    // Installs the sink (empty: the default sink) and answers the previous one.
    static Sink SetSink(Sink sink);
    // One line of the default sink: the local time as the log writes it, then the event's
    // name, category and value separated by tabs.
    static std::string FormatLine(const std::string& timeText, const Event& event);

    static constexpr const char* kConsentPreferenceName = "Usage logging enable";
    static constexpr const char* kLogFileName = "Usage Events.log";
};
