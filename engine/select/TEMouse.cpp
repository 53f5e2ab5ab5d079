// Mouse selection: a press, the moves while the button is held and the release turned into a
// selection, with automatic scrolling when the pointer leaves the view, clicks handed to styles
// that take the mouse themselves, and clicks on hyperlinks.

#include "engine/select/TEMouse.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/draw/TEScroll.h"
#include "engine/draw/detail/TECaretBracket.h"
#include "engine/edit/detail/TETyping.h"
#include "engine/format/TERecords.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/select/detail/TEAutoScroll.h"
#include "engine/select/detail/TELinkClick.h"
#include "engine/select/detail/TEPositionSupport.h"
#include "engine/select/detail/TESelectionInUse.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>

namespace TextEngine {
namespace {

// Either of the two bits is enough to make HitTest ask for kHitBoundaryBefore.
constexpr std::int64_t kHitCharacterUnder = 0x0180;

// The drawing bracket of a mouse event, which automatic scrolling closes and opens again so that
// the scrolled view is flushed.
class MouseBracket {
public:
    explicit MouseBracket(Document* doc) : mDoc(doc) { Open(); }
    ~MouseBracket() { Close(); }
    MouseBracket(const MouseBracket&) = delete;
    MouseBracket& operator=(const MouseBracket&) = delete;

    void Close() {
        // mOpen keeps EndDrawing paired with BeginDrawing when Reopen and the destructor both come
        // through here.
        if (mOpen) EndDrawing(mDoc, nullptr);
        mOpen = false;
    }
    void Reopen() {
        Close();
        Open();
    }

private:
    void Open() {
        BeginDrawing(mDoc, nullptr, nullptr, false);
        mOpen = true;
    }

