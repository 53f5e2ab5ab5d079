#pragma once
// KMGeometry: rectangles and points between the application's integer geometry and Qt's.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include "Common/Graphics/KVGeometry.h"

// The same x, y, width and height on either side. From Qt's real-valued forms each value is
// truncated toward zero, as a window's frame is read into whole points.
namespace KMGeometry {
QRect ToQRect(const KVGenericRect<int>& rect);
QRectF ToQRectF(const KVGenericRect<int>& rect);
KVGenericRect<int> FromQRect(const QRect& rect);
KVGenericRect<int> FromQRectF(const QRectF& rect);
QPoint ToQPoint(const KVGenericPoint<int>& point);
KVGenericPoint<int> FromQPoint(const QPoint& point);
KVGenericPoint<int> FromQPointF(const QPointF& point);
}  // namespace KMGeometry
