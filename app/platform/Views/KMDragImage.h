#pragma once
// KMDragImage: the picture a drag carries, shared by the views that drag what they show: a clear
// canvas to draw the dragged things on as the view shows them, then that drawing laid translucent
// over nothing.

#include <QImage>
#include <QSize>

namespace KMDragImage {

// A transparent image of size (device-independent pixels) at the device pixel ratio.
QImage BlankCanvas(const QSize& size, qreal ratio);

// The drawing laid over a transparent image of its size and ratio at the opacity (0 to 1).
QImage Translucent(const QImage& drawn, double opacity);

}  // namespace KMDragImage
