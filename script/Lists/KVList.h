#pragma once
// KVList: the base of the lists of shared board items.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "Common/Core/KVKeptForm.h"
#include "Common/Core/KVUUID.h"

class KVListItem;

// Holds board items by shared pointer, keyed by the id each had when it was added (in the UUID's
// byte-wise order), with a second index by number that the list reads and erases from but never
// fills itself. Every operation answers a status code; nothing throws on a missing key. The list
// posts no notifications and keeps no undo: its owner does that around it. Main thread only.
// Its change count moves with every item added or removed and whenever a writable map is handed
// out, so that a list whose count stands holds the same items.
class KVList {
public:
    using ItemMap = std::map<KVUUID, std::shared_ptr<KVListItem>>;
    using NumberMap = std::map<std::uint32_t, std::shared_ptr<KVListItem>>;

    // The status codes of the list operations.
    enum Status : int {
        kAlreadyPresent = 1,  // AddItem: an item with the id is held; nothing changed
        kNotFound = 2,        // GetItem, GetItemByNumber: nothing (or an empty pointer) held
        kEmptyItem = 5,       // AddItem: the pointer is empty; nothing changed
        kPresenceHook = 6,    // ItemAlreadyPresent: the hook does nothing
        kNothingRemoved = 7,  // RemoveItem: no item with the id in either map
        kFound = 9,           // GetItem, GetItemByNumber: the item is returned
        kAdded = 10,          // AddItem: stored
        kRemoved = 12,        // RemoveItem: removed
    };

    KVList(const KVList&) = delete;
    KVList& operator=(const KVList&) = delete;
    virtual ~KVList() = default;

    // Stores the item under its id unless an item with that id is held (the held one stays, even
    // when the new item is another object): 10, or 1. The item must not be empty (the subclasses
    // answer 5 for an empty one before they get here).
    virtual int AddItem(std::shared_ptr<KVListItem> item);
    // The item held under the id (status 9), or an empty pointer (status 2).
    virtual std::shared_ptr<KVListItem> GetItem(const KVUUID& id, int& status) const;
    // The same over the index by number.
    virtual std::shared_ptr<KVListItem> GetItemByNumber(std::uint32_t number, int& status) const;
    // The writable maps: handing one out counts as a change of the list (its change count moves),
    // as what is stored through it is not seen. Readers take the const maps below.
    virtual ItemMap& GetItemMap() {
        ++mChangeCount;
        return mItems;
    }
    virtual NumberMap& GetNumberMap() {
        ++mChangeCount;
        return mNumbers;
    }
    virtual bool GetStateFlag() const = 0;
    // Removes the item with the id from both maps (from the number map the first entry, in
    // number order, holding that object; when the id map does not have it, the first entry whose
    // item has the id): 12, or 7 when neither map has it.
    virtual int RemoveItem(const KVUUID& id);
    // Called when an add meets an id already held; does nothing and answers 6.
    virtual int ItemAlreadyPresent(KVUUID id);

    const ItemMap& GetItemMap() const { return mItems; }
    const NumberMap& GetNumberMap() const { return mNumbers; }
    // The item with the id; null when none.
    std::shared_ptr<KVListItem> Find(const KVUUID& id) const;
    bool Contains(const KVUUID& id) const { return Find(id) != nullptr; }
    std::size_t GetSize() const { return mItems.size(); }
    // Moves with every add and remove that changed the list and every writable map handed out, and
    // never comes back.
    std::uint64_t GetChangeCount() const { return mChangeCount; }

    // What a writer made of the whole list (its saved bytes), kept for the writer's next save;
    // the list never reads it (KVKeptForm). May be null. Set on the list being written.
    const KVKeptForm* GetSavedForm() const { return mSavedForm.get(); }
    void SetSavedForm(std::unique_ptr<const KVKeptForm> form) const { mSavedForm = std::move(form); }

protected:
    explicit KVList(bool stateFlag) : mStateFlag(stateFlag) {}

    bool mStateFlag;

private:
    ItemMap mItems;
    NumberMap mNumbers;
    std::uint64_t mChangeCount = 0;
    mutable std::unique_ptr<const KVKeptForm> mSavedForm;
};
