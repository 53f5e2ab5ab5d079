// One pointer position applied to the selection during a drag: a new range at the pointer or the
// current range's moving end following it (by whole units after a double or triple click, never
// dropping the unit the drag started in), and the highlight repainted only where it changed.

#include "engine/select/TEMouse.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TETextQueries.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace TextEngine {
namespace {

// TrackSelection works by whole units as soon as one of these bits is set in its flags.
constexpr std::int64_t kUnitFlagsOfTracking = 0x00CE;
constexpr std::int64_t kTrackRectangular = 0x0010;
// 0x0005 is kPointStale with kPointRectangular; the class form 0x000D adds
// kPointRectangularModifier (0x0008).
constexpr std::uint16_t kRectangularPoint = 0x0005;
constexpr std::uint16_t kRectangularClassPoint = 0x000D;

struct Unit {
    std::int64_t start = 0;
    std::int64_t end = 0;
    friend bool operator==(const Unit&, const Unit&) = default;
};

Unit UnitAt(Document* doc, std::int64_t flags, std::int64_t offset) {
    Unit unit;
    UnitBoundsAt(doc, flags, offset, &unit.start, &unit.end, SearchSide::kBackward);
    return unit;
}

// Only the offset and the flags change here; lineIndex, lineStart and x still belong to the old
// offset, which is why the point is marked stale.
void MarkEnd(SelectionPoint* point, std::int64_t offset) {
    point->offset = offset;
    point->flags = static_cast<std::uint16_t>((point->flags | kPointStale) & ~kPointEndOfPreviousLine);
}

// The selection list sized for count ranges (a caret's pair when 0); answers the current range's
// first index.
std::int64_t SizeForRanges(Document* doc, std::int64_t count) {
    // Three ranges need 6 points and the last starts at index 4. With no range 2 points remain,
    // because MoveRange writes point 1 even for a caret. Callers lock the list after this call,
    // since it may resize it.
    const std::int64_t points = std::max<std::int64_t>(2 * count, kSelectionInitialPoints);
    if (GetRecordCount(doc->selection) != points) SetRecordCount(doc->selection, points);
    return count > 0 ? 2 * count - 2 : 0;
}

void StartRange(Document* doc, const SelectionPoint& hit, std::int64_t flags, bool unit) {
    // Adding to 2 ranges makes 3, written at points 4 and 5. Without kUnitAddRange the count drops
    // to 0 and the list to one pair; SettleRangeCount raises the count to 1 once the ends differ.
    const std::int64_t count =
        (flags & kUnitAddRange) ? std::max<std::int64_t>(doc->selectionRangeCount, 0) + 1 : 0;
    doc->selectionRangeCount = count;
    const std::int64_t index = SizeForRanges(doc, count);
    MemoryLock lock(doc->selection);
    SelectionPoint* start = lock.As<SelectionPoint>() + index;
    SelectionPoint* end = start + 1;
    *start = *end = hit;
    if (!unit) return;
    const Unit bounds = UnitAt(doc, flags, hit.offset);
    for (SelectionPoint* point : {start, end}) {
        point->unitStart = bounds.start;
        point->unitEnd = bounds.end;
    }
    MarkEnd(start, bounds.start);
    MarkEnd(end, bounds.end);
    // Has to follow MarkEnd, which clears this flag.
    if (flags & kUnitClassRange) end->flags |= kPointEndOfPreviousLine;
    // FollowByUnits keeps the anchor unit selected and uses the last unit to notice when the
    // pointer enters another one.
    doc->anchorUnitStart = doc->lastUnitStart = bounds.start;
    doc->anchorUnitEnd = doc->lastUnitEnd = bounds.end;
}

// With Shift the end nearest the pointer follows it: the ends are exchanged when the start is it.
void ChooseMovingEnd(Document* doc, SelectionPoint* start, const SelectionPoint& hit, std::int64_t flags) {
    if (!(flags & kUnitExtend) || (flags & kTrackRectangular) || doc->selectionRangeCount <= 0) return;
    // For a range 10 to 20 and a hit at 12 the distances are 2 and 8, so the ends are exchanged
    // and the old start moves. At 15 they tie and the end moves.
    const bool swap = (flags & kUnitAnchored)
                          ? start->offset < doc->selectionAnchor
                          : std::llabs(hit.offset - start->offset) < std::llabs(hit.offset - start[1].offset);
    if (swap) SwapRangeEnds(start);
}

// The moving end goes to the unit under the pointer; the unit the drag started in stays selected.
void FollowByUnits(Document* doc, SelectionPoint* start, SelectionPoint* end, const SelectionPoint& hit,
                   std::int64_t flags) {
    const Unit unit = UnitAt(doc, flags, hit.offset);
    end->unitStart = unit.start;
    end->unitEnd = unit.end;
    // While the pointer stays within one unit, the offsets and flags of both ends are left alone.
    if (unit == Unit{doc->lastUnitStart, doc->lastUnitEnd}) return;
    doc->lastUnitStart = unit.start;
    doc->lastUnitEnd = unit.end;
    const Unit anchor{doc->anchorUnitStart, doc->anchorUnitEnd};
    // Say the drag started in unit 10 to 15. From a forward range, a pointer in 20 to 25 gives
    // goal 25 and one in 0 to 4 gives goal 0. Back over 10 to 15 the goal is 10, and the last line
    // of the method then lifts the end to 15.
    std::int64_t goal = 0;
    if (end->offset < start->offset)
        goal = anchor.start < unit.end ? unit.end : unit.start;
    else
        goal = anchor.end <= unit.start ? unit.end : unit.start;
    MarkEnd(end, goal);
    // The flag belongs to whichever end comes later in the text, so it is cleared here and set
    // again below for class units.
    start->flags &= static_cast<std::uint16_t>(~kPointEndOfPreviousLine);
    const bool classUnit = (flags & kUnitClassRange) != 0;
    if (goal < start->offset) {
        if (classUnit) start->flags |= kPointEndOfPreviousLine;
        // Going backwards, the fixed end jumps to the far side of the anchor unit: with unit 10 to
        // 15 and goal 0 the start goes from 10 to 15, so the unit stays covered.
        if (start->offset < anchor.end) {
            start->offset = anchor.end;
            start->flags |= kPointStale;
        }
        if (end->offset > anchor.start) end->offset = anchor.start;
        return;
    }
    if (classUnit) end->flags |= kPointStale | kPointEndOfPreviousLine;
    // The forward case mirrors this: a start left at 15 by a backward drag returns to 10.
    if (start->offset > anchor.start) {
        start->offset = anchor.start;
        start->flags |= kPointStale;
    }
    if (end->offset < anchor.end) end->offset = anchor.end;
}

void MoveRange(Document* doc, const SelectionPoint& hit, std::int64_t flags, bool unit) {
    const std::int64_t index = SizeForRanges(doc, std::max<std::int64_t>(doc->selectionRangeCount, 0));
    MemoryLock lock(doc->selection);
    SelectionPoint* start = lock.As<SelectionPoint>() + index;
    // Has to come before the move, because it is always the second point of the pair that follows
    // the pointer. That point may end up before the first one in the text.
    ChooseMovingEnd(doc, start, hit, flags);
    if (unit)
        FollowByUnits(doc, start, start + 1, hit, flags);
    else
        start[1] = hit;
}

// Runs after each start or move, since those overwrite a point's flags with the flags of the hit.
void MarkRectangular(Document* doc, std::int64_t flags) {
    const std::int64_t index = SizeForRanges(doc, std::max<std::int64_t>(doc->selectionRangeCount, 0));
    const std::uint16_t mark = (flags & kUnitClassRange) ? kRectangularClassPoint : kRectangularPoint;
    MemoryLock lock(doc->selection);
    SelectionPoint* start = lock.As<SelectionPoint>() + index;
    start[0].flags |= mark;
    start[1].flags |= mark;
}

// Equal ends make a single range a caret; different ends make a caret a range.
void SettleRangeCount(Document* doc) {
    const std::int64_t index = SizeForRanges(doc, std::max<std::int64_t>(doc->selectionRangeCount, 0));
    SelectionPoint start{};
    SelectionPoint end{};
    GetRecord(doc->selection, index, &start);
    GetRecord(doc->selection, index + 1, &end);
    const bool equal = start.offset == end.offset;
    // Only a single range collapses to a caret; with 2 or more ranges, one with equal ends stays
    // counted. A caret pair at 8 and 12 becomes range 1, and moving back to 8 makes it a caret
    // again.
    if (equal && doc->selectionRangeCount == 1) doc->selectionRangeCount = 0;
    if (!equal && doc->selectionRangeCount <= 0) doc->selectionRangeCount = 1;
}

// Paints what changed between the previous highlight and the new one, after the new one became
// the document's current region: the part that left it loses its highlight, the new part gains it.
void PaintHighlightChange(Document* doc, Shape fresh) {
    Shape previous = doc->previousHighlight;
    // The draw hook gets the same arguments for a gained and a lost part, and doc->highlight
    // already holds the new region when it runs.
    CopyShape(fresh, doc->highlight);
    const bool hadOld = !IsEmptyShape(previous);
    const bool hasNew = !IsEmptyShape(fresh);
    if (!hadOld) {
        if (hasNew) doc->hooks.drawHighlightProc(doc, fresh);
        return;
    }
    if (!hasNew) {
        doc->hooks.drawHighlightProc(doc, previous);
        return;
    }
    if (EqualShapes(previous, fresh)) return;
    Shape part = NewShape(doc->globals->memory, nullptr);
    // If the highlight grows from columns 0 to 50 to columns 0 to 80, this part is 50 to 80 and
    // the reverse difference below is empty.
    SubtractShape(fresh, previous, part);
    if (!IsEmptyShape(part)) doc->hooks.drawHighlightProc(doc, part);
    SubtractShape(previous, fresh, part);
    if (!IsEmptyShape(part)) doc->hooks.drawHighlightProc(doc, part);
    DisposeShape(part);
}

// Answers a copy, so the caret hook gets a point that does not depend on a lock on the list.
SelectionPoint CaretPoint(Document* doc) {
    SelectionPoint caret{};
    GetRecord(doc->selection, 0, &caret);
    return caret;
}

}  // namespace

