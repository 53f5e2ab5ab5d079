/*
 * Turns the line records of laid-out blocks into geometry: the rectangle of a character, the
 * segments of one line, the bounds of the text and the descent a line needs. A line may be several
 * records in a row, closed by one with kLineLastSegment, and a record whose flags equal
 * kLineEndRecord ends the list. CharRect locates an offset, gets its laid-out block, then combines
 * LinePosition with the measured character width. LineGroup and LinePosition both find a line's
 * segments through FindGroup. Record offsets count from the block's start, not the document's.
 */
#include "engine/layout/detail/TECharGeometry.h"

#include "engine/document/TEDocument.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/detail/TEBlockLayout.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/detail/TERect.h"
#include "engine/text/detail/TETextBlock.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <cmath>

namespace TextEngine {
namespace {

// The block's line records with their number checked: a list without its end record is read
// only as far as it goes.
class LockedLines {
public:
    // A block without line records gives a null pointer and a count of 0, so test Count() before
    // reading Records().
    explicit LockedLines(const TextBlock* block)
        : mRef(block->lines),
          mRecords(mRef ? static_cast<LineRecord*>(LockMemory(mRef)) : nullptr),
          mCount(mRef ? GetRecordCount(mRef) : 0) {}
    ~LockedLines() {
        if (mRef) UnlockMemory(mRef);
    }
    // A copy would unlock the same memory a second time.
    LockedLines(const LockedLines&) = delete;
    LockedLines& operator=(const LockedLines&) = delete;

