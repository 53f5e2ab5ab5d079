/*
 * Turns notifications into usage events: the constructor files one handler per notification name,
 * and Notify looks the handler up and runs it. Two of the handlers only push and pop the enable
 * stack around a panel replacement; the others do nothing unless its top entry is true and the
 * notification has a sender. What a sender is comes from the Queries callbacks, and the results
 * leave through KVUsageAnalytics::TrackEvent. Names the writer made up, such as custom columns or
 * character names, are swapped for fixed words before a sort is recorded.
 */
#include "analytics/KVFeatureObserver.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <utility>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "analytics/KVUsageEventNames.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxEventName = 20;

// Sort keys recorded under their own names. The array size must match the list: a missing entry
// would be a null pointer, which IsOneOf must not compare with a string.
constexpr std::array<const char*, 11> kTagsBuiltInColumns = {"Order",    "Color", "Intro",     "Length",
                                                             "Location", "Page",  "Scene #",   "Time",
                                                             "Title",    "Tags",  "Categories"};
constexpr std::array<const char*, 5> kCharactersBuiltInColumns = {"Character", "Dialogues", "Scenes",
                                                                  "Speaking Scenes", "Non-Speaking Scenes"};
// Matched against the whole file name, case included.
constexpr std::array<const char*, 4> kBuiltInTemplates = {"Outline.kvxt", "Query Letter.kvxt",
                                                          "Text Document.kvxt", "Treatment.kvxt"};

template <std::size_t N>
bool IsOneOf(const std::string& text, const std::array<const char*, N>& names) {
    return std::any_of(names.begin(), names.end(), [&text](const char* name) { return text == name; });
}

// Changes only a to z, whatever the locale; the bytes of other letters pass through unchanged.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The file path of a location given as a file URL or as a path.
fs::path LocationPath(const std::string& location) {
    constexpr const char* kFileScheme = "file://";
    if (location.rfind(kFileScheme, 0) != 0) return fs::path(location);
    std::string path;
    const std::string rest = location.substr(7);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // An escape needs two hex digits after the percent sign, so "My%20File" becomes "My File",
        // while a trailing "%2" is copied as it stands.
        if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
            path += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
            // With the loop's own increment this passes all three characters of the escape.
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return fs::path(path);
}

// Folders compared as folders: the same folder by its canonical path when both exist.
bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // Compares the folders on disk, so a symbolic link matches its target. With an error code it
    // returns false for a missing folder instead of throwing.
    if (fs::equivalent(a, b, error)) return true;
    // Resolves the part of each path that exists and normalises the rest, so folders that are not
    // on disk can still be compared.
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

}  // namespace

// The handlers capture this, and the destructor uses the centre again, so the centre must outlive
// the observer.
KVFeatureObserver::KVFeatureObserver(KVNotificationCenter& center, Queries queries)
    : mCenter(center), mQueries(std::move(queries)) {
    Subscribe(kWillReplacePanel, [this](const KVNotification&) { mEnableStack.push_back(false); });
    Subscribe(kDidReplacePanel, [this](const KVNotification&) {
        // The first entry stays even when a "did" arrives without its "will", so IsEnabled always
        // has an entry to read. Two nested "will" give true, false, false; recording resumes only
        // after the second "did".
        if (mEnableStack.size() > 1) mEnableStack.pop_back();
    });
    Subscribe(kTableSortChanged, [this](const KVNotification& n) {
        if (IsEnabled() && n.GetSender()) OnSort(n.GetSender());
    });
    Subscribe(kUpdateFilter, [this](const KVNotification& n) {
        if (IsEnabled() && n.GetSender()) OnFilter(n.GetSender(), n.GetData());
    });
    Subscribe(kTableColumnAdded, [this](const KVNotification& n) {
        const std::string payload = n.GetData();
        // The payload itself becomes the event name, so only one that contains "Character", with
        // that capital, is let through.
        if (!IsEnabled() || !n.GetSender() || payload.find("Character") == std::string::npos) return;
        KVUsageAnalytics::TrackEvent(CleanEventName(payload, true), "", "");
    });
    Subscribe(kSpeakingSelected, [this](const KVNotification& n) {
        // The payload is only tested for being empty; its text does not go into the event.
        if (IsEnabled() && n.GetSender() && !n.GetData().empty())
            KVUsageAnalytics::TrackEvent(KVUsageEventNames::kSelectSpeakChar, "", "");
    });
    Subscribe(kNonSpeakingSelected, [this](const KVNotification& n) {
        if (IsEnabled() && n.GetSender() && !n.GetData().empty())
            KVUsageAnalytics::TrackEvent(KVUsageEventNames::kSelectNSChar, "", "");
    });
    Subscribe(kDocumentOpened, [this](const KVNotification& n) {
        if (IsEnabled() && n.GetSender() && !n.GetData().empty())
            OnDocumentOpened(n.GetSender(), n.GetData());
    });
}

KVFeatureObserver::~KVFeatureObserver() {
    // Done in the destructor's body, while the handlers still exist.
    mCenter.RemoveObserver(this);
}

