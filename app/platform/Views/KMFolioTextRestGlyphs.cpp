#include "app/platform/Views/KMFolioTextRestGlyphs.h"

#include <QColor>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cmath>
#include <optional>
#include <utility>

#include "Common/Fonts/KVAppFonts.h"

namespace {

// The zoom at which the rest is shaped (100 %).
constexpr int kUnzoomed = 1000;

// Whether `text` is `shaped` (shaped as `line`) without its first character, `line` holding a
// glyph for each character: a shaping of `text` then gives the rest of `line`.
bool IsWithoutFirstCharacter(const std::string& shaped, const KMGraphicsFont::Line& line,
                             const std::string& text) {
    if (line.glyphs.size() < 2 || line.textIndex.size() != line.glyphs.size() ||
        line.advances.size() != line.glyphs.size())
        return false;
    // The first character's bytes, by its UTF-8 lead byte.
    const auto lead = static_cast<unsigned char>(shaped.front());
    const std::size_t bytes = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    return bytes != 0 && bytes < shaped.size() && text.size() == shaped.size() - bytes &&
           shaped.compare(bytes, std::string::npos, text) == 0;
}

// The line without its first glyph, its pen positions summed from 0 as a shaping sums them: the
// very numbers a shaping of the shorter text gives, each glyph standing for its character alone.
KMGraphicsFont::Line WithoutFirstGlyph(const KMGraphicsFont::Line& line) {
    KMGraphicsFont::Line rest;
    const qsizetype count = line.glyphs.size() - 1;
    rest.glyphs = line.glyphs.mid(1);
    rest.advances = line.advances.mid(1);
    rest.positions.resize(count);
    rest.textIndex.resize(count);
    const int units = line.textIndex[1];
    double x = 0;
    for (qsizetype i = 0; i < count; ++i) {
        rest.positions[i] = QPointF(x, 0);
        rest.textIndex[i] = line.textIndex[i + 1] - units;
        x += rest.advances[i];
    }
    rest.width = x;
    return rest;
}

// The surface of pixels the painter draws on with its own scale and move, the device adding
// whole pixels to them (a widget's place in its window), and those pixels.
struct PixelSurface {
    const QImage* image = nullptr;
    QPoint offset;
};
std::optional<PixelSurface> PixelSurfaceOf(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.opacity() != 1.0) return std::nullopt;
    const auto* image = dynamic_cast<const QImage*>(engine->paintDevice());
    if (!image || image->isNull() || image->depth() != 32) return std::nullopt;
    const QTransform world = painter.worldTransform();
    const QTransform device = painter.deviceTransform();
    if (world.type() > QTransform::TxScale || device.type() > QTransform::TxScale ||
        device.m11() != world.m11() || device.m22() != world.m22())
        return std::nullopt;
    const QPointF offset(device.dx() - world.dx(), device.dy() - world.dy());
    if (offset.x() != std::floor(offset.x()) || offset.y() != std::floor(offset.y())) return std::nullopt;
    return PixelSurface{image, offset.toPoint()};
}

// Whether every pixel of the area (surface pixels) is one the painter may change: its clip one
// rectangle of whole pixels holding the area, within the paint's own region.
bool PaintsWholly(const QPainter& painter, const PixelSurface& surface, const QRect& area) {
    if (!painter.hasClipping() || painter.clipRegion().rectCount() != 1) return false;
    const QRectF clip = painter.worldTransform().mapRect(painter.clipBoundingRect());
    const QRect pixels = clip.toAlignedRect();
    if (std::abs(clip.left() - pixels.left()) > 1e-6 || std::abs(clip.top() - pixels.top()) > 1e-6 ||
        std::abs(clip.right() - (pixels.left() + pixels.width())) > 1e-6 ||
        std::abs(clip.bottom() - (pixels.top() + pixels.height())) > 1e-6 ||
        !pixels.translated(surface.offset).contains(area))
        return false;
    const QRegion system = painter.paintEngine()->systemClip();
    return system.isEmpty() || QRegion(area).subtracted(system).isEmpty();
}

}  // namespace

