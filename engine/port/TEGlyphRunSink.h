#pragma once
// TextEngine::GlyphRunSink: a paint engine that takes glyph runs as glyphs, not outlines.

#include <QPaintEngine>
#include <QPointF>

class QGlyphRun;
class QPainter;

namespace TextEngine {

// QPainter hands a paint engine of our own a glyph run as a text item whose glyphs only Qt's
// private interface can read. An engine that writes text as text (a PDF writer) derives from this
// too and answers kEngineType; DrawGlyphRun then lends it the run for the one text item the
// painter hands on, so that the painter's state reaches the engine as for any other drawing.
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

private:
    friend void DrawGlyphRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run);

    const QGlyphRun* mRun = nullptr;
    QPointF mOrigin;
};

// painter.drawGlyphRun(origin, run), with the run lent to the painter's engine when that is a sink.
void DrawGlyphRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run);

}  // namespace TextEngine
