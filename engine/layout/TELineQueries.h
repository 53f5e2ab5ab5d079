#pragma once
// What the code above the engine asks about laid-out lines and pages, so that it never reads a
// block's line records itself: the line at an offset, whether an offset starts a page, the page
// of a line, the last page of the block before, the line after a line, the first offset of a page,
// the range of a page's text and the rectangles of a line and of a character.
//
// GetPageTextRange lays out the blocks it reaches and CharRect locates its selection point; every
// other answer is read from the line records as they stand, and a block whose lines were never
// computed has none. Offsets are UTF-16 offsets of the document; pages are the lines' containers
// (page numbers from 0 when pages repeat).

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct LineRecord;
struct TextBlock;

// One line segment of a block, copied out of its line records (nothing stays locked).
struct LineInfo {
    std::int64_t index = -1;  // the segment's record in the block's line list; -1: none
    std::int64_t start = 0;   // the text offset where it starts
    std::int64_t page = -1;   // its container
    std::uint16_t flags = 0;  // its line flags (TETextBlock.h, TELineLayout.h)
    Rect rect{};

    bool Found() const { return index >= 0; }
};

// Which segment LineAtOffset answers: the one holding the offset or only one starting exactly
// there (the first, should several start there).
enum class LineMatch : bool { kHolding = false, kStartingAt = true };

// The segment of the block for offset: with kHolding the last one starting at or before it (the
// first segment when offset lies before it); with kStartingAt one starting exactly there, else
// none. None when the block has no lines. The end record is never answered.
LineInfo LineAtOffset(const TextBlock& block, std::int64_t offset, LineMatch match);

// The first segment of the line after the one holding line (its first or any later segment), in
// the same block; none after the block's last line.
LineInfo LineAfter(const TextBlock& block, const LineInfo& line);

// The page of the last line of the block before block, which is one of the document's blocks
// (the record in the locked block list, or a copy of it); -1 for the first block and for a block
// the list does not hold.
std::int64_t LastPageOfBlockBefore(const Document* doc, const TextBlock& block);

// Whether offset starts a page: a segment of the block starts exactly there, and it is the text's
// first segment or lies on another page than the segment before it (for the block's first
// segment, the last line of the block before). False when no segment starts there, which is so
// for every offset of a block without lines.
bool StartsPage(const Document* doc, const TextBlock& block, std::int64_t offset);

// The page of the line holding offset (in the block that holds it). An empty last line that
// still lies on page 0 after other lines of its block (a line not placed yet) counts on the page
// of the line before it. 0 when the block holding offset has no lines.
std::int64_t PageOfLineAt(MemoryRef document, std::int64_t offset);

// The rectangle of the line holding offset, from the segment holding it to the line's last
// segment, at least one unit wide; document coordinates, unscaled, with the visual origin not
// subtracted. An empty rectangle when the block holding offset has no lines.
Rect LineRectAt(MemoryRef document, std::int64_t offset);

// The baseline of a line drawn in lineRect whose first segment is first, as the line-drawn hook
// (lineDrawnProc) is handed them: the rectangle's bottom less the segment's descent (the bottom
// itself when first is null).
std::int64_t LineBaseline(const LineRecord* first, const Rect& lineRect);

// The rectangle of the character at offset (clamped): its line group's height, from the caret
// position to the position after the character (zero width at the end of the text). With
// subtractOrigin it moves by minus the visual origin, with scale it is then scaled. Answers the
// line's descent.
std::int64_t CharRect(MemoryRef doc, std::int64_t offset, bool subtractOrigin, bool scale, Rect* outRect);

// The start of the first line on page; -1 when no line of the laid-out blocks lies on it.
std::int64_t PageStartOffset(MemoryRef document, std::int64_t page);

// The text of page: from the first line on it (in the first block that ends on it or later) to
// the first line on the next page, or to the end of the text when no block ends on a later page.
// A block with no line on the page gives its last line's start instead. Blocks are laid out as
// the search reaches them. {0, 0} for a document without blocks.
OffsetRange GetPageTextRange(Document* doc, std::int64_t page);

}  // namespace TextEngine
