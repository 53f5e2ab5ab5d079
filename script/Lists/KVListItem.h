#pragma once
// KVListItem: a beat, scene card, structure point or script location of the script's boards.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Common/Core/KVKeptForm.h"
#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKey.h"
#include "Common/Notify/KVAttributeValue.h"
#include "Common/Notify/KVObserver.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "script/Lists/KVAttributeValueText.h"
#include "script/Lists/KVListItemAttributes.h"
#include "script/Lists/KVListItemType.h"
#include "script/Lists/KVMetaData.h"
#include "script/Paragraphs/KVSubordinateTo.h"

class KVDisplayBoard;
class KVItem;

// An item with an identity, a type, a link to what it is subordinate to, a creation time and the
// observable attributes its type carries, fixed at construction:
//   beat (0), structure point (2): "Title", "Content", "PageGoal", "Color", "PageGoalLabel";
//   scene (1): "Color"; script location (3): "PageGoal", "PageGoalLabel"; any other type: none.
// It keeps one display item per board that shows it, and whenever one of its attribute values
// reports a change it dispatches "Did update ListItem" once for each of those boards. Held by
// shared pointer; never copied; main thread only.
class KVListItem : public KVObserver {
public:
    // Keys are equal only when they are the same key object.
    using Attributes = KVListItemAttributes;
    using AttributeFunction = std::function<void(const KVKeyBase&, KVValueBase&)>;
    using DisplayItems = std::map<KVUUID, std::shared_ptr<KVItem>>;
    using MetaDataMap = std::map<KVUUID, std::shared_ptr<KVMetaData>>;

    // The label a page goal shows.
    static constexpr const char* kPageGoalLabel = "Page Goal:";
    // The page goal of an item that has none.
    static constexpr double kNoPageGoal = -1.0;

    // An item of no type (-1) with a new random id.
    KVListItem();
    // An item of the type with a new random id.
    explicit KVListItem(int type);
    KVListItem(int type, const KVUUID& id);
    // The body value made by the caller (a body read from elsewhere, or one that waits to be
    // made): a type with a "Content" value holds it, when not null, in place of a new empty text,
    // so that no default body is made only to be replaced.
    using BodyValue = KVAttributeValue<std::shared_ptr<KVFolioText>>;
    KVListItem(int type, const KVUUID& id, std::shared_ptr<BodyValue> body);
    KVListItem(const KVListItem&) = delete;
    KVListItem& operator=(const KVListItem&) = delete;
    ~KVListItem() override;

    const KVUUID& GetID() const { return mID; }
    void SetID(const KVUUID& id);
    // Parses the 36-character text form; a malformed text gives a new random id.
    void SetID(const std::string& text);
    int GetType() const { return mType; }
    // Nanoseconds since 1970-01-01 UTC (microsecond resolution) when the item was made.
    std::int64_t GetCreationTime() const { return mCreationTime; }

    // ---- Attributes ----
    // Calls the function once per attribute, in no defined order; an empty function throws
    // std::bad_function_call.
    void ForEachAttribute(const AttributeFunction& function) const;
    // The item's value under the key; null when the item's type does not carry the key. A value
    // is stored only under a key of its own type (AddValue), so the key tells its type.
    template <class T>
    KVAttributeValue<T>* FindValue(const KVAttributeKey<T>& key) const {
        const auto found = mAttributes.find(&key);
        return found == mAttributes.end() ? nullptr : static_cast<KVAttributeValue<T>*>(found->second.get());
    }
    const Attributes& GetAttributes() const { return mAttributes; }
    // Sets "Color" and reports the change; nothing for items without a colour (script locations).
    void SetColor(const KVColor& color);

    // ---- Subordinate-to and page goal ----
    const KVSubordinateTo& GetSubordinateTo() const { return mSubordinateTo; }
    double GetSubordinateToNumber() const { return mSubordinateTo.GetNumber(); }
    void SetSubordinateTo(int type, int order, double number);
    void SetSubordinateTo(const KVSubordinateTo& link);
    // Snaps the page (counted from 0) to the nearest eighth, halves upwards, links the item to
    // that page goal and sets "PageGoal" and "PageGoalLabel" ("Page Goal:"); answers the stored
    // page. A page below 0 (or not a finite number) clears the page goal and answers -1.0, as does
    // any page for an item without a page goal (a scene).
    double SetPageGoal(double page);
    // Unlinks a page-goal link (a link of another type stays) and resets "PageGoal" to -1.0 and
    // "PageGoalLabel" to "".
    void ClearPageGoal();