bool KMFolioTextRestGlyphs::Draw(QPainter& painter, const KMGraphicsFont& face,
                                 const KMGraphicsFont::Line& line, const QPointF& pen, const QColor& colour,
                                 const QRect& limit) {
    if (face.IsUnderlined()) return false;
    const QList<quint32>& glyphs = line.glyphs;
    const QList<QPointF>& positions = line.positions;
    if (glyphs.isEmpty() || positions.size() != glyphs.size()) return true;
    const QRawFont& font = face.GetDrawFont();
    // The line's pen positions from the pen; a glyph whose ink lies wholly outside the limit or
    // the painter's clip is left out, and the painter clips to the limit only where a glyph kept
    // reaches beyond it.
    const QTransform toDevice = painter.worldTransform();
    // Only glyphs the paint can change are drawn: those within its clip as well.
    QRect shown = limit;
    if (painter.hasClipping()) shown &= toDevice.mapRect(painter.clipBoundingRect()).toAlignedRect();
    const Kept& chosen = KeptWithin(font, line, pen, toDevice, shown, limit);
    const QList<quint32>& kept = chosen.glyphs;
    const QList<QPointF>& points = chosen.points;
    const bool beyond = chosen.beyond;
    if (kept.isEmpty()) return true;
    // The pixels an earlier paint left for the same glyphs over the same pixels are put back; a
    // paint asked for again keeps what it leaves.
    const std::optional<PixelSurface> surface = PixelSurfaceOf(painter);
    const QRect area = surface ? shown.translated(surface->offset) & surface->image->rect() : QRect();
    KMFolioTextRestPixels::Glyphs drawn;
    QImage under;
    if (surface && !area.isEmpty()) {
        const QTransform device = painter.deviceTransform();
        drawn = {font, colour.rgba(), static_cast<int>(painter.renderHints()), kept, {}};
        drawn.points.reserve(points.size());
        for (const QPointF& point : points)
            drawn.points.push_back(device.map(point) - QPointF(area.topLeft()));
        if (const QImage* left = mPixels.Find(*surface->image, area, drawn)) {
            // Only the transform (unless it moves nothing) and the composition mode change for
            // the copy, and they are set back as they were: cheaper than saving and restoring the
            // painter's whole state.
            const QPainter::CompositionMode mode = painter.compositionMode();
            const bool worldEnabled = painter.worldMatrixEnabled();
            const bool transformed = !toDevice.isIdentity();
            if (transformed) painter.setWorldTransform(QTransform());
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(area.topLeft() - surface->offset, *left);
            painter.setCompositionMode(mode);
            if (transformed) {
                painter.setWorldTransform(toDevice);
                painter.setWorldMatrixEnabled(worldEnabled);
            }
            return true;
        }
        if (mPixels.SeenBefore(*surface->image, area, drawn) && PaintsWholly(painter, *surface, area))
            under = surface->image->copy(area);
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(kept);
    run.setPositions(points);
    // Drawn as the text engine draws a run's glyphs, so that the same glyphs at the same places
    // give the same pixels.
    painter.save();
    if (beyond) {
        const QTransform world = painter.worldTransform();
        painter.setWorldTransform(QTransform());
        painter.setClipRect(limit, Qt::IntersectClip);
        painter.setWorldTransform(world);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(colour);
    painter.drawGlyphRun(QPointF(0, 0), run);
    painter.restore();
    if (!under.isNull()) mPixels.Keep(*surface->image, area, std::move(drawn), std::move(under));
    return true;
}

const KMFolioTextRestGlyphs::Kept& KMFolioTextRestGlyphs::KeptWithin(const QRawFont& font,
                                                                     const KMGraphicsFont::Line& line,
                                                                     const QPointF& pen,
                                                                     const QTransform& toDevice,
                                                                     const QRect& shown, const QRect& limit) {
    const auto same = [&](const Kept& kept) {
        return kept.made && kept.pen == pen && kept.shown == shown && kept.limit == limit &&
               kept.toDevice == toDevice && kept.line.glyphs == line.glyphs &&
               kept.line.positions == line.positions && kept.font == font;
    };
    if (same(mKept[mLatestKept])) return mKept[mLatestKept];
    // The other slot becomes the latest: the one it holds may be the paint asked for again, and
    // otherwise it is the older one, overwritten.
    mLatestKept ^= 1U;
    Kept& now = mKept[mLatestKept];
    if (same(now)) return now;
    const QList<quint32>& glyphs = line.glyphs;
    const QList<QPointF>& positions = line.positions;
    // Every glyph kept shares the line's list; one left out makes a list of those kept.
    QList<quint32> kept;
    QList<QPointF> points;
    points.reserve(glyphs.size());
    bool all = true;
    bool beyond = false;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QPointF at = pen + positions[i];
        const QRect ink = toDevice.mapRect(font.boundingRect(glyphs[i]).translated(at))
                              .toAlignedRect()
                              .adjusted(-2, -2, 2, 2);
        if (!ink.intersects(shown)) {
            if (all) kept = glyphs.first(i);
            all = false;
            continue;
        }
        if (!limit.contains(ink)) beyond = true;
        if (!all) kept.push_back(glyphs[i]);
        points.push_back(at);
    }
    if (all) kept = glyphs;
    now = {true,
           font,
           {line.glyphs, line.positions, {}, {}, 0},
           pen,
           toDevice,
           shown,
           limit,
           std::move(kept),
           std::move(points),
           beyond};
    return now;
}

KMGraphicsFont::Line KMFolioTextRestGlyphs::Placed(const KMGraphicsFont::Line& shaped,
                                                   const std::vector<float>& positions) {
    const qsizetype count = shaped.glyphs.size();
    if (count == 0 || shaped.positions.size() != count || shaped.textIndex.size() != count) return shaped;
    for (const int index : shaped.textIndex)
        if (index < 0 || static_cast<std::size_t>(index) + 1 >= positions.size()) return shaped;
    KMGraphicsFont::Line placed = shaped;
    // Each glyph keeps its distance from the first glyph of its character (a mark on its letter).
    double clusterStart = 0;
    int cluster = -1;
    for (qsizetype i = 0; i < count; ++i) {
        const int index = shaped.textIndex[i];
        if (index != cluster) {
            cluster = index;
            clusterStart = shaped.positions[i].x();
        }
        placed.positions[i] =
            QPointF(positions[static_cast<std::size_t>(index)] + (shaped.positions[i].x() - clusterStart),
                    shaped.positions[i].y());
    }
    placed.width = positions.back();
    return placed;
}

const KMGraphicsFont::Line& KMFolioTextRestGlyphs::Shaped(const KVFontSpec& font, const std::string& text) {
    const std::uint64_t generation = KVAppFonts::GetGeneration();
    const auto same = [&](const Shaping& shaping) {
        return shaping.made && shaping.text == text && shaping.font == font &&
               shaping.generation == generation;
    };
    if (same(mShapings[mLatestShaping])) return mShapings[mLatestShaping].line;
    // The other slot becomes the latest (a letter taken back finds the shaping before there); the
    // one that was the latest stays as the last.
    const Shaping& last = mShapings[mLatestShaping];
    mLatestShaping ^= 1U;
    Shaping& now = mShapings[mLatestShaping];
    if (same(now)) return now.line;
    if (last.made && last.font == font && last.generation == generation &&
        IsWithoutFirstCharacter(last.text, last.line, text)) {
        now.line = WithoutFirstGlyph(last.line);
        ++mDerivedShapings;
    } else {
        now.line = KMGraphicsFont::Get(font, kUnzoomed)
                       .Shape(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    now.text = text;
    now.font = font;
    now.generation = generation;
    now.made = true;
    return now.line;
}
