#pragma once
// KMAnalytics: the program's side of usage analytics: the consent question of the first launch,
// the report kit started with the crash question, the crash writer, and the quit step.

#include <functional>
#include <string>

class QWidget;

// Every question is shown application-modal without blocking the launch (open(), not exec()),
// and acts when answered. Main thread only.
class KMAnalytics {
public:
    static constexpr const char* kConsentMessage = "Help make Korvel better?";
    static constexpr const char* kConsentInformative =
        "Korvel can keep an anonymous log of the features you use, on this computer only: nothing is "
        "ever sent. You can change your mind later in Edit > Preferences.";
    static constexpr const char* kConsentYes = "Yes! I want to help";
    static constexpr const char* kConsentNo = "No thanks, I'll opt out";

    KMAnalytics() = delete;

    // The launch step: asks the consent question once (the first launch), starts reporting with
    // the writer's consent, then starts the report kit, which asks the crash question when the
    // last run ended badly.
    static void LaunchStep();
    // Starts the report kit once with the crash question and the crash writer.
    static void InitializeService();
    // The quit step: reporting stops and the run is marked as ended well.
    static void DidQuit();

    // The question windows (tests): the one open now, or null.
    static QWidget* GetOpenQuestion();
};
