#pragma once
// KVRectArray: an ordered set of non-overlapping rectangles on doubles, the storage of regions.

#include <vector>

#include "Common/Graphics/KVGeometry.h"

// Rectangles {x, y, width, height} in points, y growing downward, kept in the order in which the
// operations produce them (the order is observable through GetRectAt and drawing order). Every
// operation that adds area keeps the rectangles free of overlaps; rectangles of no area are never
// stored. Rectangles given with a negative width or height are taken as their standardized form
// (the same area with a positive size). Containment is half-open: the minimum edges of a rectangle
// are inside it, the maximum edges are not.
class KVRectArray {
public:
    using Rect = KVGenericRect<double>;

    KVRectArray() = default;

    int GetCount() const { return static_cast<int>(mRects.size()); }
    bool IsEmpty() const { return mRects.empty(); }
    // The rectangle at the index; the zero rectangle for an index outside the array.
    Rect GetRectAt(int index) const;
    const std::vector<Rect>& GetRects() const { return mRects; }

    // Adds the rectangle's area: it is appended whole, and the rectangles before it are cut to
    // the parts outside it (in order). Nothing changes when one rectangle already contains it.
    void AddRect(const Rect& rect);
    // Removes the rectangle's area: every rectangle is replaced by its parts outside it.
    void SubtractRect(const Rect& rect);
    void Clear() { mRects.clear(); }
    // The content becomes the source's rectangles.
    void Copy(const KVRectArray& source) { mRects = source.mRects; }
    // The smallest rectangle holding all rectangles; the zero rectangle when empty.
    Rect GetBounds() const;
    // Moves every rectangle by (dx, dy).
    void Offset(double dx, double dy);
    // Insets every rectangle by dx on the left and right and dy on the top and bottom (negative
    // values enlarge); a rectangle that has no area left is removed.
    void Inset(double dx, double dy);
    // True when any rectangle contains the point.
    bool ContainsPoint(double x, double y) const;

    // a's rectangles, then each of b's added with AddRect in b's order.
    static KVRectArray Union(const KVRectArray& a, const KVRectArray& b);
    // For each rectangle of a and each of b, in order, their intersection added with AddRect.
    static KVRectArray Intersect(const KVRectArray& a, const KVRectArray& b);
    // The area of a outside b: b's rectangles subtracted one after another, in b's order, from a
    // copy of a (so a part removed by one rectangle of b never comes back).
    static KVRectArray Subtract(const KVRectArray& a, const KVRectArray& b);
    // The parts of outer that cut does not cover, at most four, in the order: above the cut,
    // below it, then within the cut's band left of it and right of it.
    static KVRectArray SubtractRectFromRect(const Rect& outer, const Rect& cut);

    // Rectangle helpers with the array's conventions.
    // The same area with a non-negative width and height.
    static Rect Standardize(const Rect& rect);
    // True when the rectangle has no area (a zero width or height).
    static bool IsEmptyRect(const Rect& rect);
    // The common area of two rectangles; the zero rectangle when they share no area.
    static Rect Intersection(const Rect& a, const Rect& b);
    // True when inner lies within outer (edges may coincide).
    static bool ContainsRect(const Rect& outer, const Rect& inner);
    static bool ContainsPoint(const Rect& rect, double x, double y);

    friend bool operator==(const KVRectArray&, const KVRectArray&) = default;

private:
    std::vector<Rect> mRects;
};
