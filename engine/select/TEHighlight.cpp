// The selection highlight: building the shape that covers the selected text (line by line and
// page by page, block by block for blocks still to be laid out), leaving out runs whose style
// is not highlighted, keeping it until a point goes stale, and painting or removing it.

#include "engine/select/TESelection.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/detail/TEDrawingBracket.h"
#include "engine/format/detail/TERuns.h"
#include "engine/port/detail/TEPortDraw.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/select/detail/TEPositionSupport.h"
#include "engine/select/detail/TESelectionInUse.h"
#include "engine/shape/TERect.h"
#include "engine/shape/detail/TEShapeBuilder.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace TextEngine {
namespace {

using detail::BlockLines;
using detail::BlockLinesAt;

// docInfo flag: highlights reach the edge of the visible area.
constexpr std::int64_t kHighlightToVisibleEdge = 0x0080;
// Block flags of a block whose lines are still to be computed.
constexpr std::uint16_t kBlockAwaitsLayout = kBlockNeedsLayout | kBlockBoundsOnly;

// ShowSelection, DrawShownSelection and HideSelection return at once when this flag is clear;
// building the region does not ask for it.
bool DrawingAllowed(const Document* doc) {
    return (doc->attributes2 & kAttr2ExternalDrawing) != 0;
}

// The caller owns the shape: most callers here hand it to an OwnedMemory, and SetAside disposes of
// its own.
Shape NewEmptyShape(Document* doc) {
    return NewShape(doc->globals->memory, nullptr);
}

// The visible area's bounds in document coordinates (moved by the visual origin).
Rect VisibleBoundsInDocument(const Document* doc) {
    Rect bounds{};
    GetShapeBounds(doc->visibleArea, &bounds);
    OffsetRect(&bounds, doc->visualOrigin.h, doc->visualOrigin.v);
    return bounds;
}

// Left and right that a full-width band of the highlight spans on the page rectangle.
void BandEdges(const Document* doc, const Rect* page, std::int64_t* left, std::int64_t* right) {
    if ((doc->docInfo.flags & kHighlightToVisibleEdge) || !page) {
        const Rect visible = VisibleBoundsInDocument(doc);
        // A visible area without width falls back to the page's edges. Without a page its edges
        // are taken as they are, and AddBand then drops the empty band.
        if (visible.right > visible.left || !page) {
            *left = visible.left;
            *right = visible.right;
            return;
        }
    }
    *left = page->left;
    *right = page->right;
}

void AddBand(const Document* doc, ShapeBuilder& shape, const Rect* page, std::int64_t top,
             std::int64_t bottom) {
    // Callers pass the bottom of one line and the top of another without comparing them: when two
    // lines touch, say bottom 120 and top 120, there is nothing between them and no band is added.
    if (top >= bottom) return;
    Rect band{top, 0, bottom, 0};
    BandEdges(doc, page, &band.left, &band.right);
    if (band.left < band.right) shape.AddSorted(band);
}

// The range procedures read a point's lineIndex and x only after this call; its offset can be used
// before.
void LocateIfStale(Document* doc, SelectionPoint* point) {
    if (point->flags & kPointStale) LocateSelectionPoint(doc, point);
}

// A located point's segment rectangle, and the container it lies in.
struct PointLine {
    Rect rect{};
    std::int64_t container = 0;
    // The index, within its block, of the first segment of the point's line; RangeHighlight
    // compares it to tell whether two points share a line.
    std::int64_t firstSegment = 0;
    // False when the block has no lines: rect then holds the block's bounds, and container and
    // firstSegment are only their defaults.
    bool found = false;
};

PointLine LineOfPoint(Document* doc, const SelectionPoint& point) {
    PointLine line;
    // Takes the block as it is and asks for no layout, so a block still to be laid out may have no
    // lines here.
    const BlockLinesAt at(doc, point.offset, BlockLayout::kAsIs, BlockLoad::kAsIs);
    const BlockLines& lines = at.Lines();
    if (lines.Count() <= 0) {
        line.rect = at.Block()->bounds;
        return line;
    }
    // An index beyond the block's lines is brought back to the nearest one: with 3 lines, a
    // lineIndex of 5 gives 2.
    const std::int64_t index = std::clamp<std::int64_t>(point.lineIndex, 0, lines.Count() - 1);
    line.rect = lines[index].rect;
    line.container = lines[index].container;
    line.firstSegment = lines.FirstOfLine(index);
    line.found = true;
    return line;
}

bool PageOfLine(Document* doc, const PointLine& line, Rect* out) {
    // found is tested first because a line that was not found has container 0, which would
    // otherwise be taken for its page.
    return line.found && GetPageRect(doc, line.container, out);
}

std::int64_t BlockIndexOf(Document* doc, std::int64_t offset) {
    return FindTextBlock(doc, offset, BlockLayout::kAsIs, BlockLoad::kAsIs).Index();
}

// Adds the highlight of one line's selected part (see AddLineHighlight) to the shape being built.
void AddLineParts(Document* doc, TextBlock* block, ShapeBuilder& shape, const SelectionPoint* start,
                  const SelectionPoint* end, std::int64_t startX, const Rect* pageRect,
                  std::int64_t startOffset, std::int64_t endOffset);

// ---- Ranges --------------------------------------------------------------------------------

void RectangularHighlight(Document* doc, SelectionPoint* a, SelectionPoint* b, ShapeBuilder& shape) {
    LocateIfStale(doc, a);
    LocateIfStale(doc, b);
    // Ordered by offset, so first gives the top and last the bottom. Their x positions may still
    // run either way, which is why the edges are sorted separately below.
    SelectionPoint* first = a->offset <= b->offset ? a : b;
    SelectionPoint* last = first == a ? b : a;
    const PointLine top = LineOfPoint(doc, *first);
    const PointLine bottom = LineOfPoint(doc, *last);
    std::int64_t left = 0;
    std::int64_t right = 0;
    // Two points with empty units mark bare positions, so the sides come straight from their x.
    // When either has a unit with some extent, the sides are the bounds of both units, so that
    // neither is cut through.
    if (first->unitStart == first->unitEnd && last->unitStart == last->unitEnd) {
        const std::int64_t x1 = top.rect.left + first->x;
        const std::int64_t x2 = bottom.rect.left + last->x;
        left = std::min(x1, x2);
        right = std::max(x1, x2);
        // Points straight above one another would give a rectangle without width; it is widened by
        // 1 on each side, so x 100 becomes 99 to 101.
        if (left == right) {
            --left;
            ++right;
        }
    } else {
        OwnedMemory units(NewMemory(doc->globals->memory, sizeof(OffsetRange), 2, 2, ClearMode::kClear));
        {
            // The lock lives in its own block so that the list is unlocked before
            // GetOffsetRangeBounds is handed it. The maximum keeps a unit's end from lying before
            // its start.
            MemoryLock lock(units.Get());
            OffsetRange* list = lock.As<OffsetRange>();
            list[0] = {first->unitStart, std::max(first->unitStart, first->unitEnd)};
            list[1] = {last->unitStart, std::max(last->unitStart, last->unitEnd)};
        }
        Rect bounds{};
        GetOffsetRangeBounds(doc->self, units.Get(), false, false, &bounds);
        left = bounds.left;
        right = bounds.right;
    }
    shape.AddSorted(Rect{top.rect.top, left, bottom.rect.bottom, right});
}

void SameLineHighlight(Document* doc, const SelectionPoint& start, const SelectionPoint& end,
                       ShapeBuilder& shape) {
    const TextBlockLock found = FindTextBlock(doc, start.offset, BlockLayout::kAsIs, BlockLoad::kAsIs);
    TextBlock* block = found.Get();
    // Both points are given, so AddLineParts stops after the selected parts and adds no tail to
    // the page's edge; that is why no page is needed.
    if (block) AddLineParts(doc, block, shape, &start, &end, start.x, nullptr, start.offset, end.offset);
}

void LineToItsEnd(Document* doc, const SelectionPoint& start, const Rect* page, std::int64_t to,
                  ShapeBuilder& shape) {
    const TextBlockLock found = FindTextBlock(doc, start.offset, BlockLayout::kAsIs, BlockLoad::kAsIs);
    TextBlock* block = found.Get();
    // The missing end point makes AddLineParts go on to the line's end and add the tail up to the
    // page's edge.
    if (block) AddLineParts(doc, block, shape, &start, nullptr, start.x, page, start.offset, to);
}

void LineFromItsStart(Document* doc, const SelectionPoint& end, const Rect* page, std::int64_t from,
                      ShapeBuilder& shape) {
    const TextBlockLock found = FindTextBlock(doc, end.offset, BlockLayout::kAsIs, BlockLoad::kAsIs);
    TextBlock* block = found.Get();
    // With no start point the line is taken from its own start; the 0 for startX is not read in
    // that case.
    if (block) AddLineParts(doc, block, shape, nullptr, &end, 0, page, from, end.offset);
}

// The bands between the start line and the end line, one per page they cross.
void MiddleBands(Document* doc, const PointLine& startLine, const PointLine& endLine, ShapeBuilder& shape) {
    Rect page{};
    // With no page rectangle for the start line there are no pages to step through, and one band
    // across the visible area joins the two lines.
    if (!PageOfLine(doc, startLine, &page)) {
        AddBand(doc, shape, nullptr, startLine.rect.bottom, endLine.rect.top);
        return;
    }
    // The maximum makes the loop run at least once, for the start line's page, even when the end
    // line's container is the lower one, as it can be when that line was not found and has 0.
    const std::int64_t lastContainer = std::max(startLine.container, endLine.container);
    for (std::int64_t c = startLine.container; c <= lastContainer; ++c) {
        if (c != startLine.container && !GetPageRect(doc, c, &page)) break;
        // From a line on page 2 to one on page 4: page 2 gives a band from the line's bottom to
        // the page's bottom, page 3 a band of its full height, page 4 a band from its top to the
        // end line's top.
        const std::int64_t top = c == startLine.container ? startLine.rect.bottom : page.top;
        const std::int64_t bottom = c == endLine.container ? endLine.rect.top : page.bottom;
        AddBand(doc, shape, &page, top, bottom);
    }
}

void MultiLineHighlight(Document* doc, const SelectionPoint& start, const SelectionPoint& end,
                        ShapeBuilder& shape) {
    const PointLine startLine = LineOfPoint(doc, start);
    const PointLine endLine = LineOfPoint(doc, end);
    Rect startPage{};
    Rect endPage{};
    const bool hasStartPage = PageOfLine(doc, startLine, &startPage);
    const bool hasEndPage = PageOfLine(doc, endLine, &endPage);
    // The parts are added from top to bottom: the start line, the bands between, the end line.
    // Each end line gets its own page's edges, since the two may lie on different pages.
    LineToItsEnd(doc, start, hasStartPage ? &startPage : nullptr, end.offset, shape);
    MiddleBands(doc, startLine, endLine, shape);
    LineFromItsStart(doc, end, hasEndPage ? &endPage : nullptr, start.offset, shape);
}

// The end lies in a later block still to be laid out, on a single page rectangle: blocks are laid
// out one by one while they show, and each contributes a band across the page.
void BlockWiseHighlight(Document* doc, SelectionPoint* start, SelectionPoint* end, std::int64_t startIndex,
                        std::int64_t endIndex, ShapeBuilder& shape) {
    const PointLine startLine = LineOfPoint(doc, *start);
    Rect page{};
    const bool hasPage = PageOfLine(doc, startLine, &page);
    const Rect* pageRect = hasPage ? &page : nullptr;
    // Only the end's offset is used here: the point itself may still be stale, and it is located
    // further down once its block has lines.
    LineToItsEnd(doc, *start, pageRect, end->offset, shape);
    const std::int64_t visibleBottom = VisibleBoundsInDocument(doc).bottom;
    TextBlock previous{};
    GetRecord(doc->blocks, startIndex, &previous);
    AddBand(doc, shape, pageRect, startLine.rect.bottom, previous.bounds.bottom);
    const std::int64_t blockCount = GetRecordCount(doc->blocks);
    for (std::int64_t i = startIndex + 1; i <= endIndex && i < blockCount; ++i) {
        // Stops at the text's end or below the visible area, leaving the blocks beyond without
        // layout. An end point that was stale then stays stale, so UpdateHighlightRegion builds
        // the region again next time and the highlight grows as more comes into view.
        if (previous.end >= doc->textLength || previous.bounds.bottom >= visibleBottom) return;
        TextBlock next{};
        GetRecord(doc->blocks, i, &next);
        // The block is copied after its layout, so that the bounds used for the bands, and the end
        // and bottom tested on the next turn, are the computed ones.
        previous = *FindTextBlock(doc, next.begin, BlockLayout::kLayOut, BlockLoad::kLoad);
        // The end point can be placed on a line now that its block is laid out: a band fills the
        // block down to that line, and the line itself is added up to the point.
        if (i == endIndex) {
            LocateIfStale(doc, end);
            const PointLine endLine = LineOfPoint(doc, *end);
            AddBand(doc, shape, pageRect, previous.bounds.top, endLine.rect.top);
            LineFromItsStart(doc, *end, pageRect, start->offset, shape);
            return;
        }
        AddBand(doc, shape, pageRect, previous.bounds.top, previous.bounds.bottom);
    }
}

void RangeHighlight(Document* doc, SelectionPoint* a, SelectionPoint* b, ShapeBuilder& shape) {
    if ((a->flags | b->flags) & kPointRectangular) {
        RectangularHighlight(doc, a, b, shape);
        return;
    }
    // A selection may have been made backwards, so the points are ordered through pointers. The
    // caller's a and b keep their places, and what is located here is written into them.
    SelectionPoint* start = a->offset <= b->offset ? a : b;
    SelectionPoint* end = start == a ? b : a;
    const std::int64_t startIndex = BlockIndexOf(doc, start->offset);
    const std::int64_t endIndex = BlockIndexOf(doc, end->offset);
    LocateIfStale(doc, start);
    // The block-wise way uses one page rectangle for all its bands, so it is taken only when the
    // page area is a single rectangle and the end lies in a later block.
    if (endIndex > startIndex && ShapeRectCount(doc->pageArea) == 1) {
        TextBlock endBlock{};
        GetRecord(doc->blocks, endIndex, &endBlock);
        if (endBlock.flags & kBlockAwaitsLayout) {
            BlockWiseHighlight(doc, start, end, startIndex, endIndex, shape);
            return;
        }
    }
    // Located only now that the block-wise way has been ruled out, since that way leaves the end
    // alone until its block is laid out.
    LocateIfStale(doc, end);
    const PointLine startLine = LineOfPoint(doc, *start);
    const PointLine endLine = LineOfPoint(doc, *end);
    // Segment indexes count within a block, so they are compared only inside one. Points on
    // segments 4 and 5 of a line that begins at segment 4 both have firstSegment 4 and share the
    // line. Both must be found, or two default zeros would match.
    if (startIndex == endIndex && startLine.found && endLine.found &&
        startLine.firstSegment == endLine.firstSegment)
        SameLineHighlight(doc, *start, *end, shape);
    else
        MultiLineHighlight(doc, *start, *end, shape);
}

// ---- Runs left out of the highlight ------------------------------------------------------

bool MeetsAnyRange(const std::vector<OffsetRange>& ranges, std::int64_t start, std::int64_t end) {
    // Ranges that merely touch do not meet: a run from 5 to 10 against a range from 10 to 12
    // fails, because 10 is not greater than 10.
    for (const OffsetRange& range : ranges)
        if (start < range.end && end > range.start) return true;
    return false;
}

std::vector<OffsetRange> OrderedRanges(MemoryRef list, std::int64_t count) {
    std::vector<OffsetRange> ranges;
    MemoryLock lock(list);
    const SelectionPoint* points = lock.As<SelectionPoint>();
    for (std::int64_t k = 0; k < count; ++k) {
        // The two points of a pair may come in either order: offsets 12 and 4 give the range 4 to
        // 12.
        const std::int64_t a = points[2 * k].offset;
        const std::int64_t b = points[2 * k + 1].offset;
        ranges.push_back({std::min(a, b), std::max(a, b)});
    }
    return ranges;
}

// The runs before the text end whose style is not highlighted and that meet a selected range, in
// text order. Only the runs from the one at each range's start to its end are looked at: a
// highlight of a few words costs what they span, not what the document holds.
std::vector<OffsetRange> NotHighlightedRuns(Document* doc, const std::vector<OffsetRange>& selected) {
    std::vector<OffsetRange> runs;
    if (!doc->styleRuns || !doc->styles) return runs;
    const std::int64_t styleCount = GetRecordCount(doc->styles);
    const RunList list(doc, RunKind::kStyle);
    const std::int64_t runCount = list.Count();
    std::vector<std::int64_t> meeting;
    // The last run is never taken, because a run's end is read as the start of the run after it.
    for (const OffsetRange& range : selected)
        for (std::int64_t i = list.Find(range.start); i + 1 < runCount && list.Start(i) < range.end; ++i)
            meeting.push_back(i);
    // Two selected ranges can meet the same run; sorting and removing repeats lists it once and
    // puts the runs back in text order.
    std::sort(meeting.begin(), meeting.end());
    meeting.erase(std::unique(meeting.begin(), meeting.end()), meeting.end());
    MemoryLock styleLock(doc->styles);
    const StyleRecord* styles = styleLock.As<StyleRecord>();
    for (const std::int64_t i : meeting) {
        const std::int64_t start = list.Start(i);
        // The runs are in text order, so once one starts at or past the text's end the rest do
        // too.
        if (start >= doc->textLength) break;
        const std::int64_t index = list.RecordIndex(i);
        if (index >= styleCount || !(styles[index].classFlags & kClassNotHighlighted)) continue;
        // The next run may start beyond the text: a run at 90 followed by one at 120 in a text of
        // 100 is kept as 90 to 100.
        const std::int64_t end = std::min(list.Start(i + 1), doc->textLength);
        if (end > start && MeetsAnyRange(selected, start, end)) runs.push_back({start, end});
    }
    return runs;
}

MemoryRef PointsForRanges(Document* doc, const std::vector<OffsetRange>& ranges) {
    const auto count = static_cast<std::int64_t>(ranges.size());
    // The caller owns the list; each range takes two consecutive points, its start and then its
    // end.
    MemoryRef list = NewMemory(doc->globals->memory, sizeof(SelectionPoint), 2 * count, kSelectionGrowBy,
                               ClearMode::kClear);
    MemoryLock lock(list);
    SelectionPoint* points = lock.As<SelectionPoint>();
    for (std::int64_t k = 0; k < count; ++k) {
        for (std::int64_t e = 0; e < 2; ++e) {
            SelectionPoint& point = points[2 * k + e];
            point.offset = e == 0 ? ranges[k].start : ranges[k].end;
            point.unitStart = point.unitEnd = point.offset;
            // Only offsets are known here, and the stale flag has the region procedure locate the
            // points before it uses their lines. No rectangular flag is set, so these ranges are
            // built line by line.
            point.flags = kPointStale;
        }
    }
    return list;
}

// highlightRegionProc over exactly count ranges: a list holding more points is handed a copy of
// the first 2 * count, whose located points are stored back.
void CallRegionProc(Document* doc, MemoryRef ranges, std::int64_t count, Shape out) {
    // The region procedure gets no count and DefaultHighlightRegion takes it from the list's
    // length, so a longer list cannot be passed as it is: with 6 points and a count of 2, a copy
    // of 4 is passed.
    if (GetRecordCount(ranges) == 2 * count) {
        doc->hooks.highlightRegionProc(doc, ranges, out);
        return;
    }
    OwnedMemory exact(NewMemory(doc->globals->memory, sizeof(SelectionPoint), 2 * count, kSelectionGrowBy,
                                ClearMode::kClear));
    {
        MemoryLock from(ranges);
        MemoryLock to(exact.Get());
        std::copy_n(from.As<SelectionPoint>(), 2 * count, to.As<SelectionPoint>());
    }
    doc->hooks.highlightRegionProc(doc, exact.Get(), out);
    // Copying back keeps the positions found during the call; without it the caller's points would
    // stay stale and be located again each time.
    MemoryLock from(exact.Get());
    MemoryLock to(ranges);
    std::copy_n(from.As<SelectionPoint>(), 2 * count, to.As<SelectionPoint>());
}

bool AnyPointStale(const Document* doc) {
    // Looks at the points in use, which may be fewer than the list's records, so a leftover stale
    // record does not force a rebuild.
    const std::int64_t points = detail::SelectionPointsInUse(doc);
    if (points <= 0) return false;
    MemoryLock lock(doc->selection);
    const SelectionPoint* list = lock.As<SelectionPoint>();
    for (std::int64_t i = 0; i < points; ++i)
        if (list[i].flags & kPointStale) return true;
    return false;
}

// Puts back the range count and the highlight region that HideRanges set aside.
class SetAside {
public:
    // While this object lives the document has no selected range and an empty highlight region, so
    // text drawn meanwhile is drawn as if nothing were selected.
    explicit SetAside(Document* doc)
        : mDoc(doc), mCount(doc->selectionRangeCount), mRegion(doc->highlight), mEmpty(NewEmptyShape(doc)) {
        doc->selectionRangeCount = 0;
        doc->highlight = mEmpty;
    }
    // Runs on each way out of HideRanges, its early return included. The document gets its own
    // region back before the empty one is disposed of, so it never refers to a released shape.
    ~SetAside() {
        mDoc->selectionRangeCount = mCount;
        mDoc->highlight = mRegion;
        DisposeShape(mEmpty);
    }
    // A copy would restore the document and dispose of the empty shape a second time.
    SetAside(const SetAside&) = delete;
    SetAside& operator=(const SetAside&) = delete;
    Shape Region() const { return mRegion; }

private:
    Document* mDoc;
    std::int64_t mCount;
    Shape mRegion;
    Shape mEmpty;
};

// Draws the text again over the painted highlight, so that it loses the highlight.
void HideRanges(Document* doc) {
    // The region must match the selection before it is used to tell which area to draw again; an
    // empty one means there is nothing to take away.
    UpdateHighlightRegion(doc);
    if (IsEmptyShape(doc->highlight)) return;
    std::int64_t first = 0;
    std::int64_t last = 0;
    // Asked while the document still has its range count, which SetAside is about to set to 0.
    GetSelectionBounds(doc, &first, &last);
    SetAside aside(doc);
    OwnedMemory region(NewEmptyShape(doc));
    // A copy is moved and scaled, since the region itself goes back to the document afterwards.
    CopyShape(aside.Region(), region.Get());
    // Takes the region from document to port coordinates: a top of 500 with a visual origin of 400
    // and a port origin of 20 becomes 120.
    OffsetShape(region.Get(), doc->port.originH - doc->visualOrigin.h,
                doc->port.originV - doc->visualOrigin.v);
    // Applied before the scaling, so the one unit above and below is measured in unscaled units. A
    // factor of 0 stands for no scaling and skips that step.
    InsetShape(region.Get(), 0, -1);
    if (doc->scaling.factor != 0) ScaleShape(region.Get(), &doc->scaling);
    OwnedMemory clip(NewEmptyShape(doc));
    if (!IntersectShapes(region.Get(), doc->visibleArea, clip.Get())) return;
    DrawText(doc, nullptr, first, last, clip.Get(), nullptr, kDrawLineByLine, false);
}

// The caret is the list's first point, so callers make sure that the list has at least one record.
SelectionPoint* CaretOf(MemoryLock& lock) {
    return lock.As<SelectionPoint>();
}

// ---- One line ------------------------------------------------------------------------------

// The x positions (from the segment's left) where the part [lo, hi] of segment index begins
// and ends in the text's order.
struct SegmentPart {
    // In the text's order, not from left to right: in a right-to-left segment xFrom is normally
    // the greater, and the caller sorts the two.
    std::int64_t xFrom = 0;
    std::int64_t xTo = 0;
};

SegmentPart PartOfSegment(const BlockLines& lines, const TextBlock* block, std::int64_t index,
                          const SelectionPoint* start, const SelectionPoint* end, std::int64_t startX,
                          std::int64_t lo, std::int64_t hi) {
    const LineRecord& segment = lines[index];
    const std::int64_t width = detail::SegmentWidth(segment);
    const bool rtl = (segment.flags & kLineRightToLeft) != 0;
    // Text begins at the left edge of a left-to-right segment and at the right edge of a
    // right-to-left one; with a width of 80 the whole segment runs from 0 to 80 or from 80 to 0.
    const std::int64_t startEdge = rtl ? width : 0;
    const std::int64_t endEdge = rtl ? 0 : width;
    SegmentPart part{startEdge, endEdge};
    // An offset between two segments belongs to both, and the point's lineIndex says which one its
    // x is measured in. In the other segment the part collapses: with a width of 80 and a start at
    // the segment's last offset but located on the next, it runs from 80 to 80 and is dropped.
    if (start && start->lineIndex == index && lo == start->offset)
        part.xFrom = startX;
    else if (lo > lines.StartOf(block, index))
        part.xFrom = endEdge;
    if (end && end->lineIndex == index && hi == end->offset)
        part.xTo = end->x;
    else if (hi < lines.EndOf(block, index))
        part.xTo = startEdge;
    return part;
}

void AddLineParts(Document* doc, TextBlock* block, ShapeBuilder& shape, const SelectionPoint* start,
                  const SelectionPoint* end, std::int64_t startX, const Rect* pageRect,
                  std::int64_t startOffset, std::int64_t endOffset) {
    // The line is found from the start point when there is one, else from the end point, so with
    // both given they must lie on the same line.
    const SelectionPoint* ref = start ? start : end;
    if (!doc || !block || !ref) return;
    BlockLines lines(block);
    if (lines.Count() <= 0) return;
    const std::int64_t index = std::clamp<std::int64_t>(ref->lineIndex, 0, lines.Count() - 1);
    const std::int64_t first = lines.FirstOfLine(index);
    const std::int64_t last = lines.LastOfLine(index);
    // A missing point opens its side to the line's own limit, and the offset passed for that side
    // is not read.
    const std::int64_t from = start ? startOffset : lines.StartOf(block, first);
    const std::int64_t to = end ? endOffset : lines.EndOf(block, last);
    std::int64_t top = lines[first].rect.top;
    std::int64_t bottom = lines[first].rect.bottom;
    std::int64_t lineLeft = lines[first].rect.left;
    std::int64_t lineRight = detail::InColumnRect(doc, lines[first]).right;
    for (std::int64_t s = first; s <= last; ++s) {
        const LineRecord& segment = lines[s];
        const Rect column = detail::InColumnRect(doc, segment);
        top = std::min(top, segment.rect.top);
        bottom = std::max(bottom, segment.rect.bottom);
        lineLeft = std::min(lineLeft, segment.rect.left);
        lineRight = std::max(lineRight, column.right);
        // The selected offsets cut down to this segment; a segment wholly before or after them has
        // lo above hi and is passed over, after it has counted towards the line's height and
        // sides.
        const std::int64_t lo = std::max(lines.StartOf(block, s), from);
        const std::int64_t hi = std::min(lines.EndOf(block, s), to);
        if (lo > hi) continue;
        const SegmentPart part = PartOfSegment(lines, block, s, start, end, startX, lo, hi);
        // Sorted because of right-to-left segments, and neither side goes past the column's right:
        // a segment at 100 with a part from 0 to 90 in a column ending at 170 gives 100 to 170.
        const Rect rect{
            segment.rect.top, std::min(column.right, segment.rect.left + std::min(part.xFrom, part.xTo)),
            segment.rect.bottom, std::min(column.right, segment.rect.left + std::max(part.xFrom, part.xTo))};
        if (rect.left < rect.right) shape.AddSorted(rect);
    }
    if (end) return;
    // A missing end reaches the line's end edge.
    const bool rtl = ParagraphDirection(ParagraphAt(doc->self, lines.StartOf(block, first))) < 0;
    // The direction has been read, so the paragraph list need not stay locked any longer.
    UnlockMemory(doc->paragraphs);
    // With no page and no flag the edges remain the line's own, which leaves the tail without
    // width, and it is not added.
    std::int64_t edgeLeft = lineLeft;
    std::int64_t edgeRight = lineRight;
    if (pageRect || (doc->docInfo.flags & kHighlightToVisibleEdge))
        BandEdges(doc, pageRect, &edgeLeft, &edgeRight);
    // The tail lies where the text ends: right of a left-to-right line, left of a right-to-left
    // one. A line ending at 300 on a page ending at 540 gets 300 to 540, over the full height of
    // its segments.
    const Rect tail = rtl ? Rect{top, edgeLeft, bottom, lineLeft} : Rect{top, lineRight, bottom, edgeRight};
    if (tail.left < tail.right) shape.AddSorted(tail);
}

}  // namespace

