#pragma once
// KVRegion: an area of the plane made of non-overlapping rectangles.

#include <utility>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Graphics/KVRectArray.h"

// Damaged and selected areas, item outlines and hit areas, given as integer rectangles in points
// and kept as a KVRectArray. A region is a value: a copy is independent of the region it was
// copied from, and changing one never changes the other.
class KVRegion {
public:
    enum class PolygonClosure { kOpen, kClosed };

    KVRegion() = default;
    explicit KVRegion(const KVGenericRect<int>& rect);
    explicit KVRegion(KVRectArray rects) : mRects(std::move(rects)) {}
    KVRegion(const KVRegion&) = default;
    KVRegion& operator=(const KVRegion&) = default;
    KVRegion(KVRegion&&) noexcept = default;
    KVRegion& operator=(KVRegion&&) noexcept = default;
    virtual ~KVRegion() = default;

    bool IsEmpty() const { return mRects.IsEmpty(); }
    // Adds the rectangle's area (see KVRectArray::AddRect for the order of the parts).
    void AddRect(const KVGenericRect<int>& rect);
    // Removes the rectangle's area.
    void SubtractRect(const KVGenericRect<int>& rect);
    // Removes the other region's area (a true set difference).
    void Subtract(const KVRegion& other);
    // The bounds with x, y, width and height each rounded to the nearest integer;
    // {0, 0, 0, 0} for an empty region.
    KVGenericRect<int> GetBounds() const;
    // True when a rectangle holds the point (left and top edges inside, right and bottom not).
    bool Contains(const KVGenericPoint<int>& point) const;
    // Does nothing: diamond-shaped outlines are described by the rectangles added otherwise.
    void AddPolygon(const std::vector<KVGenericPoint<int>>& points, PolygonClosure closure);
    // The rectangles, for drawing and iteration.
    const KVRectArray& GetRects() const { return mRects; }

    friend bool operator==(const KVRegion&, const KVRegion&) = default;

private:
    KVRectArray mRects;
};
