/*
 * Stores a shape as a locked-on-demand list of rectangles, with record 0 for the bounds and the
 * components from record 1 on. Copying, adding and normalising read the list into a ShapeBuilder
 * and write it back, while moving, insetting and scaling change the records in place through
 * ShapeRecords. Searches go through the components in stored order and answer an index from 1,
 * with 0 for no match. An empty shape normally still has two records, both zero rectangles, and a
 * list with fewer than two counts as empty too.
 */
#include "engine/shape/TEShape.h"

#include "Common/Core/KVException.h"
#include "engine/core/detail/TESaturate.h"
#include "engine/document/TEDocument.h"
#include "engine/shape/TERect.h"
#include "engine/shape/detail/TEShapeBuilder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace TextEngine {

namespace {

// The shape's records locked for a scope, with the component count (0 when there are none).
class ShapeRecords {
public:
    // The lock depends on mCount, so mCount has to stay declared before mLock: members are
    // initialised in order of declaration. With fewer than two records nothing is locked, and
    // Bounds and Component must not be used.
    explicit ShapeRecords(Shape shape)
        : mCount(HoldsRects(shape) ? GetRecordCount(shape) : 0), mLock(mCount >= 2 ? shape : nullptr) {}
    bool Valid() const { return mCount >= 2; }
    Rect* Records() const { return mLock.As<Rect>(); }
    Rect& Bounds() const { return Records()[0]; }
    Rect& Component(std::int64_t index) const { return Records()[index]; }  // index from 1
    std::int64_t ComponentCount() const { return Valid() ? mCount - 1 : 0; }
    std::int64_t RecordCount() const { return mCount; }

private:
    std::int64_t mCount;
    MemoryLock mLock;
};

}  // namespace

// A null rectangle gives an empty shape. It still has one zero component, so ShapeRectCount
// answers 1 for it, whereas ShapeComponents answers an empty list.
Shape NewShape(MemoryGlobals* globals, const Rect* rect) {
    Shape shape = NewMemory(globals, sizeof(Rect), kShapeInitialRecords, kShapeGrowBy, ClearMode::kClear);
    SetShapeRect(shape, rect);
    return shape;
}

void SetShapeRect(Shape shape, const Rect* rect) {
    KV_ASSERT(HoldsRects(shape));
    // The list is resized before it is locked, so the pointer below refers to the list at its
    // final size. Former components beyond the first are dropped.
    SetRecordCount(shape, 2);
    MemoryLock lock(shape);
    Rect* records = lock.As<Rect>();
    records[0] = rect ? *rect : Rect{};
    records[1] = records[0];
}

void RecomputeShapeBounds(Shape shape) {
    if (GetRecordCount(shape) < 2) {
        SetShapeRect(shape, nullptr);
        return;
    }
    ShapeRecords records(shape);
    // UnionRect replaces a point by the other rectangle, so the zero start does not pull the
    // origin into the bounds: a lone component from 10 to 20 gives 10 to 20, not 0 to 20. Empty
    // components add nothing.
    Rect bounds{};
    for (std::int64_t i = 1; i <= records.ComponentCount(); ++i)
        UnionRect(&bounds, &records.Component(i), &bounds);
    records.Bounds() = bounds;
}

void DisposeShape(Shape shape) {
    if (shape) DisposeMemory(shape);
}

bool IsEmptyShape(Shape shape) {
    ShapeRecords records(shape);
    // Looks at the bounds alone, so a caller that changes components has to bring record 0 up to
    // date for this answer to hold.
    return !records.Valid() || IsEmptyRect(&records.Bounds());
}

bool EqualShapes(Shape a, Shape b) {
    if (a == b) return true;
    if (!a || !b) return false;
    const std::int64_t count = GetRecordCount(a);
    if (count != GetRecordCount(b)) return false;
    MemoryLock lockA(a);
    MemoryLock lockB(b);
    // Compares the records byte by byte, bounds included. The same area cut into other rectangles,
    // or listed in another order, is therefore unequal.
    return std::memcmp(lockA.Data(), lockB.Data(), static_cast<std::size_t>(count) * sizeof(Rect)) == 0;
}

void GetShapeBounds(Shape shape, Rect* out) {
    ShapeRecords records(shape);
    *out = records.Valid() ? records.Bounds() : Rect{};
}

std::int64_t ShapeRectCount(Shape shape) {
    return shape ? std::max<std::int64_t>(GetRecordCount(shape) - 1, 0) : 0;
}

std::vector<Rect> ShapeComponents(Shape shape) {
    std::vector<Rect> rects;
    if (!shape) return rects;
    const std::int64_t count = GetRecordCount(shape);
    // A list with a single record has no separate bounds, so that record itself is taken as the
    // component. Empty rectangles are left out, so positions in the result need not match
    // component indexes.
    for (std::int64_t i = count > 1 ? 1 : 0; i < count; ++i) {
        Rect r{};
        GetRecord(shape, i, &r);
        if (!IsEmptyRect(&r)) rects.push_back(r);
    }
    return rects;
}

