#pragma once
// Kept pictures of drawn lines: while a view paints, each line's glyphs are drawn into a picture
// of their own, kept by what they show (fonts, colours, glyphs and their places on the line, the
// scale), and a line drawn again, where it stood or moved by whole pixels, puts its kept picture
// back instead of drawing its glyphs. Main thread only.

#include <cstdint>

#include <QColor>
#include <QPointF>
#include <QRawFont>
#include <QVector>

namespace TextEngine {

// While one lives, the lines drawn on a pixel surface keep their pictures (print, export and
// recording painters draw as always). Nested scopes share the one store.
class KeptLinePicturesScope {
public:
    KeptLinePicturesScope();
    ~KeptLinePicturesScope();
    KeptLinePicturesScope(const KeptLinePicturesScope&) = delete;
    KeptLinePicturesScope& operator=(const KeptLinePicturesScope&) = delete;
};

// While one lives, every line is drawn into a new picture, none of the kept ones is used and
// none is kept: a fresh drawing, to compare a painted screen with. The kept pictures are there
// again afterwards.
class FreshLinePicturesScope {
public:
    FreshLinePicturesScope();
    ~FreshLinePicturesScope();
    FreshLinePicturesScope(const FreshLinePicturesScope&) = delete;
    FreshLinePicturesScope& operator=(const FreshLinePicturesScope&) = delete;
};

// The glyphs of one font in one colour, at their points in the painter's coordinates.
struct LineGlyphs {
    QRawFont font;
    QColor color;
    QVector<quint32> glyphs;
    QVector<QPointF> points;
};

// Glyphs a view shows with one of its lines as though they were the line's own (the untyped rest
// of an entry offered after the caret): drawn after the line's glyphs, in the line's picture. The
// glyphs' rows (painter coordinates) and where they begin tell the line: the first line drawn
// whose rows hold them and whose box holds their first point.
struct LineExtraGlyphs {
    LineGlyphs run;
    double top = 0;
    double bottom = 0;
};

// While one lives, the lines drawn on the main thread take the extra glyphs with their line, once.
// An inner scope stands for its own lifetime, the outer one's again after it.
class LineExtraGlyphsScope {
public:
    explicit LineExtraGlyphsScope(const LineExtraGlyphs& extra);
    ~LineExtraGlyphsScope();
    LineExtraGlyphsScope(const LineExtraGlyphsScope&) = delete;
    LineExtraGlyphsScope& operator=(const LineExtraGlyphsScope&) = delete;
    // Whether a line took them.
    bool WereDrawn() const { return mDrawn; }

private:
    friend class LineBatch;
    const LineExtraGlyphs& mExtra;
    LineExtraGlyphsScope* mOuter;
    bool mDrawn = false;
};

// What the lines drawn with pictures did since the program started: lines whose glyphs were
// drawn into a new picture, lines put back from a kept picture, lines drawn straight for more
// than one colour under them, and the bytes kept now.
struct LinePictureCounts {
    std::int64_t drawn = 0;
    std::int64_t putBack = 0;
    std::int64_t straight = 0;
    std::int64_t keptBytes = 0;
};
LinePictureCounts GetLinePictureCounts();

// Forgets every kept picture (the fonts they hold go with them).
void DropLinePictures();

}  // namespace TextEngine
