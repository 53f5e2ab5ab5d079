#include "platform/Graphics/KMGraphicsImp.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "Common/Graphics/KVBitmap.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsGeometry.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Graphics/KVRegion.h"
#include "engine/port/detail/TEPortGraphics.h"
#include "platform/Graphics/KMColor.h"
#include "platform/Graphics/KMImageFactory.h"
#include "platform/Graphics/KMKeptPictures.h"
#include "platform/Graphics/KMScreens.h"

namespace {

// Offscreen bitmaps larger than this many device pixels on a side are refused.
constexpr double kMaxBitmapSide = 32767;

QColor Grey(double level) {
    return QColor::fromRgbF(level, level, level);
}

QPen MakePen(const KVPen& pen, Qt::PenCapStyle cap) {
    QPen qpen(KMColor::ToQColor(pen.GetColor()));
    qpen.setWidthF(std::max(0, pen.GetWidth()));
    qpen.setCapStyle(cap);
    qpen.setJoinStyle(Qt::MiterJoin);
    if (pen.IsDashed()) {
        // 3 units on, 3 off; Qt counts dashes in pen widths.
        const double unit = std::max(1, pen.GetWidth());
        qpen.setDashPattern({3.0 / unit, 3.0 / unit});
    }
    return qpen;
}

// The rectangle a frame of the pen's width is stroked along so that the frame lies inside it.
QRectF FramePath(const QRect& rect, double penWidth) {
    const double half = penWidth / 2;
    return QRectF(rect.x() + half, rect.y() + half, std::max(0.0, rect.width() - penWidth),
                  std::max(0.0, rect.height() - penWidth));
}

// Whether a solid, aliased stroke along whole device pixels can be filled instead: Qt's raster
// engine strokes thin pens pixel by pixel, while a filled rectangle covers the same pixels in runs.
// Only on a raster device under a whole-pixel scale and offset, where both cover exactly the same
// pixels; antialiased strokes and vector devices (PDF, print) are stroked as they are.
bool FillsStrokeExactly(const QPainter& painter, const KVPen& pen) {
    if (pen.IsDashed() || pen.GetWidth() <= 0 || painter.testRenderHint(QPainter::Antialiasing)) return false;
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale) return false;
    const auto whole = [](double value) { return value == std::floor(value); };
    return transform.m11() > 0 && transform.m22() > 0 && whole(transform.m11()) && whole(transform.m22()) &&
           whole(transform.dx()) && whole(transform.dy());
}

// Whether a frame drawn inside the rectangle (painter units) with a pen of the width would change
// no pixel the painter's clip lets through: the clip lies inside the frame's inner edge, or wholly
// outside the rectangle, two device pixels clear of the frame either way. A repaint inside a page
// then leaves the page's frame unstroked. Raster devices under a scale and a move only.
bool FrameMissesClip(const QPainter& painter, const QRect& rect, int penWidth) {
    if (!painter.hasClipping()) return false;
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale) return false;
    const QRectF clip = transform.mapRect(painter.clipBoundingRect());
    const QRectF frame = transform.mapRect(QRectF(rect));
    const double band = penWidth * std::max(std::abs(transform.m11()), std::abs(transform.m22()));
    constexpr double kClear = 2;
    if (!clip.intersects(frame.adjusted(-kClear, -kClear, kClear, kClear))) return true;
    const QRectF inner = frame.adjusted(band + kClear, band + kClear, -band - kClear, -band - kClear);
    return inner.isValid() && inner.contains(clip);
}

// The rectangle (painter units) in the device's pixels, when the painter draws it onto whole
// pixels of a raster device with one scale for both axes; nothing otherwise.
std::optional<QRect> WholeDevicePixels(const QPainter& painter, const QRect& rect) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return std::nullopt;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m11() != transform.m22())
        return std::nullopt;
    const QRectF mapped = transform.mapRect(QRectF(rect));
    const auto whole = [](double value) { return value == std::floor(value); };
    if (!whole(mapped.left()) || !whole(mapped.top()) || !whole(mapped.right()) || !whole(mapped.bottom()))
        return std::nullopt;
    return mapped.toRect();
}

