// Engine line computation: a full layout of the reference screenplay into pages, in "Courier
// Korvel" 12 with the screenplay's paragraph indents on US-letter pages (1.5" and 1" side
// margins, 1" top and bottom), as opening or repaginating a script pays it.
#include <benchmark/benchmark.h>

#include "bench/EngineBenchDocument.h"
#include "engine/layout/TELineLayout.h"
#include "engine/memory/TEMemory.h"

namespace {

// Argument: scenes of the reference script (124 scenes are 125 pages).
void LayoutIntoPages(benchmark::State& state, KorvelBench::ScriptPunctuation punctuation) {
    KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)), punctuation);
    for (auto _ : state) {
        state.PauseTiming();
        script.Invalidate();
        state.ResumeTiming();
        TextEngine::LayoutText(script.Doc());
    }
    state.counters["pages"] = static_cast<double>(script.Pages());
    state.counters["blocks"] = static_cast<double>(TextEngine::GetRecordCount(script.Doc()->blocks));
    state.counters["units"] = static_cast<double>(script.Doc()->textLength);
}

void BM_LayoutScriptIntoPages(benchmark::State& state) {
    LayoutIntoPages(state, KorvelBench::ScriptPunctuation::kAsGenerated);
}
BENCHMARK(BM_LayoutScriptIntoPages)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The same with dashes, ellipses, quotes and numbers with units in the text, where the line
// breaks are Unicode's to decide beyond the plain cases between letters and spaces.
void BM_LayoutPunctuatedScriptIntoPages(benchmark::State& state) {
    LayoutIntoPages(state, KorvelBench::ScriptPunctuation::kDense);
}
BENCHMARK(BM_LayoutPunctuatedScriptIntoPages)->Arg(124)->Unit(benchmark::kMillisecond);

}  // namespace
