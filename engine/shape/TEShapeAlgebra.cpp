// Set operations on shapes: disjoint union, intersection and subtraction.

#include "engine/shape/TEShape.h"

#include "engine/shape/TERect.h"
#include "engine/shape/detail/TEShapeBuilder.h"
#include "engine/shape/detail/TEShapeIndex.h"

#include <array>
#include <cstddef>
#include <vector>

namespace TextEngine {

namespace {

// Bound on the rounds of re-splitting in a disjoint union. Each round removes overlap area, so the
// loop ends on its own; the bound only guards against a pathological shape of many thousand
// overlapping components, which is then left with some overlap (allowed for shapes in general).
constexpr int kMaxSplitRounds = 100000;

bool ShapesMeet(const ShapeBuilder& a, const ShapeBuilder& b) {
    return SectRect(&a.Bounds(), &b.Bounds(), nullptr);
}

void AddSplit(ShapeBuilder& builder, const Rect& a, const Rect& b) {
    std::array<Rect, 9> pieces{};
    const std::int64_t count = SplitRectUnion(&a, &b, pieces.data());
    for (std::int64_t i = 0; i < count; ++i) builder.Add(pieces[static_cast<std::size_t>(i)]);
}

// Finds the first two components (in list order) that share area; answers false when there are none.
bool FindOverlap(const std::vector<Rect>& components, std::size_t* first, std::size_t* second) {
    const OverlapIndex index(components);
    for (std::size_t i = 0; i < components.size(); ++i) {
        for (std::size_t j : index.Meeting(components[i])) {
            if (j <= i) continue;
            *first = i;
            *second = j;
            return true;
        }
    }
    return false;
}

// Splits overlapping components into disjoint pieces until none overlap.
void SeparateComponents(ShapeBuilder& builder) {
    std::size_t i = 0;
    std::size_t j = 0;
    for (int round = 0; round < kMaxSplitRounds && FindOverlap(builder.Components(), &i, &j); ++round) {
        const Rect a = builder.Components()[i];
        const Rect b = builder.Components()[j];
        builder.Erase(j);
        builder.Erase(i);
        builder.RecomputeBounds();
        AddSplit(builder, a, b);
        builder.Normalize();
    }
}

}  // namespace

std::int64_t SplitRectUnion(const Rect* a, const Rect* b, Rect* pieces) {
    if (RectContainsRect(a, b)) {
        pieces[0] = *a;
        return 1;
    }
    if (RectContainsRect(b, a)) {
        pieces[0] = *b;
        return 1;
    }
    Rect overlap{};
    if (!SectRect(a, b, &overlap)) {
        pieces[0] = *a;
        return 1;
    }
    std::int64_t count = SubtractRectPieces(a, &overlap, pieces, 0);
    count = SubtractRectPieces(b, &overlap, pieces, count);
    pieces[count++] = overlap;
    return count;
}

void UnionRectWithShape(Shape shape, const Rect* rect) {
    if (IsEmptyRect(rect)) return;
    if (IsEmptyShape(shape) || FirstIntersectingRect(shape, rect, nullptr) == 0) {
        AddRectToShape(shape, rect);
        return;
    }
    const ShapeBuilder current = ShapeBuilder::Read(shape);
    ShapeBuilder result;
    for (const Rect& component : current.Components()) {
        if (SectRect(&component, rect, nullptr)) {
            AddSplit(result, component, *rect);
        } else {
            result.Add(component);
        }
    }
    result.Normalize();
    SeparateComponents(result);
    result.Write(shape);
}

bool IntersectShapes(Shape a, Shape b, Shape out) {
    const ShapeBuilder first = ShapeBuilder::Read(a);
    const ShapeBuilder second = ShapeBuilder::Read(b);
    ShapeBuilder result;
    bool met = false;
    if (!first.Empty() && !second.Empty() && ShapesMeet(first, second)) {
        const std::vector<Rect>& others = second.Components();
        const OverlapIndex index(others);
        for (const Rect& p : first.Components()) {
            for (std::size_t k : index.Meeting(p)) {
                Rect overlap{};
                SectRect(&p, &others[k], &overlap);
                if (!out) return true;
                met = true;
                result.Add(overlap);
            }
        }
    }
    if (out) {
        result.Normalize();
        result.Write(out);
    }
    return met;
}

std::int64_t SubtractRect(const Rect* minuend, const Rect* subtrahend, Rect* pieces) {
    if (RectContainsRect(subtrahend, minuend)) return -1;
    Rect overlap{};
    if (!SectRect(minuend, subtrahend, &overlap)) return 0;
    return SubtractRectPieces(minuend, &overlap, pieces, 0);
}

namespace {

// The parts of rect that none of the cuts (indexes into cuts, in order) covers.
std::vector<Rect> CutByAll(const Rect& rect, const std::vector<Rect>& cuts,
                           const std::vector<std::size_t>& which) {
    std::vector<Rect> pieces{rect};
    for (std::size_t k : which) {
        const Rect& cut = cuts[k];
        std::vector<Rect> next;
        for (const Rect& piece : pieces) {
            std::array<Rect, 4> parts{};
            const std::int64_t count = SubtractRect(&piece, &cut, parts.data());
            if (count == 0) {
                next.push_back(piece);  // no overlap
            } else {
                for (std::int64_t i = 0; i < count; ++i) next.push_back(parts[static_cast<std::size_t>(i)]);
            }
        }
        pieces = std::move(next);
        if (pieces.empty()) break;
    }
    return pieces;
}

// The cuts that can change a component, in order. The pieces of a component with area have area
// and lie inside it, so a cut that misses the component leaves every piece as it is; a component
// without area is cut by all of them (a cut may cover it without sharing area with it).
std::vector<std::size_t> CutsOf(const Rect& component, const std::vector<Rect>& cuts,
                                const OverlapIndex& index) {
    if (!IsEmptyRect(&component)) return index.Meeting(component);
    std::vector<std::size_t> all(cuts.size());
    for (std::size_t k = 0; k < all.size(); ++k) all[k] = k;
    return all;
}

}  // namespace

void SubtractShape(Shape subtrahend, Shape minuend, Shape out) {
    const ShapeBuilder cuts = ShapeBuilder::Read(subtrahend);
    const ShapeBuilder source = ShapeBuilder::Read(minuend);
    if (cuts.Empty() || source.Empty() || !ShapesMeet(cuts, source)) {
        CopyShape(minuend, out);
        return;
    }
    ShapeBuilder result;
    const std::vector<Rect>& cutList = cuts.Components();
    const OverlapIndex index(cutList);
    for (const Rect& component : source.Components()) {
        for (const Rect& piece : CutByAll(component, cutList, CutsOf(component, cutList, index)))
            result.Add(piece);
    }
    result.Normalize();
    result.Write(out);
}

}  // namespace TextEngine
