/*
 * Copies rectangles and points field by field between the two geometries; only the real-valued Qt
 * forms lose anything, their fractions.
 */
#include "platform/Graphics/KMGeometry.h"

namespace {

// 10.9 gives 10 and -0.5 gives 0; the value must fit an int.
int Truncated(double value) {
    return static_cast<int>(value);
}

}  // namespace

namespace KMGeometry {

QRect ToQRect(const KVGenericRect<int>& rect) {
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

QRectF ToQRectF(const KVGenericRect<int>& rect) {
    return QRectF(rect.x, rect.y, rect.width, rect.height);
}

KVGenericRect<int> FromQRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

KVGenericRect<int> FromQRectF(const QRectF& rect) {
    // Position and size are cut separately, so the right edge can move by more than one: x 1.6
    // with width 2.6 ends at 4.2, the result at 3.
    return {Truncated(rect.x()), Truncated(rect.y()), Truncated(rect.width()), Truncated(rect.height())};
}

QPoint ToQPoint(const KVGenericPoint<int>& point) {
    return QPoint(point.x, point.y);
}

KVGenericPoint<int> FromQPoint(const QPoint& point) {
    return {point.x(), point.y()};
}

KVGenericPoint<int> FromQPointF(const QPointF& point) {
    return {Truncated(point.x()), Truncated(point.y())};
}

}  // namespace KMGeometry