// Whether the device is a picture or a pixmap of 32-bit RGB pixels, with or without alpha, which
// text is drawn onto as onto a kept picture's opaque RGB pixels.
bool HasRGB32Pixels(const QPaintDevice* device) {
    if (!device) return false;
    if (device->devType() == QInternal::Image) {
        const QImage::Format format = static_cast<const QImage*>(device)->format();
        return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
    }
    return device->devType() == QInternal::Pixmap && static_cast<const QPixmap*>(device)->depth() == 32;
}

// Whether nothing of the rectangle (painter units) is clipped away.
bool ShowsWholly(const QPainter& painter, const QRect& rect) {
    return !painter.hasClipping() || QRegion(rect).subtracted(painter.clipRegion()).isEmpty();
}

// A copy of the device's pixels in the rectangle (device pixels); the device is a picture or a
// pixmap (HasRGB32Pixels).
QImage ReadDevicePixels(const QPaintDevice& device, const QRect& pixels) {
    if (device.devType() == QInternal::Image) return static_cast<const QImage&>(device).copy(pixels);
    return static_cast<const QPixmap&>(device).copy(pixels).toImage();
}

}  // namespace

KMGraphicsImp::KMGraphicsImp() = default;

KMGraphicsImp::KMGraphicsImp(QPainter& painter, const Rect& bounds)
    : mPainter(painter.isActive() ? &painter : nullptr),
      mBounds(bounds.x, bounds.y, bounds.width, bounds.height) {}

KMGraphicsImp::KMGraphicsImp(QPaintDevice& device, const Rect& bounds)
    : mBounds(bounds.x, bounds.y, bounds.width, bounds.height) {
    AttachOwnPainter(device);
}

KMGraphicsImp::~KMGraphicsImp() {
    EndOwnPainter();
}

TextEngine::PortGraphics* KMGraphicsImp::GetEnginePort() {
    if (!mPainter) return nullptr;
    // Kept in place when the painter changes: a document may still hold the context's address.
    if (!mEnginePort) mEnginePort = std::make_unique<TextEngine::PortGraphics>();
    mEnginePort->painter = mPainter;
    mEnginePort->height = mBounds.height();
    return mEnginePort.get();
}

void KMGraphicsImp::AttachOwnPainter(QPaintDevice& device) {
    EndOwnPainter();
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&device)) return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    mOwnPainter = std::move(painter);
    mPainter = mOwnPainter.get();
}

void KMGraphicsImp::EndOwnPainter() {
    if (mOwnPainter) {
        if (mOwnPainter->isActive()) mOwnPainter->end();
        if (mPainter == mOwnPainter.get()) mPainter = nullptr;
        mOwnPainter.reset();
    }
    mOriginStack.clear();
}

bool KMGraphicsImp::SetUpOffscreen(const Rect& rect) {
    return SetUpOffscreenAt(rect, 0);
}

bool KMGraphicsImp::SetUpOffscreenAt(const Rect& rect, double pixelScale) {
    if (rect.IsEmpty()) return false;
    const double scale = pixelScale > 0 ? pixelScale : KMScreens::GetBackingScale();
    const double width = std::ceil(rect.width * scale);
    const double height = std::ceil(rect.height * scale);
    if (width > kMaxBitmapSide || height > kMaxBitmapSide) return false;
    auto image = std::make_unique<QImage>(static_cast<int>(width), static_cast<int>(height),
                                          QImage::Format_ARGB32_Premultiplied);
    if (image->isNull()) return false;
    image->setDevicePixelRatio(scale);
    image->fill(Qt::transparent);
    EndOwnPainter();
    mImage = std::move(image);
    AttachOwnPainter(*mImage);
    mOrigin = Point();
    return mPainter != nullptr;
}

double KMGraphicsImp::GetPixelScale() const {
    if (!mPainter || !mPainter->isActive()) return 0;
    // The larger of the two axes' scales, so that neither is drawn coarser than the device.
    const QTransform transform = mPainter->deviceTransform();
    return std::max(std::hypot(transform.m11(), transform.m12()),
                    std::hypot(transform.m21(), transform.m22()));
}

QRect KMGraphicsImp::Zoomed(const Rect& rect) const {
    const Rect z = KVGraphicsGeometry::ZoomRect(rect, mZoom);
    return QRect(z.x, z.y, z.width, z.height);
}

QPoint KMGraphicsImp::Zoomed(const Point& point) const {
    return QPoint(KVGraphicsGeometry::ZoomValue(point.x, mZoom),
                  KVGraphicsGeometry::ZoomValue(point.y, mZoom));
}

