// Shapes over a document's text and drawing: the text ranges a shape shows and painting a shape's
// components through the document's erase procedure.

#include "engine/shape/TEShape.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/detail/TEDrawingBracket.h"
#include "engine/layout/detail/TEBlockLayout.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TERect.h"
#include "engine/shape/detail/TEShapeBuilder.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>
#include <vector>

namespace TextEngine {

namespace {

// The offset under a document point, through the document's hit test.
std::int64_t OffsetAt(Document* doc, std::int64_t v, std::int64_t h) {
    // Point lists the vertical coordinate first, so v comes before h.
    const Point point{v, h};
    SelectionPoint hit{};
    doc->hooks.pointToCharProc(doc, &point, 0, &hit);
    return hit.offset;
}

// Extends the last range when the new one starts exactly where it ends: 0 to 12 followed by 12 to
// 30 becomes 0 to 30. Only the last range is compared, so the result depends on call order.
void AddRange(std::vector<OffsetRange>& ranges, std::int64_t start, std::int64_t end) {
    if (!ranges.empty() && ranges.back().end == start) {
        ranges.back().end = end;
        return;
    }
    ranges.push_back({start, end});
}

// The ranges of one block's segments that lie in the shape. The line list ends with its end record;
// the count bounds the walk when a stored list lacks one.
void BlockRanges(Document* doc, const TextBlock& block, const ShapeBuilder& shape,
                 std::vector<OffsetRange>& ranges) {
    if (!block.lines) return;
    const std::int64_t count = GetRecordCount(block.lines);
    std::vector<LineRecord> lines(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
    // Copied out so that this lock on the list is released before OffsetAt calls the document's
    // hook.
    if (count > 0) {
        MemoryLock lock(block.lines);
        std::copy_n(lock.As<LineRecord>(), count, lines.begin());
    }
    for (std::size_t i = 0; i < lines.size() && lines[i].flags != kLineEndRecord; ++i) {
        Rect inner = lines[i].rect;
        // One unit off each side keeps a component that overlaps the segment by no more than that
        // from counting.
        InsetRect(&inner, 1, 1);
        const auto component = std::find_if(shape.Components().begin(), shape.Components().end(),
                                            [&](const Rect& c) { return SectRect(&c, &inner, nullptr); });
        if (component == shape.Components().end()) continue;
        Rect part{};
        SectRect(&*component, &inner, &part);
        // Record offsets count from the block's start and are held to its end: with begin 100 and
        // end 110, offset 12 gives 110.
        const std::int64_t segmentStart = std::min(block.begin + lines[i].offset, block.end);
        const std::int64_t segmentEnd = i + 1 < lines.size() && lines[i + 1].flags != kLineEndRecord
                                            ? std::min(block.begin + lines[i + 1].offset, block.end)
                                            : block.end;
        // An edge the component does not cut keeps the segment's own offset; a cut edge is
        // hit-tested. With inner from 11 to 109 and a component from 50 to 200, the start comes
        // from the point at 50 and the end from the segment.
        const std::int64_t start =
            part.left == inner.left ? segmentStart : OffsetAt(doc, part.top, part.left);
        const std::int64_t end = part.right == inner.right ? segmentEnd : OffsetAt(doc, part.top, part.right);
        AddRange(ranges, start, end);
    }
}

void WriteRanges(MemoryRef list, const std::vector<OffsetRange>& ranges) {
    // Resized before locking, so the pointer below belongs to the resized list.
    SetRecordCount(list, static_cast<std::int64_t>(ranges.size()));
    if (ranges.empty()) return;
    MemoryLock lock(list);
    std::copy(ranges.begin(), ranges.end(), lock.As<OffsetRange>());
}

}  // namespace

void VisibleTextRanges(MemoryRef document, Shape shape, MemoryRef ranges) {
    // Cleared first, so the early returns below leave an empty list.
    SetRecordCount(ranges, 0);
    const ShapeBuilder area = ShapeBuilder::Read(shape);
    if (area.Empty()) return;
    MemoryLock docLock(document);
    Document* doc = docLock.As<Document>();
    if (!doc->blocks) return;
    std::vector<OffsetRange> found;
    const std::int64_t count = GetRecordCount(doc->blocks);
    for (std::int64_t i = 0; i < count; ++i) {
        TextBlock block;
        {
            MemoryLock blockLock(doc->blocks);
            TextBlock* stored = &blockLock.As<TextBlock>()[i];
            // Layout runs before the copy is taken, because the tests below use the block's bounds
            // and lines.
            if (stored->flags & (kBlockNeedsLayout | kBlockPaginate)) LayOutBlockIfNeeded(doc, stored);
            block = *stored;
        }
        if (!SectRect(&area.Bounds(), &block.bounds, nullptr)) continue;
        // The shape's bounds also span the gaps between components, so a block in a gap passes the
        // first test and is dropped here.
        if (std::none_of(area.Components().begin(), area.Components().end(),
                         [&](const Rect& c) { return SectRect(&c, &block.bounds, nullptr); }))
            continue;
        BlockRanges(doc, block, area, found);
    }
    WriteRanges(ranges, found);
}

namespace {

// The page argument of the calls about the whole shape.
constexpr std::int64_t kWholeShape = 1;

}  // namespace

void DrawShapeRects(MemoryRef document, Shape shape, void* target, const Point* offset, const Rect* clip) {
    if (!document) return;
    const ShapeBuilder area = ShapeBuilder::Read(shape);
    if (area.Empty()) return;
    const Rect bounds = area.Bounds();
    const Rect* limit = clip ? clip : &bounds;
    Rect within{};
    // Leaving here, before the bracket opens, means kEraseBegin is not sent without its kEraseEnd.
    if (!SectRect(&bounds, limit, &within)) return;

    MemoryLock docLock(document);
    Document* doc = docLock.As<Document>();
    std::int64_t state = 0;
    const detail::DrawingBracketScope bracket(doc);
    // The state filled in here is handed back with kEraseEnd; the paint calls between get none.
    doc->hooks.eraseProc(doc, kWholeShape, &within, target, offset, kEraseBegin, &state);
    std::int64_t index = 0;
    for (const Rect& component : area.Components()) {
        // Counted before the clip test, so the index stays the component's position: if the second
        // of three is clipped away, the calls carry 1 and 3.
        ++index;
        Rect part{};
        if (!SectRect(&component, limit, &part)) continue;
        doc->hooks.eraseProc(doc, index, &part, target, offset, kErasePaintArea, nullptr);
    }
    doc->hooks.eraseProc(doc, kWholeShape, &bounds, target, offset, kEraseEnd, &state);
}

}  // namespace TextEngine
