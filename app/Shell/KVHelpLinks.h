#pragma once
// KVHelpLinks: the web links of the Help menu and a few other items, chosen by link id.

#include <cstdint>
#include <string>

// Every link id names one page of the project's web site; its address is a setting: the page's
// own preference ("Web Link " followed by the id) when stored, else the page's path under the
// base address (the preference "Web Links Base URL", default kDefaultBaseURL). Opening a link
// reports its usage event first and then hands the address to the application launcher, which
// opens only a valid web address in the user's browser. Check for Updates (1652) has no page of
// its own: it runs the software updater's check. Main thread only.
class KVHelpLinks {
public:
    static constexpr std::int32_t kHomePage = 1650;
    static constexpr std::int32_t kSupport = 1651;
    static constexpr std::int32_t kCheckForUpdates = 1652;
    static constexpr std::int32_t kLearn = 1656;
    // The page where a writer registers a script.
    static constexpr std::int32_t kRegisterScript = 1657;
    static constexpr std::int32_t kHelp = 1660;
    static constexpr std::int32_t kFeedback = 1661;
    static constexpr std::int32_t kCustomerSupport = 1662;
    static constexpr std::int32_t kUserGuide = -99;
    static constexpr std::int32_t kNoPage = 1008;

    static constexpr const char* kBaseURLKey = "Web Links Base URL";
    static constexpr const char* kLinkKeyPrefix = "Web Link ";
    static constexpr const char* kDefaultBaseURL = "https://korvel.example.org/";
    // The page where new versions are offered (the software updater opens it).
    static constexpr const char* kUpdatesPageKey = "Web Link Updates";

    static constexpr const char* kCheckForUpdatesEvent = "Check for Updates";
    static constexpr const char* kSubmitFeedbackEvent = "Submit Feedback";
    static constexpr const char* kUserGuideEvent = "KV User Guide";
    // The web-site event is this text followed by the home page's address.
    static constexpr const char* kWebSiteEventPrefix = "Go to ";

    // The address of the link id; empty for an id without a page.
    static std::string GetLinkURL(std::int32_t id);
    // The usage event the link reports; empty when it reports none.
    static std::string GetUsageEvent(std::int32_t id);
    // Reports the link's usage event, runs the updater's check for 1652, then opens the address
    // when there is one.
    static void OpenLink(std::int32_t id);
    // The software updater's check for updates, now.
    static void CheckForUpdates();

    // The base address, ending in "/".
    static std::string GetBaseURL();
    // The page where new versions are offered.
    static std::string GetUpdatesPageURL();
    // An address setting: the stored preference under the key, else the path under the base.
    static std::string GetAddress(const std::string& key, const std::string& path);

    KVHelpLinks() = delete;
};
