// The bounds of offset ranges on the laid-out page, and the direction helpers of positions.

#include "engine/select/TEPositions.h"

#include "engine/document/TEDocument.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TEPageTable.h"
#include "engine/port/TEPort.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/select/detail/TEPositionSupport.h"
#include "engine/shape/TERect.h"
#include "engine/text/TETextQueries.h"
#include "engine/text/detail/TETextBlocks.h"

#include <vector>

namespace TextEngine {
namespace {

using detail::BlockLines;
using detail::BlockList;

// A located point with the index of its text block. The point's lineIndex counts segments within
// that block, so the two together name a segment.
struct LocatedEnd {
    SelectionPoint point{};
    std::int64_t blockIndex = 0;
};

// LocateSelectionPoint asks for the block to be laid out, which is why the block lookup after it
// can take the block as it is. Of the flags passed in, kPointEndOfPreviousLine matters here: it is
// read before the flags are reset and picks the line above at a wrap.
LocatedEnd LocateEnd(Document* doc, std::int64_t offset, std::uint16_t flags) {
    LocatedEnd end;
    end.point.offset = detail::ClampToTextLength(doc, offset);
    end.point.flags = flags;
    LocateSelectionPoint(doc, &end.point);
    end.blockIndex = FindTextBlock(doc, end.point.offset, BlockLayout::kAsIs, BlockLoad::kAsIs).Index();
    return end;
}

// Whether the located point stands at the first character of a line that continues a wrapped
// one (not the text's end).
bool StartsWrappedLine(Document* doc, const LocatedEnd& end) {
    // A first segment has no line before it in its block, and this test also keeps lines[i - 1]
    // below in range.
    if (end.point.offset >= doc->textLength || end.point.lineIndex <= 0) return false;
    BlockList blocks(doc);
    if (end.blockIndex < 0 || end.blockIndex >= blocks.Count()) return false;
    const TextBlock* block = blocks.At(end.blockIndex);
    BlockLines lines(block);
    const std::int64_t i = end.point.lineIndex;
    if (i >= lines.Count() || end.point.offset != lines.StartOf(block, i)) return false;
    // After a hard break the line starts a paragraph or a forced line of its own, so an offset
    // there does not count as wrapped.
    return (lines[i].flags & kLineFirstSegment) && !(lines[i - 1].flags & kLineHardBreakFlags);
}

// The range's end, as the end of the line above when it starts a wrapped line.
LocatedEnd LocateRangeEnd(Document* doc, std::int64_t offset) {
    // With lines [0, 10) and [10, 20), offset 10 is first located on the second line at x 0, which
    // would pull that whole line's height into the bounds of 0..10. The second lookup puts it at
    // the end of the first line. If the style already moved the point up, its offset is no longer
    // its segment's start and the first result stands.
    LocatedEnd end = LocateEnd(doc, offset, 0);
    if (StartsWrappedLine(doc, end)) end = LocateEnd(doc, offset, kPointEndOfPreviousLine);
    return end;
}

// Adds rect to the bounds of the rectangles before it; the first one is the bounds.
void AddToBounds(Rect* bounds, const Rect& rect, bool* first) {
    // Without this case the union would start from the zero rectangle and stretch the bounds to
    // the origin.
    if (*first) {
        *bounds = rect;
        *first = false;
        return;
    }
    Rect merged;
    UnionExtent(bounds, &rect, &merged);
    *bounds = merged;
}

// The rectangle of one range: from the start's x in its segment, through every segment up to
// the end's segment, which reaches the end's x.
Rect RangeRect(Document* doc, const LocatedEnd& start, const LocatedEnd& end, std::int64_t* outDescent) {
    // Stays a zero rectangle, with outDescent untouched, when the range meets no segment.
    BlockList blocks(doc);
    Rect bounds{};
    bool first = true;
    for (std::int64_t b = start.blockIndex; b <= end.blockIndex && b < blocks.Count(); ++b) {
        const TextBlock* block = blocks.At(b);
        BlockLines lines(block);
        const std::int64_t from = b == start.blockIndex ? start.point.lineIndex : 0;
        // Blocks between the two ends are taken whole; one without lines gives -1 here and is
        // passed over.
        const std::int64_t to = b == end.blockIndex ? end.point.lineIndex : lines.Count() - 1;
        for (std::int64_t i = std::max<std::int64_t>(from, 0); i <= to && i < lines.Count(); ++i) {
            Rect rect = lines[i].rect;
            if (first) {
                // The point's x is relative to its segment's left, so it is added to the left edge
                // rather than assigned.
                rect.left += start.point.x;
                if (outDescent) *outDescent = lines[i].descent;
            }
            // Measured from the stored left, because rect.left may already be moved when both ends
            // share a segment: with left 100, start x 20 and end x 50 the result is 120 to 150.
            if (b == end.blockIndex && i == to) rect.right = lines[i].rect.left + end.point.x;
            AddToBounds(&bounds, rect, &first);
        }
    }
    return bounds;
}

// A list passed in stays the caller's; one fetched from the selection is disposed of here once its
// records are copied.
std::vector<OffsetRange> RangesToBound(Document* doc, MemoryRef ranges) {
    std::vector<OffsetRange> list;
    MemoryRef source =
        ranges ? ranges : GetSelectionRanges(doc->self, nullptr, WholeParagraphs::kNo, TrimSpaces::kNo);
    if (source) {
        const std::int64_t count = GetRecordCount(source);
        list.resize(static_cast<std::size_t>(count));
        for (std::int64_t i = 0; i < count; ++i) GetRecord(source, i, &list[static_cast<std::size_t>(i)]);
        if (!ranges) DisposeMemory(source);
    }
    if (list.empty()) {
        // A caret: the range of its offset.
        SelectionPoint caret{};
        if (doc->selection && GetRecordCount(doc->selection) > 0) GetRecord(doc->selection, 0, &caret);
        // An empty range, which later yields a rectangle of zero width and the height of its line.
        list.push_back({caret.offset, caret.offset});
    }
    return list;
}

}  // namespace

// Locates both ends of each range, joins their rectangles in document coordinates, and only then
// applies origin and scale. Returns the descent of the first segment of the first range.
std::int64_t GetOffsetRangeBounds(MemoryRef document, MemoryRef ranges, bool subtractOrigin, bool scale,
                                  Rect* out) {
    MemoryLock docLock(document);
    Document* doc = docLock.As<Document>();
    std::int64_t descent = 0;
    Rect total{};
    bool first = true;
    for (OffsetRange range : RangesToBound(doc, ranges)) {
        range.start = detail::ClampToTextLength(doc, range.start);
        range.end = detail::ClampToTextLength(doc, range.end);
        if (range.start > range.end) std::swap(range.start, range.end);
        const LocatedEnd start = LocateEnd(doc, range.start, 0);
        // An empty range reuses its start, so a caret at the start of a wrapped line is not moved
        // to the line above.
        const LocatedEnd end = range.end == range.start ? start : LocateRangeEnd(doc, range.end);
        const Rect rect = RangeRect(doc, start, end, first ? &descent : nullptr);
        AddToBounds(&total, rect, &first);
    }
    const Point minusOrigin{-doc->visualOrigin.v, -doc->visualOrigin.h};
    if (subtractOrigin) OffsetRect(&total, minusOrigin.h, minusOrigin.v);
    // Comes after the offset, and receives the negated origin only when that offset was applied.
    if (scale) ScaleRect(&doc->scaling, subtractOrigin ? &minusOrigin : nullptr, &total);
    *out = total;
    return descent;
}

// The result is always -1 or 1: a stored 0 or a null paragraph falls back to the system direction.
std::int64_t ParagraphDirection(const ParagraphRecord* paragraph) {
    const std::int64_t stored = paragraph ? paragraph->paragraphReserved1 : 0;
    if (stored != 0) return stored < 0 ? -1 : 1;
    return SystemDirection() < 0 ? -1 : 1;
}

// A positive count limits the segments read, and available caps it; otherwise reading goes on
// through the segment that ends the line. With no segment both edges come out as 0.
void SegmentRunExtent(const LineRecord* first, std::int64_t count, std::int64_t available,
                      std::int64_t* outLeft, std::int64_t* outRight) {
    std::int64_t left = 0;
    std::int64_t right = 0;
    const std::int64_t limit = count > 0 ? std::min(count, available) : available;
    for (std::int64_t i = 0; i < limit; ++i) {
        if (first[i].flags == kLineEndRecord) break;
        // The first segment sets both edges, so the initial zeros never take part in the
        // comparison.
        if (i == 0 || first[i].rect.left < left) left = first[i].rect.left;
        if (i == 0 || first[i].rect.right > right) right = first[i].rect.right;
        if (count <= 0 && (first[i].flags & kLineLastSegment)) break;
    }
    if (outLeft) *outLeft = left;
    if (outRight) *outRight = right;
}

namespace {

bool IsRightToLeft(const LineRecord& segment) {
    return (segment.flags & kLineRightToLeft) != 0;
}

// Segments of the line from first on: count of them, or up to the one that ends the line.
std::int64_t LineSegmentCount(const LineRecord* first, std::int64_t count, std::int64_t available) {
    const std::int64_t limit = count > 0 ? std::min(count, available) : available;
    std::int64_t n = 0;
    while (n < limit && first[n].flags != kLineEndRecord) {
        ++n;
        if (count <= 0 && (first[n - 1].flags & kLineLastSegment)) break;
    }
    return n;
}

// The end (exclusive) of the same-direction run that starts at index.
std::int64_t RunEnd(const LineRecord* segments, std::int64_t count, std::int64_t index) {
    std::int64_t end = index + 1;
    while (end < count && IsRightToLeft(segments[end]) == IsRightToLeft(segments[index])) ++end;
    return end;
}

// Both edges move by the same amount, so the width is kept.
void MoveSegment(LineRecord* segment, std::int64_t dh) {
    segment->rect.left += dh;
    segment->rect.right += dh;
}

}  // namespace

// Lays each run of right-to-left segments out again from its left edge, last segment first. Widths
// 10, 20 and 30 starting at 100 end up at 150..160, 130..150 and 100..130. A run of one segment
// stays put.
void ReverseRightToLeftSegments(LineRecord* first, std::int64_t count, std::int64_t available) {
    const std::int64_t n = LineSegmentCount(first, count, available);
    for (std::int64_t start = 0; start < n;) {
        const std::int64_t end = RunEnd(first, n, start);
        if (IsRightToLeft(first[start]) && end - start >= 2) {
            // Read before the loop, since the segment it comes from is itself moved last.
            std::int64_t left = first[start].rect.left;
            for (std::int64_t i = end - 1; i >= start; --i) {
                MoveSegment(&first[i], left - first[i].rect.left);
                left = first[i].rect.right;
            }
        }
        start = end;
    }
}

// The distance that mirrors a whole run within the area, the same for any index in that run. In an
// area 0..500 a run at 20..120 gets 500 - 140 = 360 and lands at 380..480.
std::int64_t RunMirrorShift(const LineSpan& area, const LineRecord* segments, std::int64_t count,
                            std::int64_t index) {
    if (index < 0 || index >= count) return 0;
    std::int64_t start = index;
    while (start > 0 && IsRightToLeft(segments[start - 1]) == IsRightToLeft(segments[index])) --start;
    const std::int64_t end = RunEnd(segments, count, start);
    std::int64_t left = 0;
    std::int64_t right = 0;
    SegmentRunExtent(&segments[start], end - start, count - start, &left, &right);
    return (area.left + area.right) - (left + right);
}

void MirrorLineRuns(const LineSpan& area, LineRecord* first, std::int64_t direction, std::int64_t count,
                    std::int64_t available) {
    if (direction >= 0) return;
    const std::int64_t n = LineSegmentCount(first, count, available);
    for (std::int64_t start = 0; start < n;) {
        const std::int64_t end = RunEnd(first, n, start);
        // Taken once, before any segment of the run moves: recomputing it inside the loop would
        // read edges already shifted. One shift for the run also keeps the order of its segments.
        const std::int64_t shift = RunMirrorShift(area, first, n, start);
        for (std::int64_t i = start; i < end; ++i) MoveSegment(&first[i], shift);
        start = end;
    }
}

// In an area 100..500 position 150 becomes 450; mirroring again gives 150 back.
std::int64_t MirrorPosition(const LineSpan& area, std::int64_t position) {
    return area.left + area.right - position;
}

// The edges trade places so that left stays before right: within 100..500, 150..200 becomes
// 400..450.
LineSpan MirrorSpan(const LineSpan& area, const LineSpan& span) {
    return {MirrorPosition(area, span.right), MirrorPosition(area, span.left)};
}

// Returns 1 when the direction differs from the one last recorded, and 0 without touching the
// blocks otherwise.
std::int64_t CheckSystemDirection(Document* doc) {
    const std::int64_t direction = SystemDirection() < 0 ? -1 : 1;
    if (doc->lastSystemDirection == direction) return 0;
    doc->lastSystemDirection = direction;
    BlockList blocks(doc);
    // Lines placed for the other direction cannot be kept by a partial layout: the blocks lose
    // their valid lines, as an invalidation of the whole text does.
    constexpr std::uint16_t kKeptFlags = 0x0180;
    for (std::int64_t i = 0; i < blocks.Count(); ++i) {
        TextBlock* block = blocks.At(i);
        // Of the old flags only the kept bits survive; the edited flags replace the rest.
        block->flags = static_cast<std::uint16_t>((block->flags & kKeptFlags) | kBlockEditedFlags);
    }
    NoteLayoutChange(doc);
    MarkSelectionForRecompute(doc);
    return 1;
}

}  // namespace TextEngine
