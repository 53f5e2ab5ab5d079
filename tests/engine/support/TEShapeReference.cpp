/*
 * Works out shape operations on plain vectors of rectangles, with full scans in place of any
 * search structure. Each operation unpacks its records into a List, adds, splits or cuts
 * components there, and packs the result again with the bounds in front. Components that together
 * form an exact rectangle are merged as they are added, and Normalize repeats this over all pairs
 * before it refreshes the bounds and sorts by top. Inset is the exception: it edits the records in
 * place.
 */
#include "tests/engine/support/TEShapeReference.h"

#include "engine/core/detail/TESaturate.h"
#include "engine/shape/TERect.h"

#include <algorithm>
#include <array>

namespace TextEngine::Testing::Reference {
namespace {

bool SharesHorizontalEdgeLine(const Rect& a, const Rect& b) {
    return a.top == b.top || a.top == b.bottom || a.bottom == b.top || a.bottom == b.bottom;
}

bool SharesVerticalEdgeLine(const Rect& a, const Rect& b) {
    return a.left == b.left || a.left == b.right || a.right == b.left || a.right == b.right;
}

// True when component contains rect, or when both have the same extent in one direction and share
// an edge line in the other, so that their union covers no extra area. In top, left, bottom, right
// order, {0,0,10,50} takes {10,0,20,50}, giving {0,0,20,50}, but not {5,0,15,50}, which overlaps
// it without a common horizontal edge. Containment works one way only, so callers that need both
// directions test both.
bool Takes(const Rect& component, const Rect& rect) {
    if (RectContainsRect(&component, &rect)) return true;
    if (component.left == rect.left && component.right == rect.right &&
        SharesHorizontalEdgeLine(component, rect))
        return true;
    return component.top == rect.top && component.bottom == rect.bottom &&
           SharesVerticalEdgeLine(component, rect);
}

// Components and bounds apart from the records, as the shape operations work on them.
struct List {
    std::vector<Rect> components;
    // Add only ever grows the bounds; after a component is removed they may be too large until
    // RecomputeBounds runs.
    Rect bounds{};

    static List Of(const Records& shape) {
        List list;
        // A list without a component record counts as empty.
        if (shape.size() < 2) return list;
        list.bounds = shape[0];
        list.components.assign(shape.begin() + 1, shape.end());
        return list;
    }

    Records ToRecords() const {
        // Keeps the rule that a shape has a bounds record and at least one component record, even
        // when nothing is left.
        if (components.empty()) return EmptyShape();
        Records records{bounds};
        records.insert(records.end(), components.begin(), components.end());
        return records;
    }

    // The empty shape still has one zero component, so the bounds have to be tested as well as the
    // count.
    bool Empty() const { return components.empty() || IsEmptyRect(&bounds); }

    // Lets the component at changed absorb whatever it can now be joined with. The scan restarts
    // after each merge because the larger rectangle may take one that was passed over before; each
    // merge removes a component, so the loop ends.
    void MergeAround(std::size_t changed) {
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t j = 0; j < components.size(); ++j) {
                if (j == changed) continue;
                if (!Takes(components[changed], components[j]) && !Takes(components[j], components[changed]))
                    continue;
                TextEngine::UnionRect(&components[changed], &components[j], &components[changed]);
                components.erase(components.begin() + static_cast<std::ptrdiff_t>(j));
                // Erasing an earlier entry shifts the changed one down: with changed 3 and j 1 it
                // is now at 2.
                if (j < changed) --changed;
                merged = true;
                break;
            }
        }
    }

    void Add(const Rect& rect) {
        if (IsEmptyRect(&rect)) return;
        // The size stands for "no component takes it"; the first component that does wins, so the
        // result depends on list order.
        std::size_t at = components.size();
        // An empty first component is the placeholder of an empty shape and is reused instead of
        // being kept beside the new rectangle.
        if (!components.empty() && IsEmptyRect(&components[0])) {
            at = 0;
        } else {
            for (std::size_t i = 0; i < components.size(); ++i) {
                if (Takes(components[i], rect)) {
                    at = i;
                    break;
                }
            }
        }
        if (at == components.size()) {
            components.push_back(rect);
            TextEngine::UnionRect(&bounds, &rect, &bounds);
            MergeAround(components.size() - 1);
            return;
        }
        Rect& component = components[at];
        // The placeholder is overwritten, so its zero coordinates play no part in the component.
        if (IsEmptyRect(&component))
            component = rect;
        else
            TextEngine::UnionRect(&component, &rect, &component);
        TextEngine::UnionRect(&bounds, &rect, &bounds);
        MergeAround(at);
    }

    void RecomputeBounds() {
        Rect all{};
        for (const Rect& component : components) TextEngine::UnionRect(&all, &component, &all);
        bounds = all;
    }

