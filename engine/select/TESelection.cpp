// The selection list: setting it from offsets with unit widening, extending it, its bounds and
// units, marking it stale, and cleaning up after a drag. The highlight is in TEHighlight.cpp.

#include "engine/select/TESelection.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/detail/TEDrawingBracket.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/select/detail/TESelectionInUse.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace TextEngine {
namespace {

// Block flags that invalidation keeps, and what it sets: layout needed, changed.
constexpr std::uint16_t kInvalidationKeptFlags = 0x0180;
// Invalidating a block replaces its flags instead of adding to them: bits outside the kept mask
// are cleared, then these two are set.
constexpr std::uint16_t kInvalidationFlags = kBlockEdited | kBlockNeedsLayout;

// The unit kinds that make kUnitStyleRuns not count.
constexpr std::int64_t kUnitsOverStyleRuns = kUnitWords | kUnitParagraphs | kUnitLines | kUnitClassRange;

bool IsWordUnit(std::int64_t unitFlags) {
    return (unitFlags & kUnitWords) != 0;
}

// Points of the list that a caret or the ranges use, limited to what the list holds.
std::int64_t PointsInUse(const Document* doc) {
    return detail::SelectionPointsInUse(doc);
}

// Both points of a caret count for staleness (point 1 mirrors point 0).
std::int64_t PointsToMark(const Document* doc) {
    if (!doc->selection) return 0;
    if (doc->selectionRangeCount > 0) return PointsInUse(doc);
    return std::min<std::int64_t>(2, GetRecordCount(doc->selection));
}

// Without style runs the unit is empty, both ends staying at offset. The last run has no
// successor, so it ends at the text length: with runs starting at 0 and 12 in a text of 30, offset
// 15 gives 12 to 30. The end is clamped from the start up, so the bounds never come out reversed.
void StyleRunBounds(Document* doc, std::int64_t offset, std::int64_t* outStart, std::int64_t* outEnd) {
    *outStart = offset;
    *outEnd = offset;
    if (!doc->styleRuns) return;
    const RunList list(doc, RunKind::kStyle);
    const std::int64_t index = list.Find(offset);
    *outStart = std::clamp<std::int64_t>(list.Start(index), 0, doc->textLength);
    const std::int64_t next = index + 1 < list.Count() ? list.Start(index + 1) : doc->textLength;
    *outEnd = std::clamp<std::int64_t>(next, *outStart, doc->textLength);
}

// The list holds exactly room points (at least one caret pair).
void SizeList(Document* doc, std::int64_t points) {
    // The count is set exactly, so the list shrinks as well as grows: replacing three ranges by
    // one also drops the surplus points.
    const std::int64_t wanted = std::max<std::int64_t>(points, kSelectionInitialPoints);
    if (GetRecordCount(doc->selection) != wanted) SetRecordCount(doc->selection, wanted);
}

// A fresh point at offset carrying the bounds of its unit.
SelectionPoint MakePoint(std::int64_t offset, std::int64_t unitStart, std::int64_t unitEnd,
                         std::uint16_t flags) {
    SelectionPoint point{};
    point.offset = offset;
    point.unitStart = unitStart;
    point.unitEnd = unitEnd;
    point.flags = flags;
    return point;
}

// Suppresses the caret procedure for a scope, restoring the bit as it was.
class CaretSuppression {
public:
    // Only the one bit is saved. The destructor clears and restores that bit alone, so changes
    // made to other bits of attributes2 during the scope survive.
    explicit CaretSuppression(Document* doc) : mDoc(doc), mSaved(doc->attributes2 & kAttr2CaretSuppressed) {
        doc->attributes2 |= kAttr2CaretSuppressed;
    }
    ~CaretSuppression() { mDoc->attributes2 = (mDoc->attributes2 & ~kAttr2CaretSuppressed) | mSaved; }
    CaretSuppression(const CaretSuppression&) = delete;
    CaretSuppression& operator=(const CaretSuppression&) = delete;

private:
    Document* mDoc;
    std::int64_t mSaved;
};

// One end of a new selection after optional widening. offset is what gets stored as the end;
// unitStart and unitEnd are the unit around it, both equal to offset when nothing was widened.
struct WidenedEnd {
    std::int64_t offset = 0;
    std::int64_t unitStart = 0;
    std::int64_t unitEnd = 0;
    bool widened = false;
};

// Each end is widened on its own, a start to its unit's start and an end to its unit's end. With a
// word spanning 4 to 9, a caret request at 6 therefore becomes the range 4 to 9. An end passed as
// -1 together with kUnitExtend keeps its exact offset.
WidenedEnd WidenEnd(Document* doc, std::int64_t offset, bool given, std::int64_t unitFlags, bool isStart) {
    WidenedEnd end{offset, offset, offset, false};
    if (!given && (unitFlags & kUnitExtend)) return end;
    if (!(unitFlags & kUnitKinds)) return end;
    UnitBoundsAt(doc, unitFlags, offset, &end.unitStart, &end.unitEnd,
                 isStart ? SearchSide::kBackward : SearchSide::kForward);
    end.offset = isStart ? end.unitStart : end.unitEnd;
    end.widened = true;
    return end;
}

// Writes the pair and decides between caret and range. An empty pair becomes a caret unless it is
// added to existing ranges; then it is counted as a range with equal ends, the kind of pair
// RemoveEmptyRange finds later.
void StoreRange(Document* doc, const WidenedEnd& start, const WidenedEnd& end, std::int64_t unitFlags) {
    const bool add = (unitFlags & kUnitAddRange) != 0;
    const bool isRange = start.offset != end.offset;
    const std::int64_t oldCount = std::max<std::int64_t>(doc->selectionRangeCount, 0);
    std::int64_t index = 0;
    if (add && (oldCount > 0 || isRange)) {
        // The new range goes behind those the list really holds, which may be fewer than the count
        // claims. With two ranges, four points are in use, so index is 2, the list grows to six
        // points and the new pair lands in points 4 and 5. This must be computed before SizeList
        // changes the list.
        index = std::min<std::int64_t>(oldCount, PointsInUse(doc) / 2);
        SizeList(doc, 2 * (index + 1));
        doc->selectionRangeCount = index + 1;
    } else {
        SizeList(doc, kSelectionInitialPoints);
        doc->selectionRangeCount = isRange ? 1 : 0;
    }
    const bool unitPoints = IsWordUnit(unitFlags) && isRange;
    auto flagsOf = [&](const WidenedEnd& e) {
        // New points start stale because MakePoint fills in only offsets and flags; their line and
        // x position are still to be located.
        return static_cast<std::uint16_t>(kPointStale | (unitPoints && e.widened ? kPointUnitSelection : 0));
    };
    // Locked only after SizeList, so that the pointer refers to the resized list.
    MemoryLock lock(doc->selection);
    SelectionPoint* points = lock.As<SelectionPoint>();
    points[2 * index] = MakePoint(start.offset, start.unitStart, start.unitEnd, flagsOf(start));
    points[2 * index + 1] = MakePoint(end.offset, end.unitStart, end.unitEnd, flagsOf(end));
    if (!isRange) points[2 * index + 1] = points[2 * index];
}

// Works on a copy, so callers need no lock and changes to the result do not reach the list. An
// index outside the list gives a zeroed point, which reads as offset 0.
SelectionPoint PointAt(Document* doc, std::int64_t index) {
    SelectionPoint point{};
    if (doc->selection && index >= 0 && index < GetRecordCount(doc->selection))
        GetRecord(doc->selection, index, &point);
    return point;
}

}  // namespace

