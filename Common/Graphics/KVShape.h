#pragma once
// KVShape: an outline made of rectangles listed from top to bottom, with its bounds.

#include <vector>

#include "Common/Graphics/KVGeometry.h"

// The area text flows into, as integer rectangles in points. In a stacked shape (the default)
// each rectangle reaches down to the top of the next one, so the rectangles tile a column
// without gaps. The bounds are the union of the rectangles, {0, 0, 0, 0} when there are none.
class KVShape {
public:
    using Rect = KVGenericRect<int>;
    using Point = KVGenericPoint<int>;
    enum class Stacking { kStacked, kUnstacked };

    KVShape() = default;
    virtual ~KVShape() = default;
    KVShape(const KVShape&) = default;
    KVShape& operator=(const KVShape&) = default;

    // Removes every rectangle; the bounds become {0, 0, 0, 0}.
    void Clear();
    // Appends the rectangle; when stacked, every rectangle but the last reaches down to the next.
    void AddRect(const Rect& rect);
    void AddRects(const std::vector<Rect>& rects);
    Rect GetBounds() const { return mBounds; }
    std::vector<Rect> GetRects() const { return mRects; }
    bool IsStacked() const { return mStacking == Stacking::kStacked; }
    // Whether later AddRect calls stack; the rectangles already there are left as they are.
    void SetStacking(Stacking stacking) { mStacking = stacking; }

    // A taller height sets the last rectangle's height to it; a shorter one cuts every rectangle
    // at bounds.y + height and drops the rectangles left with a negative size.
    void SetHeight(int height);
    // Grows the rectangles that lie on the edges of the bounds outward: dy at the bottom and at
    // the top, dx at the right and at the left.
    void Outset(int dx, int dy);
    // Moves the bounds and every rectangle by (dx, dy).
    void Offset(int dx, int dy);
    // True when a rectangle holds the point (x <= px < x + width, y <= py < y + height).
    bool Contains(const Point& point) const;
    // True when some rectangle shares area with the given one.
    bool Intersects(const Rect& rect) const;

    // Same rectangles in the same order and same bounds.
    bool operator==(const KVShape& other) const;

    // The stacking rule in place: every rectangle but the last gets the height from its y to
    // the next rectangle's y.
    static void Stack(std::vector<Rect>& rects);

private:
    void RecomputeBounds();

    std::vector<Rect> mRects;
    Rect mBounds;
    Stacking mStacking = Stacking::kStacked;
};
