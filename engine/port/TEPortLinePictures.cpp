#include "engine/port/TELinePictures.h"

#include <QImage>
#include <QPaintEngine>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/port/detail/TEPortLineBatch.h"
#include "engine/port/detail/TEPortLinePictures.h"

namespace TextEngine {
namespace {

// What the kept pictures may hold together (some 25 full lines at the usual zoom: the lines a key
// and its undoing repaint, a few times over; a whole view drawn again after a scroll draws most of
// its lines anew), and the largest picture kept: a line wider or taller than a view could show is
// drawn as always.
constexpr std::int64_t kMostKeptBytes = 1024 * 1024;
constexpr int kLargestSide = 8192;

// A picture's glyphs, with their points on the surface in pixels from the line's anchor (the
// pixel of the first glyph's point): across exactly, down on the whole rows the glyphs are drawn
// on. A line that moved by whole pixels, or by a line's height that is a pixel's fraction off
// whole (its rows and baseline falling on the same rows from the anchor), has the same key.
struct PictureKey {
    double scale = 1;
    int hints = 0;
    // The surface's pixel format and the colour the line's area has before its glyphs.
    QImage::Format format = QImage::Format_Invalid;
    QRgb under = 0;
    // The line's rows, from the anchor's.
    int top = 0;
    int bottom = 0;
    std::vector<LineGlyphs> runs;
    std::size_t hash = 0;
};

void Mix(std::size_t& hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
}

std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::size_t HashOf(const PictureKey& key) {
    std::size_t hash = 0;
    Mix(hash, Bits(key.scale));
    Mix(hash, static_cast<std::uint64_t>(key.hints));
    Mix(hash, static_cast<std::uint64_t>(key.format));
    Mix(hash, key.under);
    Mix(hash, static_cast<std::uint64_t>(key.top) << 32 ^ static_cast<std::uint32_t>(key.bottom));
    for (const LineGlyphs& run : key.runs) {
        Mix(hash, qHash(run.font));
        Mix(hash, run.color.rgba64());
        for (const quint32 glyph : run.glyphs) Mix(hash, glyph);
        for (const QPointF& point : run.points) {
            Mix(hash, Bits(point.x()));
            Mix(hash, Bits(point.y()));
        }
    }
    return hash;
}

// Exactly the same points (QPointF's own comparison forgives small differences).
bool SamePoints(const QVector<QPointF>& a, const QVector<QPointF>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype k = 0; k < a.size(); ++k)
        if (a[k].x() != b[k].x() || a[k].y() != b[k].y()) return false;
    return true;
}

bool SameKey(const PictureKey& a, const PictureKey& b) {
    if (a.hash != b.hash || a.scale != b.scale || a.hints != b.hints || a.format != b.format ||
        a.under != b.under || a.top != b.top || a.bottom != b.bottom || a.runs.size() != b.runs.size())
        return false;
    for (std::size_t k = 0; k < a.runs.size(); ++k) {
        const LineGlyphs& x = a.runs[k];
        const LineGlyphs& y = b.runs[k];
        if (x.font != y.font || x.color != y.color || x.glyphs != y.glyphs || !SamePoints(x.points, y.points))
            return false;
    }
    return true;
}

struct Picture {
    PictureKey key;
    QImage image;
    // The picture's top left corner in pixels from the line's anchor.
    QPoint corner;
    std::int64_t Bytes() const { return image.sizeInBytes(); }
};

// The kept pictures, the one used last first.
class PictureStore {
public:
    const Picture* Find(const PictureKey& key) {
        const auto [first, last] = mIndex.equal_range(key.hash);
        for (auto at = first; at != last; ++at) {
            if (!SameKey(at->second->key, key)) continue;
            mPictures.splice(mPictures.begin(), mPictures, at->second);
            return &*at->second;
        }
        return nullptr;
    }

    void Keep(Picture&& picture) {
        if (picture.Bytes() > kMostKeptBytes / 4) return;
        mBytes += picture.Bytes();
        mPictures.push_front(std::move(picture));
        mIndex.emplace(mPictures.front().key.hash, mPictures.begin());
        while (mBytes > kMostKeptBytes && !mPictures.empty()) Forget(std::prev(mPictures.end()));
    }

    void Clear() {
        mIndex.clear();
        mPictures.clear();
        mBytes = 0;
    }