// ---- Setting and reading -------------------------------------------------------------------

void SetSelection(Document* doc, std::int64_t start, std::int64_t end, std::int64_t unitFlags,
                  SelectionRedraw redraw) {
    if (!doc || !doc->selection) return;
    // Kept before clamping and swapping, because selectionChangedProc receives the caller's own
    // values in the caller's order.
    const std::int64_t givenStart = start;
    const std::int64_t givenEnd = end;
    doc->caretCache = 0;
    const bool draw = redraw == SelectionRedraw::kYes;
    {
        // Lives only in this inner block, so the bracket closes before the insertion style is
        // updated and the procedure is called. HideSelection is told kWithout because this bracket
        // is already open.
        std::optional<detail::DrawingBracketScope> bracket;
        if (draw) bracket.emplace(doc);
        // Must run before StoreRange, while the list still describes the selection that is on
        // screen.
        if (draw) HideSelection(doc, DrawingBracket::kWithout);

        start = ClampOffset(doc, start);
        end = ClampOffset(doc, end);
        bool startGiven = givenStart != -1;
        bool endGiven = givenEnd != -1;
        // The given marks travel with their offsets. For start 10 and end -1 with the insertion
        // offset at 4, the ends become 4 (not given) and 10 (given), so kUnitExtend still spares
        // the right one.
        if (start > end) {
            std::swap(start, end);
            std::swap(startGiven, endGiven);
        }
        const WidenedEnd first = WidenEnd(doc, start, startGiven, unitFlags, true);
        const WidenedEnd last = WidenEnd(doc, end, endGiven, unitFlags, false);
        StoreRange(doc, first, last, unitFlags);
        // A caret resets the anchor whatever the flags say; only a range set with kUnitAnchored
        // keeps the old one. The anchor is taken after widening, so it sits on the unit's start.
        if (!(unitFlags & kUnitAnchored) || doc->selectionRangeCount <= 0)
            doc->selectionAnchor = first.offset;

        if (draw) {
            UpdateHighlightRegion(doc);
            ShowSelection(doc, kCaretShowIfHidden);
            if (doc->selectionRangeCount <= 0) doc->caretCache = 0;
        }
    }
    if (doc->selectionRangeCount <= 0) UpdateInsertionStyle(doc->self);
    // Told the offsets as given: -1 still means the insertion offset to the procedure.
    if (doc->hooks.selectionChangedProc)
        doc->hooks.selectionChangedProc(doc, unitFlags, givenStart, givenEnd);
}