    void SortByTop() {
        // Adjacent swaps until ordered by top.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (std::size_t i = 0; i + 1 < components.size(); ++i) {
                // Strictly less, so components with equal tops keep their order and the loop
                // cannot swap them forever.
                if (components[i + 1].top < components[i].top) {
                    std::swap(components[i], components[i + 1]);
                    swapped = true;
                }
            }
        }
    }

    // Drops leading empty components but leaves at least one record, then merges until no
    // component takes another. Both indices run over the whole list, so each pair is tried in both
    // directions.
    void Normalize() {
        while (components.size() > 1 && IsEmptyRect(&components[0])) components.erase(components.begin());
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < components.size() && !merged; ++i) {
                for (std::size_t j = 0; j < components.size(); ++j) {
                    if (i == j || !Takes(components[i], components[j])) continue;
                    TextEngine::UnionRect(&components[i], &components[j], &components[i]);
                    components.erase(components.begin() + static_cast<std::ptrdiff_t>(j));
                    // Ends both loops, since the erase has shifted the indices; the search starts
                    // again from the first component.
                    merged = true;
                    break;
                }
            }
        }
        RecomputeBounds();
        SortByTop();
    }
};

// Writes rectangles that cover a and b without overlapping and answers their number. For
// {0,0,10,10} and {5,5,15,15} the overlap is {5,5,10,10}: the rest of a covers 75 units, the rest
// of b 75 and the overlap 25, which makes 175 in all.
std::int64_t SplitUnion(const Rect& a, const Rect& b, Rect* pieces) {
    if (RectContainsRect(&a, &b)) {
        pieces[0] = a;
        return 1;
    }
    if (RectContainsRect(&b, &a)) {
        pieces[0] = b;
        return 1;
    }
    Rect overlap{};
    // Answers a alone for a pair that does not meet, so callers pass only pairs that SectRect has
    // found to overlap.
    if (!SectRect(&a, &b, &overlap)) {
        pieces[0] = a;
        return 1;
    }
    std::int64_t count = SubtractRectPieces(&a, &overlap, pieces, 0);
    count = SubtractRectPieces(&b, &overlap, pieces, count);
    pieces[count++] = overlap;
    return count;
}

void AddSplit(List& list, const Rect& a, const Rect& b) {
    // Room for four pieces of each rectangle and the overlap.
    std::array<Rect, 9> pieces{};
    const std::int64_t count = SplitUnion(a, b, pieces.data());
    for (std::int64_t i = 0; i < count; ++i) list.Add(pieces[static_cast<std::size_t>(i)]);
}

// Finds the first overlapping pair and always reports it with first below second, which UnionRect
// relies on when it erases both. The outputs are left alone when there is none.
bool FindOverlap(const std::vector<Rect>& components, std::size_t* first, std::size_t* second) {
    for (std::size_t i = 0; i < components.size(); ++i) {
        for (std::size_t j = i + 1; j < components.size(); ++j) {
            if (SectRect(&components[i], &components[j], nullptr)) {
                *first = i;
                *second = j;
                return true;
            }
        }
    }
    return false;
}

// Applies the cuts in turn, each to what the earlier ones left. {0,0,10,30} cut by {0,10,10,20}
// leaves {0,0,10,10} and {0,20,10,30}.
std::vector<Rect> CutByAll(const Rect& rect, const std::vector<Rect>& cuts) {
    std::vector<Rect> pieces{rect};
    for (const Rect& cut : cuts) {
        std::vector<Rect> next;
        for (const Rect& piece : pieces) {
            std::array<Rect, 4> parts{};
            std::int64_t count = 0;
            if (RectContainsRect(&cut, &piece)) {
                // Marks a piece that is covered completely: 0 would keep it whole, while -1 makes
                // the copying loop below add nothing.
                count = -1;
            } else {
                Rect overlap{};
                if (SectRect(&piece, &cut, &overlap))
                    count = SubtractRectPieces(&piece, &overlap, parts.data(), 0);
            }
            if (count == 0) {
                next.push_back(piece);
            } else {
                for (std::int64_t i = 0; i < count; ++i) next.push_back(parts[static_cast<std::size_t>(i)]);
            }
        }
        pieces = std::move(next);
        if (pieces.empty()) break;
    }
    return pieces;
}

}  // namespace

Records EmptyShape() {
    return Records{Rect{}, Rect{}};
}

void AddRect(Records& shape, const Rect& rect) {
    if (IsEmptyRect(&rect)) return;
    List list = List::Of(shape);
    if (list.Empty()) {
        // The first rectangle is both the bounds and the only component.
        shape = Records{rect, rect};
        return;
    }
    list.Add(rect);
    list.RecomputeBounds();
    list.SortByTop();
    shape = list.ToRecords();
}

void Normalize(Records& shape) {
    List list = List::Of(shape);
    if (list.Empty()) return;
    list.Normalize();
    shape = list.ToRecords();
}

