#include "app/platform/Views/KMFolioTextRestGlyphs.h"

#include <QColor>
#include <QGlyphRun>
#include <QPainter>
#include <QTransform>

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
    QList<quint32> kept;
    QList<QPointF> points;
    kept.reserve(glyphs.size());
    points.reserve(glyphs.size());
    bool beyond = false;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QPointF at = pen + positions[i];
        const QRect ink = toDevice.mapRect(font.boundingRect(glyphs[i]).translated(at))
                              .toAlignedRect()
                              .adjusted(-2, -2, 2, 2);
        if (!ink.intersects(shown)) continue;
        if (!limit.contains(ink)) beyond = true;
        kept.push_back(glyphs[i]);
        points.push_back(at);
    }
    if (kept.isEmpty()) return true;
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
    return true;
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
    if (same(mShapings[0])) return mShapings[0].line;
    std::swap(mShapings[0], mShapings[1]);
    Shaping& now = mShapings[0];
    if (same(now)) return now.line;
    const Shaping& last = mShapings[1];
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
