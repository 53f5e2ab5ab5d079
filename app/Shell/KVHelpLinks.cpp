/*
 * Turns a link id into an address and a usage event through one constant table, then acts on both.
 * OpenLink drives the path: the id's row gives a relative path, which is joined to the base
 * address unless a preference replaces it, and the event is recorded before the launcher gets the
 * address. No address is kept here, so preferences are read again for each request.
 */
#include "app/Shell/KVHelpLinks.h"

#include <array>
#include <optional>

#include "Common/App/KVApplicationLauncher.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Prefs/KVPreferences.h"
#include "app/Shell/KVSoftwareUpdater.h"

namespace {

enum class Event { kNone, kWebSite, kCheckForUpdates, kSubmitFeedback, kUserGuide };

struct Link {
    std::int32_t id;
    const char* path;  // under the base address; null: no page
    Event event;
};

// One row per link id; an id not here has no page and reports nothing.
constexpr std::array kLinks{
    Link{KVHelpLinks::kHomePage, "", Event::kWebSite},
    Link{KVHelpLinks::kSupport, "support/", Event::kNone},
    Link{KVHelpLinks::kCheckForUpdates, nullptr, Event::kCheckForUpdates},
    Link{KVHelpLinks::kLearn, "learn/", Event::kWebSite},
    Link{KVHelpLinks::kRegisterScript, "register/", Event::kNone},
    Link{KVHelpLinks::kHelp, "help/", Event::kNone},
    Link{KVHelpLinks::kFeedback, "feedback/", Event::kSubmitFeedback},
    Link{KVHelpLinks::kCustomerSupport, "support/contact/", Event::kNone},
    Link{KVHelpLinks::kUserGuide, "manual/", Event::kUserGuide},
    Link{KVHelpLinks::kNoPage, nullptr, Event::kNone},
};

constexpr const char* kUpdatesPath = "download/";

const Link* FindLink(std::int32_t id) {
    for (const Link& link : kLinks)
        if (link.id == id) return &link;
    return nullptr;
}

// Without a preferences store the text stays empty, which the callers take as "not set"; storing
// an empty text therefore equals storing none.
std::string StoredString(const std::string& key) {
    std::string value;
    if (const auto preferences = KVPreferences::TryOpen()) preferences->GetString(key, value);
    return value;
}

}  // namespace

std::string KVHelpLinks::GetBaseURL() {
    std::string base = StoredString(kBaseURLKey);
    if (base.empty()) base = kDefaultBaseURL;
    // The base is never empty here, so back() is valid. Paths are appended as they are and rely on
    // this slash.
    if (base.back() != '/') base += '/';
    return base;
}

std::string KVHelpLinks::GetAddress(const std::string& key, const std::string& path) {
    const std::string stored = StoredString(key);
    return stored.empty() ? GetBaseURL() + path : stored;
}

std::string KVHelpLinks::GetUpdatesPageURL() {
    return GetAddress(kUpdatesPageKey, kUpdatesPath);
}

std::string KVHelpLinks::GetLinkURL(std::int32_t id) {
    const Link* link = FindLink(id);
    // A null path and an empty one differ: null ends here, before any preference is read, while
    // the home page's "" goes on and yields the bare base address.
    if (!link || !link->path) return std::string();
    return GetAddress(kLinkKeyPrefix + std::to_string(id), link->path);
}

std::string KVHelpLinks::GetUsageEvent(std::int32_t id) {
    const Link* link = FindLink(id);
    switch (link ? link->event : Event::kNone) {
        case Event::kWebSite:
            // Rows with this event share one text, so opening kLearn also reports the home page's
            // address.
            return kWebSiteEventPrefix + GetLinkURL(kHomePage);
        case Event::kCheckForUpdates:
            return kCheckForUpdatesEvent;
        case Event::kSubmitFeedback:
            return kSubmitFeedbackEvent;
        case Event::kUserGuide:
            return kUserGuideEvent;
        case Event::kNone:
            break;
    }
    return std::string();
}

void KVHelpLinks::OpenLink(std::int32_t id) {
    const std::string url = GetLinkURL(id);
    if (const std::string event = GetUsageEvent(id); !event.empty())
        KVUsageAnalytics::TrackEvent(event, std::string(), std::string());
    // The check has no address, so for this id the method ends at the next line; an unknown id
    // gets there too, with nothing reported.
    if (id == kCheckForUpdates) CheckForUpdates();
    if (url.empty()) return;
    if (KVApplicationLauncher* launcher = KVApplicationLauncher::TryGetInstance()) launcher->OpenURL(url);
}

void KVHelpLinks::CheckForUpdates() {
    KVSoftwareUpdater::GetInstance().CheckForUpdates();
}