// A rectangle that meets no component is simply added. Otherwise each component it meets is
// replaced by the split of the two, and the pieces are then worked over until no two overlap.
void UnionRect(Records& shape, const Rect& rect) {
    if (IsEmptyRect(&rect)) return;
    const List current = List::Of(shape);
    const bool meets = std::any_of(current.components.begin(), current.components.end(),
                                   [&](const Rect& c) { return SectRect(&c, &rect, nullptr); });
    if (current.Empty() || !meets) {
        AddRect(shape, rect);
        return;
    }
    List result;
    for (const Rect& component : current.components) {
        if (SectRect(&component, &rect, nullptr))
            AddSplit(result, component, rect);
        else
            result.Add(component);
    }
    result.Normalize();
    std::size_t i = 0;
    std::size_t j = 0;
    // The rectangle was split once per component it met, so its pieces can overlap each other and
    // need further splitting. The round limit bounds the loop.
    for (int round = 0; round < 100000 && FindOverlap(result.components, &i, &j); ++round) {
        // Copied before the erases, which shift or remove the originals.
        const Rect a = result.components[i];
        const Rect b = result.components[j];
        // The higher index goes first so that i still names the right component.
        result.components.erase(result.components.begin() + static_cast<std::ptrdiff_t>(j));
        result.components.erase(result.components.begin() + static_cast<std::ptrdiff_t>(i));
        result.RecomputeBounds();
        AddSplit(result, a, b);
        result.Normalize();
    }
    shape = result.ToRecords();
}

// Takes the shape to remove first and the one to cut second. If either is empty or their bounds do
// not meet, the minuend is returned as it stands, without normalising; if everything is cut away,
// the result is the empty shape.
Records Subtract(const Records& subtrahend, const Records& minuend) {
    const List cuts = List::Of(subtrahend);
    const List source = List::Of(minuend);
    if (cuts.Empty() || source.Empty() || !SectRect(&cuts.bounds, &source.bounds, nullptr)) return minuend;
    List result;
    for (const Rect& component : source.components)
        for (const Rect& piece : CutByAll(component, cuts.components)) result.Add(piece);
    result.Normalize();
    return result.ToRecords();
}

// Collects the overlap of every pair of components. Both inputs are copied into lists first, so
// out may point to one of them.
bool Intersect(const Records& a, const Records& b, Records* out) {
    const List first = List::Of(a);
    const List second = List::Of(b);
    List result;
    bool met = false;
    if (!first.Empty() && !second.Empty() && SectRect(&first.bounds, &second.bounds, nullptr)) {
        for (const Rect& p : first.components) {
            for (const Rect& q : second.components) {
                Rect overlap{};
                if (!SectRect(&p, &q, &overlap)) continue;
                // Without an output only the answer matters, so the first overlap settles it.
                if (!out) return true;
                met = true;
                result.Add(overlap);
            }
        }
    }
    // Written even when nothing met; out then becomes the empty shape.
    if (out) {
        result.Normalize();
        *out = result.ToRecords();
    }
    return met;
}

Records AddAllThenNormalize(const std::vector<Rect>& rects) {
    List list;
    for (const Rect& rect : rects) list.Add(rect);
    list.Normalize();
    return list.ToRecords();
}

// Moves each component edge inwards unless another component has its opposite edge at the same
// coordinate, so that adjoining components stay joined. With h 3 and v 2, {0,0,10,50} above
// {10,0,30,20} become {2,3,10,47} and {10,3,28,17}: the common line at 10 stays.
void Inset(Records& shape, std::int64_t h, std::int64_t v) {
    const List list = List::Of(shape);
    if (list.Empty()) return;
    // The list is a copy, so edges are compared with their old positions even after earlier
    // components have been moved.
    const std::vector<Rect>& before = list.components;
    auto anyEdge = [&before](std::size_t self, auto edgeOf, std::int64_t value) {
        for (std::size_t j = 0; j < before.size(); ++j)
            if (j != self && edgeOf(before[j]) == value) return true;
        return false;
    };
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Rect& old = before[i];
        // Component i is record i + 1, after the bounds, which are left unchanged here.
        Rect& component = shape[i + 1];
        if (!anyEdge(
                i, [](const Rect& r) { return r.bottom; }, old.top))
            component.top = AddHeld(old.top, v);
        if (!anyEdge(
                i, [](const Rect& r) { return r.right; }, old.left))
            component.left = AddHeld(old.left, h);
        if (!anyEdge(
                i, [](const Rect& r) { return r.top; }, old.bottom))
            component.bottom = SubtractHeld(old.bottom, v);
        if (!anyEdge(
                i, [](const Rect& r) { return r.left; }, old.right))
            component.right = SubtractHeld(old.right, h);
    }
}

}  // namespace TextEngine::Testing::Reference