void SetSelection(MemoryRef document, std::int64_t start, std::int64_t end, std::int64_t unitFlags,
                  SelectionRedraw redraw) {
    if (!document) return;
    MemoryLock lock(document);
    SetSelection(lock.As<Document>(), start, end, unitFlags, redraw);
}

// Picks a moving and a fixed end, then hands the pair to SetSelection in ascending order. Range 5
// to 10 with anchor 5, kUnitAnchored and amount -1: the moving end is 10, this counts as
// shrinking, the fixed end is 5, and the result is 5 to 9. With anchor 10 and amount 1 the moving
// end is 5 and the result is 6 to 10.
void ExtendSelection(Document* doc, std::int64_t amount, std::int64_t unitFlags, SelectionRedraw redraw) {
    if (!doc || !doc->selection || GetRecordCount(doc->selection) < 1) return;
    const std::int64_t count = std::max<std::int64_t>(doc->selectionRangeCount, 0);
    const bool ranges = count > 0 && PointsInUse(doc) >= 2;
    // A caret has no earlier anchor worth keeping, so extension starts from the insertion offset.
    if (!ranges) doc->selectionAnchor = ClampOffset(doc, -1);
    const std::int64_t anchor = doc->selectionAnchor;
    const std::int64_t lastIndex = ranges ? PointsInUse(doc) - 1 : 0;

    std::int64_t moving = 0;
    if (unitFlags & kUnitAnchored) {
        const SelectionPoint firstStart = PointAt(doc, 0);
        moving = ranges && firstStart.offset >= anchor ? PointAt(doc, 1).offset : firstStart.offset;
    } else {
        moving = PointAt(doc, amount > 0 && ranges ? lastIndex : 0).offset;
    }
    // The moving end heads towards the anchor. This decides below which outer point of the
    // selection stays put.
    const bool shrinking = (moving < anchor && amount > 0) || (moving > anchor && amount < 0);

    SelectionPoint snapped{};
    // Held at 0 before clamping, since moving back by 1 from offset 0 would give -1, which means
    // the insertion offset rather than the start of the text.
    snapped.offset = ClampOffset(doc, std::max<std::int64_t>(moving + amount, 0));
    // Snapping continues in the direction of travel; snapping the other way could return the end
    // to where it began and stall the extension.
    if (amount < 0) snapped.flags = kPointSnapBackwards;
    if (amount > 0) snapped.flags = kPointSnapForwards;
    if (amount != 0) SnapToCharacterBoundary(doc, &snapped);
    const std::int64_t moved = snapped.offset;

    std::int64_t fixed = 0;
    if (amount < 0 && ranges)
        fixed = shrinking ? PointAt(doc, 0).offset : PointAt(doc, lastIndex).offset;
    else
        fixed = shrinking ? PointAt(doc, lastIndex).offset : PointAt(doc, 0).offset;

    // Stays in force through the whole SetSelection call, including its redraw and
    // selectionChangedProc, and ends on return.
    CaretSuppression suppressed(doc);
    SetSelection(doc, std::min(fixed, moved), std::max(fixed, moved), unitFlags, redraw);
}

