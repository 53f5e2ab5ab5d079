#pragma once
// KMGraphicsFont: the face and measures that a character format resolves to.

#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QVector>

#include <array>
#include <bitset>
#include <cstdint>
#include <unordered_map>

#include "Common/Fonts/KVFontMetrics.h"

class KVFontSpec;

// One character format (KVFontSpec) at one zoom, resolved for drawing and measuring. The family
// is the one the font mapping chooses; the application's own families are taken from their
// registered files (KVAppFonts), others from Qt's font matching. The size is the font spec's size
// times the zoom, truncated to a whole number of points (pixels of the painter); bold and italic
// come from style bits 0x1 and 0x2. Measures are unhinted and linear (taken from the face at a
// large reference size and scaled), so screen, print and PDF measure alike. The application's
// screenplay family measures with its fixed screenplay metrics (KVAppFonts): every advance
// 0.6 em, a line of exactly 1 em.
class KMGraphicsFont {
public:
    // One line of shaped text: glyphs with their pen positions from the line's start (points,
    // on the baseline) and the total advance.
    struct Line {
        QVector<quint32> glyphs;
        QVector<QPointF> positions;  // pen position of each glyph, y 0
        QVector<double> advances;    // advance of each glyph
        QVector<int> textIndex;      // UTF-16 index of the code point each glyph stands for
        double width = 0;
    };

    // `thousandths`: the zoom, 1000 = 100 %.
    KMGraphicsFont(const KVFontSpec& spec, int thousandths);

    // The resolved font, cached by family, size and style. Main thread only.
    static const KMGraphicsFont& Get(const KVFontSpec& spec, int thousandths);

    bool IsValid() const { return mMeasure.isValid(); }
    // Size in points (pixels of the painter).
    int GetSize() const { return mSize; }
    // Ascent, descent and leading in points at this size.
    double GetAscent() const { return mAscent; }
    double GetDescent() const { return mDescent; }
    double GetLeading() const { return mLeading; }
    // Distance of the underline below the baseline and its thickness, in points.
    double GetUnderlinePosition() const { return mUnderlinePosition; }
    double GetLineThickness() const { return mLineThickness; }
    bool IsUnderlined() const { return mUnderline; }

    // The text's glyphs on one line (line breaks are not interpreted).
    Line Shape(const QString& text) const;
    // Single-line advance width of the text in points.
    double GetWidth(const QString& text) const { return Shape(text).width; }
    // A glyph run of glyphs [from, to) of the shaped line, moved so that glyph `from` starts at
    // x 0, for QPainter::drawGlyphRun at the baseline's start.
    QGlyphRun MakeGlyphRun(const Line& line, int from, int to) const;
    // The face at the size glyphs are drawn in (what MakeGlyphRun's runs draw with).
    const QRawFont& GetDrawFont() const { return mDraw; }
    // The metrics rounded by KVGraphicsGeometry::RoundMetric, overlap 0.
    KVFontMetrics GetMetrics() const;

private:
    // A code point's glyph and its advance at this size.
    struct Glyph {
        quint32 index = 0;
        double advance = 0;
    };
    const Glyph& GlyphOf(const QChar* chars, int units) const;

    void Resolve(const KVFontSpec& spec);
    void TakeMeasures(bool screenplay);

    QRawFont mMeasure;  // the face at kReferenceSize, for linear measures
    QRawFont mDraw;     // the face at mSize, for drawing
    int mSize = 0;
    double mAscent = 0;
    double mDescent = 0;
    double mLeading = 0;
    double mUnderlinePosition = 0;
    double mLineThickness = 1;
    double mFixedAdvance = 0;  // the screenplay family's advance; 0 for proportional measures
    bool mUnderline = false;
    // Filled as code points are met: the Latin-1 ones in a table by code point, the others in a map.
    static constexpr char32_t kLatinGlyphs = 256;
    mutable std::array<Glyph, kLatinGlyphs> mLatin{};
    mutable std::bitset<kLatinGlyphs> mLatinKnown;
    mutable std::unordered_map<char32_t, Glyph> mGlyphs;

    static constexpr double kReferenceSize = 1000.0;
};
