// Scroll bar values and scrolling an offset into view. Scroll bar values are positions divided by
// a power of two, so that a very tall document still gives values a scroll bar can hold; setting
// them scrolls in proportion, laying text blocks out only down to the one that reaches the view.

#include "engine/draw/TEScroll.h"

#include "engine/core/TEFixed.h"
#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDocumentExtent.h"
#include "engine/draw/detail/TEScrollSupport.h"
#include "engine/layout/detail/TEBlockLayout.h"
#include "engine/select/TEPositions.h"
#include "engine/select/detail/TEPositionSupport.h"
#include "engine/shape/TERect.h"

#include <algorithm>

namespace TextEngine {
namespace {

enum ReportedIndex { kReportedH = 0, kReportedV = 1, kReportedHMax = 2, kReportedVMax = 3 };
constexpr std::int64_t kProgressLayout = 0;

std::int64_t DivisorFor(std::int64_t extentEdge) {
    std::int64_t divisor = 1;
    while (extentEdge / divisor > kScrollValueLimit) divisor <<= 1;
    return divisor;
}

std::int64_t ValueOf(std::int64_t position, std::int64_t maximum, std::int64_t divisor) {
    const std::int64_t maximumValue = maximum / divisor;
    return position >= maximum ? maximumValue : position / divisor;
}

// Compares the value with the one last reported and keeps it; answers whether it differed.
bool Report(Document* doc, ReportedIndex index, std::int64_t value, std::int64_t* out) {
    if (!out) return false;
    *out = value;
    // Kept whole: values go up to 0x3FFFFFFC, and a change by a multiple of 65,536 is a change.
    const bool differs = doc->reportedScroll[index] != value;
    doc->reportedScroll[index] = value;
    return differs;
}

// Lays the block out, telling progressProc around it when a document of several blocks needs it.
void LayOutForProportion(Document* doc, TextBlock* block, std::int64_t index, std::int64_t count) {
    const bool tell = count > 1 && (block->flags & kBlockNeedsLayout);
    if (tell) doc->hooks.progressProc(doc, kProgressLayout, index, count);
    LayOutBlockIfNeeded(doc, block);
    if (tell) doc->hooks.progressProc(doc, kProgressLayout, index, count);
}

// The vertical position that the value stands for: the ratio of the value to the maximum value,
// recomputed as the blocks down to the one that reaches the view are laid out.
std::int64_t ProportionalTarget(Document* doc, std::int64_t value, std::int64_t maximumValue) {
    const Fixed ratio = FixedRatio(value, maximumValue);
    ScrollScale scale = GetScrollScale(doc);
    std::int64_t target = ProportionalScrollTarget(scale.scaledMaxima.v, ratio, scale.divisors.v);
    const Rect visible = detail::VisibleScrollBounds(doc);
    detail::BlockList blocks(doc);
    for (std::int64_t b = 0; b < blocks.Count(); ++b) {
        TextBlock* block = blocks.At(b);
        if (block->flags & kBlockHidden) continue;
        LayOutForProportion(doc, block, b, blocks.Count());
        ComputeDocumentExtent(doc, LastBlockLayout::kKeep);
        const ScrollScale now = GetScrollScale(doc);
        if (now.maxima.v != scale.maxima.v) {
            scale = now;
            target = ProportionalScrollTarget(scale.scaledMaxima.v, ratio, scale.divisors.v);
        }
        if (block->bounds.bottom - target > visible.top) break;
    }
    return std::min(target, scale.maxima.v);
}

// The position an axis goes to for its value; exact when the value is the maximum value.
std::int64_t TargetFor(std::int64_t value, std::int64_t maximum, std::int64_t maximumValue,
                       std::int64_t divisor, ScrollExact* exact) {
    *exact = value >= maximumValue ? ScrollExact::kExact : ScrollExact::kRounded;
    if (*exact == ScrollExact::kExact) return maximum;
    return std::max<std::int64_t>(value, 0) * divisor;
}

// One more vertical step in the direction moved that brings the line cut by the leading edge
// fully into view.
std::int64_t AlignmentStep(Document* doc, std::int64_t moved) {
    const Rect visible = detail::VisibleScrollBounds(doc);
    if (moved > 0) return LineScrollAmount(doc, visible, ScrollEdge::kTop, HalfLineRule::kPlain);
    return -LineScrollAmount(doc, visible, ScrollEdge::kBottom, HalfLineRule::kPlain);
}

std::int64_t Height(const Rect& rect) {
    return rect.bottom - rect.top;
}
std::int64_t Width(const Rect& rect) {
    return rect.right - rect.left;
}

// The amount that brings [low, high) inside [viewLow, viewHigh) less the margin.
std::int64_t IntoView(std::int64_t low, std::int64_t high, std::int64_t viewLow, std::int64_t viewHigh,
                      std::int64_t margin) {
    if (high > viewHigh) return viewHigh - margin - high;
    if (low < viewLow) return margin + viewLow - low;
    return 0;
}

ScrollExact ExactWhenAtMaximum(std::int64_t position, std::int64_t amount, std::int64_t maximum) {
    return position - amount >= maximum ? ScrollExact::kExact : ScrollExact::kRounded;
}

std::int64_t ScrollRectIntoView(Document* doc, Rect caret, std::int64_t hMargin, std::int64_t vMargin,
                                LineAlignment align, std::int64_t drawMode) {
    InsetRect(&caret, -1, -1);
    const Rect view = detail::VisibleScrollBounds(doc);
    if (Height(view) < Height(caret)) {
        caret.top = caret.bottom = caret.top + Height(caret) / 2;
        hMargin = vMargin = 0;
        align = LineAlignment::kNone;
    } else if (Height(caret) >= Height(view) / 4) {
        hMargin = vMargin = 0;
        align = LineAlignment::kNone;
    }
    std::int64_t v = 0;
    std::int64_t h = 0;
    if (!(doc->attributes2 & kAttr2NoVerticalAutoScroll)) {
        if (vMargin > Height(view) / 3) vMargin = 0;
        v = IntoView(caret.top, caret.bottom, view.top, view.bottom, vMargin);
    }
    if (!(doc->attributes2 & kAttr2NoHorizontalAutoScroll))
        h = IntoView(caret.left, caret.right, view.left, view.right, std::min(hMargin, Width(view) / 2));
    if (h == 0 && v == 0) return 0;
    const ScrollAxes maxima = detail::UnroundedMaxScroll(doc);
    ScrollBy(doc, &h, &v, ExactWhenAtMaximum(doc->currentScroll.h, h, maxima.h),
             ExactWhenAtMaximum(doc->currentScroll.v, v, maxima.v), ScrollNotify::kYes, drawMode);
    if (h == 0 && v == 0) return 0;
    doc->caretCache = 0;
    doc->previousScroll = doc->currentScroll;
    if (align == LineAlignment::kAlign && v != 0) {
        std::int64_t step = AlignmentStep(doc, v);
        std::int64_t none = 0;
        if (step != 0)
            ScrollBy(doc, &none, &step, ScrollExact::kRounded, ScrollExact::kRounded, ScrollNotify::kYes,
                     drawMode);
    }
    return 1;
}

}  // namespace

ScrollScale GetScrollScale(Document* doc) {
    ScrollScale scale;
    Rect extent{};
    GetDocumentExtent(doc, &extent);
    scale.maxima = GetMaxScroll(doc);
    scale.divisors = {DivisorFor(extent.right), DivisorFor(extent.bottom)};
    scale.scaledMaxima = {scale.maxima.h / scale.divisors.h, scale.maxima.v / scale.divisors.v};
    return scale;
}

std::int64_t GetScrollValues(MemoryRef document, std::int64_t* hValue, std::int64_t* vValue,
                             std::int64_t* hMaximum, std::int64_t* vMaximum) {
    if (!document) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const ScrollScale scale = GetScrollScale(doc);
    const Point position = doc->currentScroll;
    bool differs = Report(doc, kReportedH, ValueOf(position.h, scale.maxima.h, scale.divisors.h), hValue);
    differs |= Report(doc, kReportedV, ValueOf(position.v, scale.maxima.v, scale.divisors.v), vValue);
    differs |= Report(doc, kReportedHMax, scale.scaledMaxima.h, hMaximum);
    differs |= Report(doc, kReportedVMax, scale.scaledMaxima.v, vMaximum);
    return differs ? 1 : 0;
}

std::int64_t ProportionalScrollTarget(std::int64_t maximumValue, Fixed ratio, std::int64_t divisor) {
    const std::int64_t value = (maximumValue * ratio + kFixedOne / 2) >> 16;
    return value * divisor;
}

void SetScrollValues(MemoryRef document, std::int64_t hValue, std::int64_t vValue, LineAlignment align,
                     std::int64_t drawMode) {
    if (!document) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const Point before = doc->currentScroll;
    const ScrollScale scale = GetScrollScale(doc);
    ScrollExact hExact = ScrollExact::kRounded;
    ScrollExact vExact = ScrollExact::kRounded;
    const std::int64_t hTarget =
        TargetFor(hValue, scale.maxima.h, scale.scaledMaxima.h, scale.divisors.h, &hExact);
    std::int64_t vTarget = TargetFor(vValue, scale.maxima.v, scale.scaledMaxima.v, scale.divisors.v, &vExact);
    if (vValue != 0 && scale.scaledMaxima.v != 0 && vExact == ScrollExact::kRounded)
        vTarget = ProportionalTarget(doc, vValue, scale.scaledMaxima.v);
    const ScrollAxes moved =
        detail::MoveScrollPosition(doc, {before.h - hTarget, before.v - vTarget}, hExact, vExact);
    if (align == LineAlignment::kAlign && vExact == ScrollExact::kRounded && moved.v != 0)
        detail::MoveScrollPosition(doc, {0, AlignmentStep(doc, moved.v)}, ScrollExact::kRounded,
                                   ScrollExact::kRounded);
    if (doc->currentScroll == before) return;
    doc->previousScroll = before;
    if (drawMode != 0) RefreshAfterScroll(doc, ScrollNotify::kYes, detail::ScrollDrawMode(drawMode));
}

std::int64_t ScrollToOffset(MemoryRef document, std::int64_t offset, std::int64_t hMargin,
                            std::int64_t vMargin, LineAlignment align, std::int64_t drawMode) {
    if (!document) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const std::int64_t kept = doc->docInfo.flags & kDocInfoCaretKeepsViewPlace;
    doc->docInfo.flags &= ~kDocInfoCaretKeepsViewPlace;
    Rect caret{};
    GetCaretRect(document, offset, &caret);
    const std::int64_t scrolled = ScrollRectIntoView(doc, caret, hMargin, vMargin, align, drawMode);
    doc->docInfo.flags |= kept;
    return scrolled;
}

}  // namespace TextEngine