void KMGraphicsImp::DrawLine(const Point& from, const Point& to, const KVPen& pen) {
    if (!mPainter) return;
    PainterScope scope(mPainter);
    const QPoint a = Zoomed(from), b = Zoomed(to);
    if ((a.x() == b.x()) != (a.y() == b.y()) && FillsStrokeExactly(*mPainter, pen)) {
        // A horizontal or vertical line with flat ends: the pen's width centred on it.
        const double half = pen.GetWidth() / 2.0;
        const QColor color = KMColor::ToQColor(pen.GetColor());
        if (a.y() == b.y())
            mPainter->fillRect(
                QRectF(std::min(a.x(), b.x()), a.y() - half, std::abs(b.x() - a.x()), pen.GetWidth()), color);
        else
            mPainter->fillRect(
                QRectF(a.x() - half, std::min(a.y(), b.y()), pen.GetWidth(), std::abs(b.y() - a.y())), color);
        return;
    }
    mPainter->setPen(MakePen(pen, Qt::FlatCap));
    mPainter->drawLine(a, b);
}

void KMGraphicsImp::StrokeAndFill(const QPainterPath& path, const KVPen& pen, const KVBrush& brush,
                                  Qt::PenCapStyle cap) {
    if (!brush.IsHollow()) mPainter->fillPath(path, KMColor::ToQColor(brush.GetColor()));
    mPainter->strokePath(path, MakePen(pen, cap));
}

void KMGraphicsImp::DrawEllipse(const Rect& rect, const KVPen& pen, const KVBrush& brush) {
    if (!mPainter) return;
    PainterScope scope(mPainter);
    QPainterPath path;
    path.addEllipse(FramePath(Zoomed(rect), pen.GetWidth()));
    StrokeAndFill(path, pen, brush, Qt::FlatCap);
}

void KMGraphicsImp::DrawRegion(const KVRegion& region, const KVPen& pen, const KVBrush& brush) {
    if (!mPainter) return;
    PainterScope scope(mPainter);
    const double factor = mZoom / 1000.0;
    QRegion area;
    for (const auto& r : region.GetRects().GetRects()) {
        const int left = static_cast<int>(std::round(r.x * factor)),
                  top = static_cast<int>(std::round(r.y * factor));
        const int right = static_cast<int>(std::round((r.x + r.width) * factor)),
                  bottom = static_cast<int>(std::round((r.y + r.height) * factor));
        if (right > left && bottom > top) area += QRect(left, top, right - left, bottom - top);
    }
    if (area.isEmpty()) return;
    QPainterPath path;
    path.addRegion(area);
    if (!brush.IsHollow()) mPainter->fillPath(path, KMColor::ToQColor(brush.GetColor()));
    if (pen.GetWidth() <= 0) return;
    // The frame lies inside the region, as a rectangle's does: the pixels of the region less those
    // farther than the pen's width from its edge, so that nothing beyond its right or bottom edge
    // is drawn and no line crosses where two of its rectangles meet.
    QRegion inner = area;
    for (int step = 1; step <= pen.GetWidth(); ++step)
        inner &= area.translated(step, 0) & area.translated(-step, 0) & area.translated(0, step) &
                 area.translated(0, -step);
    QPainterPath frame;
    frame.addRegion(area - inner);
    mPainter->fillPath(frame, KMColor::ToQColor(pen.GetColor()));
}

void KMGraphicsImp::DrawRect(const Rect& rect, const KVPen& pen, const KVBrush& brush) {
    DrawFramedRect(rect, pen, brush, Qt::FlatCap);
}

// Corners are drawn square: the radius is not shown, only the pen's round caps.
void KMGraphicsImp::DrawRoundRect(const Rect& rect, int, const KVPen& pen, const KVBrush& brush) {
    DrawFramedRect(rect, pen, brush, Qt::RoundCap);
}

