/*
 * Records where painting would land instead of painting. A QPainter opened on the device gets its
 * engine, which turns each drawing call into a bounding rectangle, maps it to device pixels and
 * passes it to AddDeviceDamage; there it is grown, cut to the device and joined to one region.
 * TakeDamage hands that region over and starts afresh. Follow has to come before the drawing,
 * because the size it copies from the widget limits what is kept and the resolution it copies is
 * what painters see.
 */
#include "platform/Graphics/KMDamageDevice.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLine>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTextItem>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Antialiased edges and rounding spill into the pixel next to an area.
constexpr qreal kGrowth = 1;

// Smallest rectangle around the points, found in one pass. A single point or a level line gives a
// rectangle without area, which counts as damage only once the pen's reach has widened it.
QRectF BoundsOf(const QPointF* points, int count) {
    if (count <= 0) return {};
    qreal left = points[0].x();
    qreal right = left;
    qreal top = points[0].y();
    qreal bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, points[i].x());
        right = std::max(right, points[i].x());
        top = std::min(top, points[i].y());
        bottom = std::max(bottom, points[i].y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRectF BoundsOf(const QPoint* points, int count) {
    // Converted to real-valued points first, so that both overloads share one computation.
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) polygon.append(QPointF(points[i]));
    return BoundsOf(polygon.constData(), count);
}

}  // namespace

// Answers every drawing call by adding the call's bounds (in device pixels, through the painter's
// transform and within its clip) to the device's damage. It claims every feature, so that the
// painter hands it everything untransformed and as given (text as text items, not paths).
class KMDamageDevice::Engine : public QPaintEngine {
public:
    explicit Engine(KMDamageDevice& device) : QPaintEngine(QPaintEngine::AllFeatures), mDevice(device) {}

    // QPainter refuses to start when this returns false; there is nothing to set up or to release
    // in end.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Nothing is stored on a state change, because pen, transform and clip are read from the
    // painter at each drawing call.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) Add(QRectF(rects[i]), PenReach());
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) Add(rects[i], PenReach());
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) AddLine(QLineF(lines[i]));
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) AddLine(lines[i]);
    }
    void drawEllipse(const QRectF& rect) override { Add(rect, PenReach()); }
    void drawEllipse(const QRect& rect) override { Add(QRectF(rect), PenReach()); }
    // The box of the control points encloses every curve of the path and is cheaper than the exact
    // bounds, at the price of some extra damage.
    void drawPath(const QPainterPath& path) override { Add(path.controlPointRect(), PenReach()); }
    void drawPoints(const QPointF* points, int count) override { Add(BoundsOf(points, count), PenReach()); }
    void drawPoints(const QPoint* points, int count) override { Add(BoundsOf(points, count), PenReach()); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        Add(BoundsOf(points, count), PenReach());
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override {
        Add(BoundsOf(points, count), PenReach());
    }
    // Pictures fill their target rectangle and are not stroked, so the pen adds no reach.
    void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override { Add(rect, 0); }
    void drawTiledPixmap(const QRectF& rect, const QPixmap&, const QPointF&) override { Add(rect, 0); }
    void drawImage(const QRectF& rect, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        Add(rect, 0);
    }
    // Glyphs drawn without a laid-out width (glyph runs) are not measured here: their whole row of
    // the device is taken, as high as the font.
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QFontMetricsF metrics(item.font());
        // The taller of the item's and the font's own measures is taken, here and for the descent,
        // so neither can leave part of a glyph outside.
        const qreal ascent = std::max(item.ascent(), metrics.ascent());
        const qreal descent = std::max(item.descent(), metrics.descent());
        if (item.width() > 0) {
            // Half the ascent on either side leaves room for glyphs that lean or hang over their
            // advance width. With ascent 12, text 40 wide at x 100 covers 94 to 146.
            const qreal slack = ascent / 2;
            Add(QRectF(at.x() - slack, at.y() - ascent, item.width() + 2 * slack, ascent + descent), 0);
            return;
        }
        // The width of 1 is only a placeholder that gives the rectangle an area; just the mapped
        // top and height are used.
        const QRectF row =
            painter()->combinedTransform().mapRect(QRectF(at.x(), at.y() - ascent, 1, ascent + descent));
        mDevice.AddDeviceDamage(QRectF(0, row.top(), mDevice.width(), row.height()));
    }

