/*
 * Paints a colour's swatch into a small transparent pixmap, in the order fill, red stroke, grey
 * outline, and wraps it as an icon.
 */
#include "platform/Graphics/KMColorPill.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/Graphics/KMColor.h"

namespace KMColorPill {

QPixmap MakePixmap(const KVColor& color) {
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on pixel centres, from 0.5 to 23.5
    // across, so it stays sharp and uncut.
    const QRectF bar(0.5, 0.5, kWidth - 1.0, kHeight - 1.0);
    QPainterPath outline;
    outline.addRoundedRect(bar, kHeight / 2.0, kHeight / 2.0);
    const bool none = color == KVColor::None || !color.IsValid();
    painter.fillPath(outline, none ? QColor(Qt::white) : KMColor::ToQColor(color));
    if (none) {
        painter.setClipPath(outline);
        painter.setPen(QPen(QColor(Qt::red), 1.5));
        painter.drawLine(bar.bottomLeft(), bar.topRight());
        // Left on, the clip would cut off the outline's outer half.
        painter.setClipping(false);
    }
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.0));
    painter.drawPath(outline);
    return pixmap;
}

QIcon MakeIcon(const KVColor& color) {
    return QIcon(MakePixmap(color));
}

}  // namespace KMColorPill
