#pragma once
// The units of a range gathered where the text blocks hold them, one view per block, with each
// block's text kept locked until the parts are handed on or dropped.

#include "engine/memory/TEMemory.h"
#include "engine/text/TETextQueries.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace TextEngine {

struct Document;

namespace detail {

// Gathered from a locked document, handed on (or dropped) after it is unlocked: the views stay
// valid while the object holds their blocks' locks. Not copyable.
class TextUnitParts {
public:
    TextUnitParts() = default;
    ~TextUnitParts() { UnlockAll(); }
    TextUnitParts(const TextUnitParts&) = delete;
    TextUnitParts& operator=(const TextUnitParts&) = delete;

    // Takes the units of [start, start + count) that lie within the text, block by block. With a
    // hint (may be null) the first block is looked for at *hint and the block after it before
    // the whole list is searched, and *hint gets the index of the last block taken.
    void Gather(Document* doc, std::int64_t start, std::int64_t count, std::int64_t* hint);
    // Hands visit the parts in one call (none when nothing was gathered) and unlocks them.
    void Hand(TextUnitsVisit visit, void* context);

private:
    void Add(std::u16string_view part, MemoryRef text);
    void UnlockAll();

    // Most ranges lie in one block or cross one boundary; longer ones spill into the vectors.
    static constexpr std::size_t kKept = 4;
    std::array<std::u16string_view, kKept> mKeptParts;
    std::array<MemoryRef, kKept> mKeptBlocks{};
    std::vector<std::u16string_view> mMoreParts;
    std::vector<MemoryRef> mMoreBlocks;
    std::size_t mCount = 0;
};

}  // namespace detail
}  // namespace TextEngine
