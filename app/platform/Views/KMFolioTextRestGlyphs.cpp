#include "app/platform/Views/KMFolioTextRestGlyphs.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Common/Fonts/KVAppFonts.h"

namespace {

// Places between pixels a glyph is drawn at, a pixel's 64ths (as fine as the glyphs' own
// positions are kept).
constexpr int kPlaces = 64;
// The zoom at which the rest is shaped and drawn at the painter's own size (100 %).
constexpr int kUnzoomed = 1000;
// More pictures than this are dropped and drawn again as needed (a rest has few glyphs).
constexpr std::size_t kMostPictures = 512;

// The pixels of a picture that are not transparent.
QRect Touched(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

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
    const QTransform world = painter.worldTransform();
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || face.IsUnderlined()) return false;
    if (world.type() > QTransform::TxScale || world.m11() != world.m22() || world.m11() <= 0) return false;
    // The shaped line's own glyphs and pen positions, moved so that its first glyph starts at the
    // pen, as a glyph run of the whole line would have them.
    const QList<quint32>& glyphs = line.glyphs;
    const QList<QPointF>& positions = line.positions;
    if (glyphs.isEmpty() || positions.size() != glyphs.size()) return true;
    const QPointF first(positions.front().x(), 0);
    const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const double scale = world.m11() * ratio;
    const QRawFont& font = face.GetDrawFont();
    if (!(font == mFont) || scale != mScale || ratio != mRatio || colour.rgba() != mColour ||
        mPictures.size() >= kMostPictures) {
        mPictures.clear();
        mFont = font;
        mScale = scale;
        mRatio = ratio;
        mColour = colour.rgba();
    }
    // Pictures are copied pixel for pixel: at the device's pixels, the painter's own scale and
    // move taken into each place. Only a picture reaching beyond the limit needs the painter to
    // clip.
    mPlaced.clear();
    bool beyond = false;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QPointF device = world.map(pen + (positions[i] - first)) * ratio;
        double left = std::floor(device.x());
        double top = std::floor(device.y());
        int x = static_cast<int>(std::lround((device.x() - left) * kPlaces));
        int y = static_cast<int>(std::lround((device.y() - top) * kPlaces));
        if (x == kPlaces) {
            x = 0;
            left += 1;
        }
        if (y == kPlaces) {
            y = 0;
            top += 1;
        }
        const Picture& picture = PictureOf({glyphs[i], x, y});
        if (picture.image.isNull()) continue;
        const QPointF at((left + picture.offset.x()) / ratio, (top + picture.offset.y()) / ratio);
        mPlaced.emplace_back(&picture, at);
        if (!QRectF(limit).contains(QRectF(at, picture.image.deviceIndependentSize()))) beyond = true;
    }
    const QTransform kept = world;
    if (beyond) {
        painter.save();
        painter.setWorldTransform(QTransform());
        painter.setClipRect(limit, Qt::IntersectClip);
    } else {
        painter.setWorldTransform(QTransform());
    }
    for (const auto& [picture, at] : mPlaced) painter.drawImage(at, picture->image);
    if (beyond) {
        painter.restore();
    } else {
        painter.setWorldTransform(kept);
    }
    mPlaced.clear();
    return true;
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

const KMFolioTextRestGlyphs::Picture& KMFolioTextRestGlyphs::PictureOf(const Key& key) {
    auto found = mPictures.find(key);
    if (found != mPictures.end()) return found->second;
    Picture picture;
    const QPointF place(static_cast<double>(key.x) / kPlaces, static_cast<double>(key.y) / kPlaces);
    const QRectF bounds = mFont.boundingRect(key.glyph);
    if (!bounds.isEmpty()) {
        // The glyph's ink at the scale, with room around it for what its hinting and smoothing
        // reach beyond its outline.
        const QRectF ink(bounds.x() * mScale + place.x(), bounds.y() * mScale + place.y(),
                         bounds.width() * mScale, bounds.height() * mScale);
        const QRect area = ink.toAlignedRect().adjusted(-2, -2, 2, 2);
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter drawing(&image);
            drawing.translate(place.x() - area.x(), place.y() - area.y());
            drawing.scale(mScale, mScale);
            drawing.setPen(QColor::fromRgba(mColour));
            QGlyphRun one;
            one.setRawFont(mFont);
            one.setGlyphIndexes({key.glyph});
            one.setPositions({QPointF(0, 0)});
            drawing.drawGlyphRun(QPointF(0, 0), one);
        }
        // Kept to the pixels the glyph touches: fewer to copy, and a rest's pictures stay within
        // its rectangle, so that the painter need not clip them.
        const QRect touched = Touched(image);
        if (!touched.isEmpty()) {
            picture.image = image.copy(touched);
            picture.image.setDevicePixelRatio(mRatio);
            picture.offset = area.topLeft() + touched.topLeft();
        }
    }
    return mPictures.emplace(key, std::move(picture)).first->second;
}
