/*
 * Treats a list of rectangles as one region. SubtractRectFromRect is the basis: AddRect uses it to
 * trim the older rectangles around a new one, SubtractRect to cut a piece out, and the set
 * operations repeat these steps rectangle by rectangle. AddRect standardizes what it stores and
 * keeps the list free of overlaps, and the other methods build on that.
 */
#include "Common/Graphics/KVRectArray.h"

#include <algorithm>

using Rect = KVRectArray::Rect;

namespace {

Rect FromEdges(double left, double top, double right, double bottom) {
    return Rect(left, top, right - left, bottom - top);
}

}  // namespace

// Turns negative sizes into positive ones over the same area: x 10 with width -4 becomes x 6 with
// width 4.
Rect KVRectArray::Standardize(const Rect& rect) {
    Rect r = rect;
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

// Written so that a NaN size also counts as empty.
bool KVRectArray::IsEmptyRect(const Rect& rect) {
    return Standardize(rect).IsEmpty();
}

Rect KVRectArray::Intersection(const Rect& a, const Rect& b) {
    return Standardize(a).Intersection(Standardize(b));
}

bool KVRectArray::ContainsRect(const Rect& outer, const Rect& inner) {
    return Standardize(outer).Contains(Standardize(inner));
}

bool KVRectArray::ContainsPoint(const Rect& rect, double x, double y) {
    const Rect r = Standardize(rect);
    // The right and bottom edges lie outside, so a point on the edge shared by two neighbours
    // belongs to only one of them.
    return x >= r.x && x < r.Right() && y >= r.y && y < r.Bottom();
}

Rect KVRectArray::GetRectAt(int index) const {
    if (index < 0 || index >= GetCount()) return Rect();
    return mRects[static_cast<std::size_t>(index)];
}

// Splits off, one side after another, the parts of outer beside the intersection; what remains
// after each split is the band that still holds the intersection.
KVRectArray KVRectArray::SubtractRectFromRect(const Rect& outer, const Rect& cut) {
    KVRectArray result;
    Rect rest = Standardize(outer);
    if (IsEmptyRect(rest)) return result;
    const Rect hole = Intersection(rest, cut);
    if (IsEmptyRect(hole)) {
        result.mRects.push_back(rest);
        return result;
    }
    const double right = rest.Right();
    const double bottom = rest.Bottom();
    // Up to four pieces result, top and bottom at full width, left and right only as high as the
    // hole. Cutting (4, 4, 2, 2) out of (0, 0, 10, 10) gives (0, 0, 10, 4), (0, 6, 10, 4), (0, 4,
    // 4, 2) and (6, 4, 4, 2).
    if (hole.y > rest.y) {
        result.mRects.push_back(FromEdges(rest.x, rest.y, right, hole.y));
        rest = FromEdges(rest.x, hole.y, right, bottom);
    }
    if (bottom > hole.Bottom()) {
        result.mRects.push_back(FromEdges(rest.x, hole.Bottom(), right, bottom));
        rest = FromEdges(rest.x, rest.y, right, hole.Bottom());
    }
    if (hole.x > rest.x) {
        result.mRects.push_back(FromEdges(rest.x, rest.y, hole.x, rest.Bottom()));
        rest = FromEdges(hole.x, rest.y, right, rest.Bottom());
    }
    if (right > hole.Right()) {
        result.mRects.push_back(FromEdges(hole.Right(), rest.y, right, rest.Bottom()));
    }
    return result;
}

// The new rectangle survives whole, at the end; the older ones are trimmed around it.
void KVRectArray::AddRect(const Rect& rect) {
    const Rect added = Standardize(rect);
    if (IsEmptyRect(added)) return;
    if (mRects.empty()) {
        mRects.push_back(added);
        return;
    }
    std::vector<Rect> trimmed;
    trimmed.reserve(mRects.size() + 4);
    for (const Rect& existing : mRects) {
        // The trimmed list is built aside, so this early return leaves the array unchanged even
        // after some rectangles have been split.
        if (ContainsRect(existing, added)) return;
        const KVRectArray parts = SubtractRectFromRect(existing, added);
        trimmed.insert(trimmed.end(), parts.mRects.begin(), parts.mRects.end());
    }
    trimmed.push_back(added);
    mRects = std::move(trimmed);
}

void KVRectArray::SubtractRect(const Rect& rect) {
    if (mRects.empty()) return;
    const Rect cut = Standardize(rect);
    // Only a shortcut. A single rectangle inside a larger cut fails the equality test, but the
    // loop below then yields no pieces for it, so the array still ends up empty.
    const bool coversAll = mRects.size() == 1 ? mRects.front() == cut : ContainsRect(cut, GetBounds());
    if (coversAll) {
        mRects.clear();
        return;
    }
    std::vector<Rect> remaining;
    remaining.reserve(mRects.size() + 4);
    // The pieces of each rectangle stay within it, so the result remains free of overlaps without
    // going through AddRect.
    for (const Rect& existing : mRects) {
        const KVRectArray parts = SubtractRectFromRect(existing, cut);
        remaining.insert(remaining.end(), parts.mRects.begin(), parts.mRects.end());
    }
    mRects = std::move(remaining);
}

Rect KVRectArray::GetBounds() const {
    if (mRects.empty()) return Rect();
    double left = mRects.front().x;
    double top = mRects.front().y;
    double right = mRects.front().Right();
    double bottom = mRects.front().Bottom();
    // Compares edges, not sizes, and so relies on the stored widths and heights not being
    // negative.
    for (const Rect& r : mRects) {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.Right());
        bottom = std::max(bottom, r.Bottom());
    }
    return FromEdges(left, top, right, bottom);
}