    std::int64_t Bytes() const { return mBytes; }

private:
    using Place = std::list<Picture>::iterator;
    void Forget(Place place) {
        const auto [first, last] = mIndex.equal_range(place->key.hash);
        for (auto at = first; at != last; ++at) {
            if (at->second != place) continue;
            mIndex.erase(at);
            break;
        }
        mBytes -= place->Bytes();
        mPictures.erase(place);
    }

    std::list<Picture> mPictures;
    std::unordered_multimap<std::size_t, Place> mIndex;
    std::int64_t mBytes = 0;
};

struct PictureState {
    int scopes = 0;
    int freshScopes = 0;
    LinePictureCounts counts;
    PictureStore store;
};

PictureState& State() {
    static PictureState state;
    return state;
}

// Where the painter draws a line with pictures: the scale of its world transform (a scale and a
// move, with the view's own transform and the device's adding whole pixels at most), or 0.
double PictureScale(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.opacity() != 1.0) return 0;
    const QTransform world = painter.combinedTransform();
    const QTransform device = painter.deviceTransform();
    if (world.type() > QTransform::TxScale || world.m11() != world.m22() || world.m11() <= 0) return 0;
    if (device.type() > QTransform::TxScale || device.m11() != world.m11() || device.m22() != world.m22())
        return 0;
    const double dx = device.dx() - world.dx();
    const double dy = device.dy() - world.dy();
    if (dx != std::floor(dx) || dy != std::floor(dy)) return 0;
    if (painter.viewTransformEnabled() && painter.combinedTransform() != painter.worldTransform()) return 0;
    return world.m11();
}

// The picture's size and corner, from its key alone: the line's rows, across from the first
// glyph's point to the last one's advance, with room for ink beyond them (a slant, a hook).
QRect PictureBounds(const PictureKey& key) {
    double left = 0, right = 0;
    bool first = true;
    for (const LineGlyphs& run : key.runs) {
        const double size = std::max(run.font.pixelSize(), 1.0) * key.scale;
        const double wide = std::max(run.font.maxCharWidth() * key.scale, size);
        const double over = size / 2;
        for (const QPointF& point : run.points) {
            const double l = point.x() - over, r = point.x() + wide + over;
            left = first ? l : std::min(left, l);
            right = first ? r : std::max(right, r);
            first = false;
        }
    }
    const int x = static_cast<int>(std::floor(left));
    return QRect(x, key.top, static_cast<int>(std::ceil(right)) - x, key.bottom - key.top);
}

// The line's glyphs drawn from the key alone over its area's colour, as they are drawn straight
// on the surface.
Picture MakePicture(PictureKey&& key) {
    Picture picture;
    const QRect bounds = PictureBounds(key);
    picture.corner = bounds.topLeft();
    picture.image = QImage(bounds.size(), key.format);
    picture.image.fill(key.under);
    {
        QPainter painter(&picture.image);
        painter.setRenderHints(QPainter::RenderHints(key.hints));
        const double scale = key.scale;
        painter.setTransform(QTransform(scale, 0, 0, scale, -bounds.left(), -bounds.top()));
        for (const LineGlyphs& run : key.runs) {
            QVector<QPointF> points(run.points.size());
            for (qsizetype k = 0; k < points.size(); ++k)
                points[k] = QPointF(run.points[k].x() / scale, run.points[k].y() / scale);
            DrawGlyphRun(&painter, run.font, run.color, run.glyphs, points);
        }
    }
    picture.key = std::move(key);
    return picture;
}

// The colour of every pixel of the area on the surface, or nothing where they differ: each row
// compared whole with a row of the first pixel's colour.
std::optional<QRgb> OneColourOf(const QImage& surface, const QRect& area) {
    const QRgb first = reinterpret_cast<const QRgb*>(surface.constScanLine(area.top()))[area.left()];
    static std::vector<QRgb> row;
    const auto width = static_cast<std::size_t>(area.width());
    if (row.size() < width || row.front() != first) row.assign(std::max(width, row.size()), first);
    const std::size_t bytes = width * sizeof(QRgb);
    const uchar* line =
        surface.constScanLine(area.top()) + static_cast<std::size_t>(area.left()) * sizeof(QRgb);
    const auto stride = static_cast<std::size_t>(surface.bytesPerLine());
    for (int y = area.top(); y <= area.bottom(); ++y, line += stride)
        if (std::memcmp(line, row.data(), bytes) != 0) return std::nullopt;
    return first;
}

