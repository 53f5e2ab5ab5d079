#pragma once
// TextEngine::GlyphRunSink: a paint engine that takes glyph runs as glyphs, not outlines.

#include <QColor>
#include <QPaintEngine>
#include <QPointF>
#include <QVector>

#include <cstddef>
#include <span>

class QGlyphRun;
class QPainter;
class QRawFont;

namespace TextEngine {

// A glyph run lent with its font and colour: its glyphs at their points in the painter's logical
// coordinates (at least as many points as glyphs). Borrowed for the call it is lent to.
struct LentGlyphs {
    const QRawFont* font = nullptr;
    const QColor* color = nullptr;
    const QVector<quint32>* glyphs = nullptr;
    const QVector<QPointF>* points = nullptr;
};

// QPainter hands a paint engine of our own a glyph run as a text item whose glyphs only Qt's
// private interface can read. An engine that writes text as text (a PDF writer) derives from this
// too and answers kEngineType; DrawGlyphRun then lends it the run for the one text item the
// painter hands on, so that the painter's state reaches the engine as for any other drawing.
// A run lent with a colour of its own is drawn in it, whatever the painter's pen: the painter's
// state is then left as it was, with no pen to set and put back around each run.
// Several runs in their colours may be lent for one text item (DrawGlyphRunsInColor): the
// painter's state reaches the engine once for them all, as it would for each, since drawing a
// lent run changes nothing of it.
class GlyphRunSink {
public:
    static constexpr QPaintEngine::Type kEngineType =
        static_cast<QPaintEngine::Type>(QPaintEngine::User + 50);

    GlyphRunSink() = default;
    virtual ~GlyphRunSink() = default;
    GlyphRunSink(const GlyphRunSink&) = delete;
    GlyphRunSink& operator=(const GlyphRunSink&) = delete;

protected:
    // The run lent for the text item being drawn, or null; borrowed for that call only.
    const QGlyphRun* LentRun() const { return mRun; }
    // Where the lent run's positions start, in the painter's logical coordinates.
    QPointF LentOrigin() const { return mOrigin; }
    // The colour lent with the run, or null when it is drawn in the painter's pen.
    const QColor* LentColor() const { return mHasColor ? &mColor : nullptr; }
    // The runs lent for the text item being drawn, in order, the first the item's own; empty when
    // one run is lent as above. The engine draws them from the first on and tells how many it
    // drew (at least one: the item's own, drawn in some way).
    std::span<const LentGlyphs> LentRuns() const { return mRuns; }
    void SetLentRunsDrawn(std::size_t drawn) { mRunsDrawn = drawn; }

private:
    friend void DrawGlyphRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run);
    // When the painter's engine is a sink: the run (its positions from the logical origin) lent to it
    // with the colour and drawn, and true. False otherwise, with nothing drawn.
    bool DrawGlyphRunInColor(QPainter& painter, const QGlyphRun& run, const QColor& color);
    friend bool DrawGlyphRunInColor(QPainter& painter, const QGlyphRun& run, const QColor& color);
    friend std::size_t DrawGlyphRunsInColor(QPainter& painter, std::span<const LentGlyphs> runs);

    const QGlyphRun* mRun = nullptr;
    std::span<const LentGlyphs> mRuns;
    std::size_t mRunsDrawn = 0;
    QPointF mOrigin;
    QColor mColor;
    bool mHasColor = false;
};

// painter.drawGlyphRun(origin, run), with the run lent to the painter's engine when that is a sink.
void DrawGlyphRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run);
// When the painter's engine is a sink: the run (its positions from the logical origin) lent to it
// with the colour and drawn, and true. False otherwise, with nothing drawn.
bool DrawGlyphRunInColor(QPainter& painter, const QGlyphRun& run, const QColor& color);
// When the painter's engine is a sink: the runs (none empty) lent to it for one text item and
// drawn in order from the first, as many as the sink took (all of them unless a run is one it
// draws otherwise, which it then takes alone); answers how many. 0 when the engine is no sink
// or there are no runs, with nothing drawn.
std::size_t DrawGlyphRunsInColor(QPainter& painter, std::span<const LentGlyphs> runs);

}  // namespace TextEngine
