#pragma once
// The runs of the line being drawn, kept to be drawn together when the line ends.

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QVector>

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/port/TEGlyphRunSink.h"
#include "engine/port/TELinePictures.h"
#include "engine/port/detail/TEPortLinePictures.h"

namespace TextEngine {

// Decorations and tags split a line into many runs, and a print writer pays for every fill and
// every glyph run it is handed, with the painter state written around each. While a line is
// drawn (PortOpenLineBatch to PortCloseLineBatch) its runs' backgrounds and glyphs are kept
// here; when the line ends, or before anything else is painted, the backgrounds are filled
// first, abutting ones of one colour as one rectangle, and then the glyphs, one glyph run for
// each font and colour of the line. A run is drawn where and as it would have been alone; only
// a glyph reaching into a later run's background is no longer covered by it. A line's glyphs on
// a view's pixels come from its kept picture where there is one (TELinePictures.h).
// The engine draws on the main thread only; there is one batch.
class LineBatch {
public:
    static LineBatch& Get();

    bool IsOpen() const { return mDepth > 0; }
    // Lines drawn from within a line (a nested drawing) draw what waits first.
    void Open();
    void Close();
    // The rows and columns of the line opened last, in painter coordinates (see PortSetLineBand).
    void SetBand(double top, double bottom, double left, double right);
    // While held, a line that ends keeps its runs waiting: the backgrounds of the lines held are
    // filled first, then each line's glyph runs in line order. Anything else painted still draws
    // what waits first.
    void Hold();
    void Release();

    // Keeps a background (painter coordinates) for the painter; a batch holding another
    // painter's runs draws them first.
    void AddBackground(QPainter* painter, const QRectF& rect, const QColor& color);
    // Keeps the glyphs of the font in the colour, at their points (painter coordinates; as many
    // as glyphs).
    void AddGlyphs(QPainter* painter, const QRawFont& font, const QColor& color, QVector<quint32>&& glyphs,
                   QVector<QPointF>&& points);
    // The same for count glyphs and points read from the arrays.
    void AddGlyphs(QPainter* painter, const QRawFont& font, const QColor& color, const quint32* glyphs,
                   const QPointF* points, std::size_t count);
    // Draws what waits and forgets it.
    void Flush();

private:
    LineBatch() = default;
    void Use(QPainter* painter);
    // The extra glyphs of the scope that lives, added to the line that ends when they are its own
    // (LineExtraGlyphs).
    void AddExtraGlyphs();
    void FillBackgrounds();
    void DrawGlyphRuns();
    // The kept group of the font and colour, or null.
    LineGlyphs* GroupOf(const QRawFont& font, const QColor& color);
    // The groups' glyph runs in order: lent to a sink together, else one by one.
    void DrawGroups(const std::vector<LineGlyphs>& groups);

    struct Fill {
        QRectF rect;
        QColor color;
    };
    using GlyphGroup = LineGlyphs;
    QPainter* mPainter = nullptr;
    int mDepth = 0;
    int mHolds = 0;
    std::optional<LineBand> mBand;
    std::vector<Fill> mFills;
    std::vector<GlyphGroup> mGroups;
    // The glyph runs of the ended lines held, in the order they were drawn.
    std::vector<GlyphGroup> mHeldGroups;
    std::vector<LentGlyphs> mLent;  // kept for its room
    friend class LineExtraGlyphsScope;
    LineExtraGlyphsScope* mExtra = nullptr;
};

// Draws one glyph run of the font in the colour over what is there.
void DrawGlyphRun(QPainter* painter, const QRawFont& font, const QColor& color,
                  const QVector<quint32>& glyphs, const QVector<QPointF>& points);
// Fills the rectangle with the colour, edges on whole pixels.
void FillBackground(QPainter* painter, const QRectF& rect, const QColor& color);

}  // namespace TextEngine