void KMGraphicsImp::DrawFramedRect(const Rect& rect, const KVPen& pen, const KVBrush& brush,
                                   Qt::PenCapStyle cap) {
    if (!mPainter) return;
    PainterScope scope(mPainter);
    mPainter->setRenderHint(QPainter::Antialiasing, false);
    const QRect zoomed = Zoomed(rect);
    if (!brush.IsHollow()) mPainter->fillRect(zoomed, KMColor::ToQColor(brush.GetColor()));
    if (pen.GetWidth() <= 0) return;
    const int width = pen.GetWidth();
    if (FrameMissesClip(*mPainter, zoomed, width)) return;
    if (zoomed.width() > 2 * width && zoomed.height() > 2 * width && FillsStrokeExactly(*mPainter, pen)) {
        // The frame as four bands inside the rectangle, none overlapping another.
        const QColor color = KMColor::ToQColor(pen.GetColor());
        const int inner = zoomed.height() - 2 * width;
        mPainter->fillRect(QRect(zoomed.x(), zoomed.y(), zoomed.width(), width), color);
        mPainter->fillRect(QRect(zoomed.x(), zoomed.bottom() + 1 - width, zoomed.width(), width), color);
        mPainter->fillRect(QRect(zoomed.x(), zoomed.y() + width, width, inner), color);
        mPainter->fillRect(QRect(zoomed.right() + 1 - width, zoomed.y() + width, width, inner), color);
        return;
    }
    mPainter->setPen(MakePen(pen, cap));
    mPainter->setBrush(Qt::NoBrush);
    mPainter->drawRect(FramePath(zoomed, pen.GetWidth()));
}

void KMGraphicsImp::DrawGradient(const Rect& rect, const Point& start, const Point& end, const KVColor& from,
                                 const KVColor& to) {
    if (!mPainter) return;
    PainterScope scope(mPainter);
    const QPointF a = Zoomed(start), b = Zoomed(end);
    const QRect area = Zoomed(rect);
    mPainter->setClipRect(area, Qt::IntersectClip);
    const QPointF along = b - a;
    const double length = std::hypot(along.x(), along.y());
    if (length > 0) {
        // The gradient continues before its start point but not past its end: clip to the side of
        // the line through the end point that holds the start point.
        const QPointF d = along / length, n(-d.y(), d.x());
        const double big =
            4.0 * (area.width() + area.height() + std::abs(a.x()) + std::abs(a.y()) + length) + 1;
        QPolygonF side;
        side << b + n * big << b - n * big << b - n * big - d * big << b + n * big - d * big;
        QPainterPath clip;
        clip.addPolygon(side);
        mPainter->setClipPath(clip, Qt::IntersectClip);
    }
    QLinearGradient gradient(a, b);
    gradient.setColorAt(0, KMColor::ToQColor(from));
    gradient.setColorAt(1, KMColor::ToQColor(to));
    gradient.setSpread(QGradient::PadSpread);
    mPainter->fillRect(area, gradient);
}

void KMGraphicsImp::FillRect(const Rect& rect, const KVColor& color) {
    if (!mPainter) return;
    PainterScope scope(mPainter);
    mPainter->fillRect(Zoomed(rect), KMColor::ToQColor(color));
}

void KMGraphicsImp::DrawBezel(const Rect& rect) {
    if (!mPainter) return;
    PainterScope scope(mPainter);
    mPainter->setRenderHint(QPainter::Antialiasing, false);
    mPainter->setBrush(Qt::NoBrush);
    const QRect r = Zoomed(rect);
    const QRect outer = r.adjusted(2, 2, -2, -2), inner = r.adjusted(3, 3, -3, -3);
    if (inner.width() <= 0 || inner.height() <= 0) return;
    mPainter->setPen(QPen(Grey(0.95), 1));
    mPainter->drawRect(FramePath(outer, 1));
    mPainter->setPen(QPen(Grey(0.86), 1));
    mPainter->drawRect(FramePath(inner, 1));
    // Darker edges: the top line, the sides shading down, the bottom line.
    mPainter->setPen(QPen(Grey(0.54), 1));
    mPainter->drawLine(QPointF(inner.left(), inner.top() + 0.5),
                       QPointF(inner.right() + 1, inner.top() + 0.5));
    QLinearGradient sides(inner.topLeft(), inner.bottomLeft());
    sides.setColorAt(0, Grey(0.95));
    sides.setColorAt(1, Grey(0.65));
    mPainter->fillRect(QRect(inner.left(), inner.top() + 1, 1, inner.height() - 2), sides);
    mPainter->fillRect(QRect(inner.right(), inner.top() + 1, 1, inner.height() - 2), sides);
    mPainter->setPen(QPen(Grey(0.67), 1));
    mPainter->drawLine(QPointF(inner.left(), inner.bottom() + 0.5),
                       QPointF(inner.right() + 1, inner.bottom() + 0.5));
}

