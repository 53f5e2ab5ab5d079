/*
 * Makes the images for a drag, both starting out fully transparent.
 */
#include "app/platform/Views/KMDragImage.h"

#include <QPainter>
#include <QPoint>

namespace KMDragImage {

QImage BlankCanvas(const QSize& size, qreal ratio) {
    // Allocated in pixels: 100 by 20 at ratio 2 becomes 200 by 40.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

QImage Translucent(const QImage& drawn, double opacity) {
    QImage image(drawn.size(), QImage::Format_ARGB32_Premultiplied);
    // Without the ratio, a drawing made at ratio 2 would fill only the top left quarter.
    image.setDevicePixelRatio(drawn.devicePixelRatio());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setOpacity(opacity);
    painter.drawImage(QPoint(0, 0), drawn);
    return image;
}

}  // namespace KMDragImage