void KVFeatureObserver::Subscribe(const std::string& name, Handler handler) {
    mCenter.AddObserver(this, name);
    // One handler is kept per name: subscribing to the same name again replaces the earlier one.
    mHandlers[name] = std::move(handler);
}

void KVFeatureObserver::Notify(const KVNotification& notification) {
    const auto it = mHandlers.find(notification.GetName());
    if (it != mHandlers.end()) it->second(notification);
}

std::string KVFeatureObserver::CleanEventName(const std::string& text, bool keepWhiteSpace) {
    std::string marked = text;
    // The "#" itself is dropped by the loop below, so "Scene #" becomes "Scene Num", or "SceneNum"
    // without white space.
    if (const auto hash = marked.find('#'); hash != std::string::npos) marked.insert(hash, "Num");
    std::string cleaned;
    for (const char c : marked) {
        // The cast matters because the character tests are undefined for negative char values; the
        // limit of 128 keeps the result ASCII in any locale.
        const auto byte = static_cast<unsigned char>(c);
        const bool letterOrDigit = byte < 128 && std::isalnum(byte);
        const bool space = keepWhiteSpace && byte < 128 && std::isspace(byte);
        if (letterOrDigit || space) cleaned += c;
    }
    // Only ASCII is left by now, so the cut cannot split a multi-byte character.
    if (cleaned.size() > kMaxEventName) cleaned.resize(kMaxEventName);
    return cleaned;
}

// Builds the name as identifier, "Sort" and key: "Tags" sorted by "Scene #" gives
// "TagsSortSceneNum". A long one is cut, so "Non-Speaking Scenes" in the "Char" table gives
// "CharSortNonSpeakingS". A query that is not set counts as an empty answer.
void KVFeatureObserver::OnSort(const void* table) {
    const std::string identifier = mQueries.tableIdentifier ? mQueries.tableIdentifier(table) : "";
    std::string key = mQueries.primarySortKey ? mQueries.primarySortKey(table) : "";
    std::string category;
    if (identifier == "Tags") {
        if (mQueries.hasDelegate && mQueries.hasDelegate(table) && !IsOneOf(key, kTagsBuiltInColumns)) {
            const std::vector<std::string> added =
                mQueries.addedTagColumns ? mQueries.addedTagColumns(table) : std::vector<std::string>{};
            // A key among the columns the writer added is a tag; any other key outside the
            // built-in list counts as a category.
            key = std::find(added.begin(), added.end(), key) != added.end() ? "CustomTag" : "CustomCat";
        }
    } else if (identifier == "Char") {
        category = KVUsageEventNames::kCharacterTraits;
        if (mQueries.hasCharactersDelegate && mQueries.hasCharactersDelegate(table) &&
            !IsOneOf(key, kCharactersBuiltInColumns))
            key = "CustomTrait";
    } else if (identifier == "Sc") {
        // A key without lower-case ASCII letters is taken for a character's name: "JANE" is
        // recorded as "Character" and "JANE ARC" as "CharArc", while "Title" keeps its name.
        if (key == Upper(key)) key = EndsWith(key, " ARC") ? "CharArc" : "Character";
    }
    KVUsageAnalytics::TrackEvent(CleanEventName(identifier + "Sort" + key, false), category, "");
}

void KVFeatureObserver::OnFilter(const void* table, const std::string& text) {
    // Repeating the last text records nothing, in whichever table it comes. Clearing the filter
    // does not forget that text, so "a", empty, "a" makes one event. The text itself is not
    // recorded.
    if (text.empty() || text == mLastFilter) return;
    mLastFilter = text;
    const std::string identifier = mQueries.tableIdentifier ? mQueries.tableIdentifier(table) : "";
    const std::string category = identifier == "Tags"   ? KVUsageEventNames::kTagsCategory
                                 : identifier == "Char" ? KVUsageEventNames::kCharacterTraits
                                                        : std::string();
    KVUsageAnalytics::TrackEvent("NavFilter" + identifier, category, "");
}

void KVFeatureObserver::OnDocumentOpened(const void* document, const std::string& location) {
    if (!mQueries.isRichTextDocument || !mQueries.isRichTextDocument(document)) return;
    const std::string templates = mQueries.builtInTemplatesFolder ? mQueries.builtInTemplatesFolder() : "";
    // Without a templates folder there is nothing to compare the file's place with.
    if (templates.empty()) return;
    const fs::path file = LocationPath(location);
    // The file must lie exactly one folder below the templates folder, as in
    // templates/Group/Outline.kvxt; a copy elsewhere is not counted.
    if (!SameFolder(file.parent_path().parent_path(), templates)) return;
    const std::string name = file.filename().string();
    if (!IsOneOf(name, kBuiltInTemplates)) return;
    // "Query Letter.kvxt" gives "New Query Letter"; all four names fit the length limit.
    const std::string stem = name.substr(0, name.rfind(".kvxt"));
    KVUsageAnalytics::TrackEvent(CleanEventName("New " + stem, true), "", "");
}