    const LineRecord* Records() const { return mRecords; }
    std::int64_t Count() const { return mCount; }

private:
    // Must stay declared first: the initializers of the two members below read it.
    MemoryRef mRef;
    const LineRecord* mRecords;
    std::int64_t mCount;
};

struct GroupSpan {
    std::int64_t first = 0;
    std::int64_t count = 1;
};

// The segments of the line holding records[index]: back to the segment after one that ends a
// line (or the first record), on to the segment that ends it (or the last before the end record).
GroupSpan FindGroup(const LineRecord* records, std::int64_t count, std::int64_t index) {
    GroupSpan span{index, 1};
    // The end record belongs to no line, so it stands as a group of one.
    if (records[index].flags == kLineEndRecord) return span;
    while (span.first > 0 && !(records[span.first - 1].flags & kLineLastSegment)) --span.first;
    // With kLineLastSegment on records 1 and 3 and index 3, first has stopped at 2, because record
    // 1 closes the line before; last then stops at 3, giving {2, 2}.
    std::int64_t last = span.first;
    while (last + 1 < count && !(records[last].flags & kLineLastSegment) &&
           records[last + 1].flags != kLineEndRecord)
        ++last;
    span.count = last - span.first + 1;
    return span;
}

void UnionLines(const TextBlock* block, Rect* bounds) {
    LockedLines lines(block);
    // Stops at the end record, whose rectangle is no line and must stay out of the union.
    for (std::int64_t i = 0; i < lines.Count() && lines.Records()[i].flags != kLineEndRecord; ++i) {
        Rect merged;
        UnionRect(bounds, &lines.Records()[i].rect, &merged);
        *bounds = merged;
    }
}

// Width of the character cell at offset of the block (charUnitsMinusOne + 1 units), from the
// block's measured positions.
std::int64_t CharWidthAt(Document* doc, TextBlock* block, std::int64_t offset) {
    RunWalker walker{};
    OpenRunWalker(doc->self, offset, &walker, WalkerParagraphs::kWithout);
    const std::int64_t units =
        walker.style ? std::max<std::int64_t>(walker.style->charUnitsMinusOne, 0) + 1 : 1;
    CloseRunWalker(&walker);
    MemoryRef positionsRef = nullptr;
    const float* positions = GetCharPositions(doc, block, &positionsRef, nullptr);
    // stored is the index of the last position, and both ends are held within it, so a cell
    // reaching past the measured text is cut short. With begin 10, offset 13, a two-unit style and
    // 5 positions, from is 3 and to is 4 instead of 5.
    const std::int64_t stored = positionsRef ? GetRecordCount(positionsRef) - 1 : 0;
    const std::int64_t from = std::clamp<std::int64_t>(offset - block->begin, 0, stored);
    const std::int64_t to = std::clamp<std::int64_t>(from + units, from, stored);
    // Rounds the difference once; rounding each position first could put the width off by one.
    const std::int64_t width = positions ? std::llround(positions[to] - positions[from]) : 0;
    if (positionsRef) ReleaseCharPositions(doc, positionsRef);
    return width;
}

}  // namespace

std::int64_t CharRect(MemoryRef document, std::int64_t offset, bool subtractOrigin, bool scale,
                      Rect* outRect) {
    MemoryLock docLock(document);
    Document* doc = docLock.As<Document>();
    // Opens the bracket that the call with 1 closes; a return added between the two would leave it
    // open.
    doc->hooks.drawingBracketProc(doc, 0, &doc->port);
    SelectionPoint point{};
    point.offset = std::clamp<std::int64_t>(offset, 0, std::max<std::int64_t>(doc->textLength, 0));
    LocateSelectionPoint(doc, &point);
    TextBlock* block = FindTextBlock(doc, point.offset, nullptr, BlockLayout::kLayOut, BlockLoad::kLoad);
    Rect rect{};
    std::int64_t descent = 0;
    if (block) {
        const std::int64_t left = LinePosition(doc, block, &point, &rect, &descent);
        // LinePosition filled rect with the whole line. Only its top and bottom are kept; the
        // sides shrink to the character.
        rect.left = left;
        rect.right = left;
        // At the end of the text there is no character to measure, so the rectangle keeps zero
        // width.
        if (point.offset < doc->textLength) rect.right = left + CharWidthAt(doc, block, point.offset);
    }
    // Runs whether or not a block was found; block must not be used after it.
    UnlockMemory(doc->blocks);
    const Point minusOrigin{-doc->visualOrigin.v, -doc->visualOrigin.h};
    if (subtractOrigin) OffsetRect(&rect, minusOrigin.h, minusOrigin.v);
    // Scaling follows the shift and is told of the origin only when the shift was made.
    if (scale) ScaleRect(&doc->scaling, subtractOrigin ? &minusOrigin : nullptr, &rect);
    doc->hooks.drawingBracketProc(doc, 1, &doc->port);
    *outRect = rect;
    return descent;
}

std::int64_t LineGroup(Document* doc, TextBlock* block, std::int64_t* lineIndex, std::int64_t* firstStart,
                       std::int64_t* nextStart) {
    LockedLines lines(block);
    // *lineIndex stays as it was here, since there is no record it could name.
    if (lines.Count() <= 0) {
        if (firstStart) *firstStart = 0;
        if (nextStart) *nextStart = 0;
        return 1;
    }
    const LineRecord* records = lines.Records();
    const std::int64_t index = std::clamp<std::int64_t>(*lineIndex, 0, lines.Count() - 1);
    // A segment that starts at or past the end of the document's text is treated like the end
    // record: it counts alone and is not grouped with its neighbours.
    const bool beforeEnd =
        records[index].flags != kLineEndRecord && block->begin + records[index].offset < doc->textLength;
    if (!beforeEnd) {
        *lineIndex = index;
        if (firstStart) *firstStart = records[index].offset;
        if (nextStart)
            *nextStart = index + 1 < lines.Count() ? records[index + 1].offset : records[index].offset;
        return 1;
    }
    const GroupSpan span = FindGroup(records, lines.Count(), index);
    *lineIndex = span.first;
    const std::int64_t after = span.first + span.count;
    if (firstStart) *firstStart = records[span.first].offset;
    // When no record follows the line, the block's length stands in for the next start.
    if (nextStart) *nextStart = after < lines.Count() ? records[after].offset : block->Length();
    return span.count;
}

std::int64_t LinePosition(Document*, TextBlock* block, const SelectionPoint* point, Rect* outRect,
                          std::int64_t* outDescent) {
    LockedLines lines(block);
    // Without line records the block's bounds stand for the line, and the point's x counts from
    // their left edge.
    if (lines.Count() <= 0) {
        if (outRect) *outRect = block->bounds;
        if (outDescent) *outDescent = 0;
        return block->bounds.left + point->x;
    }
    const std::int64_t index = std::clamp<std::int64_t>(point->lineIndex, 0, lines.Count() - 1);
    const LineRecord& segment = lines.Records()[index];
    // Spans from the top left of the line's first segment to the bottom right of its last, while
    // the descent and the returned position come from the point's own segment.
    if (outRect) {
        const GroupSpan span = FindGroup(lines.Records(), lines.Count(), index);
        const LineRecord& first = lines.Records()[span.first];
        const LineRecord& last = lines.Records()[span.first + span.count - 1];
        *outRect = {first.rect.top, first.rect.left, last.rect.bottom, last.rect.right};
    }
    if (outDescent) *outDescent = segment.descent;
    return segment.rect.left + point->x;
}

void TextBounds(MemoryRef document, Rect* outRect, LayoutFirst layout) {
    MemoryLock docLock(document);
    Document* doc = docLock.As<Document>();
    MemoryLock blockLock(doc->blocks);
    TextBlock* blocks = blockLock.As<TextBlock>();
    const std::int64_t count = doc->blocks ? GetRecordCount(doc->blocks) : 0;
    Rect bounds{};
    if (count > 0 && doc->textLength <= 0) {
        *outRect = blocks[0].bounds;
        return;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        TextBlock* block = &blocks[i];
        if (layout == LayoutFirst::kYes && (block->flags & (kBlockNeedsLayout | kBlockPaginate)))
            LayOutBlockIfNeeded(doc, block);
        // The flags are read again after a possible layout. With kNo, a block still waiting for
        // layout is left out, so outdated records do not widen the bounds.
        if (block->flags & (kBlockNeedsLayout | kBlockHidden)) continue;
        UnionLines(block, &bounds);
    }
    *outRect = bounds;
}

std::int64_t LineDescentLeading(std::int64_t blockStart, const LineRecord* lines, std::int64_t count,
                                std::int64_t index, RunWalker* walker) {
    if (!lines || count <= 0) return 0;
    index = std::clamp<std::int64_t>(index, 0, count - 1);
    std::int64_t first = index;
    // Looks for kLineFirstSegment, whereas FindGroup looks for the end of the line before. An
    // index on the end record stays there, and the loop below then stops at once with 0.
    while (first > 0 && !(lines[first].flags & kLineFirstSegment) && lines[first].flags != kLineEndRecord)
        --first;
    std::int64_t largest = 0;
    for (std::int64_t i = first; i < count && lines[i].flags != kLineEndRecord; ++i) {
        // The walker belongs to the caller and is left at the last segment visited.
        MoveRunWalker(walker, blockStart + lines[i].offset);
        // The sums are compared, not their parts: styles with descent 3 and leading 2, and descent
        // 4 and leading 0, give 5 and not 6.
        if (walker->style)
            largest = std::max<std::int64_t>(largest, walker->style->descent + walker->style->leading);
        if (lines[i].flags & kLineLastSegment) break;
    }
    return largest;
}

}  // namespace TextEngine
