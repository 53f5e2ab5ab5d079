#include "script/Lists/KVItemList.h"

#include <algorithm>
#include <utility>

#include "script/Lists/KVListItem.h"

KVItemList::Items::const_iterator KVItemList::Locate(const KVUUID& itemID) const {
    return std::find_if(mItems.begin(), mItems.end(),
                        [&](const auto& item) { return item->GetID() == itemID; });
}

bool KVItemList::Add(std::shared_ptr<KVListItem> item) {
    if (!item || Contains(item->GetID())) return false;
    mItems.push_back(std::move(item));
    return true;
}

bool KVItemList::Remove(const KVUUID& itemID) {
    const auto found = Locate(itemID);
    if (found == mItems.end()) return false;
    mItems.erase(found);
    return true;
}

std::shared_ptr<KVListItem> KVItemList::Find(const KVUUID& itemID) const {
    const auto found = Locate(itemID);
    return found == mItems.end() ? nullptr : *found;
}
