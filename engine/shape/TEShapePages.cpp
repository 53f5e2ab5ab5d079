// The pages a document shows, as the drawing port's rectangle list for clipping.

#include "engine/shape/TEShape.h"

#include "engine/core/detail/TESaturate.h"
#include "engine/document/TEDocument.h"
#include "engine/port/detail/TEPortRectList.h"
#include "engine/select/TEPositions.h"
#include "engine/shape/TERect.h"

namespace TextEngine {

namespace {

// Bound on the repeats listed for one visible area (a very tall view over very short pages).
constexpr std::int64_t kMaxListedRepeats = 4096;

// The shared last step for page and margin rectangles: move, then scale, then convert and append.
// The offset is therefore in unscaled units, and each rectangle is a copy, so the caller's stays
// as it was.
struct ListTarget {
    Point offset;
    const ScalingRecord* scaling;
    KVRectArray* list;

    void Add(Rect rect) const {
        OffsetRect(&rect, offset.h, offset.v);
        if (scaling) ScaleRect(scaling, nullptr, &rect);
        AddRectToRectList(list, EngineRectToCGRect(&rect, nullptr));
    }
};

// The page rectangles of one repeat of the page cycle and their rectangles within the margins.
void AddRepeat(Document* doc, std::int64_t repeat, std::int64_t pages, const ListTarget& target) {
    Point shift{};
    // The repeat's first page index yields the shift that applies to all its pages.
    RepeatedPageIndex(doc, repeat * pages, &shift);
    for (std::int64_t i = 0; i < pages; ++i) {
        Rect page{};
        // Record 0 holds the bounds, so page i is record i + 1.
        GetRecord(doc->pageArea, i + 1, &page);
        OffsetRect(&page, shift.h, shift.v);
        target.Add(page);
        Rect withinMargins{};
        // Looked up by its index across repeats and added without the shift; a page for which the
        // call answers false contributes only its full rectangle.
        if (GetPageRect(doc, repeat * pages + i, &withinMargins)) target.Add(withinMargins);
    }
}

}  // namespace

void PageClipRects(Document* doc, const ScalingRecord* scaling, KVRectArray* list) {
    ClearRectList(list);
    // Point lists v before h, hence the vertical difference first.
    const ListTarget target{{SubtractHeld(doc->port.originV, doc->visualOrigin.v),
                             SubtractHeld(doc->port.originH, doc->visualOrigin.h)},
                            scaling,
                            list};
    const bool down = doc->docInfo.flags & kPagesRepeatDown;
    const bool right = doc->docInfo.flags & kPagesRepeatRight;
    if (!down && !right) {
        ShapeToRectList(doc->pageArea, target.offset.h, target.offset.v, scaling, 0, nullptr, list);
        return;
    }
    const std::int64_t pages = ShapeRectCount(doc->pageArea);
    // Without pages there is nothing to repeat, and the list stays cleared.
    if (pages <= 0) return;
    Rect visible{};
    Rect pageBounds{};
    GetShapeBounds(doc->visibleArea, &visible);
    GetShapeBounds(doc->pageArea, &pageBounds);
    const Point visibleTop{visible.top, visible.left};
    std::int64_t repeat = PageIndexAtPoint(doc, &visibleTop, nullptr, nullptr, nullptr, nullptr, false);
    // The first repeat counts towards the bound, so at most 4095 more follow it.
    const std::int64_t lastRepeat = repeat + kMaxListedRepeats;
    // Added without the position test that the following repeats must pass.
    AddRepeat(doc, repeat, pages, target);
    for (++repeat; repeat < lastRepeat; ++repeat) {
        Point shift{};
        RepeatedPageIndex(doc, repeat * pages, &shift);
        // Downward repetition decides when both flags are set. With page bounds starting at 0, a
        // shift of 1600 and a visible bottom of 1500, the loop stops.
        const std::int64_t begin =
            down ? AddHeld(pageBounds.top, shift.v) : AddHeld(pageBounds.left, shift.h);
        // A repeat that begins exactly on the visible edge shows nothing, so equality also ends
        // the loop.
        if (begin >= (down ? visible.bottom : visible.right)) break;
        AddRepeat(doc, repeat, pages, target);
    }
}

}  // namespace TextEngine
