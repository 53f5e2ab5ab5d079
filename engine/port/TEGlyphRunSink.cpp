#include "engine/port/TEGlyphRunSink.h"

#include <QGlyphRun>
#include <QPainter>

namespace TextEngine {

namespace {

GlyphRunSink* SinkOf(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != GlyphRunSink::kEngineType) return nullptr;
    return dynamic_cast<GlyphRunSink*>(engine);
}

}  // namespace

void DrawGlyphRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run) {
    GlyphRunSink* sink = SinkOf(painter);
    if (!sink) {
        painter.drawGlyphRun(origin, run);
        return;
    }
    sink->mRun = &run;
    sink->mOrigin = origin;
    painter.drawGlyphRun(origin, run);
    sink->mRun = nullptr;
}

bool DrawGlyphRunInColor(QPainter& painter, const QGlyphRun& run, const QColor& color) {
    GlyphRunSink* sink = SinkOf(painter);
    if (!sink) return false;
    sink->mRun = &run;
    sink->mOrigin = QPointF(0, 0);
    sink->mColor = color;
    sink->mHasColor = true;
    painter.drawGlyphRun(QPointF(0, 0), run);
    sink->mRun = nullptr;
    sink->mHasColor = false;
    return true;
}

}  // namespace TextEngine
