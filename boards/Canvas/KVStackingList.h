#pragma once
// KVStackingList: the order in which a board's items lie on top of each other.

#include <cstdint>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Core/KVUUIDHash.h"

// Orders list-item types by their rank among the types a board was built for. A type that is not
// among them cannot be ordered: it is reported on the standard error stream and compares as not
// less, so a foreign entry never breaks the list's ordering invariant.
class KVItemTypeRankLess {
public:
    using Ranks = std::map<int, std::int64_t>;

    KVItemTypeRankLess() = default;
    explicit KVItemTypeRankLess(Ranks ranks) : mRanks(std::move(ranks)) {}
    bool operator()(int a, int b) const;
    const Ranks& GetRanks() const { return mRanks; }

private:
    Ranks mRanks;
};

// The items a board shows, front-most first, each filed under its list-item type: entries of a
// higher-ranked type lie behind those of a lower one, and among entries of one type the place is
// where they were put (in front of the first or after the last). Every board of the program is
// built for the single type -1, so its order is the order of insertion. An id is on the list at
// most once; looking it up, moving it to the front or back and taking it off are constant time.
class KVStackingList {
public:
    static constexpr int kAnyItemType = -1;
    using Entries = std::multimap<int, KVUUID, KVItemTypeRankLess>;

    // The types are ranked 1, 2, ... in the order given.
    explicit KVStackingList(const std::vector<int>& itemTypes = {kAnyItemType});

    // The id goes in front of (behind) the entries of its type, leaving its old place.
    void PushFront(const KVUUID& id, int itemType = kAnyItemType);
    void PushBack(const KVUUID& id, int itemType = kAnyItemType);
    // Answers whether the id was on the list.
    bool Erase(const KVUUID& id);
    void Clear();
    bool Contains(const KVUUID& id) const { return mIndex.contains(id); }
    int Size() const { return static_cast<int>(mEntries.size()); }
    bool Empty() const { return mEntries.empty(); }
    // Front to back; the entries' second members are the ids.
    const Entries& GetEntries() const { return mEntries; }
    std::list<KVUUID> GetIDs() const;
    // Moves with every entry put in, moved or taken off, and never comes back.
    std::uint64_t GetChangeCount() const { return mChangeCount; }

private:
    enum class End { kFront, kBack };
    // Files the id at that end of its type's entries, leaving its old place: one look-up of the
    // index for both.
    void Place(const KVUUID& id, int itemType, End end);

    Entries mEntries;
    std::unordered_map<KVUUID, Entries::iterator, KVUUIDHash> mIndex;
    std::uint64_t mChangeCount = 0;
};
