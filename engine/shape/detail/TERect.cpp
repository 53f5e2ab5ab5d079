/*
 * Does the rectangle arithmetic of the engine and scales coordinates about an origin. Rectangles
 * are half-open: top and left belong to them, bottom and right do not. Scaling runs from ScaleRect
 * through ScalePoint to ScaleValue, which treats one coordinate at a time. A scale factor packs a
 * 16-bit numerator above a 16-bit denominator; a negative factor divides by the ratio of its
 * negation, and zero leaves values alone.
 */
#include "engine/shape/TERect.h"

#include "engine/core/TEFixed.h"
#include "engine/core/detail/TESaturate.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>
#include <limits>

namespace TextEngine {

namespace {

// The signed 32-bit scale factor kept in the low half of a 64-bit field.
std::int32_t LowFactor(std::int64_t factor) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(factor & 0xFFFFFFFF));
}

// The 16.16 ratio numerator / denominator of a (positive) 32-bit scale factor.
Fixed FactorRatio(std::int64_t factor) {
    // For example, 0x00030002 holds 3 over 2, a ratio of 1.5.
    const auto bits = static_cast<std::uint32_t>(factor & 0xFFFFFFFF);
    const auto numerator = static_cast<std::int16_t>(bits >> 16);
    const auto denominator = static_cast<std::int16_t>(bits & 0xFFFF);
    return FixedRatio(numerator, denominator);
}

// The ratio to multiply by (factor > 0) or divide by (factor < 0: the negated factor's).
struct ScaleStep {
    Fixed ratio = 0;
    bool divide = false;
};

ScaleStep StepOf(std::int32_t factor) {
    if (factor > 0) return {FactorRatio(factor), false};
    // Negated in 64 bits because the smallest 32-bit value has no 32-bit negation. Zero would also
    // land here, so ScaleValue and ScaleFloat return on it beforehand.
    return {FactorRatio(-static_cast<std::int64_t>(factor)), true};
}

std::int64_t Apply(const ScaleStep& step, std::int64_t value) {
    if (!step.divide) return FixedMultiply(value, step.ratio);
    // A factor whose ratio is 0 cannot be divided by; it leaves the value as it is.
    if (step.ratio == 0) return value;
    return FixedDivide(value, step.ratio);
}

// Times 65536 this gives 2^63 - 65536, which still fits in a signed 64-bit value.
constexpr std::int64_t kLargestWholeFixed = (std::int64_t{1} << 47) - 1;

}  // namespace

// Takes the horizontal distance first, although Rect and Point list the vertical coordinate first.
void OffsetRect(Rect* rect, std::int64_t dh, std::int64_t dv) {
    rect->left = AddHeld(rect->left, dh);
    rect->right = AddHeld(rect->right, dh);
    rect->top = AddHeld(rect->top, dv);
    rect->bottom = AddHeld(rect->bottom, dv);
}

// Positive distances shrink the rectangle and negative ones grow it. Nothing stops the edges from
// crossing: left 5 and right 6 inset by 1 become 6 and 5, which IsEmptyRect reports as empty.
void InsetRect(Rect* rect, std::int64_t dh, std::int64_t dv) {
    rect->left = AddHeld(rect->left, dh);
    rect->right = SubtractHeld(rect->right, dh);
    rect->top = AddHeld(rect->top, dv);
    rect->bottom = SubtractHeld(rect->bottom, dv);
}

bool IsEmptyRect(const Rect* rect) {
    return rect->top >= rect->bottom || rect->left >= rect->right;
}

// Stricter than IsEmptyRect: a rectangle with only one zero dimension is empty but not a point.
bool IsPointRect(const Rect* rect) {
    return rect->top == rect->bottom && rect->left == rect->right;
}

bool SectRect(const Rect* a, const Rect* b, Rect* out) {
    // A null rectangle sets no limit, so the result is the other one. With both null the answer is
    // true and out is not written.
    if (!a || !b) {
        const Rect* other = a ? a : b;
        if (other && out) *out = *other;
        return true;
    }
    // Rectangles that only share an edge do not meet. Emptiness is not tested: a zero-width
    // rectangle at 5 does meet one from 0 to 10.
    if (a->top >= b->bottom || b->top >= a->bottom || a->left >= b->right || b->left >= a->right)
        return false;
    // The result is built in full before it is assigned, so out may be a or b. When nothing meets,
    // out keeps its old value.
    if (out) {
        *out = {std::max(a->top, b->top), std::max(a->left, b->left), std::min(a->bottom, b->bottom),
                std::min(a->right, b->right)};
    }
    return true;
}

