#pragma once
// Changing a document's characters at the level of its text blocks: inserting units into the
// block that holds an offset or in block-sized pieces, deleting a range block by block and
// deleting the selected ranges (typing builds on these: TETyping.h). Every edit
// keeps the style and paragraph runs, marked offsets, selection points, cached positions and
// line records in step and leaves the block list to the balancing of the block layer.
//
// Operations that take `Document*` work on a document the caller has locked; those that take the
// document reference lock it for the call. Offsets are UTF-16 units from the start of the text;
// offsets and counts from callers are clamped to the text.

#include "engine/core/TEGeometry.h"
#include "engine/draw/TEDraw.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"
#include "engine/layout/TELineLayout.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct TextBlock;

// EditResult (TELineLayout.h): what an immediate layout after an edit changed on screen; the line
// computation fills it and callers redraw from firstChanged to lastChanged. Its flags take the
// EditResultFlag bits; builtLines counts the changed lines, replacedLines is -1 after a deletion
// that emptied or joined a block.
enum EditResultFlag : std::int64_t {
    kEditOneLineChanged = 0x1,  // the edit changed exactly one line (new units may be drawn in place)
    kEditDrawDirect = 0x2,      // the changed range may be drawn without painting the page first
};

// Draw modes are those of TEDrawRecords.h (DrawMode).
// Mode 1 becomes the port's preferred mode 5; others stay.
inline std::int64_t ResolveDrawMode(std::int64_t mode) {
    return mode == kDrawPreferred ? kDrawLineByLine : mode;
}

// Typing balances the blocks once more than this many units went in since the last balancing.
inline constexpr std::int64_t kUnitsBeforeBalance = 256;

// Bit 31 of `attributes`: the selection changed and must be told (set by every deletion).
inline constexpr std::int64_t kAttrSelectionChangedBit = 0x80000000LL;

// The caret offset: the offset of the first selection point (0 without a selection list).
std::int64_t GetCaretOffset(Document* doc);

// Inserts count units at offset into the block that holds it (the caller splits runs longer than
// a block). Offset is clamped to the text; a count below 1 or a null units inserts nothing.
// Style runs starting at offset move (the units take the format of the run before them);
// paragraph runs move only at the end of a text without a final paragraph break. At the caret
// with an insertion style set, the units take that style. Answers the offset from which the text
// must be laid out again; with result (may be null) the block is laid out now and the answer is
// the result's first changed offset. mode kInsertBulk also stores units equal to the engine's
// placeholder code, which other modes drop.
std::int64_t InsertIntoBlock(Document* doc, const char16_t* units, std::int64_t count, std::int64_t offset,
                             EditResult* result, std::int64_t mode);

// Where each piece after the first of a piece-wise insertion goes.
enum class NextPiece : bool {
    kAfterPrevious = false,  // right after the units of the piece before it
    kAtCaret = true,         // at the caret as it stands when the piece goes in
};

// Inserts count units, the first piece at offset, in pieces no longer than the largest text block
// (a longer run would grow a block past what its 16-bit line offsets hold), balancing the blocks
// between pieces but not after the last. Each piece goes in through InsertIntoBlock with result
// (may be null) and mode. Answers the smallest offset the pieces answered; offset when count < 1.
std::int64_t InsertInPieces(Document* doc, const char16_t* units, std::int64_t count, std::int64_t offset,
                            NextPiece next, EditResult* result, std::int64_t mode);

// Deletes from offset to the smaller of *end and the end of the block that holds offset; *end is
// set to where it stopped. remaining is the count still to delete in the caller's range. A block
// whose text goes entirely is joined or dropped by balancing. Answers the offset from which to
// lay out again (with result, that of the immediate layout).
std::int64_t DeleteFromBlock(Document* doc, std::int64_t offset, std::int64_t* end, std::int64_t remaining,
                             EditResult* result);

// Inserts two placeholder units at offset (stored although they equal the placeholder code);
// with redraw the changed lines are redrawn in mode 5.
enum class PlaceholderRedraw : bool { kNo = false, kYes = true };
void InsertPlaceholderPair(Document* doc, std::int64_t offset, PlaceholderRedraw redraw);

// After an immediate layout of block: when the change reaches the block's end and the next block
// needs layout, lays the next one out and adds its changes to result.
void FlowLayoutIntoNextBlock(Document* doc, TextBlock* block, EditResult* result);

// Removes the paragraph runs in [begin - 1, end] that no longer start a paragraph.
void NormaliseParagraphRuns(Document* doc, std::int64_t begin, std::int64_t end);

}  // namespace TextEngine
