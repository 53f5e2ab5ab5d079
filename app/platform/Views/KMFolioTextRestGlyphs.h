#pragma once
// KMFolioTextRestGlyphs: the SmartType rest's glyphs, shaped once and placed where the text will
// stand once accepted.

#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QTransform>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "app/platform/Views/KMFolioTextRestPixels.h"
#include "platform/Graphics/KMGraphicsFont.h"

class QColor;
class QPainter;

// The rest after the caret changes with nearly every key. It is shaped once while it stays the
// same, and its glyphs are moved to the positions the text engine measures for those characters
// at the caret, so that accepting the rest draws the same glyphs at the same places: nothing
// moves when the completion becomes text.
class KMFolioTextRestGlyphs {
public:
    // Draws the line's glyphs in the colour with the pen's start at `pen` (the painter's units, on
    // the baseline), as the text engine draws a run's glyphs; glyphs wholly outside `limit` (the
    // painter's device, untransformed) or the painter's clip are left out and nothing is drawn
    // beyond the limit. False, drawing nothing, for a face that underlines (a glyph run draws no
    // underline).
    bool Draw(QPainter& painter, const KMGraphicsFont& face, const KMGraphicsFont::Line& line,
              const QPointF& pen, const QColor& colour, const QRect& limit);

    // The text (UTF-8) shaped in the font at 100 %: shaped once while the rest stays the same. The
    // last two shapings are kept (a letter taken back gives the one before again), and a text that
    // is the last one without its first character, as a typed letter leaves the rest, is made from
    // it without shaping again.
    const KMGraphicsFont::Line& Shaped(const KVFontSpec& font, const std::string& text);

    // The shaped line with each glyph moved to `positions` (one per UTF-16 unit of the text and
    // the width last, from the pen's start), keeping a glyph's place within its character: the
    // places the text engine gives the characters. A line or positions that do not fit are
    // answered unmoved.
    static KMGraphicsFont::Line Placed(const KMGraphicsFont::Line& shaped,
                                       const std::vector<float>& positions);

    // How many shapings were made from the one before rather than shaped (for tests).
    std::size_t GetDerivedShapingCount() const { return mDerivedShapings; }
    // How many paints put back the pixels an earlier paint left (for tests).
    std::size_t GetPutBackCount() const { return mPixels.GetFoundCount(); }

private:
    // The glyphs of a line drawn from a pen (the painter's units) that a paint within `shown`
    // (device pixels) changes, at their points, and whether any reaches beyond the limit.
    struct Kept {
        bool made = false;
        QRawFont font;
        KMGraphicsFont::Line line;
        QPointF pen;
        QTransform toDevice;
        QRect shown;
        QRect limit;
        QList<quint32> glyphs;
        QList<QPointF> points;
        bool beyond = false;
    };
    // Worked out from each glyph's ink, or the same as for the last two paints: a rest is painted
    // again and again within the same clip (a caret blinking beside it, a letter typed and taken
    // back), and each of its glyphs' ink is asked of the font only when something differs.
    const Kept& KeptWithin(const QRawFont& font, const KMGraphicsFont::Line& line, const QPointF& pen,
                           const QTransform& toDevice, const QRect& shown, const QRect& limit);

    // A text shaped, with the font and the faces' generation it was shaped under.
    struct Shaping {
        std::string text;
        KVFontSpec font;
        std::uint64_t generation = 0;
        bool made = false;
        KMGraphicsFont::Line line;
    };
    // The last shaping and the one before it, the latest at its index: the two take turns rather
    // than being moved.
    Shaping mShapings[2];
    std::size_t mLatestShaping = 0;
    // The last two paints' glyphs kept, the latest at its index.
    Kept mKept[2];
    std::size_t mLatestKept = 0;
    std::size_t mDerivedShapings = 0;
    KMFolioTextRestPixels mPixels;
};
