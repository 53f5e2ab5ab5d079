// Free intervals of lines around the exclusion area, anchored exclusion rectangles and the test
// of a placed line against the exclusion area.

#include "engine/layout/detail/TEFreeIntervals.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/layout/detail/TELayoutSteps.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"

#include <algorithm>

namespace TextEngine {
namespace detail {
namespace {

constexpr std::int16_t kIntervalGrowBy = 4;

// The record size is checked too, so that a list of some other record is not read as
// AnchoredExclusion.
bool HoldsAnchors(MemoryRef anchors) {
    return anchors && GetRecordCount(anchors) > 0 &&
           GetRecordSize(anchors) == static_cast<std::int16_t>(sizeof(AnchoredExclusion));
}

bool AnchoredAt(const Document* doc, std::int64_t component, std::int64_t textOffset) {
    if (!HoldsAnchors(doc->anchoredExclusions)) return false;
    const std::int64_t count = GetRecordCount(doc->anchoredExclusions);
    MemoryLock lock(doc->anchoredExclusions);
    const AnchoredExclusion* anchors = lock.As<AnchoredExclusion>();
    // Relies on the anchors being sorted by textOffset: the scan ends at the first one past the
    // offset, and an unsorted list would hide matches behind it.
    for (std::int64_t i = 0; i < count && anchors[i].textOffset <= textOffset; ++i) {
        if (anchors[i].textOffset == textOffset && anchors[i].rectIndex == component) return true;
    }
    return false;
}

void AppendInterval(MemoryRef intervals, std::int64_t left, std::int64_t right) {
    FreeInterval interval;
    interval.left = left;
    interval.right = right;
    *static_cast<FreeInterval*>(AppendRecords(intervals, 1, ClearMode::kKeep)) = interval;
    // Pairs with the AppendRecords call above, whose pointer must not be used past this point.
    UnlockMemory(intervals);
}

}  // namespace

bool HasExclusions(const Document* doc) {
    // Rectangles start at record 1, so a shape needs at least two records to have one.
    return doc->exclusionArea && GetRecordCount(doc->exclusionArea) >= 2 && !IsEmptyShape(doc->exclusionArea);
}

// Has to run before FindFreeIntervals, which answers an empty fit while either list is missing.
// Both lists start empty and are refilled line by line.
void AcquireIntervalLists(Document* doc, LayoutState* state) {
    MemoryGlobals* memory = doc->globals->memory;
    state->freeIntervals = NewTaggedMemory(memory, sizeof(FreeInterval), 0, kIntervalGrowBy, doc->memoryTag);
    state->exclusionSpans = NewTaggedMemory(memory, sizeof(Rect), 0, kIntervalGrowBy, doc->memoryTag);
}

void ReleaseIntervalLists(LayoutState* state) {
    state->freeIntervals = DisposeMemoryIfAny(state->freeIntervals);
    state->exclusionSpans = DisposeMemoryIfAny(state->exclusionSpans);
    state->intervalCount = 0;
}

IntervalFit FindFreeIntervals(Document* doc, LayoutState* state, const Rect& rect, std::int64_t textOffset) {
    IntervalFit fit;
    if (!state->freeIntervals || !state->exclusionSpans) return fit;
    // Clears the previous line's result first, so that the early return below leaves no old
    // intervals behind.
    SetRecordCount(state->freeIntervals, 0);
    const std::int64_t minimum = MinimumLineWidth(doc);
    // A copy, because ExclusionSpans may cut its sides; the gaps are measured against the cut
    // rectangle and the caller's stays whole.
    Rect line = rect;
    std::int64_t below = 0;
    const std::int64_t spans = ExclusionSpans(doc, &line, minimum, &below, textOffset, state->exclusionSpans);
    if (spans <= 0) return fit;
    // Lets the caller tell a line that meets no exclusion (met false, count 0) from one whose
    // exclusions leave no gap wide enough (met true, count 0), which can move down to below.
    fit.met = true;
    fit.below = below;
    // The gaps between the spans (sorted by their left edges) and beside them; a side of the line
    // too narrow for text was already cut off the line rectangle.
    std::int64_t cursor = line.left;
    {
        MemoryLock lock(state->exclusionSpans);
        const Rect* covered = lock.As<Rect>();
        const std::int64_t held = std::min(spans, GetRecordCount(state->exclusionSpans));
        // With a line from 0 to 100, minimum 20 and spans 30 to 50 and 40 to 70: the gap 0 to 30
        // is kept, the next measures 40 - 50 = -10 and is dropped, and the cursor ends at 70,
        // leaving 70 to 100 for the check after the loop.
        for (std::int64_t i = 0; i < held; ++i) {
            const std::int64_t gapEnd = std::min(covered[i].left, line.right);
            if (gapEnd - cursor >= minimum) AppendInterval(state->freeIntervals, cursor, gapEnd);
            // The maximum keeps the cursor from going back when a span ends inside an earlier,
            // wider one.
            cursor = std::max(cursor, covered[i].right);
        }
    }
    if (line.right - cursor >= minimum) AppendInterval(state->freeIntervals, cursor, line.right);
    fit.count = GetRecordCount(state->freeIntervals);
    return fit;
}

// A missing list or an index out of range gives a default FreeInterval, not a read outside the
// list.
FreeInterval IntervalAt(const LayoutState* state, std::int64_t index) {
    FreeInterval interval;
    if (state->freeIntervals && index >= 0 && index < GetRecordCount(state->freeIntervals))
        GetRecord(state->freeIntervals, index, &interval);
    return interval;
}

void CountIntervalSegment(LayoutState* state, std::int64_t index, std::int64_t segment) {
    if (!state->freeIntervals || index < 0 || index >= GetRecordCount(state->freeIntervals)) return;
    MemoryLock lock(state->freeIntervals);
    FreeInterval& interval = lock.As<FreeInterval>()[index];
    // Only the first segment counted sets firstSegment, so segments must be counted in line order:
    // 2 and then 3 give firstSegment 2 and segmentCount 2.
    if (interval.segmentCount == 0) interval.firstSegment = segment;
    ++interval.segmentCount;
}

bool MoveAnchoredExclusions(Document* doc, LayoutState* state, std::int64_t textOffset, std::int64_t top) {
    if (!HoldsAnchors(doc->anchoredExclusions)) return false;
    const std::int64_t components = ShapeRectCount(doc->exclusionArea);
    const std::int64_t count = GetRecordCount(doc->anchoredExclusions);
    bool moved = false;
    {
        MemoryLock anchorLock(doc->anchoredExclusions);
        const AnchoredExclusion* anchors = anchorLock.As<AnchoredExclusion>();
        MemoryLock areaLock(doc->exclusionArea);
        Rect* rects = areaLock.As<Rect>();
        for (std::int64_t i = 0; i < count && anchors[i].textOffset <= textOffset; ++i) {
            const std::int64_t index = anchors[i].rectIndex;
            // An anchor may name a rectangle the area does not have; skipping it keeps the write
            // below within the area's rectangles.
            if (anchors[i].textOffset != textOffset || index < 1 || index > components) continue;
            Rect& rect = rects[index];
            const std::int64_t dv = top - rect.top;
            // A rectangle already in place is no move, so a second call with the same top answers
            // false.
            if (dv == 0) continue;
            // Must come before OffsetRect, as it needs the old top. It keeps the smallest top seen
            // before or after any move: going from 300 to 240 gives 240, and another going from
            // 200 to 260 then gives 200. The stored value is read only once something has moved.
            state->exclusionMovedTop = moved || state->exclusionMoved
                                           ? std::min({state->exclusionMovedTop, rect.top, top})
                                           : std::min(rect.top, top);
            OffsetRect(&rect, 0, dv);
            moved = true;
        }
    }
    if (!moved) return false;
    // The rectangles were changed in place, so the area's bounds are out of date until this runs;
    // the scope above has already released both locks.
    RecomputeShapeBounds(doc->exclusionArea);
    doc->port.changeBits |= kPortExclusionChanged;
    doc->attributes2 |= kAttr2ExclusionMoved;
    state->exclusionMoved = true;
    return true;
}

bool BandMeetsExclusions(const Document* doc, std::int64_t top, std::int64_t bottom,
                         const std::int64_t* lefts, const std::int64_t* rights, std::int64_t count,
                         std::int64_t textOffset) {
    if (bottom <= top || !HasExclusions(doc)) return false;
    const std::int64_t components = ShapeRectCount(doc->exclusionArea);
    for (std::int64_t c = 1; c <= components; ++c) {
        Rect excluded;
        GetRecord(doc->exclusionArea, c, &excluded);
        // Edges that only touch do not meet: a rectangle with bottom 100 leaves a band with top
        // 100 alone.
        if (excluded.bottom <= top || excluded.top >= bottom) continue;
        for (std::int64_t i = 0; i < count; ++i) {
            if (excluded.left >= rights[i] || excluded.right <= lefts[i]) continue;
            // Asked last, so the anchor list is searched only for a rectangle that really
            // overlaps.
            if (!AnchoredAt(doc, c, textOffset)) return true;
        }
    }
    return false;
}

}  // namespace detail
}  // namespace TextEngine