// ---- Building ------------------------------------------------------------------------------

void UpdateHighlightRegion(Document* doc) {
    if (!doc || !doc->highlight) return;
    if (doc->selectionRangeCount <= 0) {
        if (!IsEmptyShape(doc->highlight)) SetShapeRect(doc->highlight, nullptr);
        return;
    }
    // The region is kept while no point is stale. An empty region does not count as kept and is
    // built again on each call, even when the selection covers nothing that shows.
    if (!AnyPointStale(doc) && !IsEmptyShape(doc->highlight)) return;
    // Built aside, so that a failure leaves the region as it was.
    OwnedMemory built(NewEmptyShape(doc));
    // Also updates the points in doc->selection with their located positions, which is what lets
    // the next call keep the region.
    BuildHighlightRegion(doc, doc->selection, detail::SelectionPointsInUse(doc) / 2, built.Get());
    CopyShape(built.Get(), doc->highlight);
}

void BuildHighlightRegion(Document* doc, MemoryRef ranges, std::int64_t count, Shape out) {
    if (!doc || !out) return;
    SetShapeRect(out, nullptr);
    if (!ranges) return;
    // Limited to the complete pairs the list holds: 5 points make at most 2 ranges.
    count = std::min(count, GetRecordCount(ranges) / 2);
    if (count <= 0) return;
    CallRegionProc(doc, ranges, count, out);
    const std::vector<OffsetRange> hidden = NotHighlightedRuns(doc, OrderedRanges(ranges, count));
    if (hidden.empty()) return;
    // The runs to leave out go through the same procedure as the selection, so their rectangles
    // follow the same lines and edges and can be subtracted exactly.
    OwnedMemory points(PointsForRanges(doc, hidden));
    OwnedMemory cut(NewEmptyShape(doc));
    doc->hooks.highlightRegionProc(doc, points.Get(), cut.Get());
    SubtractShape(cut.Get(), out, out);
}