private:
    // How far a stroke reaches beyond the geometry it follows (logical units).
    qreal PenReach() const {
        // Read from the painter, so this may be called only while one is active on the device.
        const QPen& pen = painter()->pen();
        if (pen.style() == Qt::NoPen) return 0;
        // A stroke is centred on its geometry, hence the half. Qt draws a pen of width 0 one pixel
        // wide, so widths below 1 count as 1: width 3 reaches 1.5, width 0 reaches 0.5.
        return std::max<qreal>(pen.widthF(), 1) / 2;
    }

    void AddLine(const QLineF& line) { Add(QRectF(line.p1(), line.p2()).normalized(), PenReach()); }

    void Add(const QRectF& logical, qreal reach) {
        QPainter* p = painter();
        // Normalized first, since growing a rectangle of negative width would move its edges the
        // wrong way. The reach is in logical units and so is added before the transform: (10, 10,
        // 20, 5) with reach 1 becomes (9, 9, 22, 7), and at scale 2 (18, 18, 44, 14).
        const QRectF grown = logical.normalized().adjusted(-reach, -reach, reach, reach);
        QRectF device = p->combinedTransform().mapRect(grown);
        // The clip comes in logical coordinates and takes the same transform before the two are
        // intersected. Only its bounding box counts, so an irregular clip may leave more damage
        // than was drawn.
        if (p->hasClipping()) device &= p->combinedTransform().mapRect(p->clipBoundingRect());
        mDevice.AddDeviceDamage(device);
    }

    // The device owns the engine and cannot be copied, so the reference stays valid for the
    // engine's whole life.
    KMDamageDevice& mDevice;
};

// The engine may only store the reference here: mEngine is declared before mDamage and mSize,
// which do not exist yet.
KMDamageDevice::KMDamageDevice() : mEngine(std::make_unique<Engine>(*this)) {}

// Defined in this file because the unique_ptr needs the complete Engine type to delete it.
KMDamageDevice::~KMDamageDevice() = default;

void KMDamageDevice::Follow(const QWidget& widget) {
    // These are copies, so a resize or a change of screen shows only after another call.
    mSize = widget.size();
    mLogicalDpiX = widget.logicalDpiX();
    mLogicalDpiY = widget.logicalDpiY();
    mPhysicalDpiX = widget.physicalDpiX();
    mPhysicalDpiY = widget.physicalDpiY();
    mPixelRatio = widget.devicePixelRatioF();
}

QPaintEngine* KMDamageDevice::paintEngine() const {
    return mEngine.get();
}

void KMDamageDevice::AddDeviceDamage(const QRectF& deviceRect) {
    // Tested before growing; otherwise an area clipped away to nothing would still come out two
    // pixels wide.
    if (deviceRect.isEmpty()) return;
    const QRectF grown = deviceRect.adjusted(-kGrowth, -kGrowth, kGrowth, kGrowth);
    // Rounds outward to whole pixels: an area from 10.2 to 20.7 grows to 9.2 to 21.7 and covers 9
    // to 22.
    const QRect pixels = grown.toAlignedRect() & QRect(QPoint(0, 0), mSize);
    if (!pixels.isEmpty()) mDamage += pixels;
}

QRegion KMDamageDevice::TakeDamage() {
    QRegion damage;
    // The swap leaves the member empty, so no area is handed out twice.
    damage.swap(mDamage);
    return damage;
}

int KMDamageDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return mSize.width();
        case PdmHeight:
            return mSize.height();
        case PdmWidthMM:
            // Pixels over dots per inch, times 25.4 mm: 960 pixels at 96 dots per inch are 254 mm.
            // The test avoids dividing by zero.
            return mPhysicalDpiX > 0 ? static_cast<int>(std::lround(mSize.width() * 25.4 / mPhysicalDpiX))
                                     : 0;
        case PdmHeightMM:
            return mPhysicalDpiY > 0 ? static_cast<int>(std::lround(mSize.height() * 25.4 / mPhysicalDpiY))
                                     : 0;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
            return mLogicalDpiX;
        case PdmDpiY:
            return mLogicalDpiY;
        case PdmPhysicalDpiX:
            return mPhysicalDpiX;
        case PdmPhysicalDpiY:
            return mPhysicalDpiY;
        case PdmDevicePixelRatio:
            return static_cast<int>(std::lround(mPixelRatio));
        case PdmDevicePixelRatioScaled:
            // Qt reads fractional ratios from this fixed-point form. A ratio of 1.25 survives
            // here, while the whole-number metric above rounds it to 1.
            return static_cast<int>(std::lround(mPixelRatio * devicePixelRatioFScale()));
    }
    return 0;
}
