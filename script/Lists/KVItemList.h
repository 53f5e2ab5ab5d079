#pragma once
// KVItemList: the list items of one typed list or one board's subscriber list.

#include <cstddef>
#include <memory>
#include <vector>

#include "Common/Core/KVUUID.h"

class KVListItem;

// Items in the order they were added, each at most once, found by id. Main thread only.
class KVItemList {
public:
    using Items = std::vector<std::shared_ptr<KVListItem>>;

    // Appends the item unless it (or another item with its id) is already there; false then, or
    // for a null item.
    bool Add(std::shared_ptr<KVListItem> item);
    // Removes the item with the id; false when there is none.
    bool Remove(const KVUUID& itemID);
    // The item with the id; null when there is none.
    std::shared_ptr<KVListItem> Find(const KVUUID& itemID) const;
    bool Contains(const KVUUID& itemID) const { return Find(itemID) != nullptr; }

    const Items& GetItems() const { return mItems; }
    std::size_t GetSize() const { return mItems.size(); }

private:
    Items::const_iterator Locate(const KVUUID& itemID) const;

    Items mItems;
};

// The list of the items one board shows.
using KVSubscriberList = KVItemList;
