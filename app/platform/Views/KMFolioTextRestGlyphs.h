#pragma once
// KMFolioTextRestGlyphs: the SmartType rest's glyphs as pictures kept from paint to paint.

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "platform/Graphics/KMGraphicsFont.h"

class QPainter;

// The rest after the caret changes with nearly every key, but it is made of few glyphs, each at
// one of a few places between device pixels. Each glyph of one face, scale and colour is drawn
// once onto a transparent picture at its place between pixels and then copied where it stands:
// copying a picture costs far less than blending a glyph's coverage in again. Every paint of the
// rest, a fresh one too, copies the same pictures, so a repaint equals a fresh drawing.
class KMFolioTextRestGlyphs {
public:
    // Draws the line's glyphs in the colour with the pen's start at `pen` (the painter's units,
    // on the baseline), no pixel outside `limit` (the painter's device, untransformed). False,
    // drawing nothing, where pictures would not draw as the glyphs do:
    // a painter that turns or shears, one that is not the screen's, a face that underlines.
    bool Draw(QPainter& painter, const KMGraphicsFont& face, const KMGraphicsFont::Line& line,
              const QPointF& pen, const QColor& colour, const QRect& limit);

    // The text (UTF-8) shaped in the font at 100 %: shaped once while the rest stays the same, for
    // its measure and every paint of it. The last two shapings are kept (a letter taken back gives
    // the one before again), and a text that is the last one without its first character, as a
    // typed letter leaves the rest, is made from it without shaping again.
    const KMGraphicsFont::Line& Shaped(const KVFontSpec& font, const std::string& text);

    // How many glyph pictures are kept (for tests).
    std::size_t GetKeptCount() const { return mPictures.size(); }
    // How many shapings were made from the one before rather than shaped (for tests).
    std::size_t GetDerivedShapingCount() const { return mDerivedShapings; }

private:
    // A glyph at its place between device pixels, in 64ths of a pixel.
    struct Key {
        quint32 glyph = 0;
        int x = 0;
        int y = 0;
        bool operator==(const Key& other) const {
            return glyph == other.glyph && x == other.x && y == other.y;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return (static_cast<std::size_t>(key.glyph) << 16) ^ (static_cast<std::size_t>(key.x) << 8) ^
                   static_cast<std::size_t>(key.y);
        }
    };
    // The glyph's picture and where its top left stands from the pixel its pen falls in.
    struct Picture {
        QImage image;
        QPoint offset;
    };
    const Picture& PictureOf(const Key& key);

    // The face, scale (device pixels a painter unit) and colour the pictures are drawn in.
    QRawFont mFont;
    double mScale = 0;
    double mRatio = 0;
    QRgb mColour = 0;
    std::unordered_map<Key, Picture, KeyHash> mPictures;
    // A text shaped, with the font and the faces' generation it was shaped under.
    struct Shaping {
        std::string text;
        KVFontSpec font;
        std::uint64_t generation = 0;
        bool made = false;
        KMGraphicsFont::Line line;
    };
    // The last shaping and the one before it.
    Shaping mShapings[2];
    std::size_t mDerivedShapings = 0;
    // The pictures of one drawing and where they go.
    std::vector<std::pair<const Picture*, QPointF>> mPlaced;
};
