#include "script/Lists/KVList.h"

#include <iterator>
#include <utility>

#include "script/Lists/KVListItem.h"

int KVList::AddItem(std::shared_ptr<KVListItem> item) {
    const KVUUID id = item->GetID();
    if (mItems.empty() || std::prev(mItems.end())->first < id) {
        // A file's items come in the order of their ids: one above the last goes in at the end,
        // without a search.
        mItems.emplace_hint(mItems.end(), id, std::move(item));
    } else if (!mItems.try_emplace(id, std::move(item)).second) {
        // One search of the map: an item already held under the id stays, the one given unstored.
        return kAlreadyPresent;
    }
    ++mChangeCount;
    return kAdded;
}

namespace {

template <class Map, class Key>
std::shared_ptr<KVListItem> Lookup(const Map& map, const Key& key, int& status) {
    const auto found = map.find(key);
    if (found == map.end() || !found->second) {
        status = KVList::kNotFound;
        return nullptr;
    }
    status = KVList::kFound;
    return found->second;
}

}  // namespace

std::shared_ptr<KVListItem> KVList::GetItem(const KVUUID& id, int& status) const {
    return Lookup(mItems, id, status);
}

std::shared_ptr<KVListItem> KVList::GetItemByNumber(std::uint32_t number, int& status) const {
    return Lookup(mNumbers, number, status);
}

int KVList::RemoveItem(const KVUUID& id) {
    const auto held = mItems.find(id);
    if (held != mItems.end()) {
        const KVListItem* item = held->second.get();
        for (auto entry = mNumbers.begin(); entry != mNumbers.end(); ++entry) {
            if (entry->second.get() == item) {
                mNumbers.erase(entry);
                break;
            }
        }
        mItems.erase(held);
        ++mChangeCount;
        return kRemoved;
    }
    for (auto entry = mNumbers.begin(); entry != mNumbers.end(); ++entry) {
        if (entry->second && entry->second->GetID() == id) {
            mNumbers.erase(entry);
            ++mChangeCount;
            return kRemoved;
        }
    }
    return kNothingRemoved;
}

int KVList::ItemAlreadyPresent(KVUUID) {
    return kPresenceHook;
}

std::shared_ptr<KVListItem> KVList::Find(const KVUUID& id) const {
    int status = kNotFound;
    return GetItem(id, status);
}