void CopyShape(Shape from, Shape to) {
    if (from == to) return;
    ShapeBuilder::Read(from).Write(to);
}

void AddRectToShape(Shape shape, const Rect* rect) {
    if (IsEmptyRect(rect)) return;
    // An empty shape is overwritten rather than added to, so its zero component does not stay in
    // the list.
    if (IsEmptyShape(shape)) {
        SetShapeRect(shape, rect);
        return;
    }
    // Adding merges around the changed component, which keeps a normalised shape normalised.
    ShapeBuilder builder = ShapeBuilder::Read(shape);
    builder.AddSorted(*rect);
    builder.Write(shape);
}

void NormalizeShape(Shape shape) {
    if (IsEmptyShape(shape)) return;
    ShapeBuilder builder = ShapeBuilder::Read(shape);
    builder.Normalize();
    builder.Write(shape);
}

namespace {

using RectTest = bool (*)(const Rect*, const Rect*, Rect*);

// The test gets the component first and the rectangle second; out is the one the test fills for
// the first match.
std::int64_t FirstMeeting(Shape shape, const Rect* rect, Rect* out, RectTest test) {
    ShapeRecords records(shape);
    for (std::int64_t i = 1; i <= records.ComponentCount(); ++i) {
        if (test(&records.Component(i), rect, out)) return i;
    }
    return 0;
}

}  // namespace

std::int64_t FirstIntersectingRect(Shape shape, const Rect* rect, Rect* out) {
    return FirstMeeting(shape, rect, out, SectRect);
}

std::int64_t FirstTouchingRect(Shape shape, const Rect* rect, Rect* out) {
    return FirstMeeting(shape, rect, out, TouchRect);
}

void OffsetShape(Shape shape, std::int64_t h, std::int64_t v) {
    if (IsEmptyShape(shape)) return;
    ShapeRecords records(shape);
    // Starts at record 0, so the bounds move along with the components and need no recomputing.
    for (std::int64_t i = 0; i < records.RecordCount(); ++i) OffsetRect(&records.Records()[i], h, v);
}

namespace {

// The values of one edge of every component, sorted, to ask whether another component has an
// edge at a place without a scan of all of them.
class EdgeValues {
public:
    template <typename EdgeOf>
    EdgeValues(const std::vector<Rect>& components, EdgeOf edgeOf) {
        mValues.reserve(components.size());
        for (const Rect& component : components) mValues.push_back(edgeOf(component));
        std::sort(mValues.begin(), mValues.end());
    }
    // Whether some component other than one whose own edge is ownEdge has its edge at value.
    bool OtherAt(std::int64_t value, std::int64_t ownEdge) const {
        const auto [first, last] = std::equal_range(mValues.begin(), mValues.end(), value);
        // The component's own edge is discounted. With values 10, 20, 20, asking for 20 with own
        // edge 20 finds 2, more than 1, so true; asking for 10 with own edge 10 finds just 1, so
        // false.
        return last - first > (ownEdge == value ? 1 : 0);
    }

private:
    std::vector<std::int64_t> mValues;
};

}  // namespace

// An edge stays put when another component has its opposite edge at the same value, so joined
// components do not come apart. Two stacked ones, 0 to 10 and 10 to 20, inset by 2 vertically
// become 2 to 10 and 10 to 18. Negative amounts move the free edges outwards.
void InsetShape(Shape shape, std::int64_t h, std::int64_t v) {
    if (IsEmptyShape(shape)) return;
    // Edge tests look at the components as they were before any moved.
    const std::vector<Rect> before = ShapeBuilder::Read(shape).Components();
    const EdgeValues tops(before, [](const Rect& r) { return r.top; });
    const EdgeValues lefts(before, [](const Rect& r) { return r.left; });
    const EdgeValues bottoms(before, [](const Rect& r) { return r.bottom; });
    const EdgeValues rights(before, [](const Rect& r) { return r.right; });
    ShapeRecords records(shape);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Rect& old = before[i];
        // Pairs before[i] with record i + 1, which relies on the builder giving the components in
        // record order.
        Rect& component = records.Component(static_cast<std::int64_t>(i) + 1);
        if (!bottoms.OtherAt(old.top, old.bottom)) component.top = AddHeld(old.top, v);
        if (!rights.OtherAt(old.left, old.right)) component.left = AddHeld(old.left, h);
        if (!tops.OtherAt(old.bottom, old.top)) component.bottom = SubtractHeld(old.bottom, v);
        if (!lefts.OtherAt(old.right, old.left)) component.right = SubtractHeld(old.right, h);
    }
}

