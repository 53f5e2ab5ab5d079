// Points and pages: window points in document coordinates, the repeat of the page cycle that
// holds a point, the page rectangle under a point, and what a point lies over.

#include "engine/select/TEPositions.h"

#include "engine/document/TEDocument.h"
#include "engine/select/detail/TEPositionSupport.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"

#include <algorithm>

namespace TextEngine {
namespace {

// Makes ClassifyPoint test the visible area with the document's scaling.
constexpr std::int64_t kAttrScaledVisibleArea = 0x80000;

bool RepeatsDown(const Document* doc) {
    return (doc->docInfo.flags & kPagesRepeatDown) != 0;
}
bool RepeatsRight(const Document* doc) {
    return (doc->docInfo.flags & kPagesRepeatRight) != 0;
}

// Space kept below the last page (the first further extent value).
std::int64_t ExtraBottomSpace(const Document* doc) {
    return doc->extentValue1;
}

Rect PageBounds(const Document* doc) {
    Rect bounds{};
    GetShapeBounds(doc->pageArea, &bounds);
    return bounds;
}

// An empty page area without a gap has period 0, which FloorDivide could not divide by.
std::int64_t AtLeastOne(std::int64_t period) {
    return period == 0 ? 1 : period;
}

// Integer division rounding towards minus infinity, so points above the first page stay in
// repeat 0 or before it.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
    // C++ division rounds towards zero: -1 / 100 gives 0 with a remainder, corrected here to -1,
    // while -200 / 100 is exact and stays -2.
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace

void ViewToDocumentPoint(const Document* doc, Point* point) {
    if (doc->scaling.factor != 0) {
        ScalingRecord inverse = doc->scaling;
        // The negated factor makes ScalePoint undo the scaling. This comes before the origin is
        // added, which would otherwise be scaled too.
        inverse.factor = -doc->scaling.factor;
        ScalePoint(&inverse, nullptr, point);
    }
    point->v += doc->visualOrigin.v;
    point->h += doc->visualOrigin.h;
}

// The result is written last, so out may be the same point as window or extra.
void WindowToDocumentPoint(Document* doc, const Point* window, const Point* extra, Point* out) {
    Point point = detail::ClampPointCoordinates(*window);
    ViewToDocumentPoint(doc, &point);
    if (extra) {
        const Point shift = detail::ClampPointCoordinates(*extra);
        point.v += shift.v;
        point.h += shift.h;
    }
    point.v -= doc->port.originV;
    point.h -= doc->port.originH;
    *out = point;
}

// Splits a running page number into a page of the cycle and the shift of its repeat. With 3 pages,
// 800 high in all and a gap of 20, page 7 is page 1 of repeat 2, shifted down by 1640. Without
// repeats the number comes back unchecked, so callers test its range.
std::int64_t RepeatedPageIndex(Document* doc, std::int64_t page, Point* outOffset) {
    if (outOffset) *outOffset = Point{};
    const std::int64_t pages = ShapeRectCount(doc->pageArea);
    if (!(RepeatsDown(doc) || RepeatsRight(doc)) || pages <= 0) return page;
    const Rect bounds = PageBounds(doc);
    const std::int64_t repeat = page / pages;
    if (outOffset) {
        if (RepeatsDown(doc)) outOffset->v = repeat * (bounds.bottom - bounds.top + doc->docInfo.verticalGap);
        if (RepeatsRight(doc))
            outOffset->h = repeat * (bounds.right - bounds.left + doc->docInfo.horizontalGap);
    }
    return page % pages;
}

std::int64_t PageIndexAtPoint(Document* doc, const Point* point, Point* outRepeatOffset,
                              std::int64_t* outPeriodH, std::int64_t* outPeriodV, std::int64_t* outLastBottom,
                              bool subtractOrigin) {
    const Rect bounds = PageBounds(doc);
    const std::int64_t periodV = AtLeastOne(bounds.bottom - bounds.top + doc->docInfo.verticalGap);
    const std::int64_t periodH = AtLeastOne(bounds.right - bounds.left + doc->docInfo.horizontalGap);
    // The lowest position that still counts when repeats run down. An extent of 0 to 1000, with
    // page top, gap and extra space all 0, gives 999.
    const std::int64_t lastBottom = doc->extent.bottom - doc->extent.top - 1 + bounds.top +
                                    doc->docInfo.verticalGap + ExtraBottomSpace(doc);
    const Point at = detail::ClampPointCoordinates(*point);
    Point offset{};
    std::int64_t repeat = 0;
    if (RepeatsDown(doc)) {
        // Points further down count as the last repeat: with the limit 999 and a period of 400, v
        // 5000 becomes 999, which is repeat 2 with offset 800.
        const std::int64_t v = std::min(at.v, lastBottom);
        // A point above the first page gives a negative quotient and is put in repeat 0.
        repeat = std::max<std::int64_t>(FloorDivide(v - bounds.top, periodV), 0);
        offset.v = repeat * periodV;
    } else if (RepeatsRight(doc)) {
        repeat = std::max<std::int64_t>(FloorDivide(at.h - bounds.left, periodH), 0);
        offset.h = repeat * periodH;
    }
    if (subtractOrigin) {
        // Gives the offset relative to the scrolled view instead of the document.
        offset.v -= doc->visualOrigin.v;
        offset.h -= doc->visualOrigin.h;
    }
    if (outRepeatOffset) *outRepeatOffset = offset;
    if (outPeriodH) *outPeriodH = periodH;
    if (outPeriodV) *outPeriodV = periodV;
    if (outLastBottom) *outLastBottom = lastBottom;
    return repeat;
}

std::int64_t PageShapeIndexAtPoint(Document* doc, const Point* window, const Point* extra,
                                   std::uint16_t* mask) {
    Point point{};
    WindowToDocumentPoint(doc, window, extra, &point);
    if (RepeatsDown(doc) || RepeatsRight(doc)) {
        Point repeat{};
        PageIndexAtPoint(doc, &point, &repeat, nullptr, nullptr, nullptr, false);
        // The page area describes only the first cycle, so the point is moved back into it.
        point.v -= repeat.v;
        point.h -= repeat.h;
        const Rect bounds = PageBounds(doc);
        // The extent covers all repeats, so the shift is added again for this test.
        const bool inExtent =
            point.v + repeat.v >= doc->extent.top && point.v + repeat.v < doc->extent.bottom;
        // Only the repeating direction can have a gap. With pages from 0 to 800 and a period of
        // 820, v 1630 lies in repeat 1 at 810, past 800 and so in the gap.
        const bool outside = RepeatsDown(doc) ? (point.v < bounds.top || point.v >= bounds.bottom)
                                              : (point.h < bounds.left || point.h >= bounds.right);
        if (mask && inExtent && outside) *mask |= kPointInPageGap;
    }
    return PointInShape(doc->pageArea, &point, nullptr, nullptr, nullptr);
}

std::uint16_t ClassifyPoint(Document* doc, const Point* window, const Point* extra) {
    std::uint16_t mask = 0;
    const ScalingRecord* visibleScaling =
        (doc->attributes & kAttrScaledVisibleArea) ? &doc->scaling : nullptr;
    // The visible area is tested with the window point itself; the tests further down use the
    // document point.
    if (PointInShape(doc->visibleArea, window, nullptr, nullptr, visibleScaling) > 0)
        mask |= kPointInVisibleArea;
    Point point{};
    WindowToDocumentPoint(doc, window, extra, &point);
    // This call may also set the page gap bit in the mask.
    if (PageShapeIndexAtPoint(doc, window, extra, &mask) > 0) {
        mask |= kPointInPage;
        // Hyperlink sources and targets (0x0200, 0x0400) are told by the link layer.
        if (point.v < doc->extent.bottom) mask |= kPointInPageText;
    }
    if (PointInShape(doc->exclusionArea, &point, nullptr, nullptr, nullptr) > 0) mask |= kPointInExclusion;
    // Top and left edges belong to the extent, bottom and right edges do not. A point off a corner
    // gets two bits.
    if (point.v < doc->extent.top) mask |= kPointAboveExtent;
    if (point.v >= doc->extent.bottom) mask |= kPointBelowExtent;
    if (point.h < doc->extent.left) mask |= kPointLeftOfExtent;
    if (point.h >= doc->extent.right) mask |= kPointRightOfExtent;
    return mask;
}

bool GetPageRect(Document* doc, std::int64_t page, Rect* out) {
    Point repeat{};
    const std::int64_t index = RepeatedPageIndex(doc, page, &repeat);
    // Without repeats, this is where a negative or too large page number is refused; out is then
    // left untouched.
    if (index < 0 || index >= ShapeRectCount(doc->pageArea)) return false;
    Rect rect{};
    // Page rectangles start at record 1 of the shape, hence the added one.
    GetRecord(doc->pageArea, index + 1, &rect);
    OffsetRect(&rect, repeat.h, repeat.v);
    Rect insets{};
    // The hook gets the running page number, not the index in the cycle, so repeats of one page
    // can have different margins. Only top and bottom are applied.
    if (doc->hooks.pageMarginsProc(doc, page, &insets, 0)) {
        rect.top += insets.top;
        rect.bottom -= insets.bottom;
    }
    *out = rect;
    return true;
}

std::int64_t PageIndexOfRect(Document* doc, const Rect* rect, std::int64_t* outPage, Point* outRepeatOffset) {
    const std::int64_t pages = ShapeRectCount(doc->pageArea);
    Point repeat{};
    std::int64_t cycle = 0;
    if (RepeatsDown(doc) || RepeatsRight(doc)) {
        // The rectangle's top left corner alone decides which repeat it belongs to.
        const Point corner{rect->top, rect->left};
        cycle = PageIndexAtPoint(doc, &corner, &repeat, nullptr, nullptr, nullptr, false);
    }
    Rect moved = *rect;
    OffsetRect(&moved, -repeat.h, -repeat.v);
    const std::int64_t found = FindRectInShape(doc->pageArea, &moved, nullptr, nullptr);
    // A rectangle that is not found counts as the first page of its cycle.
    const std::int64_t index = found > 0 ? found - 1 : 0;
    // The reverse of RepeatedPageIndex: cycle 2 of 3 pages with index 1 is page 7. The return
    // value is the index within the cycle.
    if (outPage) *outPage = cycle * pages + index;
    if (outRepeatOffset) *outRepeatOffset = repeat;
    return index;
}

}  // namespace TextEngine
