#include "Common/Graphics/KVShape.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using Rect = KVShape::Rect;

namespace {

// Edges and sizes are worked out in 64 bits and brought back into the int range, so that
// rectangles near the ends of the range cannot overflow.
int Clamp(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The far edges in 64 bits (the rectangle's own Right() and Bottom() would overflow int).
std::int64_t RightOf(const Rect& r) {
    return std::int64_t{r.x} + r.width;
}
std::int64_t BottomOf(const Rect& r) {
    return std::int64_t{r.y} + r.height;
}

Rect UnionOf(const Rect& a, const Rect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const std::int64_t right = std::max(RightOf(a), RightOf(b));
    const std::int64_t bottom = std::max(BottomOf(a), BottomOf(b));
    return Rect(left, top, Clamp(right - left), Clamp(bottom - top));
}

}  // namespace

void KVShape::Clear() {
    mRects.clear();
    mBounds = Rect();
}

void KVShape::AddRect(const Rect& rect) {
    mRects.push_back(rect);
    if (IsStacked()) Stack(mRects);
    RecomputeBounds();
}

void KVShape::AddRects(const std::vector<Rect>& rects) {
    for (const Rect& r : rects) AddRect(r);
}

void KVShape::Stack(std::vector<Rect>& rects) {
    for (std::size_t i = 0; i + 1 < rects.size(); ++i) {
        rects[i].height = Clamp(std::int64_t{rects[i + 1].y} - rects[i].y);
    }
}

void KVShape::SetHeight(int height) {
    if (height > mBounds.height) {
        if (!mRects.empty()) mRects.back().height = height;
    } else if (height < mBounds.height) {
        const std::int64_t bottom = std::int64_t{mBounds.y} + height;
        for (Rect& r : mRects) r.height = Clamp(std::min(bottom, BottomOf(r)) - r.y);
        std::erase_if(mRects, [](const Rect& r) { return r.width < 0 || r.height < 0; });
    }
    RecomputeBounds();
}

// Every edge test compares with the bounds as they were before the call.
void KVShape::Outset(int dx, int dy) {
    const Rect old = mBounds;
    for (Rect& r : mRects) {
        const bool onBottom = BottomOf(r) == BottomOf(old);
        const bool onTop = r.y == old.y;
        const bool onRight = RightOf(r) == RightOf(old);
        const bool onLeft = r.x == old.x;
        if (onBottom) r.height = Clamp(std::int64_t{r.height} + dy);
        if (onTop) {
            r.y = Clamp(std::int64_t{r.y} - dy);
            r.height = Clamp(std::int64_t{r.height} + dy);
        }
        if (onRight) r.width = Clamp(std::int64_t{r.width} + dx);
        if (onLeft) {
            r.x = Clamp(std::int64_t{r.x} - dx);
            r.width = Clamp(std::int64_t{r.width} + dx);
        }
    }
    RecomputeBounds();
}

// The bounds follow from the moved rectangles, so an empty shape keeps its zero bounds.
void KVShape::Offset(int dx, int dy) {
    for (Rect& r : mRects) {
        r.x = Clamp(std::int64_t{r.x} + dx);
        r.y = Clamp(std::int64_t{r.y} + dy);
    }
    RecomputeBounds();
}

bool KVShape::Contains(const Point& point) const {
    return std::any_of(mRects.begin(), mRects.end(), [&point](const Rect& r) {
        return r.x <= point.x && point.x < RightOf(r) && r.y <= point.y && point.y < BottomOf(r);
    });
}

bool KVShape::Intersects(const Rect& rect) const {
    return std::any_of(mRects.begin(), mRects.end(), [&rect](const Rect& r) { return r.Intersects(rect); });
}

bool KVShape::operator==(const KVShape& other) const {
    return mRects == other.mRects && mBounds == other.mBounds;
}

void KVShape::RecomputeBounds() {
    Rect bounds;
    for (const Rect& r : mRects) bounds = bounds.IsEmpty() ? r : UnionOf(bounds, r);
    mBounds = bounds;
}