namespace {

static_assert(KVGraphicsImp::kMaxImageId + 1 == KMImageFactory::kImageCount,
              "the engine draws every picture of the table");

const QImage* PictureOf(int imageId) {
    if (imageId < 0 || imageId > KVGraphicsImp::kMaxImageId) return nullptr;
    const KMImageFactory* factory = KVAbstractSingleton<KMImageFactory>::TryGetInstance();
    return factory ? factory->GetImage(static_cast<unsigned>(imageId)) : nullptr;
}

}  // namespace

void KMGraphicsImp::DrawImage(int imageId, const Rect& rect) {
    const QImage* picture = PictureOf(imageId);
    if (!mPainter || !picture) return;
    Rect target = rect;
    if (rect.width == 0 && rect.height == 0) {
        const QSizeF natural = picture->deviceIndependentSize();
        target.width = static_cast<int>(std::lround(natural.width()));
        target.height = static_cast<int>(std::lround(natural.height()));
    }
    PainterScope scope(mPainter);
    mPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    mPainter->setOpacity(1.0);
    mPainter->drawImage(QRectF(Zoomed(target)), *picture);
}

void KMGraphicsImp::DrawTintedImage(int imageId, const Rect& rect, const KVColor& color) {
    const QImage* picture = PictureOf(imageId);
    if (!mPainter || !picture) return;
    // The colour through the picture's coverage: the picture's alpha kept, its colours replaced.
    QImage tinted(picture->size(), QImage::Format_ARGB32_Premultiplied);
    tinted.setDevicePixelRatio(picture->devicePixelRatio());
    tinted.fill(KMColor::ToQColor(color));
    {
        QPainter mask(&tinted);
        mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        mask.drawImage(QPointF(0, 0), *picture);
    }
    PainterScope scope(mPainter);
    mPainter->drawImage(QRectF(Zoomed(rect)), tinted);
}

void KMGraphicsImp::DrawBitmap(const KVBitmap& bitmap, const Rect& rect) {
    if (!mPainter || bitmap.IsEmpty() || rect.width <= 0 || rect.height <= 0) return;
    // A view of the bitmap's pixels, not a copy: the bitmap outlives the call.
    const QImage picture(reinterpret_cast<const uchar*>(bitmap.GetPixels().data()), bitmap.GetWidth(),
                         bitmap.GetHeight(), static_cast<qsizetype>(bitmap.GetWidth()) * 4,
                         QImage::Format_ARGB32_Premultiplied);
    PainterScope scope(mPainter);
    mPainter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    mPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    mPainter->drawImage(QRectF(Zoomed(rect)), picture);
}

void KMGraphicsImp::DrawGraphics(const KVGraphics& source, const Rect& rect) {
    const auto* imp = dynamic_cast<const KMGraphicsImp*>(source.GetImp());
    if (!mPainter || !imp || !imp->GetImage() || imp == this) return;
    PainterScope scope(mPainter);
    mPainter->drawImage(QRectF(Zoomed(rect)), *imp->GetImage());
}

