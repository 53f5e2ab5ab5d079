// Select all and build the highlight over the reference screenplay (124 and 1,240 scenes, laid
// out): the full rebuild after the selection went stale, and the update of an unchanged
// selection, which must keep the region without laying out or measuring anything.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/EngineBenchDocument.h"
#include "engine/TESelection.h"
#include "engine/TEShape.h"

namespace {

using namespace TextEngine;

void SelectAll(Document* doc) {
    SetSelection(doc, 0, doc->textLength, 0, SelectionRedraw::kNo);
}

void BM_SelectAllHighlightBuild(benchmark::State& state) {
    KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)));
    Document* doc = script.Doc();
    if (!doc || doc->textLength == 0) {
        state.SkipWithError("no screenplay document");
        return;
    }
    SelectAll(doc);
    for (auto _ : state) {
        MarkSelectionStale(doc, CaretHiding::kKeep);
        UpdateHighlightRegion(doc);
    }
    state.counters["units"] = static_cast<double>(doc->textLength);
    state.counters["pages"] = static_cast<double>(script.Pages());
    state.counters["rectangles"] = static_cast<double>(ShapeRectCount(doc->highlight));
}
BENCHMARK(BM_SelectAllHighlightBuild)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

void BM_UnchangedHighlightUpdate(benchmark::State& state) {
    KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)));
    Document* doc = script.Doc();
    if (!doc || doc->textLength == 0) {
        state.SkipWithError("no screenplay document");
        return;
    }
    SelectAll(doc);
    UpdateHighlightRegion(doc);
    for (auto _ : state) UpdateHighlightRegion(doc);
    state.counters["rectangles"] = static_cast<double>(ShapeRectCount(doc->highlight));
}
BENCHMARK(BM_UnchangedHighlightUpdate)->Arg(124)->Arg(1240)->Unit(benchmark::kNanosecond);

}  // namespace