// The line's glyphs drawn straight, their ink held to the picture's place (in the painter's
// untransformed coordinates) as a picture holds it.
void DrawWithin(QPainter& painter, const std::vector<LineGlyphs>& line, const QRect& place) {
    painter.save();
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(QTransform());
    painter.setClipRect(place, Qt::IntersectClip);
    painter.setWorldTransform(world);
    for (const LineGlyphs& run : line) DrawGlyphRun(&painter, run.font, run.color, run.glyphs, run.points);
    painter.restore();
}

}  // namespace

KeptLinePicturesScope::KeptLinePicturesScope() {
    ++State().scopes;
}

KeptLinePicturesScope::~KeptLinePicturesScope() {
    --State().scopes;
}

FreshLinePicturesScope::FreshLinePicturesScope() {
    ++State().freshScopes;
}

FreshLinePicturesScope::~FreshLinePicturesScope() {
    --State().freshScopes;
}

LinePictureCounts GetLinePictureCounts() {
    LinePictureCounts counts = State().counts;
    counts.keptBytes = State().store.Bytes();
    return counts;
}

void DropLinePictures() {
    State().store.Clear();
}

// A picture stands for the line where the line's area on the surface is of one colour before its
// glyphs (the page's, a band's): the glyphs drawn straight would blend with that colour alone, and
// the picture, drawn over it, holds those pixels. Anything else under the line (a background of a
// run, a neighbour's ink) has the line drawn straight.
bool DrawLineFromPicture(QPainter& painter, const std::vector<LineGlyphs>& line, const LineBand& band) {
    PictureState& state = State();
    if (state.scopes == 0 || line.empty() || line.front().points.isEmpty()) return false;
    const double scale = PictureScale(painter);
    if (scale == 0) return false;
    const QImage* surface = dynamic_cast<const QImage*>(painter.paintEngine()->paintDevice());
    if (!surface || surface->depth() != 32 || surface->isNull()) return false;
    // Each point in pixels from the anchor.
    const QTransform world = painter.combinedTransform();
    const QPointF start = world.map(line.front().points.front());
    const double anchorX = std::floor(start.x());
    const double anchorY = std::floor(start.y());
    PictureKey key;
    key.scale = scale;
    key.hints = static_cast<int>(painter.renderHints());
    key.format = surface->format();
    const double scaleY = world.m22();
    key.top = static_cast<int>(std::floor(band.top * scaleY + world.dy()) - anchorY);
    key.bottom = static_cast<int>(std::ceil(band.bottom * scaleY + world.dy()) - anchorY);
    key.runs.reserve(line.size());
    for (const LineGlyphs& run : line) {
        if (run.glyphs.size() != run.points.size()) return false;
        LineGlyphs placed{run.font, run.color, run.glyphs, QVector<QPointF>(run.points.size())};
        for (qsizetype k = 0; k < run.points.size(); ++k) {
            const QPointF at = world.map(run.points[k]);
            placed.points[k] = QPointF(at.x() - anchorX, std::floor(at.y() + 0.5) - anchorY);
        }
        key.runs.push_back(std::move(placed));
    }
    const QRect bounds = PictureBounds(key);
    if (bounds.width() <= 0 || bounds.height() <= 0 || bounds.width() > kLargestSide ||
        bounds.height() > kLargestSide)
        return false;
    // The picture's place in the painter's untransformed coordinates and on the surface, and the
    // part of it the paint may change.
    const QPoint place(static_cast<int>(anchorX) + bounds.left(), static_cast<int>(anchorY) + bounds.top());
    const QPoint toSurface(static_cast<int>(painter.deviceTransform().dx() - world.dx()),
                           static_cast<int>(painter.deviceTransform().dy() - world.dy()));
    QRect shown = QRect(place + toSurface, bounds.size()) & surface->rect();
    if (painter.hasClipping())
        shown &= painter.deviceTransform().mapRect(painter.clipBoundingRect()).toAlignedRect();
    if (shown.isEmpty()) return true;
    const std::optional<QRgb> under = OneColourOf(*surface, shown);
    if (!under) {
        ++state.counts.straight;
        DrawWithin(painter, line, QRect(place, bounds.size()));
        return true;
    }
    key.under = *under;
    key.hash = HashOf(key);
    const Picture* kept = state.freshScopes == 0 ? state.store.Find(key) : nullptr;
    Picture made;
    if (kept) {
        ++state.counts.putBack;
    } else {
        made = MakePicture(std::move(key));
        ++state.counts.drawn;
    }
    const Picture& picture = kept ? *kept : made;
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(place, picture.image);
    painter.restore();
    if (!kept && state.freshScopes == 0) state.store.Keep(std::move(made));
    return true;
}

}  // namespace TextEngine