void ExtendSelection(MemoryRef document, std::int64_t amount, std::int64_t unitFlags,
                     SelectionRedraw redraw) {
    if (!document) return;
    MemoryLock lock(document);
    ExtendSelection(lock.As<Document>(), amount, unitFlags, redraw);
}

// Leaves selectionAnchor alone; ExtendSelection sets it afresh when it starts from a caret.
void SetCaretOffset(Document* doc, std::int64_t offset) {
    if (!doc || !doc->selection || GetRecordCount(doc->selection) < 1) return;
    offset = ClampOffset(doc, offset);
    MemoryLock lock(doc->selection);
    SelectionPoint* points = lock.As<SelectionPoint>();
    // An unchanged offset keeps its located position and unit bounds. The range count is still
    // cleared below, so a range collapses to a caret even when its first point does not move.
    if (points[0].offset != offset) {
        points[0].offset = offset;
        points[0].unitStart = points[0].unitEnd = offset;
        points[0].flags |= kPointStale;
        doc->caretCache = 0;
    }
    if (GetRecordCount(doc->selection) > 1) points[1] = points[0];
    doc->selectionRangeCount = 0;
}

void SetCaretOffset(MemoryRef document, std::int64_t offset) {
    if (!document) return;
    MemoryLock lock(document);
    SetCaretOffset(lock.As<Document>(), offset);
}

// Compares all points in use, because ranges may be added in any order and SwapRangeEnds can put
// the higher offset first. With no points, both results are 0.
void GetSelectionBounds(Document* doc, std::int64_t* outFirst, std::int64_t* outLast) {
    std::int64_t first = 0;
    std::int64_t last = 0;
    const std::int64_t points = doc ? PointsInUse(doc) : 0;
    if (points > 0) {
        MemoryLock lock(doc->selection);
        const SelectionPoint* list = lock.As<SelectionPoint>();
        first = last = list[0].offset;
        for (std::int64_t i = 1; i < points; ++i) {
            first = std::min(first, list[i].offset);
            last = std::max(last, list[i].offset);
        }
    }
    if (outFirst) *outFirst = first;
    if (outLast) *outLast = last;
}

void GetSelectionBounds(MemoryRef document, std::int64_t* outFirst, std::int64_t* outLast) {
    // Returns without writing the outputs, unlike the overload above, which stores 0 for a null
    // document. Callers should initialize their variables.
    if (!document) return;
    MemoryLock lock(document);
    GetSelectionBounds(lock.As<Document>(), outFirst, outLast);
}

std::int64_t GetSelectionRangeCount(Document* doc) {
    return doc ? std::max<std::int64_t>(doc->selectionRangeCount, 0) : 0;
}