void KVRectArray::Offset(double dx, double dy) {
    for (Rect& r : mRects) {
        r.x += dx;
        r.y += dy;
    }
}

// Shrinking keeps the rectangles apart; grown rectangles may overlap their neighbours, so they
// are added again one by one, in order, to keep the array free of overlaps.
void KVRectArray::Inset(double dx, double dy) {
    std::vector<Rect> inset;
    inset.reserve(mRects.size());
    for (const Rect& r : mRects) {
        const Rect moved(r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy);
        // Asks IsEmpty directly: IsEmptyRect standardizes first and would turn a width of 10 inset
        // by 6, which is -2, into 2.
        if (!moved.IsEmpty()) inset.push_back(moved);
    }
    // The old rectangles must go before the AddRect loop, or the inset ones would be merged with
    // them.
    mRects.clear();
    // If either amount is negative, the rectangles grow along that axis, so mixed signs also take
    // the slower path.
    if (dx >= 0 && dy >= 0) {
        mRects = std::move(inset);
        return;
    }
    for (const Rect& r : inset) AddRect(r);
}

bool KVRectArray::ContainsPoint(double x, double y) const {
    return std::any_of(mRects.begin(), mRects.end(),
                       [x, y](const Rect& r) { return ContainsPoint(r, x, y); });
}

// The covered area does not depend on the order of the arguments, but the list does: rectangles
// from a are trimmed around those from b.
KVRectArray KVRectArray::Union(const KVRectArray& a, const KVRectArray& b) {
    KVRectArray result = a;
    for (const Rect& r : b.mRects) result.AddRect(r);
    return result;
}

KVRectArray KVRectArray::Intersect(const KVRectArray& a, const KVRectArray& b) {
    KVRectArray result;
    for (const Rect& ra : a.mRects) {
        for (const Rect& rb : b.mRects) {
            // Every pair is intersected. When neither operand has overlaps, the common parts have
            // none either, and AddRect simply appends them.
            const Rect common = Intersection(ra, rb);
            if (!IsEmptyRect(common)) result.AddRect(common);
        }
    }
    return result;
}

KVRectArray KVRectArray::Subtract(const KVRectArray& a, const KVRectArray& b) {
    // Works on a copy, so a and b may be the same array; each cut applies to what the earlier ones
    // left.
    KVRectArray result = a;
    for (const Rect& r : b.mRects) result.SubtractRect(r);
    return result;
}
