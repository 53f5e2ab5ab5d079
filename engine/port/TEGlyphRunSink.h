#pragma once
// TextEngine::GlyphRunSink: a paint engine that takes glyph runs as glyphs, not outlines.

#include <QColor>
#include <QPaintEngine>
#include <QPointF>

class QGlyphRun;
class QPainter;

namespace TextEngine {

// QPainter hands a paint engine of our own a glyph run as a text item whose glyphs only Qt's
// private interface can read. An engine that writes text as text (a PDF writer) derives from this
// too and answers kEngineType; DrawGlyphRun then lends it the run for the one text item the
// painter hands on, so that the painter's state reaches the engine as for any other drawing.
// A run lent with a colour of its own is drawn in it, whatever the painter's pen: the painter's
// state is then left as it was, with no pen to set and put back around each run.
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

private:
    friend void DrawGlyphRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run);
    // When the painter's engine is a sink: the run (its positions from the logical origin) lent to it
    // with the colour and drawn, and true. False otherwise, with nothing drawn.
    bool DrawGlyphRunInColor(QPainter& painter, const QGlyphRun& run, const QColor& color);
    friend bool DrawGlyphRunInColor(QPainter& painter, const QGlyphRun& run, const QColor& color);

    const QGlyphRun* mRun = nullptr;
    QPointF mOrigin;
    QColor mColor;
    bool mHasColor = false;
};

// painter.drawGlyphRun(origin, run), with the run lent to the painter's engine when that is a sink.
void DrawGlyphRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run);
// When the painter's engine is a sink: the run (its positions from the logical origin) lent to it
// with the colour and drawn, and true. False otherwise, with nothing drawn.
bool DrawGlyphRunInColor(QPainter& painter, const QGlyphRun& run, const QColor& color);

}  // namespace TextEngine