// Unlike SectRect, accepts rectangles that merely share a vertical edge, though they must still
// overlap in height. From 0 to 10 and from 10 to 20 give a zero-width result at 10.
bool TouchRect(const Rect* a, const Rect* b, Rect* out) {
    if (a->top >= b->bottom || b->top >= a->bottom) return false;
    if (b->right < a->left || a->right < b->left) return false;
    if (!out) return true;
    Rect touch{std::max(a->top, b->top), 0, std::min(a->bottom, b->bottom), 0};
    if (a->left < b->right && b->left < a->right) {
        touch.left = std::max(a->left, b->left);
        touch.right = std::min(a->right, b->right);
    } else {
        // Side by side: the edge they share is a's left when b lies to its left, else a's right.
        const std::int64_t edge = a->left == b->right ? a->left : a->right;
        touch.left = edge;
        touch.right = edge;
    }
    *out = touch;
    return true;
}

namespace {

Rect Hull(const Rect* a, const Rect* b) {
    return {std::min(a->top, b->top), std::min(a->left, b->left), std::max(a->bottom, b->bottom),
            std::max(a->right, b->right)};
}

}  // namespace

// A point as a gives way to b, so a zeroed Rect can start a running union, as in VisualLineBounds.
// An empty b adds nothing.
void UnionRect(const Rect* a, const Rect* b, Rect* out) {
    if (IsPointRect(a)) {
        *out = *b;
    } else if (IsEmptyRect(b)) {
        *out = *a;
    } else {
        *out = Hull(a, b);
    }
}

// Ignores only points, so a line still counts: uniting left 0, right 10 with a zero-width b at 20
// of the same height reaches 20 here, while UnionRect stays at 10.
void UnionExtent(const Rect* a, const Rect* b, Rect* out) {
    if (IsPointRect(a)) {
        *out = *b;
    } else if (IsPointRect(b)) {
        *out = *a;
    } else {
        *out = Hull(a, b);
    }
}

bool RectContainsRect(const Rect* outer, const Rect* inner) {
    return inner->left >= outer->left && inner->top >= outer->top && outer->right >= inner->right &&
           outer->bottom >= inner->bottom;
}

bool PointInRect(const Point* point, const Rect* rect) {
    return rect->top <= point->v && point->v < rect->bottom && rect->left <= point->h &&
           point->h < rect->right;
}

bool PointInRectScaled(const Point* point, const Rect* rect, const Point* inset,
                       const ScalingRecord* scaling) {
    // Works on a copy, scaled first, so the inset is in scaled units and the caller's rectangle is
    // unchanged.
    Rect test = *rect;
    if (scaling) ScaleRect(scaling, nullptr, &test);
    if (inset) InsetRect(&test, inset->h, inset->v);
    return PointInRect(point, &test);
}

// Measures to the nearer edge on each axis separately, inside as well as outside: for edges 0 and
// 10, both 3 and 13 give 3.
void DistanceToRect(const Point* point, const Rect* rect, Point* out) {
    const std::int64_t h =
        std::min(AbsValue(SubtractHeld(rect->right, point->h)), AbsValue(SubtractHeld(rect->left, point->h)));
    const std::int64_t v =
        std::min(AbsValue(SubtractHeld(rect->bottom, point->v)), AbsValue(SubtractHeld(rect->top, point->v)));
    out->h = h;
    out->v = v;
}

// Writes up to four pieces from index first on and returns the next free index, so calls can be
// chained; pieces needs room for all four. The cut must overlap the rectangle, which is not tested
// here.
std::int64_t SubtractRectPieces(const Rect* rect, const Rect* cut, Rect* pieces, std::int64_t first) {
    Rect rest = *rect;
    const Rect c = *cut;
    std::int64_t count = first;
    // The bands above and below take the full width, and the sides get only the height left, so
    // pieces do not overlap. Cutting {2,3,6,7} from {0,0,10,10} gives {0,0,2,10}, {6,0,10,10},
    // {2,0,6,3} and {2,7,6,10}.
    if (rest.top < c.top) {
        pieces[count++] = {rest.top, rest.left, c.top, rest.right};
        rest.top = c.top;
    }
    if (c.bottom < rest.bottom) {
        pieces[count++] = {c.bottom, rest.left, rest.bottom, rest.right};
        rest.bottom = c.bottom;
    }
    if (rest.left < c.left) pieces[count++] = {rest.top, rest.left, rest.bottom, c.left};
    if (c.right < rest.right) pieces[count++] = {rest.top, c.right, rest.bottom, rest.right};
    return count;
}

void VisualLineBounds(const LineRecord* lines, Rect* out) {
    Rect bounds{};
    // There is no count: the list must hold a record flagged kLineLastSegment, which is itself
    // included.
    for (const LineRecord* line = lines;; ++line) {
        UnionRect(&bounds, &line->rect, &bounds);
        if (line->flags & kLineLastSegment) break;
    }
    *out = bounds;
}

std::int64_t ClampCoordinate(std::int64_t value) {
    return std::clamp(value, -kClampedCoordinateLimit, kClampedCoordinateLimit);
}

void OrderPair(std::int64_t* a, std::int64_t* b) {
    if (*a > *b) std::swap(*a, *b);
}

