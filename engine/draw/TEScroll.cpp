// The scroll position: parameters, rounding, limits, scrolling by amounts and by verbs, and the
// amounts the verbs stand for. Line-based amounts are in TEScrollLines.cpp, scroll bar values and
// scrolling an offset into view in TEScrollValues.cpp, the refresh in TEScrollRefresh.cpp.

#include "engine/draw/TEScroll.h"

#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDocumentExtent.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/detail/TECaretBracket.h"
#include "engine/draw/detail/TEDrawingBracket.h"
#include "engine/draw/detail/TEScrollSupport.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <tuple>

namespace TextEngine {
namespace {

// Slots of the document's scrollParams array. A unit of 0 means that the step is worked out from
// the view instead, and the slops widen the scroll limits in UnroundedMaxScroll.
enum ScrollParamIndex { kHUnit = 0, kVUnit = 1, kHSlop = 2, kVSlop = 3 };

// All bits set, so masking with it changes nothing; MoveAxis tests for it to skip rounding.
constexpr std::int64_t kNoRounding = -1;
// Amounts are held within this before any arithmetic, so that rounding and moving cannot
// overflow; every position lies well inside it.
constexpr std::int64_t kAmountLimit = std::int64_t{1} << 62;
// Selects the low half of caretCache, the caret's horizontal place. A low half of 0 is taken as
// not located yet, so a caret at horizontal 0 is located again.
constexpr std::int64_t kCaretCacheHorizontalMask = 0xFFFFFFFF;

// Turns n into a mask that clears the low n - 1 bits: n = 4 gives steps of 8. An n of 1 or less
// leaves the current mask in force, and the shift stops at 62 so that the mask stays negative and
// never becomes 0.
std::int64_t RoundingMaskFor(std::int64_t n, std::int64_t current) {
    if (n <= 1) return current;
    return static_cast<std::int64_t>(~std::uint64_t{0} << std::min<std::int64_t>(n - 1, 62));
}

// Inverse of RoundingMaskFor: steps of 8 have three zero bits and give 4, no rounding gives 1, and
// an n above 63 reads back as 63.
std::int64_t RoundingNFor(std::int64_t mask) {
    return 1 + std::countr_zero(static_cast<std::uint64_t>(mask));
}

// The amount's magnitude rounded up to the mask's granularity, keeping its sign.
std::int64_t RoundAmount(std::int64_t amount, std::int64_t mask) {
    std::int64_t magnitude = AbsValue(amount);
    const std::int64_t granularity = ~mask + 1;
    // With steps of 8, 13 becomes (13 + 7) & ~7 = 16, and -13 becomes -16. The sum cannot
    // overflow, because MoveAxis holds the magnitude to 2^62 and the largest step is also 2^62.
    if (magnitude & ~mask) magnitude = (magnitude + granularity - 1) & mask;
    return amount < 0 ? -magnitude : magnitude;
}

// New position of one axis after an amount; answers the amount applied.
std::int64_t MoveAxis(std::int64_t* position, std::int64_t amount, std::int64_t maximum, std::int64_t mask,
                      ScrollExact exact) {
    // Positive amounts move towards the start, since the amount is subtracted from the position.
    // Position 40, amount -13, maximum 50 and steps of 8: the maximum becomes 48, the amount -16,
    // the position 56 held to 48, and the answer is -8.
    amount = std::clamp(amount, -kAmountLimit, kAmountLimit);
    if (exact == ScrollExact::kRounded && mask != kNoRounding) {
        // The limit is rounded down while the amount is rounded up, so a rounded move to the end
        // stops on a step boundary.
        maximum &= mask;
        amount = RoundAmount(amount, mask);
    }
    const std::int64_t old = *position;
    *position = std::clamp<std::int64_t>(old - amount, 0, std::max<std::int64_t>(maximum, 0));
    // The difference is taken after clamping, so callers learn the real movement. It can be
    // nonzero for an amount of 0 when the old position lay beyond the maximum.
    return old - *position;
}

// Before the position moves: the caret's place in the view is remembered (docInfo 0x0400) and a
// shown caret hidden.
void PrepareCaretForScroll(Document* doc) {
    // Must run while currentScroll and visualOrigin still hold the old values, so that the caret
    // is located and hidden at its old place.
    if (!HasCaret(doc) || !IsDocumentActive(doc)) return;
    const detail::DrawingBracketScope bracket(doc);
    MemoryLock lock(doc->selection);
    SelectionPoint* caret = lock.As<SelectionPoint>();
    if (doc->docInfo.flags & kDocInfoCaretKeepsViewPlace) {
        if (caret->flags & kPointStale) LocateSelectionPoint(doc, caret);
        // The locate call is there to fill caretCache, which is read just below; a stale selection
        // point has to be located first.
        if ((doc->caretCache & kCaretCacheHorizontalMask) == 0)
            doc->hooks.caretProc(doc, caret, kCaretLocate);
        const Rect visible = detail::VisibleScrollBounds(doc);
        // The cast to 32 bits restores the sign of the low half: a cache of 0x00000064FFFFFFF6
        // holds x = -10 and a bottom of 100.
        const std::int64_t x = static_cast<std::int32_t>(doc->caretCache & kCaretCacheHorizontalMask);
        const std::int64_t bottom = doc->caretCache >> 32;
        doc->caretViewOffset = {bottom - 1 - (visible.top + doc->port.originV),
                                x - (visible.left + doc->port.originH)};
    }
    if (doc->attributes & kAttrCaretShown) doc->hooks.caretProc(doc, caret, kCaretHide);
}

// A verb of 0 counts as positive, but the amount functions return before this for kScrollNone.
std::int64_t VerbSign(std::int64_t verb) {
    return verb < 0 ? -1 : 1;
}

// The amounts of home and end, shared by both axes.
bool EdgeAmount(std::int64_t verb, std::int64_t position, std::int64_t maximum, std::int64_t* amount) {
    // The sign of the verb plays no part here. Home asks for the whole position, which brings it
    // to 0; end asks for the full maximum whatever the position is and leaves the excess to the
    // clamp in MoveAxis.
    const std::int64_t magnitude = AbsValue(verb);
    if (magnitude == kScrollHome) {
        *amount = position;
        return true;
    }
    if (magnitude == kScrollEnd) {
        *amount = -maximum;
        return true;
    }
    return false;
}

// Decides by numeric order, so the value given to a new verb also settles whether its amount and
// limit are rounded.
ScrollExact ExactFor(std::int64_t verb) {
    return AbsValue(verb) >= kScrollHome ? ScrollExact::kExact : ScrollExact::kRounded;
}

}  // namespace

namespace detail {

Rect VisibleScrollBounds(const Document* doc) {
    Rect bounds{};
    GetShapeBounds(doc->visibleArea, &bounds);
    // Outside scaled view the edges are put through the negated scaling factor, so that they can
    // be compared with the document extent in UnroundedMaxScroll.
    if (!(doc->attributes & kAttrScaledView) && doc->scaling.factor != 0) {
        for (std::int64_t* edge : {&bounds.top, &bounds.left, &bounds.bottom, &bounds.right})
            ScaleValue(-doc->scaling.factor, 0, edge);
    }
    return bounds;
}

ScrollAxes UnroundedMaxScroll(Document* doc) {
    Rect extent{};
    GetDocumentExtent(doc, &extent);
    const Rect visible = VisibleScrollBounds(doc);
    // Extent bottom 1000, visible bottom 400 and slop 20 give 620; a text that fits the view gives
    // 0. ScrollAxes lists h first, whereas Point lists v first, so the two brace lists must not be
    // mixed up.
    return {std::max<std::int64_t>(0, extent.right - visible.right + doc->scrollParams[kHSlop]),
            std::max<std::int64_t>(0, extent.bottom - visible.bottom + doc->scrollParams[kVSlop])};
}

// Changes the position only: previousScroll and the redraw are left to the caller, as ScrollBy
// does.
ScrollAxes MoveScrollPosition(Document* doc, ScrollAxes amounts, ScrollExact hExact, ScrollExact vExact) {
    const ScrollAxes maxima = UnroundedMaxScroll(doc);
    // Works on a copy, so a move that comes to nothing leaves the document, its attributes and the
    // caret untouched.
    Point position = doc->currentScroll;
    const ScrollAxes applied{MoveAxis(&position.h, amounts.h, maxima.h, doc->roundingMaskH, hExact),
                             MoveAxis(&position.v, amounts.v, maxima.v, doc->roundingMaskV, vExact)};
    if (applied.h == 0 && applied.v == 0) return applied;
    PrepareCaretForScroll(doc);
    doc->attributes |= kAttrSelectionChanged;
    doc->currentScroll = position;
    // When the view scrolls itself, the drawing origin stays put and only currentScroll records
    // the move.
    if (!(doc->attributes & kAttrViewScrollsItself)) doc->visualOrigin = position;
    return applied;
}

}  // namespace detail

// ---- Parameters ------------------------------------------------------------------------------

void SetScrollParams(MemoryRef document, std::int16_t hUnit, std::int16_t vUnit, std::int16_t hSlop,
                     std::int16_t vSlop) {
    // Only stores the values. A smaller slop can leave the position beyond the new limit until the
    // next move or ClampScrollPosition.
    if (!document) return;
    MemoryLock lock(document);
    std::int16_t* params = lock.As<Document>()->scrollParams;
    params[kHUnit] = hUnit;
    params[kVUnit] = vUnit;
    params[kHSlop] = hSlop;
    params[kVSlop] = vSlop;
}

void GetScrollParams(MemoryRef document, std::int16_t* hUnit, std::int16_t* vUnit, std::int16_t* hSlop,
                     std::int16_t* vSlop) {
    // Without a document the outputs are left unwritten, so callers should set them beforehand.
    if (!document) return;
    MemoryLock lock(document);
    const std::int16_t* params = lock.As<Document>()->scrollParams;
    if (hUnit) *hUnit = params[kHUnit];
    if (vUnit) *vUnit = params[kVUnit];
    if (hSlop) *hSlop = params[kHSlop];
    if (vSlop) *vSlop = params[kVSlop];
}

void SetScrollRounding(MemoryRef document, std::int64_t hN, std::int64_t vN) {
    if (!document) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // Takes effect from the next move on; the current position is not brought onto a step boundary
    // here.
    doc->roundingMaskH = RoundingMaskFor(hN, doc->roundingMaskH);
    doc->roundingMaskV = RoundingMaskFor(vN, doc->roundingMaskV);
}

void GetScrollRounding(MemoryRef document, std::int64_t* hN, std::int64_t* vN) {
    if (!document) return;
    MemoryLock lock(document);
    const Document* doc = lock.As<Document>();
    if (hN) *hN = RoundingNFor(doc->roundingMaskH);
    if (vN) *vN = RoundingNFor(doc->roundingMaskV);
}

// ---- Limits and position ---------------------------------------------------------------------

void GetDocumentExtent(Document* doc, Rect* out) {
    // Starts from the stored extent and does not measure the text again; callers that need fresh
    // numbers run ComputeDocumentExtent first.
    Rect extent = doc->extent;
    if (doc->docInfo.flags & kDocInfoExtentIsPageBounds) {
        Rect bounds{};
        GetShapeBounds(doc->pageArea, &bounds);
        if (doc->docInfo.flags & kPagesRepeatDown) {
            // The slop is added before the page is looked up, so text ending close to a page's
            // bottom can bring the following page into the extent.
            const Point lastText{extent.bottom + doc->scrollParams[kVSlop], bounds.left};
            std::int64_t period = 0;
            const std::int64_t page =
                PageIndexAtPoint(doc, &lastText, nullptr, nullptr, &period, nullptr, false);
            // Ends at the bottom of the page found, without the gap after it: page index 2, period
            // 800, top 0 and gap 20 give 3 * 800 - 20 = 2380.
            bounds.bottom = (page + 1) * period + bounds.top - doc->docInfo.verticalGap;
        }
        extent = bounds;
    }
    *out = extent;
}

void GetDocumentExtent(MemoryRef document, Rect* out) {
    if (!document || !out) return;
    MemoryLock lock(document);
    GetDocumentExtent(lock.As<Document>(), out);
}

ScrollAxes GetMaxScroll(Document* doc) {
    const ScrollAxes raw = detail::UnroundedMaxScroll(doc);
    // Rounds down to a step boundary: 620 with steps of 8 gives 616. Exact moves go by the
    // unrounded limit instead.
    return {raw.h & doc->roundingMaskH, raw.v & doc->roundingMaskV};
}

void GetMaxScroll(MemoryRef document, std::int64_t* h, std::int64_t* v) {
    if (!document) return;
    MemoryLock lock(document);
    const ScrollAxes maxima = GetMaxScroll(lock.As<Document>());
    if (h) *h = maxima.h;
    if (v) *v = maxima.v;
}

void GetScrollPosition(MemoryRef document, Point* out) {
    if (!document || !out) return;
    MemoryLock lock(document);
    *out = lock.As<Document>()->currentScroll;
}

void GetScrollChange(MemoryRef document, std::int64_t* h, std::int64_t* v) {
    if (!document) return;
    MemoryLock lock(document);
    const Document* doc = lock.As<Document>();
    // Previous minus current, the same sign as scroll amounts: positive after a move towards the
    // start.
    if (h) *h = doc->previousScroll.h - doc->currentScroll.h;
    if (v) *v = doc->previousScroll.v - doc->currentScroll.v;
}

std::int64_t ClampScrollPosition(MemoryRef document, std::int64_t drawMode) {
    if (!document) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // Saved before any change, so GetScrollChange answers 0 when the position was already within
    // the limits.
    doc->previousScroll = doc->currentScroll;
    // The limits depend on the extent, so it has to be brought up to date before GetMaxScroll.
    ComputeDocumentExtent(doc, LastBlockLayout::kKeep);
    const ScrollAxes maxima = GetMaxScroll(doc);
    bool changed = false;
    for (auto [position, origin, maximum] :
         {std::tuple{&doc->currentScroll.h, &doc->visualOrigin.h, maxima.h},
          std::tuple{&doc->currentScroll.v, &doc->visualOrigin.v, maxima.v}}) {
        // Only lowers a position that is too large, each axis on its own.
        if (*position <= maximum) continue;
        *position = maximum;
        if (!(doc->attributes & kAttrViewScrollsItself)) *origin = maximum;
        changed = true;
    }
    // With draw mode 0 the position is still corrected, but the refresh is left to the caller.
    if (changed && drawMode != 0)
        RefreshAfterScroll(doc, ScrollNotify::kYes, detail::ScrollDrawMode(drawMode));
    return changed ? 1 : 0;
}

// ---- Scrolling -------------------------------------------------------------------------------

void ScrollBy(Document* doc, std::int64_t* h, std::int64_t* v, ScrollExact hExact, ScrollExact vExact,
              ScrollNotify notify, std::int64_t drawMode) {
    if (!doc) return;
    const ScrollAxes amounts{h ? *h : 0, v ? *v : 0};
    const Point before = doc->currentScroll;
    const ScrollAxes applied = detail::MoveScrollPosition(doc, amounts, hExact, vExact);
    // The caller's amounts are replaced by what was applied, which may be more through rounding or
    // less at a limit.
    if (h) *h = applied.h;
    if (v) *v = applied.v;
    if (applied.h == 0 && applied.v == 0) return;
    // Stored only after a real move and before the refresh, so a request without effect keeps the
    // previous change readable.
    doc->previousScroll = before;
    RefreshAfterScroll(doc, notify, detail::ScrollDrawMode(drawMode));
}

void ScrollByUnits(Document* doc, std::int64_t hVerb, std::int64_t vVerb, std::int64_t drawMode) {
    // Both amounts are worked out before either axis moves, so they refer to the same view.
    std::int64_t h = HorizontalScrollAmount(doc, hVerb);
    std::int64_t v = VerticalScrollAmount(doc, vVerb);
    ScrollBy(doc, &h, &v, ExactFor(hVerb), ExactFor(vVerb), ScrollNotify::kYes, drawMode);
}

void ScrollByUnits(MemoryRef document, std::int64_t hVerb, std::int64_t vVerb, std::int64_t drawMode) {
    if (!document) return;
    MemoryLock lock(document);
    ScrollByUnits(lock.As<Document>(), hVerb, vVerb, drawMode);
}

void ScrollByAmount(MemoryRef document, std::int64_t h, std::int64_t v, std::int64_t drawMode) {
    if (!document) return;
    MemoryLock lock(document);
    // The applied amounts go back into the local parameters and are dropped; callers can read them
    // with GetScrollChange.
    ScrollBy(lock.As<Document>(), &h, &v, ScrollExact::kRounded, ScrollExact::kRounded, ScrollNotify::kYes,
             drawMode);
}

std::int64_t HorizontalScrollAmount(Document* doc, std::int64_t verb) {
    if (verb == kScrollNone) return 0;
    std::int64_t amount = 0;
    if (EdgeAmount(verb, doc->currentScroll.h, GetMaxScroll(doc).h, &amount)) return amount;
    const Rect visible = detail::VisibleScrollBounds(doc);
    const std::int64_t width = visible.right - visible.left;
    if (AbsValue(verb) == kScrollUnit) {
        const std::int64_t unit = doc->scrollParams[kHUnit];
        // Without a set unit the step is an eighth of the visible width: 400 gives 50, and a width
        // below 8 still gives 1.
        amount = unit != 0 ? unit : std::max<std::int64_t>(width / 8, 1);
    } else {
        amount = width;
    }
    return VerbSign(verb) * amount;
}

std::int64_t VerticalScrollAmount(Document* doc, std::int64_t verb) {
    if (verb == kScrollNone) return 0;
    std::int64_t amount = 0;
    if (EdgeAmount(verb, doc->currentScroll.v, GetMaxScroll(doc).v, &amount)) return amount;
    const bool towardsStart = verb > 0;
    if (AbsValue(verb) == kScrollUnit) {
        const std::int64_t unit = doc->scrollParams[kVUnit];
        // A set unit takes precedence over the line-based step.
        if (unit != 0) return VerbSign(verb) * unit;
        amount = towardsStart ? LineScrollUp(doc) : LineScrollDown(doc, LineStepFallback::kSixteen);
        return VerbSign(verb) * amount;
    }
    const Rect visible = detail::VisibleScrollBounds(doc);
    const ScrollEdge leading = towardsStart ? ScrollEdge::kTop : ScrollEdge::kBottom;
    // A page step is the visible height less the line amount at the leading edge, which keeps some
    // text in view: 400 less 18 moves 382.
    amount =
        (visible.bottom - visible.top) - LineScrollAmount(doc, visible, leading, HalfLineRule::kKeepCutLine);
    // When the line amount exceeds the view height the difference is negative; holding it at 0
    // prevents a move in the opposite direction.
    return VerbSign(verb) * std::max<std::int64_t>(amount, 0);
}

void PreviewScroll(MemoryRef document, std::int64_t hVerb, std::int64_t vVerb, KeepScroll keep,
                   UpdateLayout update, std::int64_t* hChange, std::int64_t* vChange) {
    if (!document) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (update == UpdateLayout::kYes) ComputeDocumentExtent(doc, LastBlockLayout::kKeep);
    // Runs the same arithmetic as MoveScrollPosition, but without touching the caret, the
    // attributes or the drawing.
    const ScrollAxes maxima = detail::UnroundedMaxScroll(doc);
    Point position = doc->currentScroll;
    const std::int64_t h = MoveAxis(&position.h, HorizontalScrollAmount(doc, hVerb), maxima.h,
                                    doc->roundingMaskH, ExactFor(hVerb));
    const std::int64_t v = MoveAxis(&position.v, VerticalScrollAmount(doc, vVerb), maxima.v,
                                    doc->roundingMaskV, ExactFor(vVerb));
    // Keeping the result sets currentScroll alone; visualOrigin and previousScroll stay as they
    // were, and nothing is redrawn.
    if (keep == KeepScroll::kYes) doc->currentScroll = position;
    if (hChange) *hChange = h;
    if (vChange) *vChange = v;
}

}  // namespace TextEngine
