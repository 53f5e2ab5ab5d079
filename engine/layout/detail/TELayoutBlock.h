#pragma once
// The line computation of one block, for ComputeLines: where the block starts, and its lines
// built (fully or partially) and stored with its bounds, end line and flags.

#include "engine/layout/TELineState.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct EditResult;

namespace detail {

// What a block's computation changed.
struct BlockOutcome {
    std::int64_t firstChanged = 0;
    std::int64_t lastChanged = 0;
    std::int64_t builtLines = 0;
    std::int64_t replacedLines = 0;
};

// The end line of the nearest displayed block before blocks[index]: what its lines are placed
// after; null for the first displayed block.
const LineRecord* EndBefore(const TextBlock* blocks, std::int64_t index);

// The state's previous line: the last line of the nearest earlier block that is displayed, or a
// line of no height at the top of the first rectangle for the first block.
void InitLayoutPosition(Document* doc, LayoutState* state, TextBlock* blocks, std::int64_t index);

// Lays out blocks[index] of the locked block list (keeping valid leading lines and stopping at a
// matching old line when allowPartial), stores its lines, bounds and end line, and gives it the
// lines-valid flags. pageBreakProc and what follows are the caller's.
BlockOutcome LayOutBlockLines(Document* doc, TextBlock* blocks, std::int64_t blockCount, std::int64_t index,
                              bool allowPartial);

// Places the lines of blocks[index] again from the line holding offset, keeping their breaks (the
// placement of ReplaceLines, without pageBreakProc and what follows). Answers the text offset of
// the first line placed; -1 when the block has no lines.
std::int64_t PlaceLinesAgain(Document* doc, TextBlock* blocks, std::int64_t index, std::int64_t offset);

// After the lines of blocks[index] changed: when its end moved, the blocks after it move with it
// (exactly, when pages do not repeat) and are marked to be placed again; the next block is laid
// out again when its first line continues this block's last one.
void FollowBlockMove(Document* doc, TextBlock* blocks, std::int64_t count, std::int64_t index,
                     const LineRecord& oldEnd);

// Calls the document's pageBreakProc for the block. While it runs, the layouts it starts are
// counted as its own (Document::pageBreakDepth): they break and place lines, but change no text.
std::int64_t RunPageBreakProc(Document* doc, TextBlock* block, EditResult* result, std::int64_t firstChanged,
                              std::int64_t lastChanged, std::int64_t mode);

}  // namespace detail
}  // namespace TextEngine
