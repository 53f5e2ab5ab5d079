#pragma once
// Where the blocks of each owner tag sit in the master table, so that freeing, unlocking or
// resetting one tag's blocks visits those blocks only instead of every slot of the table.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace TextEngine::detail {

// Each tag's slots form a doubly linked list threaded through one link per slot; the map holds
// the first slot of every tag that has blocks, and a tag leaves it with its last block.
class TagIndex {
public:
    void Add(std::uint64_t tag, std::int64_t slot);
    void Remove(std::uint64_t tag, std::int64_t slot);
    // The slots of tag above `after`, lowest first.
    std::vector<std::int64_t> SlotsAbove(std::uint64_t tag, std::int64_t after) const;
    // Counts every Add, so that a walk over a tag's slots can tell that blocks were made meanwhile.
    std::uint64_t Additions() const { return mAdditions; }

private:
    struct Link {
        std::int64_t previous = -1;
        std::int64_t next = -1;
    };
    std::vector<Link> mLinks;  // by slot
    std::unordered_map<std::uint64_t, std::int64_t> mFirst;
    std::uint64_t mAdditions = 0;
};

}  // namespace TextEngine::detail