    Document* mDoc;
    bool mOpen = false;
};

// The last selection point (the caret's for a caret).
SelectionPoint WorkingPoint(Document* doc) {
    SelectionPoint point{};
    const std::int64_t used = detail::SelectionPointsInUse(doc);
    // A caret is read from record 0; ranges take two records each, so with 4 points in use record
    // 3 is read, the end of the last range. With none in use the point stays zero.
    if (used > 0) GetRecord(doc->selection, HasCaret(doc) ? 0 : used - 1, &point);
    return point;
}

// PassClickToStyle stores a pressed hit with this flag still set, while TrackPointer clears it
// before TrackSelection sees the hit. On later moves and on the release the flag therefore tells
// that the style has the drag.
bool BelongsToStyle(const SelectionPoint& point) {
    return (point.flags & kPointMeasuredWhole) != 0;
}

// Removes empty ranges and joins touching ones after a drag.
void CleanUpRanges(Document* doc) {
    std::int64_t index = 0;
    while (RemoveEmptyRange(doc, &index) != kNoEmptyRange) DeleteRecords(doc->selection, index, 2);
    // The deletions may have left fewer records than the selection starts with, so the array is
    // grown again.
    if (GetRecordCount(doc->selection) < kSelectionInitialPoints)
        SetRecordCount(doc->selection, kSelectionInitialPoints);
}

// Ranges dragged backwards get their ends in order.
void OrderRangeEnds(Document* doc) {
    const std::int64_t used = detail::SelectionPointsInUse(doc);
    MemoryLock lock(doc->selection);
    SelectionPoint* points = lock.As<SelectionPoint>();
    // Points are taken in pairs: with 4 in use, i is 0 and 2. A single point, as for a caret, has
    // no partner and is left alone.
    for (std::int64_t i = 0; i + 1 < used; i += 2)
        if (points[i + 1].offset < points[i].offset) SwapRangeEnds(points + i);
}

std::int64_t FinishDrag(Document* doc, void* userData, std::int64_t flags, const SelectionPoint& working) {
    std::int64_t result = 0;
    // The style hears of the release before the clean-up, because PassClickToStyle reads the
    // current range, which the clean-up may delete or join with another.
    if (BelongsToStyle(working)) result = PassClickToStyle(doc, working, userData, flags, kMouseUp);
    CleanUpRanges(doc);
    // Asked only after the clean-up, since removing empty ranges can change what the selection is.
    if (HasCaret(doc)) {
        UpdateInsertionStyle(doc->self);
        doc->caretCache = 0;
    } else {
        OrderRangeEnds(doc);
    }
    doc->attributes2 &= ~kAttr2Tracking;
    return result;
}

// The visible area in window coordinates.
Rect WindowView(const Document* doc) {
    Rect view{};
    GetShapeBounds(doc->visibleArea, &view);
    // The port origin is added before scaling, the reverse of WindowToDocumentPoint, which undoes
    // the scaling first and takes the origin off last.
    OffsetRect(&view, doc->port.originH, doc->port.originV);
    if (doc->attributes & kAttrScaledView) ScaleDrawRect(doc, &view);
    return view;
}

// The low edge belongs to the view and the high edge does not: for 0 to 100, -5 gives 1 (towards
// the start), 99 gives 0 and 100 gives -1 (towards the end).
std::int64_t Direction(std::int64_t value, std::int64_t low, std::int64_t high) {
    if (value < low) return 1;
    if (value >= high) return -1;
    return 0;
}

// Scrolls one step towards a pointer outside the view when the pace allows.
void AutoScrollTowards(Document* doc, Point* window, MouseBracket& bracket) {
    const Rect view = WindowView(doc);
    Point test = *window;
    // An axis that must not scroll gets a coordinate just inside the view, so that it neither
    // fails the test below nor yields a direction.
    if (doc->attributes2 & kAttr2NoHorizontalAutoScroll) test.h = view.left + 1;
    if (doc->attributes2 & kAttr2NoVerticalAutoScroll) test.v = view.top + 1;
    // Back inside the view, the pace starts afresh for the next time the pointer leaves.
    if (PointInRect(&test, &view)) {
        detail::ResetAutoScrollPace();
        return;
    }
    if (!detail::AutoScrollStepDue()) return;
    // The hook gets the caller's own point and may move it, as DefaultAutoScroll does;
    // TrackPointer then hit-tests the moved point.
    doc->hooks.autoScrollProc(doc, Direction(test.h, view.left, view.right),
                              Direction(test.v, view.top, view.bottom), window, doc->autoScrollAmount);
    bracket.Reopen();
}

// The walker is left open on return. The caller closes it once it has finished with the style.
const StyleRecord* StyleAtOffset(Document* doc, std::int64_t offset, RunWalker* walker) {
    OpenRunWalker(doc->self, offset, walker, WalkerParagraphs::kWithout);
    return walker->style;
}

std::uint64_t StyleClassAt(Document* doc, std::int64_t offset) {
    RunWalker walker;
    const StyleRecord* style = StyleAtOffset(doc, offset, &walker);
    const std::uint64_t classes = style ? static_cast<std::uint64_t>(style->classFlags) : 0;
    CloseRunWalker(&walker);
    return classes;
}

// A pointer dragging in a run that is a selection unit of its own stays inside that run.
void KeepInsideSelectionUnit(Document* doc, Point* point) {
    SelectionPoint* range = CurrentRange(doc);
    if (!range) return;
    // CurrentRange hands out a pointer into the locked selection, so the point is copied before
    // the unlock.
    const SelectionPoint current = *range;
    UnlockMemory(doc->selection);
    if (!(StyleClassAt(doc, current.offset) & kClassSelectionUnit)) return;
    OffsetRange run{};
    UnitBoundsAt(doc, kUnitStyleRuns, current.offset, &run.start, &run.end, SearchSide::kBackward);
    MemoryRef ranges = NewMemoryFromBytes(doc->globals->memory, &run, sizeof(OffsetRange), 1);
    Rect bounds{};
    GetOffsetRangeBounds(doc->self, ranges, false, false, &bounds);
    DisposeMemory(ranges);
    if (IsEmptyRect(&bounds)) return;
    // Keeps the point one unit inside the run: top 10 and bottom 30 allow 11 to 29. The inner max
    // is for runs one unit high, where 10 to 11 would give an upper limit of 10 below the lower
    // limit of 11, which std::clamp does not accept.
    point->v = std::clamp(point->v, bounds.top + 1, std::max(bounds.top + 1, bounds.bottom - 1));
    point->h = std::clamp(point->h, bounds.left + 1, std::max(bounds.left + 1, bounds.right - 1));
}

// Besides finding the point, this may add kUnitStyleRuns to the caller's flags, which then reach
// the selection, the style and the hooks.
SelectionPoint HitTest(Document* doc, const Point& point, std::int64_t verb, std::int64_t* flags) {
    SelectionPoint hit{};
    doc->hooks.pointToCharProc(doc, &point,
                               (*flags & kHitCharacterUnder) ? std::int64_t{kHitBoundaryBefore} : 0, &hit);
    doc->caretCache = 0;
    // At the end of the text there is no character under the hit, so no style is asked for.
    if (hit.offset < doc->textLength && (StyleClassAt(doc, hit.offset) & kClassUnbreakable))
        *flags |= kUnitStyleRuns;
    if (verb == kMouseMoved) StepOverSpecialCharacter(doc, &hit, point.v, point.h);
    return hit;
}

// The selection work of a press or a move; answers what a style's click procedure answered.
std::int64_t TrackPointer(Document* doc, Point window, std::int64_t verb, std::int64_t* flags, void* userData,
                          AutoScroll autoScroll, MouseBracket& bracket) {
    const SelectionPoint working = WorkingPoint(doc);
    // While a style has the drag, the view does not scroll by itself.
    if (verb == kMouseMoved && autoScroll == AutoScroll::kAllowed && !BelongsToStyle(working))
        AutoScrollTowards(doc, &window, bracket);
    Point point{};
    WindowToDocumentPoint(doc, &window, nullptr, &point);
    if (verb == kMouseMoved) KeepInsideSelectionUnit(doc, &point);
    SelectionPoint hit = HitTest(doc, point, verb, flags);
    // A press goes to the style under the hit, but a move goes to the style that took the press,
    // wherever the pointer is by now.
    bool toStyle = BelongsToStyle(working);
    if (verb == kMouseDown) {
        doc->attributes |= kAttrSelectionChanged;
        toStyle = BelongsToStyle(hit);
    }
    if (toStyle) {
        const std::int64_t answer = PassClickToStyle(doc, hit, userData, *flags, verb);
        // A style that answers nonzero ends the event here, and TrackSelection is not called. With
        // 0 the event goes on as ordinary selecting.
        if (answer != 0) return answer;
    }
    hit.flags &= static_cast<std::uint16_t>(~kPointMeasuredWhole);
    // Only a press without Shift starts a range; an extending press moves the current one, just as
    // a drag does.
    if (verb == kMouseDown && !(*flags & kUnitExtend)) {
        TrackSelection(doc, hit, *flags, TrackRange::kStartNew);
        SelectionPoint* current = CurrentRange(doc);
        // The anchor is read back from the range, not taken from the hit, because TrackSelection
        // applies the unit flags and may start the range elsewhere.
        doc->selectionAnchor = current->offset;
        UnlockMemory(doc->selection);
    } else {
        TrackSelection(doc, hit, *flags, TrackRange::kMoveCurrent);
    }
    return 0;
}

// Without a current range the hook is not called. The two points are copied so that it runs with
// the selection unlocked; if there is only one record, it stands for both.
void TellClickProc(Document* doc, std::int64_t verb, std::int64_t flags, std::int64_t result) {
    SelectionPoint* current = CurrentRange(doc);
    if (!current) return;
    const SelectionPoint first = current[0];
    const SelectionPoint second = GetRecordCount(doc->selection) > 1 ? current[1] : current[0];
    UnlockMemory(doc->selection);
    doc->hooks.clickProc(doc, verb, flags, result, &first, &second);
}

// Targets are asked only when no source took the click.
std::int64_t TryHyperlinks(Document* doc, std::int64_t verb, std::int64_t flags) {
    const std::int64_t source = detail::ClickHyperlink(doc, verb, flags, LinkList::kSources);
    if (source != 0) return source;
    return detail::ClickHyperlink(doc, verb, flags, LinkList::kTargets);
}

// The line segment record that holds the located point, copied; false without one.
bool SegmentOf(Document* doc, SelectionPoint* point, LineRecord* out) {
    // Locating fills in the line index used below. The record is copied out because the block's
    // lines are held only by a local object.
    LocateSelectionPoint(doc, point);
    const detail::BlockLinesAt at(doc, point->offset, BlockLayout::kLayOut, BlockLoad::kLoad);
    const detail::BlockLines& lines = at.Lines();
    if (point->lineIndex < 0 || point->lineIndex >= lines.Count()) return false;
    *out = lines[point->lineIndex];
    return true;
}

}  // namespace

std::int64_t DragSelect(Document* doc, const Point& window, std::int64_t verb, std::int64_t flags,
                        void* userData, AutoScroll autoScroll) {
    if (!doc || !doc->selection) return 0;
    // Pending keys go into the text first, so that the offsets read from here on count them.
    FlushTypedKeys(doc->self);
    if (verb == kMouseDown) {
        detail::ResetAutoScrollPace();
        doc->attributes2 |= kAttr2Tracking;
        // Keeps the old caret as the anchor for a Shift press: with the caret at 12 and a click at
        // 20, it stays 12. A plain press sets it again in TrackPointer.
        if (HasCaret(doc)) doc->selectionAnchor = WorkingPoint(doc).offset;
    }
    std::int64_t result = 0;
    bool styleTook = false;
    {
        // The inner scope closes the drawing bracket before links and selectionChangedProc are
        // called.
        MouseBracket bracket(doc);
        if (verb == kMouseUp) {
            result = FinishDrag(doc, userData, flags, WorkingPoint(doc));
        } else {
            // The flags go by address, so the calls below see the units HitTest added.
            result = TrackPointer(doc, window, verb, &flags, userData, autoScroll, bracket);
        }
        styleTook = result != 0;
        TellClickProc(doc, verb, flags, result);
    }
    // Links hear of presses and releases, not of moves, and only when no style took the event.
    if (!styleTook && verb != kMouseMoved) result = TryHyperlinks(doc, verb, flags);
    if (doc->hooks.selectionChangedProc) {
        std::int64_t first = 0;
        std::int64_t last = 0;
        GetSelectionBounds(doc, &first, &last);
        doc->hooks.selectionChangedProc(doc, flags, first, last);
    }
    return result;
}

std::int64_t PassClickToStyle(Document* doc, const SelectionPoint& hit, void* userData, std::int64_t flags,
                              std::int64_t verb) {
    if (!doc || !doc->selection) return 0;
    if (verb == kMouseDown && !(flags & kUnitExtend)) {
        // The old highlight or caret is hidden while its ranges are still recorded; the lines
        // below overwrite them.
        if (doc->selectionRangeCount > 0 || (doc->attributes & kAttrCaretShown))
            HideSelection(doc, DrawingBracket::kWith);
        doc->selectionRangeCount = 0;
        if (GetRecordCount(doc->selection) < kSelectionInitialPoints)
            SetRecordCount(doc->selection, kSelectionInitialPoints);
        MemoryLock lock(doc->selection);
        // Both ends of the first range get the hit, so the style starts with an empty range at the
        // click.
        lock.As<SelectionPoint>()[0] = hit;
        lock.As<SelectionPoint>()[1] = hit;
    }
    SelectionPoint* current = CurrentRange(doc);
    if (!current) return 0;
    SelectionPoint start = *current;
    UnlockMemory(doc->selection);

    StyleClick click;
    click.rangeStart = &start;
    click.hit = &hit;
    click.flags = flags;
    click.userData = userData;
    LineRecord segment{};
    // Locating changes the point, so it works on a copy and the style gets the range start as it
    // was.
    SelectionPoint located = start;
    if (SegmentOf(doc, &located, &segment)) click.segment = &segment;
    MemoryRef textRef = nullptr;
    click.text = TextPointerAt(doc, start.offset, &textRef, &click.textCount);
    RunWalker walker;
    const StyleRecord* style = StyleAtOffset(doc, start.offset, &walker);
    // A style without this procedure answers 0, which leaves the click to ordinary selecting.
    const std::int64_t answer =
        style && style->procs.value ? style->procs.value(doc, &walker, verb, &click) : 0;
    // The walker and the text lock are released only after the procedure has run, since it reads
    // through both.
    CloseRunWalker(&walker);
    if (textRef) UnlockMemory(textRef);
    return answer;
}

void DefaultAutoScroll(Document* doc, std::int64_t hDirection, std::int64_t vDirection, Point* point,
                       std::int64_t drawMode) {
    if (!doc) return;
    ScrollByUnits(doc, hDirection, vDirection, drawMode);
    if (!point || !(doc->attributes & kAttrViewScrollsItself)) return;
    // If the scroll goes from 100 to 116, the point moves by 16 as well.
    point->v += doc->currentScroll.v - doc->previousScroll.v;
    point->h += doc->currentScroll.h - doc->previousScroll.h;
}

}  // namespace TextEngine