std::int64_t GetSelectionRangeCount(MemoryRef document) {
    if (!document) return 0;
    MemoryLock lock(document);
    return GetSelectionRangeCount(lock.As<Document>());
}

SelectionPoint* CurrentRange(Document* doc) {
    const std::int64_t points = doc ? PointsInUse(doc) : 0;
    if (points <= 0) return nullptr;
    // The last range begins two points before the end of those in use: three ranges use six
    // points, so its first point is index 4.
    const std::int64_t index = doc->selectionRangeCount > 0 ? points - 2 : 0;
    return static_cast<SelectionPoint*>(LockMemory(doc->selection)) + index;
}

void UnitBoundsAt(Document* doc, std::int64_t unitFlags, std::int64_t offset, std::int64_t* outStart,
                  std::int64_t* outEnd, SearchSide side) {
    std::int64_t start = ClampOffset(doc, offset);
    std::int64_t end = start;
    std::int64_t kinds = unitFlags & kUnitKinds;
    // The chain below tests one kind after another and the first match wins, so words take
    // precedence over paragraphs, lines and class ranges. Style runs count only when they stand
    // alone.
    if (kinds & kUnitsOverStyleRuns) kinds &= ~kUnitStyleRuns;
    MemoryRef ref = doc->self;
    if (kinds & kUnitWords) {
        const TrailingSpaces spaces =
            (doc->attributes & kAttrKeepTrailingSpaces) ? TrailingSpaces::kExclude : TrailingSpaces::kInclude;
        FindWord(ref, start, &start, &end, side, spaces);
    } else if (kinds & kUnitParagraphs) {
        GetParagraphRange(ref, start, &start, &end);
    } else if (kinds & kUnitLines) {
        GetLineRangeAt(ref, start, &start, &end);
    } else if (kinds & kUnitClassRange) {
        FindClassRange(ref, start, &start, &end, SearchSide::kBackward);
    } else if (kinds & kUnitStyleRuns) {
        StyleRunBounds(doc, start, &start, &end);
    }
    // A negative result is raised to 0 first, because ClampOffset would take -1 as the insertion
    // offset.
    if (outStart) *outStart = ClampOffset(doc, std::max<std::int64_t>(start, 0));
    if (outEnd) *outEnd = ClampOffset(doc, std::max<std::int64_t>(end, 0));
}

void UnitBoundsAt(MemoryRef document, std::int64_t unitFlags, std::int64_t offset, std::int64_t* outStart,
                  std::int64_t* outEnd, SearchSide side) {
    if (!document) return;
    MemoryLock lock(document);
    UnitBoundsAt(lock.As<Document>(), unitFlags, offset, outStart, outEnd, side);
}

// ---- Staleness -----------------------------------------------------------------------------

void MarkSelectionStale(Document* doc, CaretHiding hide) {
    if (!doc || !doc->selection) return;
    // Hiding comes before marking, since it relies on the point still being located where the
    // caret was painted. A caret that is already stale is skipped for the same reason.
    if (hide == CaretHiding::kHide && doc->selectionRangeCount <= 0 && (doc->attributes & kAttrCaretShown) &&
        GetRecordCount(doc->selection) > 0 && !(PointAt(doc, 0).flags & kPointStale))
        HideSelection(doc, DrawingBracket::kWith);
    const std::int64_t points = PointsToMark(doc);
    if (points > 0) {
        MemoryLock lock(doc->selection);
        SelectionPoint* list = lock.As<SelectionPoint>();
        for (std::int64_t i = 0; i < points; ++i) list[i].flags |= kPointStale;
    }
    doc->attributes |= kAttrSelectionChanged;
}

