// Hit tests and carets over the reference screenplay (124 and 1,240 scenes, laid out): 10,000
// points spread over every page, each answered with its text offset, and the caret rectangles of
// 10,000 offsets spread over the text. Both lists are fixed (a seeded generator), so runs compare.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bench/EngineBenchDocument.h"
#include "bench/EngineBenchScriptOrSkip.h"
#include "engine/document/TEDocument.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TEShape.h"

namespace {

using namespace TextEngine;

constexpr std::size_t kSamples = 10000;
constexpr unsigned kSeed = 20261219;

// Heights come from the laid-out extent and widths from the page area's bounds. The distribution
// includes both its ends, hence the - 1: bounds from 0 to 612 give 0 to 611. Both ranges must be
// non-empty, since a lower end above the upper one is undefined.
std::vector<Point> PointsOverThePages(Document* doc) {
    Rect bounds{};
    GetShapeBounds(doc->pageArea, &bounds);
    std::mt19937_64 random(kSeed);
    std::uniform_int_distribution<std::int64_t> v(doc->extent.top, doc->extent.bottom - 1);
    std::uniform_int_distribution<std::int64_t> h(bounds.left, bounds.right - 1);
    std::vector<Point> points(kSamples);
    // Braced initializers are evaluated left to right, so the vertical value is always drawn
    // before the horizontal one. With a constructor call in parentheses the order would be open
    // and the points could differ between compilers.
    for (Point& point : points) point = Point{v(random), h(random)};
    return points;
}

std::vector<std::int64_t> OffsetsOverTheText(const Document* doc) {
    std::mt19937_64 random(kSeed);
    // Here the upper end stays in: textLength itself is the caret position after the last
    // character. An empty text gives offset 0 for every sample.
    std::uniform_int_distribution<std::int64_t> offset(0, doc->textLength);
    std::vector<std::int64_t> offsets(kSamples);
    for (std::int64_t& value : offsets) value = offset(random);
    return offsets;
}

void BM_HitTestRandomPoints(benchmark::State& state) {
    KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)));
    Document* doc = KorvelBench::ScriptOrSkip(state, script);
    if (!doc) return;
    // Made before the loop, so generating the points is not timed and every iteration tests the
    // same ones.
    const std::vector<Point> points = PointsOverThePages(doc);
    for (auto _ : state) {
        for (const Point& point : points) {
            SelectionPoint hit{};
            benchmark::DoNotOptimize(DefaultPointToChar(doc, &point, 0, &hit));
        }
    }
    // Counts single hit tests, 10,000 per iteration, so the reported rate is per point and not per
    // pass over the list.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points.size()));
}
BENCHMARK(BM_HitTestRandomPoints)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_CaretRectRandomOffsets(benchmark::State& state) {
    KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)));
    Document* doc = KorvelBench::ScriptOrSkip(state, script);
    if (!doc) return;
    const std::vector<std::int64_t> offsets = OffsetsOverTheText(doc);
    for (auto _ : state) {
        for (const std::int64_t offset : offsets) {
            Rect caret{};
            benchmark::DoNotOptimize(GetCaretRect(script.Ref(), offset, &caret));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * offsets.size()));
}
BENCHMARK(BM_CaretRectRandomOffsets)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
