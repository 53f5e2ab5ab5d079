#include "engine/port/TEGlyphRunSink.h"

#include <QGlyphRun>
#include <QPainter>

#include <algorithm>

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

std::size_t DrawGlyphRunsInColor(QPainter& painter, std::span<const LentGlyphs> runs) {
    GlyphRunSink* sink = runs.empty() ? nullptr : SinkOf(painter);
    if (!sink) return 0;
    // The first run is the painter's text item, so that one the sink cannot take as glyphs is
    // drawn from the item as before.
    const LentGlyphs& first = runs.front();
    QGlyphRun run;
    run.setRawFont(*first.font);
    run.setGlyphIndexes(*first.glyphs);
    run.setPositions(*first.points);
    sink->mRuns = runs;
    sink->mRunsDrawn = 0;
    painter.drawGlyphRun(QPointF(0, 0), run);
    sink->mRuns = {};
    // A painter that handed the sink no item has still had the first run, as a run lent alone.
    return std::clamp<std::size_t>(sink->mRunsDrawn, 1, runs.size());
}

}  // namespace TextEngine