bool KMGraphicsImp::DrawKeptPicture(const std::string& key, const Rect& area, const KVColor& background,
                                    const KeptDrawing& draw, const std::function<void()>& drawHere) {
    if (!mPainter || IsPrinting() || area.IsEmpty()) return false;
    if (mPainter->compositionMode() != QPainter::CompositionMode_SourceOver || mPainter->opacity() != 1.0)
        return false;
    const QRect zoomed = Zoomed(area);
    const std::optional<QRect> pixels = WholeDevicePixels(*mPainter, zoomed);
    if (!pixels || !HasRGB32Pixels(mPainter->device()) || pixels->isEmpty() ||
        pixels->width() > kMaxBitmapSide || pixels->height() > kMaxBitmapSide)
        return false;
    const double scale = mPainter->deviceTransform().m11();
    std::string fullKey = key;
    for (const double value :
         {scale, static_cast<double>(mZoom), static_cast<double>(pixels->width()),
          static_cast<double>(pixels->height()), static_cast<double>(mPainter->renderHints().toInt())}) {
        fullKey += '\x1F';
        fullKey += std::to_string(value);
    }
    KMKeptPictures& pictures = KMKeptPictures::Get();
    if (const QImage* picture = pictures.Find(fullKey)) {
        mPainter->drawImage(zoomed.topLeft(), *picture);
        return true;
    }
    if (!pictures.WantsPicture(fullKey)) {
        drawHere();
        return true;
    }
    // Opaque, so that later copies are copied, not blended.
    QImage made;
    if (ShowsWholly(*mPainter, zoomed)) {
        // Drawn where it goes, and what the device then shows there read back: the same pixels as
        // a picture drawn apart, without drawing or filling a second one.
        drawHere();
        made = ReadDevicePixels(*mPainter->device(), *pixels);
        made.setDevicePixelRatio(scale);
        if (made.format() != QImage::Format_RGB32) made.convertTo(QImage::Format_RGB32);
        pictures.Keep(fullKey, std::move(made));
        return true;
    }
    // Drawn as it would be drawn here: the same zoom and hints, the same logical coordinates,
    // the painter moved by whole device pixels.
    made = QImage(pixels->size(), QImage::Format_RGB32);
    made.setDevicePixelRatio(scale);
    made.fill(KMColor::ToQColor(background));
    {
        QPainter painter(&made);
        painter.setRenderHints(mPainter->renderHints());
        painter.translate(-zoomed.x(), -zoomed.y());
        auto imp = std::make_unique<KMGraphicsImp>(painter, GetBounds());
        imp->SetZoom(mZoom);
        imp->SetPrintingMode(mPrintingMode);
        KVGraphics graphics(std::move(imp));
        draw(graphics);
    }
    mPainter->drawImage(zoomed.topLeft(), pictures.Keep(fullKey, std::move(made)));
    return true;
}

KVGraphicsImp::Rect KMGraphicsImp::GetClipRect() const {
    if (!mPainter) return Rect();
    QRectF clip;
    if (mPainter->hasClipping()) {
        clip = mPainter->clipBoundingRect();
    } else {
        // No clip: the whole device, in the painter's coordinates (an image's size is in pixels).
        const QPaintDevice* device = mPainter->device();
        const bool image = device && device->devType() == QInternal::Image;
        const double ratio = image ? device->devicePixelRatioF() : 1.0;
        const QRectF whole(0, 0, device ? device->width() / ratio : 0, device ? device->height() / ratio : 0);
        clip = mPainter->worldTransform().inverted().mapRect(whole);
    }
    const Rect device = KVGraphicsGeometry::RectFromEdges(
        static_cast<int>(std::lround(clip.left())), static_cast<int>(std::lround(clip.top())),
        static_cast<int>(std::lround(clip.right())), static_cast<int>(std::lround(clip.bottom())));
    return KVGraphicsGeometry::UnzoomRect(device, mZoom);
}

KVGraphicsImp::Rect KMGraphicsImp::GetBounds() const {
    return Rect(static_cast<int>(mBounds.x()), static_cast<int>(mBounds.y()),
                static_cast<int>(mBounds.width()), static_cast<int>(mBounds.height()));
}

void KMGraphicsImp::SetOrigin(const Point& origin) {
    if (mPainter) mPainter->translate(origin.x - mOrigin.x, origin.y - mOrigin.y);
    mOrigin = origin;
}

void KMGraphicsImp::SetBounds(const Rect& bounds) {
    mBounds = QRectF(bounds.x, bounds.y, bounds.width, bounds.height);
}

void KMGraphicsImp::SetZoom(int thousandths) {
    if (thousandths > 0) mZoom = thousandths;
}

void KMGraphicsImp::SaveState() {
    mOriginStack.push_back(mOrigin);
    if (mPainter) mPainter->save();
}

void KMGraphicsImp::RestoreState() {
    if (mOriginStack.empty()) return;  // unbalanced: nothing to restore
    mOrigin = mOriginStack.back();
    mOriginStack.pop_back();
    if (mPainter) mPainter->restore();
}

void KMGraphicsImp::SetDarkenBlending(bool on) {
    if (mPainter)
        mPainter->setCompositionMode(on ? QPainter::CompositionMode_Darken
                                        : QPainter::CompositionMode_SourceOver);
}

void KMGraphicsImp::SetAntialiasing(bool on) {
    if (mPainter) mPainter->setRenderHint(QPainter::Antialiasing, on);
}
