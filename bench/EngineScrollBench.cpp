// Scrolling the reference screenplay (124 and 1,240 scenes, laid out) from top to bottom page by
// page through a view one US-letter page high: the positions alone (no drawing), and with the
// refresh drawn into an offscreen image, where the pixels move and only the exposed strip is
// drawn again. Counters: the steps of one pass and the pixels redrawn per step.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <memory>

#include "bench/EngineBenchDocument.h"
#include "bench/EngineBenchScriptOrSkip.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/draw/TEScroll.h"
#include "engine/port/detail/TEPortGraphics.h"
#include "engine/shape/TEShape.h"

namespace {

using namespace TextEngine;

constexpr std::int64_t kViewWidth = 612;
constexpr std::int64_t kViewHeight = 792;

double sRedrawnPixels = 0;

void CountRedrawn(Document*, std::int64_t verb, MemoryRef shape) {
    if (verb != 0) return;
    Rect bounds{};
    GetShapeBounds(shape, &bounds);
    sRedrawnPixels += static_cast<double>((bounds.bottom - bounds.top) * (bounds.right - bounds.left));
}

// One pass from the top to the bottom; answers the steps taken.
std::int64_t ScrollThrough(Document* doc, std::int64_t drawMode) {
    std::int64_t steps = 0;
    std::int64_t h = 0;
    std::int64_t v = doc->currentScroll.v;
    ScrollBy(doc, &h, &v, ScrollExact::kExact, ScrollExact::kExact, ScrollNotify::kNo, kDrawLayoutOnly);
    const std::int64_t maximum = GetMaxScroll(doc).v;
    while (doc->currentScroll.v < maximum) {
        ScrollByUnits(doc, 0, -kScrollPage, drawMode);
        ++steps;
    }
    return steps;
}

void RunScroll(benchmark::State& state, std::int64_t drawMode) {
    KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)));
    Document* doc = KorvelBench::ScriptOrSkip(state, script);
    if (!doc) return;
    const Rect view{0, 0, kViewHeight, kViewWidth};
    SetShapeRect(doc->visibleArea, &view);
    QImage image(static_cast<int>(kViewWidth), static_cast<int>(kViewHeight),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    auto graphics = PortGraphics::ForPainter(&painter, static_cast<double>(kViewHeight));
    void* savedContext = doc->port.context;
    if (drawMode != kDrawLayoutOnly) {
        doc->port.context = graphics.get();
        doc->attributes2 |= kAttr2ExternalDrawing;
    }
    doc->hooks.scrollRefreshProc = &CountRedrawn;
    ScrollThrough(doc, kDrawLayoutOnly);  // the whole text laid out once, outside the timing
    std::int64_t steps = 0;
    sRedrawnPixels = 0;
    for (auto _ : state) steps += ScrollThrough(doc, drawMode);
    doc->attributes2 &= ~kAttr2ExternalDrawing;
    doc->port.context = savedContext;
    painter.end();
    const double passes = static_cast<double>(state.iterations());
    state.counters["pages"] = static_cast<double>(script.Pages());
    state.counters["steps"] = static_cast<double>(steps) / passes;
    state.counters["redrawn_px_per_step"] = steps > 0 ? sRedrawnPixels / static_cast<double>(steps) : 0;
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ScrollPageByPagePositions(benchmark::State& state) {
    RunScroll(state, kDrawLayoutOnly);
}
BENCHMARK(BM_ScrollPageByPagePositions)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

void BM_ScrollPageByPageDrawn(benchmark::State& state) {
    RunScroll(state, kDrawPreferred);
}
BENCHMARK(BM_ScrollPageByPageDrawn)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
