// Select all and build the highlight over the reference screenplay (124 and 1,240 scenes, laid
// out): the full rebuild after the selection went stale, and the update of an unchanged
// selection, which must keep the region without laying out or measuring anything; and the parts
// that a selection change repaints, the differences between the previous highlight (all) and the
// new one (all but the first line), both ways.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/EngineBenchDocument.h"
#include "bench/EngineBenchScriptOrSkip.h"
#include "engine/select/TESelection.h"
#include "engine/shape/TEShape.h"

namespace {

using namespace TextEngine;

void SelectAll(Document* doc) {
    SetSelection(doc, 0, doc->textLength, 0, SelectionRedraw::kNo);
}

void BM_SelectAllHighlightBuild(benchmark::State& state) {
    KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)));
    Document* doc = KorvelBench::ScriptOrSkip(state, script);
    if (!doc) return;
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
    Document* doc = KorvelBench::ScriptOrSkip(state, script);
    if (!doc) return;
    SelectAll(doc);
    UpdateHighlightRegion(doc);
    for (auto _ : state) UpdateHighlightRegion(doc);
    state.counters["rectangles"] = static_cast<double>(ShapeRectCount(doc->highlight));
}
BENCHMARK(BM_UnchangedHighlightUpdate)->Arg(124)->Arg(1240)->Unit(benchmark::kNanosecond);

void BM_SelectionChangeDifference(benchmark::State& state) {
    KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)));
    Document* doc = KorvelBench::ScriptOrSkip(state, script);
    if (!doc) return;
    MemoryGlobals* memory = doc->globals->memory;
    Shape previous = NewShape(memory, nullptr);
    Shape current = NewShape(memory, nullptr);
    Shape changed = NewShape(memory, nullptr);
    SelectAll(doc);
    UpdateHighlightRegion(doc);
    CopyShape(doc->highlight, previous);
    SetSelection(doc, 60, doc->textLength, 0, SelectionRedraw::kNo);
    UpdateHighlightRegion(doc);
    CopyShape(doc->highlight, current);
    for (auto _ : state) {
        SubtractShape(current, previous, changed);
        SubtractShape(previous, current, changed);
    }
    state.counters["rectangles"] = static_cast<double>(ShapeRectCount(previous));
    DisposeShape(previous);
    DisposeShape(current);
    DisposeShape(changed);
}
BENCHMARK(BM_SelectionChangeDifference)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

}  // namespace
