#include "engine/port/detail/TEPortScroll.h"

#include "engine/port/detail/TEPortDraw.h"
#include "engine/port/detail/TEPortPainter.h"
#include "engine/shape/TERect.h"

#include <QImage>
#include <QPainter>

namespace TextEngine {
namespace {

// The strip of bounds that a move by (dh, dv) uncovers: at the edge the content moved away from.
Rect ExposedStrip(const Rect& bounds, std::int64_t dh, std::int64_t dv) {
    Rect strip = bounds;
    if (dv > 0) strip.bottom = bounds.top + dv;
    if (dv < 0) strip.top = bounds.bottom + dv;
    if (dh > 0) strip.right = bounds.left + dh;
    if (dh < 0) strip.left = bounds.right + dh;
    return strip;
}

// Copies the pixels of bounds moved by (dh, dv) inside the painter's image; false when the
// painter does not paint on an image.
bool MoveImagePixels(QPainter* painter, const Rect& bounds, std::int64_t dh, std::int64_t dv) {
    if (!painter || !painter->device() || painter->device()->devType() != QInternal::Image) return false;
    const auto* image = static_cast<const QImage*>(painter->device());
    const QRect source = painter->transform().mapRect(ToQRect(bounds)).toAlignedRect();
    const QImage pixels = image->copy(source);
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->setClipRect(ToQRect(bounds), Qt::IntersectClip);
    QRectF target = ToQRect(bounds);
    target.translate(static_cast<double>(dh), static_cast<double>(dv));
    painter->drawImage(target, pixels);
    painter->restore();
    return true;
}

}  // namespace

Rect PortScrollPixels(Document* doc, const Rect& bounds, std::int64_t dh, std::int64_t dv) {
    if ((dh == 0 && dv == 0) || IsEmptyRect(&bounds)) return Rect{};
    const bool tooFar =
        AbsValue(dh) >= bounds.right - bounds.left || AbsValue(dv) >= bounds.bottom - bounds.top;
    QPainter* painter = CurrentPainter(doc);
    const bool moved = !tooFar && MoveImagePixels(painter, bounds, dh, dv);
    const Rect exposed = moved ? ExposedStrip(bounds, dh, dv) : bounds;
    PortErase(doc, &exposed);
    return exposed;
}

}  // namespace TextEngine
