/*
 * Checks the lookup that maps a text offset to the index of the first block beginning exactly
 * there, or -1 if none does. Block lists are built from a row of bounds, and the lookup must leave
 * their lock count and record count unchanged.
 */
#include "engine/stream/detail/TEBlockLookup.h"

#include "engine/text/TETextBlock.h"
#include "tests/engine/support/TEMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace TextEngine {
namespace {

using BlockLookupTest = Testing::MemoryFixture;

// A block list whose blocks run from each bound to the next.
MemoryRef TiledBlocks(MemoryGlobals* globals, const std::vector<std::int64_t>& bounds) {
    MemoryRef blocks = NewMemory(globals, sizeof(TextBlock), 0, 0, ClearMode::kClear);
    // Writing i + 1 on the left keeps an empty bounds list from wrapping below zero; it yields no
    // blocks.
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        TextBlock block;
        block.begin = bounds[i];
        block.end = bounds[i + 1];
        *static_cast<TextBlock*>(AppendRecords(blocks, 1, ClearMode::kClear)) = block;
        // Balances the lock taken by the append, so lists start with a lock count of 0.
        UnlockMemory(blocks);
    }
    return blocks;
}

TEST_F(BlockLookupTest, FindsTheFirstBlockThatBeginsAtTheOffset) {
    // Repeated bounds make empty blocks: 10 begins both block 1 (empty) and block 2, and the lower
    // index wins.
    MemoryRef blocks = TiledBlocks(&globals, {0, 10, 10, 25, 25, 40, 40});
    struct Case {
        std::int64_t begin;
        std::int64_t index;
    };
    for (const Case& c : {Case{0, 0}, Case{10, 1}, Case{25, 3}, Case{40, 5}, Case{5, -1}, Case{39, -1},
                          Case{41, -1}, Case{-1, -1}})
        EXPECT_EQ(detail::FirstBlockStartingAt(blocks, c.begin), c.index) << "begin " << c.begin;
}

TEST_F(BlockLookupTest, NoBlocksHaveNoneThatBegins) {
    EXPECT_EQ(detail::FirstBlockStartingAt(nullptr, 0), -1);
    EXPECT_EQ(detail::FirstBlockStartingAt(TiledBlocks(&globals, {}), 0), -1);
}

TEST_F(BlockLookupTest, TheRecordsStayAsTheyWere) {
    MemoryRef blocks = TiledBlocks(&globals, {0, 7, 9});
    detail::FirstBlockStartingAt(blocks, 7);
    EXPECT_EQ(GetLockCount(blocks), 0);
    EXPECT_EQ(GetRecordCount(blocks), 2);
}

}  // namespace
}  // namespace TextEngine
