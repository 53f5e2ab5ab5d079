// Typing latency in a long screenplay: one character typed in the middle of the reference
// screenplay (124 and 1,240 scenes, "Courier Korvel" 12 with the element indents), with the
// layout of the changed lines and the repagination that follow, as the engine does for a
// keystroke (immediate typing path, preferred draw mode; nothing is painted outside a drawing
// pass). The document is the one the layout benchmarks use (bench/EngineBenchDocument.h). Each typed
// character is deleted again outside the timing so the script keeps its size. Targets: 0.2 ms per keystroke
// at 124 scenes, 0.5 ms at 1,240.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/EngineBenchDocument.h"
#include "bench/EngineBenchScriptOrSkip.h"
#include "engine/draw/TEDraw.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"

namespace {

using namespace TextEngine;

void BM_KeystrokeInTheMiddle(benchmark::State& state) {
    // Made for each run, so that it goes while the drawing port's application still exists.
    KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)));
    if (!KorvelBench::ScriptOrSkip(state, script)) return;
    Document* doc = script.Doc();
    const std::int64_t middle = doc->textLength / 2;
    const char16_t typed = u'x';
    for (auto _ : state) {
        InsertText(script.Ref(), &typed, 1, middle, kInsertNeverBuffered, 0, kDrawPreferred);
        state.PauseTiming();
        const OffsetRange range{middle, middle + 1};
        DeleteRanges(script.Ref(), &range, kDrawPreferred);
        state.ResumeTiming();
    }
    state.counters["units"] = static_cast<double>(doc->textLength);
    state.counters["paragraphs"] = static_cast<double>(script.Paragraphs());
    state.counters["pages"] = static_cast<double>(script.Pages());
    // Seconds per keystroke (the time column gives the same in microseconds).
    state.counters["per_keystroke"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeystrokeInTheMiddle)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

}  // namespace
