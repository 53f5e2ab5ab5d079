/*
 * Draws plain black frames and filled rectangles, and sets the painter's clip, for the document's
 * current painter; without a painter these calls do nothing. ClipToRect can hand back the bounds
 * of the clip it replaces, which ClipBoundsRect turns into an engine rectangle and
 * ReleaseClipBounds frees.
 */
#include "engine/port/detail/TEPortEmbed.h"

#include "engine/document/TEDocument.h"
#include "engine/port/detail/TEPortPainter.h"
#include "engine/port/detail/TEPortRectList.h"

#include <QPen>

#include <memory>

namespace TextEngine {

struct ClipBounds {
    RectList list;
};

namespace {

bool Empty(const Rect& rect) {
    return rect.bottom <= rect.top || rect.right <= rect.left;
}

}  // namespace

void PortFrameRect(Document* doc, const Rect& rect, std::int64_t penWidth) {
    QPainter* painter = CurrentPainter(doc);
    if (painter == nullptr || Empty(rect) || penWidth <= 0) return;
    const QRectF box = ToQRect(rect);
    const double half = static_cast<double>(penWidth) / 2.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setWidthF(static_cast<double>(penWidth));
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A pen paints half its width to each side, so the path is inset by half: a pen of 3 on a box
    // from 10 to 30 runs from 11.5 to 28.5 and stays inside.
    painter->drawRect(box.adjusted(half, half, -half, -half));
    painter->restore();
}

void PortPaintRect(Document* doc, const Rect& rect) {
    QPainter* painter = CurrentPainter(doc);
    if (painter == nullptr || Empty(rect)) return;
    painter->fillRect(ToQRect(rect), Qt::black);
}

void ReleaseClipBounds(ClipBounds* bounds) {
    delete bounds;
}

ClipBounds* ClipToRect(Document* doc, const Rect& rect, ClipIntersect intersect, ClipKeepOld keepOld) {
    QPainter* painter = CurrentPainter(doc);
    if (painter == nullptr) return nullptr;
    RectList wanted;
    wanted.AddRect(EngineRectToCGRect(&rect, nullptr));
    auto old = std::make_unique<ClipBounds>();
    PlatformRect current;
    const bool readOld = intersect == ClipIntersect::kYes || keepOld == ClipKeepOld::kYes;
    if (readOld && ClipBoundingBox(painter, &current)) old->list.AddRect(current);
    if (intersect == ClipIntersect::kYes) wanted = KVRectArray::Intersect(wanted, old->list);
    // The painter gets one rectangle, the bounding box of the list.
    const PlatformRect bounds = wanted.GetBounds();
    painter->setClipRect(QRectF(bounds.x, bounds.y, bounds.width, bounds.height));
    // The caller owns the returned object and must pass it to ReleaseClipBounds; null also means
    // that keeping was not asked for.
    return keepOld == ClipKeepOld::kYes ? old.release() : nullptr;
}

Rect ClipBoundsRect(const ClipBounds* bounds) {
    Rect out;
    if (bounds) RoundCGRect(bounds->list.GetBounds(), &out);
    return out;
}

}  // namespace TextEngine