void DefaultHighlightRegion(Document* doc, MemoryRef ranges, Shape shape) {
    if (!doc || !shape) return;
    SetShapeRect(shape, nullptr);
    // The rectangles are collected apart from the shape's memory and written once: adding them
    // to the shape one by one would copy and search the whole list for each line.
    ShapeBuilder builder;
    const std::int64_t count = ranges ? GetRecordCount(ranges) / 2 : 0;
    for (std::int64_t k = 0; k < count; ++k) {
        SelectionPoint a{};
        SelectionPoint b{};
        GetRecord(ranges, 2 * k, &a);
        GetRecord(ranges, 2 * k + 1, &b);
        RangeHighlight(doc, &a, &b, builder);
        // RangeHighlight works on copies and the list is locked only to store them, so it is not
        // held by this procedure while blocks are located or laid out.
        MemoryLock lock(ranges);
        lock.As<SelectionPoint>()[2 * k] = a;
        lock.As<SelectionPoint>()[2 * k + 1] = b;
    }
    if (builder.Empty()) return;
    // Ranges may follow one another in any order and overlap, so the collected rectangles are put
    // in order before they are written.
    builder.Normalize();
    builder.Write(shape);
}

void AddLineHighlight(Document* doc, TextBlock* block, Shape shape, const SelectionPoint* start,
                      const SelectionPoint* end, std::int64_t startX, const Rect* pageRect,
                      std::int64_t startOffset, std::int64_t endOffset) {
    if (!shape) return;
    // Starts from the rectangles the shape already has, so the line is added to them and does not
    // replace them.
    ShapeBuilder builder = ShapeBuilder::Read(shape);
    AddLineParts(doc, block, builder, start, end, startX, pageRect, startOffset, endOffset);
    // Written back only when a rectangle was added, as adding them one by one would.
    if (builder.AddedCount() > 0) builder.Write(shape);
}

