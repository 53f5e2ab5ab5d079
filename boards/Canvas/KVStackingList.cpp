#include "boards/Canvas/KVStackingList.h"

#include <iostream>

// Every entry of a board of one type compares equal without a look-up.
bool KVItemTypeRankLess::operator()(int a, int b) const {
    if (a == b) return false;
    const auto rankA = mRanks.find(a);
    const auto rankB = mRanks.find(b);
    if (rankA == mRanks.end() || rankB == mRanks.end()) {
        std::cerr << "Comparing unknown list item type: " << (rankA == mRanks.end() ? a : b) << '\n';
        return false;
    }
    return rankA->second < rankB->second;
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
    ++mChangeCount;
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
    ++mChangeCount;
    return true;
}

void KVStackingList::Clear() {
    if (!mEntries.empty()) ++mChangeCount;
    mEntries.clear();
    mIndex.clear();
}

std::list<KVUUID> KVStackingList::GetIDs() const {
    std::list<KVUUID> ids;
    for (const auto& [type, id] : mEntries) ids.push_back(id);
    return ids;
}