std::int64_t AbsValue(std::int64_t value) {
    // The smallest value has no positive counterpart, so it is held at the largest.
    if (value == std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::max();
    return value < 0 ? -value : value;
}

void ScaleValue(std::int64_t factor, std::int64_t origin, std::int64_t* value) {
    const std::int32_t f = LowFactor(factor);
    if (f == 0) return;
    // Negative values scale about the mirrored origin, which keeps both sides symmetric: at ratio
    // 2 and origin 10, 30 becomes 50 and -30 becomes -50.
    if (*value < 0) origin = SubtractHeld(0, origin);
    const std::int64_t scaled = Apply(StepOf(f), SubtractHeld(*value, origin));
    *value = AddHeld(scaled, origin);
}

void ScaleFloat(std::int64_t factor, float* value, float origin) {
    const std::int32_t f = LowFactor(factor);
    if (f == 0) return;
    // The 16.16 ratio, so that float positions scale as the integer rectangles around them do.
    const ScaleStep step = StepOf(f);
    // Matches Apply, which also leaves the value alone here.
    if (step.divide && step.ratio == 0) return;
    if (*value < 0) origin = -origin;
    const double ratio = static_cast<double>(step.ratio) / 65536.0;
    const double shifted = static_cast<double>(*value) - origin;
    *value = static_cast<float>((step.divide ? shifted / ratio : shifted * ratio) + origin);
}

void ScaleShort(std::int64_t factor, std::int64_t origin, std::int16_t* value) {
    std::int64_t wide = *value;
    ScaleValue(factor, origin, &wide);
    *value = ClampToShort(wide);
}

void ScalePoint(const ScalingRecord* scaling, const Point* offset, Point* point) {
    if (!scaling || LowFactor(scaling->factor) == 0) return;
    const std::int64_t factor = scaling->factor;
    Point moved = *point;
    // With an offset, ScaleValue picks the origin's sign from the position relative to it. At
    // ratio 2, origin 10 and offset 100, 95 becomes -5, scales to 0, and regains the scaled offset
    // as 200; without the offset it would give 180.
    if (offset) {
        moved.h = SubtractHeld(moved.h, offset->h);
        moved.v = SubtractHeld(moved.v, offset->v);
    }
    ScaleValue(factor, scaling->originH, &moved.h);
    ScaleValue(factor, scaling->originV, &moved.v);
    if (offset) {
        Point back = *offset;
        ScaleValue(factor, 0, &back.h);
        ScaleValue(factor, 0, &back.v);
        moved.h = AddHeld(moved.h, back.h);
        moved.v = AddHeld(moved.v, back.v);
    }
    *point = moved;
}

void ScaleRect(const ScalingRecord* scaling, const Point* offset, Rect* rect) {
    if (!scaling || LowFactor(scaling->factor) == 0) return;
    Point topLeft{rect->top, rect->left};
    Point bottomRight{rect->bottom, rect->right};
    ScalePoint(scaling, offset, &topLeft);
    ScalePoint(scaling, offset, &bottomRight);
    *rect = {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

void OffsetScaleRect(const ScalingRecord* scaling, const Rect* source, Rect* out, const Point* offset) {
    Rect result = *source;
    // ScaleRect takes this offset off again and adds it back scaled, so the result is the scaled
    // source moved by the scaled offset.
    if (offset) OffsetRect(&result, offset->h, offset->v);
    if (scaling) ScaleRect(scaling, offset, &result);
    *out = result;
}

std::int64_t MakeScaleFactor(std::int64_t numerator, std::int64_t denominator) {
    // Only the low 16 bits of each argument are kept; the unsigned casts stop a negative
    // denominator from spreading into the numerator.
    const std::uint32_t bits = (static_cast<std::uint32_t>(static_cast<std::uint16_t>(numerator)) << 16) |
                               static_cast<std::uint16_t>(denominator);
    return static_cast<std::int32_t>(bits);
}

void ScaleRectByFactor(const Document* doc, Rect* rect, std::int64_t numerator, std::int64_t denominator) {
    const ScalingRecord scaling{doc->port.originV, doc->port.originH,
                                MakeScaleFactor(numerator, denominator)};
    ScaleRect(&scaling, nullptr, rect);
}

namespace {

// Whole values beyond 2^47 have no 16.16 form in 64 bits; they are held there.
std::int64_t ToFixed(std::int64_t whole) {
    return std::clamp(whole, -kLargestWholeFixed, kLargestWholeFixed) * 0x10000;
}

}  // namespace

std::int64_t WholePointsToDevice(const Document* doc, std::int64_t value) {
    // The shift rounds down, not towards zero: 2.5 becomes 2 and -2.5 becomes -3.
    return PointsToDevice(doc, ToFixed(value)) >> 16;
}

std::int64_t WholeDeviceToPoints(const Document* doc, std::int64_t value) {
    return DeviceToPoints(doc, ToFixed(value)) >> 16;
}

void ScaleDrawRect(const Document* doc, Rect* rect) {
    if (!doc || !rect || !(doc->attributes & kAttrScaledView) || doc->scaling.factor == 0) return;
    ScaleRect(&doc->scaling, nullptr, rect);
}

}  // namespace TextEngine
