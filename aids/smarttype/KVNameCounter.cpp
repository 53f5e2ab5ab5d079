/*
 * Keeps the counts in order of first appearance, with a map from each name to its slot in that
 * vector. Slots are only appended, so the stored indexes stay valid.
 */
#include "aids/smarttype/KVNameCounter.h"

#include <algorithm>
#include <numeric>

void KVNameCounter::Add(const std::string& value) {
    if (value.empty()) return;
    // The size before the append is the new entry's slot.
    const auto [it, added] = mIndexes.try_emplace(value, mCounts.size());
    if (added)
        mCounts.push_back({value, 1});
    else
        ++mCounts[it->second].count;
}

void KVNameCounter::AddUncounted(const std::string& value) {
    if (value.empty()) return;
    const auto [it, added] = mIndexes.try_emplace(value, mCounts.size());
    if (added) mCounts.push_back({value, 0});
}

std::vector<std::string> KVNameCounter::GetSortedNames() const {
    std::vector<std::size_t> order(mCounts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The position is the last key: equal counts keep the order of first appearance.
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        // ANNA, BEN, BEN, then CARL uncounted come out as BEN, ANNA, CARL.
        if (mCounts[a].count != mCounts[b].count) return mCounts[a].count > mCounts[b].count;
        return a < b;
    });
    std::vector<std::string> names;
    names.reserve(order.size());
    for (std::size_t i : order) names.push_back(mCounts[i].name);
    return names;
}
