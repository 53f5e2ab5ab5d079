// Engine shapes: building a shape from line rectangles (ragged lines stay one component each)
// by adding them to the shape one by one, which reads and writes the whole shape each time, and
// by collecting them and writing once, as the highlight does; the disjoint union of a rectangle
// over many components, and subtracting one region from another as scrolling and dragging do.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/memory/TEMemory.h"
#include "engine/shape/TEShape.h"
#include "engine/shape/detail/TEShapeBuilder.h"

namespace {

using namespace TextEngine;

struct Manager {
    Manager() { InitMemoryManager(&globals, 0); }
    ~Manager() { ShutdownMemoryManager(&globals); }
    MemoryGlobals globals;
};

constexpr std::int64_t kLineHeight = 12;

// Lines of alternating widths, so that none merge.
Shape RaggedLines(MemoryGlobals* globals, std::int64_t count) {
    Shape shape = NewShape(globals, nullptr);
    for (std::int64_t line = 0; line < count; ++line) {
        const Rect r{line * kLineHeight, 0, (line + 1) * kLineHeight, 400 + line % 2};
        AddRectToShape(shape, &r);
    }
    return shape;
}

void BM_HighlightFromRaggedLines(benchmark::State& state) {
    Manager manager;
    for (auto _ : state) DisposeShape(RaggedLines(&manager.globals, state.range(0)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HighlightFromRaggedLines)->Arg(60)->Arg(600);

void BM_HighlightFromRaggedLinesCollected(benchmark::State& state) {
    Manager manager;
    for (auto _ : state) {
        ShapeBuilder builder;
        for (std::int64_t line = 0; line < state.range(0); ++line)
            builder.AddSorted(Rect{line * kLineHeight, 0, (line + 1) * kLineHeight, 400 + line % 2});
        builder.Normalize();
        Shape shape = NewShape(&manager.globals, nullptr);
        builder.Write(shape);
        DisposeShape(shape);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HighlightFromRaggedLinesCollected)->Arg(60)->Arg(600)->Arg(6000);

void BM_DisjointUnionOverLines(benchmark::State& state) {
    Manager manager;
    Shape lines = RaggedLines(&manager.globals, state.range(0));
    Shape work = NewShape(&manager.globals, nullptr);
    const Rect column{0, 100, state.range(0) * kLineHeight, 200};
    for (auto _ : state) {
        CopyShape(lines, work);
        UnionRectWithShape(work, &column);
    }
}
BENCHMARK(BM_DisjointUnionOverLines)->Arg(20)->Arg(60);

void BM_SubtractRegions(benchmark::State& state) {
    Manager manager;
    Shape minuend = RaggedLines(&manager.globals, state.range(0));
    Shape subtrahend = RaggedLines(&manager.globals, state.range(0));
    OffsetShape(subtrahend, 50, kLineHeight / 2);
    Shape out = NewShape(&manager.globals, nullptr);
    for (auto _ : state) SubtractShape(subtrahend, minuend, out);
}
BENCHMARK(BM_SubtractRegions)->Arg(60)->Arg(600);

}  // namespace