    // ---- Display items ----
    // The board's display item; null when the board does not show the item.
    std::shared_ptr<KVItem> GetDisplayItem(const KVUUID& boardID) const;
    // The board's display item, made of the kind (KVItemRegistry) when there is none yet, linked
    // back to this item and to the board, at {0, 0} with the default size (story-map kinds: an
    // empty rectangle). An existing one is linked to the board again when a board is given.
    // Throws std::invalid_argument ("create: key not registered") when the kind has no
    // registered class; the item is then left as it was.
    std::shared_ptr<KVItem> GetOrCreateDisplayItem(const KVUUID& boardID, int kind, KVDisplayBoard* board);
    // Releases the board's display item.
    void RemoveDisplayItem(const KVUUID& boardID);
    std::size_t GetDisplayCount() const { return mDisplayItems.size(); }
    const DisplayItems& GetDisplayItems() const { return mDisplayItems; }

    // ---- Metadata ----
    // The metadata under the key, made with one timestamp line when there is none.
    std::shared_ptr<KVMetaData> GetOrCreateMetaData(const KVUUID& key);
    // Stores the metadata when the key has none and the object is not null.
    void SetMetaData(const KVUUID& key, std::shared_ptr<KVMetaData> metaData);

    // ---- Change counts ----
    // Where the item stands: `count` moves with every change of the item, its values (stored
    // through any setter, reported or not) and its display items; `body` is the body text's change
    // mark, which every edit of it moves (0 while the body waits to be made, or when there is
    // none). The pair never comes back: equal answers mean the item is as it was.
    struct ChangeCount {
        std::uint64_t count = 0;
        std::uint64_t body = 0;
        bool operator==(const ChangeCount& other) const = default;
    };
    ChangeCount GetChangeCount() const;
    // Moves with every change of what a board shows of the item: its id, its display items being
    // made or released, and every change of each of them (KVItem tells it).
    std::uint64_t GetDisplayChangeCount() const { return mDisplayChanges; }
    void MoveDisplayChangeCount() { ++mDisplayChanges; }

    // ---- Saved form ----
    // What a writer made of the whole item (its saved bytes), kept for the writer's next save.
    // The item never reads it: the writer that made it knows its kind and when it still stands.
    // May be null. Set on the item being written (a save's thread), hence on a const item.
    const KVKeptForm* GetSavedForm() const { return mSavedForm.get(); }
    void SetSavedForm(std::unique_ptr<const KVKeptForm> form) const { mSavedForm = std::move(form); }

    // ---- KVObserver ----
    // Any change report of one of the item's values: "Did update ListItem" to each showing board.
    void Notify(const KVNotification& notification) override;

private:
    // Stores the value under its key, which is of the value's type.
    template <class T, class Value>
    void AddValue(const KVAttributeKey<T>& key, std::shared_ptr<Value> value);
    void AddAttributesOfType(std::shared_ptr<BodyValue> body);
    // Registers the item for its values' change reports, once.
    void ObserveValues();
    void StorePageGoal(double page, const char* label);
    void MoveChangeCount() { ++mChanges; }

    Attributes mAttributes;
    int mType = kNoListItemType;
    KVUUID mID;
    KVSubordinateTo mSubordinateTo;
    DisplayItems mDisplayItems;
    MetaDataMap mMetaData;
    std::int64_t mCreationTime = 0;
    // Moved by the item's own changes and by each of its values' (their owner count).
    std::uint64_t mChanges = 0;
    std::uint64_t mDisplayChanges = 0;
    // The "Content" value when the type carries one (owned by mAttributes), for the body's mark.
    const BodyValue* mBody = nullptr;
    // Registered for its values' reports (from its first display item on).
    bool mObserving = false;
    mutable std::unique_ptr<const KVKeptForm> mSavedForm;
};
