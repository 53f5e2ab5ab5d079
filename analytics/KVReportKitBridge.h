#pragma once
// KVReportKitBridge: the application's side of the report kit: starts it once, switches its two
// services together with the writer's consent and hands it the usage events.

#include <filesystem>
#include <functional>
#include <string>

#include "analytics/KVReportKit.h"

// The crash delegate's state (whether the kit started, whether it should be enabled) and the
// operations the usage service and the launch step send. The crash question itself is the
// platform's: it is given to InitializeService and answers through the kit. Main thread only.
class KVReportKitBridge {
public:
    // The app secret of the kit, a setting of the deployment (GUID form).
    static constexpr const char* kAppSecret = "6f1c2a9e-3b7d-4e58-a0c4-91d2e7b85f30";

    // Asks the writer whether to keep the report; answers as the kit's handler does.
    using CrashQuestion = KVReportKit::ConfirmationHandler;

    KVReportKitBridge() = delete;

    // Starts the kit once over the logs folder, installs the question and applies the delegate's
    // enabled state (so the kit stays disabled without the writer's consent).
    static void InitializeService(const std::filesystem::path& logsFolder, CrashQuestion question);
    // Sets the delegate's enabled state and the kit's crash and analytics services, in that order.
    static void Enable();
    static void Disable();
    // One event to the kit under "<category>:<event>", with its category, event and value.
    static void TrackEvent(const std::string& event, const std::string& category, const std::string& value);

    static bool IsInitialized();
    static bool IsEnabled();

    // The question's texts.
    static std::string QuestionMessage(bool crashedInLastSession);
    static constexpr const char* kQuestionInformative = "Send an anonymous crash report to Korvel?";
    static constexpr const char* kSendButton = "Send";
    static constexpr const char* kDontSendButton = "Don't send";

    // Forgets the delegate's state and the kit's (tests).
    static void Reset();
};
