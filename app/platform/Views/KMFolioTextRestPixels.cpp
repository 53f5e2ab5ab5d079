#include "app/platform/Views/KMFolioTextRestPixels.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The rest before and after a key, a letter before, and room for a blink between them.
constexpr std::size_t kMostKept = 4;
// The paints remembered to tell one that comes again.
constexpr std::size_t kMostSeen = 8;

// Exactly the same points (QPointF's own comparison forgives small differences).
bool SamePoints(const QList<QPointF>& a, const QList<QPointF>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype k = 0; k < a.size(); ++k)
        if (a[k].x() != b[k].x() || a[k].y() != b[k].y()) return false;
    return true;
}

bool SameGlyphs(const KMFolioTextRestPixels::Glyphs& a, const KMFolioTextRestPixels::Glyphs& b) {
    return a.colour == b.colour && a.hints == b.hints && a.glyphs == b.glyphs &&
           SamePoints(a.points, b.points) && a.font == b.font;
}

// The first byte of the area's first row on the surface (32 bits a pixel), its rows a line apart.
const uchar* AreaStart(const QImage& surface, const QRect& area) {
    return surface.constBits() + static_cast<qsizetype>(area.top()) * surface.bytesPerLine() +
           static_cast<qsizetype>(area.left()) * 4;
}

// Whether the surface holds the picture's pixels in the area (of the picture's size and format).
bool Holds(const QImage& surface, const QRect& area, const QImage& picture) {
    if (picture.size() != area.size() || picture.format() != surface.format()) return false;
    const auto bytes = static_cast<std::size_t>(area.width()) * 4;
    const uchar* row = AreaStart(surface, area);
    const uchar* kept = picture.constBits();
    const qsizetype line = surface.bytesPerLine();
    const qsizetype keptLine = picture.bytesPerLine();
    for (int y = 0; y < area.height(); ++y, row += line, kept += keptLine)
        if (std::memcmp(row, kept, bytes) != 0) return false;
    return true;
}

}  // namespace

const QImage* KMFolioTextRestPixels::Find(const QImage& surface, const QRect& area, const Glyphs& glyphs) {
    for (auto kept = mKept.begin(); kept != mKept.end(); ++kept) {
        if (!SameGlyphs(kept->glyphs, glyphs) || !Holds(surface, area, kept->under)) continue;
        if (kept != mKept.begin()) {
            Kept found = std::move(*kept);
            mKept.erase(kept);
            mKept.push_front(std::move(found));
        }
        ++mFound;
        return &mKept.front().left;
    }
    return nullptr;
}

bool KMFolioTextRestPixels::SeenBefore(const QImage& surface, const QRect& area, const Glyphs& glyphs) {
    std::size_t hash = qHashMulti(0, glyphs.colour, glyphs.hints, area.width(), area.height(),
                                  static_cast<int>(surface.format()));
    hash = qHashRange(glyphs.glyphs.begin(), glyphs.glyphs.end(), hash);
    for (const QPointF& point : glyphs.points) hash = qHashMulti(hash, point.x(), point.y());
    const auto bytes = static_cast<std::size_t>(area.width()) * 4;
    const uchar* row = AreaStart(surface, area);
    for (int y = 0; y < area.height(); ++y, row += surface.bytesPerLine()) hash = qHashBits(row, bytes, hash);
    const bool seen = std::find(mSeen.begin(), mSeen.end(), hash) != mSeen.end();
    mSeen.push_front(hash);
    if (mSeen.size() > kMostSeen) mSeen.pop_back();
    return seen;
}

void KMFolioTextRestPixels::Keep(const QImage& surface, const QRect& area, Glyphs glyphs, QImage under) {
    if (under.size() != area.size() || under.format() != surface.format()) return;
    mKept.push_front({std::move(glyphs), std::move(under), surface.copy(area)});
    if (mKept.size() > kMostKept) mKept.pop_back();
}