// ---- Painting ------------------------------------------------------------------------------

void ShowSelection(Document* doc, std::int64_t caretVerb) {
    if (!doc || !DrawingAllowed(doc) || !doc->selection || GetRecordCount(doc->selection) < 1) return;
    if (doc->selectionRangeCount > 0) {
        UpdateHighlightRegion(doc);
        doc->hooks.drawHighlightProc(doc, doc->highlight);
        // With a range selected the highlight takes the caret's place, so this is the one caret
        // verb passed on; others are ignored.
        if (caretVerb == kCaretHideIfShown) {
            MemoryLock lock(doc->selection);
            doc->hooks.caretProc(doc, CaretOf(lock), kCaretHideIfShown);
        }
        return;
    }
    MemoryLock lock(doc->selection);
    // A redraw takes two calls in this order: the caret is first asked to show if hidden, then to
    // redraw.
    if (caretVerb == kCaretRedraw) doc->hooks.caretProc(doc, CaretOf(lock), kCaretShowIfHidden);
    doc->hooks.caretProc(doc, CaretOf(lock), caretVerb);
}

void DrawShownSelection(MemoryRef document, Shape clip) {
    if (!document) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (!DrawingAllowed(doc) || !doc->selection || GetRecordCount(doc->selection) < 1) return;
    // Opened before the clip is set and closed on return, so the clip and what is painted under it
    // fall inside one bracket.
    const detail::DrawingBracketScope bracket(doc);
    PortClip(doc, kClipToBounds, clip);
    if (doc->selectionRangeCount > 0) {
        UpdateHighlightRegion(doc);
        doc->hooks.drawHighlightProc(doc, doc->highlight);
        return;
    }
    // Without a range there is only the caret, and one not marked as shown is left undrawn.
    if (!(doc->attributes & kAttrCaretShown)) return;
    MemoryLock selection(doc->selection);
    doc->hooks.caretProc(doc, CaretOf(selection), kCaretRedraw);
}

void HideSelection(Document* doc, DrawingBracket bracket) {
    if (!doc || !DrawingAllowed(doc) || !doc->selection || GetRecordCount(doc->selection) < 1) return;
    const bool own = bracket == DrawingBracket::kWith;
    // Filled only when the caller asks for a bracket; being declared at this level, it stays open
    // until the caret or the ranges are hidden. Otherwise the drawing relies on the caller's
    // bracket.
    std::optional<detail::DrawingBracketScope> ownBracket;
    if (own) ownBracket.emplace(doc);
    if (doc->selectionRangeCount <= 0) {
        MemoryLock lock(doc->selection);
        doc->hooks.caretProc(doc, CaretOf(lock), kCaretHide);
        return;
    }
    HideRanges(doc);
}

}  // namespace TextEngine