void TrackSelection(Document* doc, const SelectionPoint& hit, std::int64_t flags, TrackRange range) {
    if (!doc || !doc->selection) return;
    const bool unit = (flags & kUnitFlagsOfTracking) != 0;
    SelectionPoint point = hit;
    if (unit) {
        point.flags |= kPointUnitSelection;
        point.unitStart = point.unitEnd = point.offset;
    }
    // The old caret has to be hidden while point 0 still describes it. A plain hit at the caret's
    // own offset skips this.
    if (doc->selectionRangeCount <= 0 && (doc->attributes & kAttrCaretShown)) {
        SelectionPoint caret = CaretPoint(doc);
        if (unit || caret.offset != point.offset) doc->hooks.caretProc(doc, &caret, kCaretHide);
    }
    // The old region has to be saved before the range changes, as PaintHighlightChange compares
    // against it.
    UpdateHighlightRegion(doc);
    CopyShape(doc->highlight, doc->previousHighlight);
    if (range == TrackRange::kStartNew)
        StartRange(doc, point, flags, unit);
    else
        MoveRange(doc, point, flags, unit);
    if (flags & kTrackRectangular) MarkRectangular(doc, flags);
    // The region below is built from the settled count, so a collapsed range passes 0 and yields
    // to the caret at the end.
    SettleRangeCount(doc);

    Shape fresh = NewShape(doc->globals->memory, nullptr);
    BuildHighlightRegion(doc, doc->selection, std::max<std::int64_t>(doc->selectionRangeCount, 0), fresh);
    PaintHighlightChange(doc, fresh);
    DisposeShape(fresh);
    if (doc->selectionRangeCount <= 0) {
        SelectionPoint caret = CaretPoint(doc);
        doc->hooks.caretProc(doc, &caret, kCaretShow);
    }
}

}  // namespace TextEngine
