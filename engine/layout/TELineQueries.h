#pragma once
// What the code above the engine asks about laid-out lines and pages, so that it never reads a
// block's line records itself: the line at an offset, whether an offset starts a page, the page
// of a line, the last page of the block before, the line after a line, the first offset of a page,
// the range of a page's text and the rectangles of a line and of a character; a view that walks a
// block's lines with one lock; and the one change a page-break procedure makes to the records,
// forgetting lines so that they are built again.
//
// GetPageTextRange lays out the blocks it reaches and CharRect locates its selection point; every
// other answer is read from the line records as they stand, and a block whose lines were never
// computed has none. Offsets are UTF-16 offsets of the document; pages are the lines' containers
// (page numbers from 0 when pages repeat).

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <vector>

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

// The line segments of a block before its end record, each answered as a LineInfo; the records
// stay locked while the view lives, so that a walk over many lines locks them once. No segments
// for a block whose lines were never computed. The block record must outlive the view.
class BlockLineView {
public:
    explicit BlockLineView(const TextBlock& block);
    BlockLineView(const BlockLineView&) = delete;
    BlockLineView& operator=(const BlockLineView&) = delete;

    std::int64_t Count() const { return mCount; }
    // Segment index (0 <= index < Count()).
    LineInfo Info(std::int64_t index) const;
    // The first segment of the line after the one holding segment index; Count() after the
    // block's last line.
    std::int64_t NextLine(std::int64_t index) const;
    // The first segment of the first line whose first segment starts after the text offset;
    // Count() when no line does. Found by halving: the lines lie in text order, though the
    // segments of a line (right to left) need not.
    std::int64_t FirstLineAfter(std::int64_t offset) const;
    // The text offset where the record after segment index starts: the next segment's start, the
    // end record's after the last segment; the block's end when the list holds no end record.
    std::int64_t StartAfter(std::int64_t index) const;

protected:
    const TextBlock& mBlock;
    MemoryLock mLock;
    LineRecord* mRecords = nullptr;
    std::int64_t mCount = 0;
    std::int64_t mTotal = 0;  // the records, the end record included
};

// Which segment LineAtOffset answers: the one holding the offset or only one starting exactly
// there (the first, should several start there).
enum class LineMatch : bool { kHolding = false, kStartingAt = true };

// The segment of the block for offset: with kHolding the last one starting at or before it (the
// first segment when offset lies before it); with kStartingAt one starting exactly there, else
// none. None when the block has no lines. The end record is never answered.
LineInfo LineAtOffset(const TextBlock& block, std::int64_t offset, LineMatch match);

// The first segment of the line after the one holding line (its first or any later segment), in
// the same block; none after the block's last line. Locks the block's lines for each call: a walk
// over many lines uses BlockLineView.
LineInfo LineAfter(const TextBlock& block, const LineInfo& line);

// The index of block, which is one of the document's blocks (the record in the locked block list,
// or a copy of it), in the document's block list: the record itself, else the first block
// beginning where it begins; -1 when the list holds neither.
std::int64_t IndexOfBlock(const Document* doc, const TextBlock& block);

// The page of the last line of the block before block, which is one of the document's blocks
// (the record in the locked block list, or a copy of it); -1 for the first block and for a block
// the list does not hold.
std::int64_t LastPageOfBlockBefore(const Document* doc, const TextBlock& block);

// Whether offset starts a page: a segment of the block starts exactly there, and it is the text's
// first segment or lies on another page than the segment before it (for the block's first
// segment, the last line of the block before). False when no segment starts there, which is so
// for every offset of a block without lines.
bool StartsPage(const Document* doc, const TextBlock& block, std::int64_t offset);

// The lines of the block from the one before the line holding offset on lose their laid-out mark
// (the end record keeps its own), so that the next ComputeLines of the block builds them again:
// the line before too, since a word may move back onto it. Answers the text offset where the
// first of them starts; nothing is forgotten for a block without lines, which answers its begin.
std::int64_t ForgetLinesFrom(const TextBlock& block, std::int64_t offset);
// The same up to the lines that start at or after to, which keep their mark.
std::int64_t ForgetLinesBetween(const TextBlock& block, std::int64_t offset, std::int64_t to);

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
// Where every page begins: the first line of each, a page without a line of its own beginning
// where the next line does; one walk over the blocks, each laid out first when it asks for it.
// The pages of a block's lines never go back, so a block ending on a page found already holds no
// start, and each start in a block is found by halving over its lines. Empty without lines.
std::vector<std::int64_t> PageStarts(MemoryRef document);
// The bottom of the last line on page (document coordinates, the visual origin not subtracted),
// as the lines stand; -1 when no line lies on it. Found by the blocks' end lines, as
// PageStartOffset finds its line: no walk over the blocks before.
std::int64_t PageTextBottom(MemoryRef document, std::int64_t page);

// The text of page: from the first line on it (in the first block that ends on it or later) to
// the first line on the next page, or to the end of the text when no block ends on a later page.
// A block with no line on the page gives its last line's start instead. Blocks are laid out as
// the search reaches them. {0, 0} for a document without blocks.
OffsetRange GetPageTextRange(Document* doc, std::int64_t page);

}  // namespace TextEngine