void InvalidateTextRange(Document* doc, std::int64_t from, std::int64_t to) {
    if (!doc) return;
    doc->attributes |= kAttrSelectionChanged;
    // Both limits are clamped, and to is never below from, so a reversed range shrinks to an empty
    // one at from. The block holding from is still marked.
    from = std::clamp<std::int64_t>(from, 0, std::max<std::int64_t>(doc->textLength, 0));
    to = std::clamp<std::int64_t>(to, from, std::max<std::int64_t>(doc->textLength, 0));
    // Done before the block check, so cached measurements go even when the document has no blocks.
    DropMeasureCacheEntries(doc, from, to);
    const std::int64_t blockCount = doc->blocks ? GetRecordCount(doc->blocks) : 0;
    if (blockCount <= 0) return;
    std::int64_t firstBegin = 0;
    {
        MemoryLock lock(doc->blocks);
        TextBlock* blocks = lock.As<TextBlock>();
        std::int64_t i = 0;
        while (i + 1 < blockCount && blocks[i].end <= from) ++i;
        // Points are compared with the block's start, not with from, because the whole block is
        // laid out again. With blocks 0 to 100, 100 to 200 and 200 to 300, a change from 120 to
        // 200 marks only the second block, yet a point at 105 becomes stale too.
        firstBegin = blocks[i].begin;
        for (; i < blockCount; ++i) {
            blocks[i].flags =
                static_cast<std::uint16_t>((blocks[i].flags & kInvalidationKeptFlags) | kInvalidationFlags);
            if (blocks[i].end >= to) break;
        }
    }
    const std::int64_t points =
        doc->selectionRangeCount > 0 ? PointsInUse(doc) : std::min<std::int64_t>(1, PointsInUse(doc));
    if (points <= 0) return;
    MemoryLock lock(doc->selection);
    SelectionPoint* list = lock.As<SelectionPoint>();
    for (std::int64_t i = 0; i < points; ++i) {
        if (list[i].offset < firstBegin) continue;
        list[i].flags |= kPointStale;
        if (doc->selectionRangeCount <= 0) doc->caretCache = 0;
    }
}

void InvalidateTextRange(MemoryRef document, std::int64_t from, std::int64_t to) {
    if (!document) return;
    MemoryLock lock(document);
    InvalidateTextRange(lock.As<Document>(), from, to);
}

// The cache belongs to the shared globals, so entries are matched by the document's memory tag and
// those of other documents stay. The overlap test includes both ends: an entry covering 50 to 80
// is dropped for a range starting at 80.
void DropMeasureCacheEntries(Document* doc, std::int64_t from, std::int64_t to) {
    if (!doc || !doc->globals) return;
    for (std::int64_t i = 0; i < kBlockCacheCount; ++i) {
        const BlockCacheEntry& entry = doc->globals->blockCaches[i];
        if (entry.start < 0 || entry.tag != doc->memoryTag) continue;
        if (entry.start <= to && entry.end >= from) InvalidateCacheEntry(doc, i);
    }
}

// ---- After a drag --------------------------------------------------------------------------

std::int64_t RemoveEmptyRange(Document* doc, std::int64_t* outIndex) {
    if (!doc || doc->selectionRangeCount <= 0) return kNoEmptyRange;
    const std::int64_t points = PointsInUse(doc);
    MemoryLock lock(doc->selection);
    const SelectionPoint* list = lock.As<SelectionPoint>();
    // Steps by one point, not by one range, so it also finds two ranges that touch. Points 3, 7,
    // 7, 9 match at index 1; deleting that pair leaves 3, 9, a single joined range.
    for (std::int64_t i = 0; i + 1 < points; ++i) {
        if (list[i].offset != list[i + 1].offset) continue;
        const std::int64_t before = doc->selectionRangeCount;
        // Only the count changes here. The list keeps both points until the caller deletes them,
        // so count and list disagree in between.
        doc->selectionRangeCount = before - 1;
        if (outIndex) *outIndex = i;
        return before == 1 ? kBecameCaret : kRangesRemain;
    }
    return kNoEmptyRange;
}

void SwapRangeEnds(SelectionPoint* range) {
    // Whole points are exchanged, so unit bounds, flags and located positions move along with the
    // offsets.
    if (range) std::swap(range[0], range[1]);
}

}  // namespace TextEngine
