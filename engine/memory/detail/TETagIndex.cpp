/*
 * Keeps, for each tag, a linked list of slots whose links live in one vector indexed by slot, so
 * adding and removing need no search through the list.
 */
#include "engine/memory/detail/TETagIndex.h"

#include <algorithm>

namespace TextEngine::detail {

void TagIndex::Add(std::uint64_t tag, std::int64_t slot) {
    if (slot >= static_cast<std::int64_t>(mLinks.size())) mLinks.resize(static_cast<std::size_t>(slot) + 1);
    const auto [first, isNew] = mFirst.try_emplace(tag, slot);
    Link& link = mLinks[static_cast<std::size_t>(slot)];
    link = Link{};
    // A new slot becomes the head of its tag's list, ahead of the former first slot.
    if (!isNew) {
        link.next = first->second;
        mLinks[static_cast<std::size_t>(first->second)].previous = slot;
        first->second = slot;
    }
    ++mAdditions;
}

void TagIndex::Remove(std::uint64_t tag, std::int64_t slot) {
    Link& link = mLinks[static_cast<std::size_t>(slot)];
    if (link.next >= 0) mLinks[static_cast<std::size_t>(link.next)].previous = link.previous;
    // Without a previous link the slot is the head, so the map must follow. The slot has to be
    // listed under this very tag; nothing checks it.
    if (link.previous >= 0) {
        mLinks[static_cast<std::size_t>(link.previous)].next = link.next;
    } else if (link.next >= 0) {
        mFirst[tag] = link.next;
    } else {
        mFirst.erase(tag);
    }
    link = Link{};
}

std::vector<std::int64_t> TagIndex::SlotsAbove(std::uint64_t tag, std::int64_t after) const {
    std::vector<std::int64_t> slots;
    const auto first = mFirst.find(tag);
    if (first == mFirst.end()) return slots;
    for (std::int64_t slot = first->second; slot >= 0; slot = mLinks[static_cast<std::size_t>(slot)].next)
        if (slot > after) slots.push_back(slot);
    // The list runs from the latest addition back, not by slot number.
    std::sort(slots.begin(), slots.end());
    return slots;
}

}  // namespace TextEngine::detail
