/*
 * Adapts integer rectangles to the double-based KVRectArray, which does the cutting and keeps the
 * rectangles free of overlaps. Edits convert their argument and forward it; only GetBounds turns
 * results back into integers.
 */
#include "Common/Graphics/KVRegion.h"

#include "Common/Core/KVMath.h"

namespace {

KVRectArray::Rect ToDouble(const KVGenericRect<int>& r) {
    return KVRectArray::Rect(r.x, r.y, r.width, r.height);
}

}  // namespace

KVRegion::KVRegion(const KVGenericRect<int>& rect) {
    mRects.AddRect(ToDouble(rect));
}

void KVRegion::AddRect(const KVGenericRect<int>& rect) {
    mRects.AddRect(ToDouble(rect));
}

void KVRegion::SubtractRect(const KVGenericRect<int>& rect) {
    mRects.SubtractRect(ToDouble(rect));
}

void KVRegion::Subtract(const KVRegion& other) {
    mRects = KVRectArray::Subtract(mRects, other.mRects);
}

// Position and size are rounded separately: x 0.4 with width 10.4 gives 0 and 10, although the
// real right edge is 10.8.
KVGenericRect<int> KVRegion::GetBounds() const {
    const KVRectArray::Rect b = mRects.GetBounds();
    return KVGenericRect<int>(KVMath::Round(b.x), KVMath::Round(b.y), KVMath::Round(b.width),
                              KVMath::Round(b.height));
}

bool KVRegion::Contains(const KVGenericPoint<int>& point) const {
    return mRects.ContainsPoint(point.x, point.y);
}

void KVRegion::AddPolygon(const std::vector<KVGenericPoint<int>>&, PolygonClosure) {}
