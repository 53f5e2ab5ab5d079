#include "boards/Canvas/KVStackingList.h"

#include <iostream>
#include <new>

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

// A hint at the first entry of the type puts an equal key just before it, at the second's end
// just after the last: the multimap's rule for equal keys. The new entry goes in before the old
// one comes out, so that nothing has changed when making it fails; the old entry, of the type or
// not, is then behind the hint for the back or is the hint itself for the front, and the new
// entry's place is what it would be without it.
void KVStackingList::Place(const KVUUID& id, int itemType, End end) {
    const auto [slot, added] = mIndex.try_emplace(id);
    const auto hint = end == End::kFront ? mEntries.lower_bound(itemType) : mEntries.upper_bound(itemType);
    Entries::iterator made;
    try {
        made = mEntries.emplace_hint(hint, itemType, id);
    } catch (const std::bad_alloc&) {
        if (added) mIndex.erase(slot);
        throw;
    }
    if (!added) {
        mEntries.erase(slot->second);
        ++mChangeCount;
    }
    slot->second = made;
    ++mChangeCount;
}

void KVStackingList::PushFront(const KVUUID& id, int itemType) {
    Place(id, itemType, End::kFront);
}

void KVStackingList::PushBack(const KVUUID& id, int itemType) {
    Place(id, itemType, End::kBack);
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