void ScaleShape(Shape shape, const ScalingRecord* scaling) {
    if (IsEmptyShape(shape) || !scaling) return;
    {
        // The inner scope releases this lock before RecomputeShapeBounds takes its own. The bounds
        // are then rebuilt from the scaled components.
        ShapeRecords records(shape);
        for (std::int64_t i = 0; i < records.RecordCount(); ++i)
            ScaleRect(scaling, nullptr, &records.Records()[i]);
    }
    RecomputeShapeBounds(shape);
}

void ScaleShapeAbout(const Document* doc, Shape shape, std::int64_t whole, std::int64_t fraction) {
    // The two amounts form a ratio, numerator whole and denominator fraction: 3 and 2 scale by one
    // and a half. The record takes the vertical origin first.
    const ScalingRecord scaling{doc->port.originV, doc->port.originH, MakeScaleFactor(whole, fraction)};
    ScaleShape(shape, &scaling);
}

std::int64_t FindRectInShape(Shape shape, const Rect* rect, const Point* offset, Rect* out) {
    if (IsEmptyShape(shape)) return 0;
    // The offset moves a copy, so the caller's rectangle is unchanged, and out receives the
    // intersection in the shape's coordinates.
    Rect moved = *rect;
    if (offset) OffsetRect(&moved, offset->h, offset->v);
    Rect bounds{};
    GetShapeBounds(shape, &bounds);
    // A rectangle that misses the bounds cannot meet a component, so the scan is skipped and out
    // stays untouched.
    if (!SectRect(&bounds, &moved, nullptr)) return 0;
    return FirstIntersectingRect(shape, &moved, out);
}

std::int64_t PointInShape(Shape shape, const Point* point, const Point* offset, const Point* slop,
                          const ScalingRecord* scaling) {
    if (IsEmptyShape(shape)) return 0;
    Point test = *point;
    if (offset) {
        // Taking the offset from the point acts like moving the shape by it: for a shape from 0 to
        // 10 with offset 100, a point at 105 is tested as 5 and lies inside.
        test.h = SubtractHeld(test.h, offset->h);
        test.v = SubtractHeld(test.v, offset->v);
    }
    ShapeRecords records(shape);
    // Scaling and insetting keep containment, so the bounds answer for all components.
    if (!PointInRectScaled(&test, &records.Bounds(), slop, scaling)) return 0;
    for (std::int64_t i = 1; i <= records.ComponentCount(); ++i) {
        if (PointInRectScaled(&test, &records.Component(i), slop, scaling)) return i;
    }
    return 0;
}

std::uint32_t ClassifyShape(Shape shape) {
    ShapeRecords records(shape);
    const std::int64_t count = records.ComponentCount();
    // Fewer than two components answer 0, even when the only one is empty.
    if (count < 2) return 0;
    std::uint32_t bits = kShapeHasComponents;
    const Rect& first = records.Component(1);
    const std::int64_t firstHeight = first.bottom - first.top;
    for (std::int64_t i = 1; i <= count && bits != kShapeAllClasses; ++i) {
        const Rect& component = records.Component(i);
        if (component.bottom <= component.top || component.right <= component.left)
            bits |= kShapeHasEmptyComponent;
        // The first component has no predecessor, so it is checked for emptiness only. The others
        // are compared with the one just before them, not with earlier ones.
        if (i == 1) continue;
        const Rect& previous = records.Component(i - 1);
        if (component.bottom - component.top != firstHeight) bits |= kShapeUnevenHeights;
        if (component.top < previous.bottom) {
            // Two rectangles side by side in one row get this bit without the overlap bit. Overlap
            // needs shared area, which is possible only if the component starts above the previous
            // bottom, hence the nesting.
            bits |= kShapeStartsAbovePrevious;
            if (SectRect(&component, &previous, nullptr)) bits |= kShapeOverlapsPrevious;
        }
    }
    return bits;
}

void ShortRectToRect(const ShortRect* source, Rect* out) {
    *out = {source->top, source->left, source->bottom, source->right};
}

void RectToShortRect(const Rect* source, ShortRect* out, const Point* offset) {
    // The offset is applied in 64 bits before clamping, so a left edge of 40000 with an offset of
    // -30000 becomes 10000 and fits.
    Rect moved = *source;
    if (offset) OffsetRect(&moved, offset->h, offset->v);
    *out = {ClampToShort(moved.top), ClampToShort(moved.left), ClampToShort(moved.bottom),
            ClampToShort(moved.right)};
}

void ScaleShortRect(const ScalingRecord* scaling, ShortRect* rect) {
    if (!scaling) return;
    // Top and bottom scale around the vertical origin, left and right around the horizontal one;
    // ScaleShort holds each result to 16 bits.
    ScaleShort(scaling->factor, scaling->originV, &rect->top);
    ScaleShort(scaling->factor, scaling->originH, &rect->left);
    ScaleShort(scaling->factor, scaling->originV, &rect->bottom);
    ScaleShort(scaling->factor, scaling->originH, &rect->right);
}

}  // namespace TextEngine
