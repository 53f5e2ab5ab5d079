#include "boards/Canvas/KVStackingList.h"

#include <iostream>
#include <stdexcept>

bool KVItemTypeRankLess::operator()(int a, int b) const {
    try {
        return mRanks.at(a) < mRanks.at(b);
    } catch (const std::out_of_range& error) {
        std::cerr << "Comparing unknown list item type: " << error.what() << '\n';
        return false;
    }
}

namespace {

KVItemTypeRankLess::Ranks RanksOf(const std::vector<int>& itemTypes) {
    KVItemTypeRankLess::Ranks ranks;
    std::int64_t rank = 0;
    for (int type : itemTypes) ranks.emplace(type, ++rank);
    return ranks;
}

}  // namespace

KVStackingList::KVStackingList(const std::vector<int>& itemTypes)
    : mEntries(KVItemTypeRankLess(RanksOf(itemTypes))) {}

void KVStackingList::Insert(const KVUUID& id, int itemType, Entries::const_iterator hint) {
    mIndex[id] = mEntries.emplace_hint(hint, itemType, id);
}

// A hint at the first entry of the type puts an equal key just before it, at the second's end
// just after the last: the multimap's rule for equal keys.
void KVStackingList::PushFront(const KVUUID& id, int itemType) {
    Erase(id);
    Insert(id, itemType, mEntries.lower_bound(itemType));
}

void KVStackingList::PushBack(const KVUUID& id, int itemType) {
    Erase(id);
    Insert(id, itemType, mEntries.upper_bound(itemType));
}

bool KVStackingList::Erase(const KVUUID& id) {
    const auto found = mIndex.find(id);
    if (found == mIndex.end()) return false;
    mEntries.erase(found->second);
    mIndex.erase(found);
    return true;
}

void KVStackingList::Clear() {
    mEntries.clear();
    mIndex.clear();
}

std::list<KVUUID> KVStackingList::GetIDs() const {
    std::list<KVUUID> ids;
    for (const auto& [type, id] : mEntries) ids.push_back(id);
    return ids;
}
