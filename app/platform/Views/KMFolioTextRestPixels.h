#pragma once
// KMFolioTextRestPixels: the pixels the SmartType rest's glyphs left where a paint drew them,
// kept with the pixels they were drawn over.

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QRgb>

#include <cstddef>
#include <deque>

// A paint that draws the rest's glyphs over the very pixels it drew them over before (a letter
// typed and taken back, a caret blinking beside the rest) blends the same glyphs at the same
// places with the same pixels: the pixels it left then are copied back instead. Drawing glyphs
// that the painter clips costs far more than a copy: the painter prepares its clip for every row
// of the surface, at every paint. Main thread only.
class KMFolioTextRestPixels {
public:
    // What is drawn: the glyphs in the font and colour with the painter's render hints, at their
    // points in surface pixels from the area's top left corner.
    struct Glyphs {
        QRawFont font;
        QRgb colour = 0;
        int hints = 0;
        QList<quint32> glyphs;
        QList<QPointF> points;
    };

    // The pixels the glyphs left in an area of the surface's size and format holding what the
    // surface holds in `area` now, or null.
    const QImage* Find(const QImage& surface, const QRect& area, const Glyphs& glyphs);
    // Whether a paint of the glyphs over what the surface holds in `area` now was asked for
    // before, since the last few: the pixels are worth keeping only for a paint that comes again
    // (a rest typed on is drawn over new pixels at every key). Remembers this one.
    bool SeenBefore(const QImage& surface, const QRect& area, const Glyphs& glyphs);
    // Keeps what the surface holds in `area` now, the glyphs drawn there over `under` (a copy of
    // the area before they were drawn, with nothing clipped within it).
    void Keep(const QImage& surface, const QRect& area, Glyphs glyphs, QImage under);

    // How often kept pixels were found (for tests).
    std::size_t GetFoundCount() const { return mFound; }

private:
    struct Kept {
        Glyphs glyphs;
        QImage under;
        QImage left;
    };
    // The last few kept, the latest first.
    std::deque<Kept> mKept;
    // What the last few paints drew over, hashed.
    std::deque<std::size_t> mSeen;
    std::size_t mFound = 0;
};
