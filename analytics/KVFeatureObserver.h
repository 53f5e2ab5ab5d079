#pragma once
// KVFeatureObserver: turns the application's notifications into usage events for the features
// no single command shows: sorting, filtering and extending the navigator's tables, selecting
// characters in the navigator, and new documents made from the built-in rich-text templates.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"

class KVNotification;
class KVNotificationCenter;

// What the observer asks of the layers above it about a notification's sender; the application
// fills it when it makes the observer. Every event goes through KVUsageAnalytics::TrackEvent, so
// nothing is recorded without the writer's consent. Main thread only.
class KVFeatureObserver : public KVObserver {
public:
    struct Queries {
        // The identifier of the navigator table ("Sc", "SN", "Char", "Tags") and the key of its
        // primary sort column (empty when none).
        std::function<std::string(const void* table)> tableIdentifier;
        std::function<std::string(const void* table)> primarySortKey;
        // Whether the table has a delegate; whether that is the characters table's; the tag
        // columns the writer added to a tags table.
        std::function<bool(const void* table)> hasDelegate;
        std::function<bool(const void* table)> hasCharactersDelegate;
        std::function<std::vector<std::string>(const void* table)> addedTagColumns;
        // Whether a "document opened" sender is a rich-text document; the built-in templates
        // folder's path.
        std::function<bool(const void* document)> isRichTextDocument;
        std::function<std::string()> builtInTemplatesFolder;
    };

    static constexpr const char* kWillReplacePanel = KVNotificationNames::kNavigatorWillReplacePanel;
    static constexpr const char* kDidReplacePanel = KVNotificationNames::kNavigatorDidReplacePanel;
    static constexpr const char* kTableSortChanged = KVNotificationNames::kTableSortChanged;
    static constexpr const char* kUpdateFilter = KVNotificationNames::kNavigatorUpdateFilter;
    static constexpr const char* kTableColumnAdded = KVNotificationNames::kTableColumnAdded;
    static constexpr const char* kSpeakingSelected = KVNotificationNames::kSpeakingCharacterSelected;
    static constexpr const char* kNonSpeakingSelected = KVNotificationNames::kNonSpeakingCharacterSelected;
    static constexpr const char* kDocumentOpened = KVNotificationNames::kDocumentOpened;

    // Subscribes to the centre's notifications, in the order above.
    KVFeatureObserver(KVNotificationCenter& center, Queries queries);
    ~KVFeatureObserver() override;
    KVFeatureObserver(const KVFeatureObserver&) = delete;
    KVFeatureObserver& operator=(const KVFeatureObserver&) = delete;

    void Notify(const KVNotification& notification) override;

    // Inserts "Num" before the first "#", keeps ASCII letters and digits (and white space when
    // asked) and cuts the result to 20 bytes.
    static std::string CleanEventName(const std::string& text, bool keepWhiteSpace);

private:
    using Handler = std::function<void(const KVNotification&)>;
    void Subscribe(const std::string& name, Handler handler);
    bool IsEnabled() const { return mEnableStack.back(); }
    void OnSort(const void* table);
    void OnFilter(const void* table, const std::string& text);
    void OnDocumentOpened(const void* document, const std::string& location);

    KVNotificationCenter& mCenter;
    Queries mQueries;
    // One true entry from the start, never removed; a false entry while the navigator replaces a
    // panel (replacements may nest).
    std::deque<bool> mEnableStack{true};
    std::string mLastFilter;
    std::map<std::string, Handler> mHandlers;
};
