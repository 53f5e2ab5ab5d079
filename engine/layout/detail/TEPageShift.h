#pragma once
// A block carried along by whole pages: when the block before it ends as it ended when the
// block's lines were placed, only some whole pages further on, and the pages in between look
// alike, placing and paginating the block again would give the lines it has, as many pages
// further on. They are moved there as they stand instead.

#include <cstdint>

namespace TextEngine {

struct Document;
struct EditResult;
struct TextBlock;

namespace detail {

// Moves the lines of blocks[index] (of the locked block list, marked only to follow a move of
// the block before) by the whole pages the end of the block before moved, when that gives what
// placing them again would: the pages repeat downwards, no exclusion area, the block's lines
// stand as they were placed after that end, every page they take has the margins of the page
// they go to, what the block's page breaks read of the next block is unchanged, and the
// page-break procedure accepts the move (kPageBreakModeShifted). The move is told as a change
// from the block's top to the end and carried on to the blocks after it. Answers whether the
// lines were moved; when not, nothing changed.
bool ShiftByWholePages(Document* doc, TextBlock* blocks, std::int64_t count, std::int64_t index,
                       EditResult* result);

}  // namespace detail
}  // namespace TextEngine
