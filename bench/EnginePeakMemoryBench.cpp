// Peak memory of the reference screenplay held open in one engine document, laid out into pages:
// the engine's own bytes (blocks, records, line records, caches) and the resident memory the
// process pays for it, as a writer pays it for an open script (each size measured in a child
// process of its own, see bench/BenchPeakMemory.h).
#include <benchmark/benchmark.h>

#include "bench/BenchPeakMemory.h"
#include "bench/EngineBenchDocument.h"
#include "engine/core/TEGlobals.h"
#include "engine/memory/TEMemory.h"

namespace {

void BuildDocument(int scenes, KorvelBench::PeakFigures& figures) {
    KorvelBench::EngineBenchDocument document(scenes);
    figures.engineBytes = document.Doc()->globals->memory->bytesInUse;
    figures.pages = document.Pages();
    KorvelBench::NoteHeldMemory(figures);
}

void BM_EngineScriptPeakMemory(benchmark::State& state) {
    const int scenes = static_cast<int>(state.range(0));
    KorvelBench::PeakFigures figures;
    for (auto _ : state) {
        const auto build = [scenes](KorvelBench::PeakFigures& measured) { BuildDocument(scenes, measured); };
        if (!KorvelBench::MeasurePeakInChild(build, &figures)) {
            state.SkipWithError("the child process could not measure the document");
            return;
        }
    }
    KorvelBench::ReportPeak(state, figures);
}
BENCHMARK(BM_EngineScriptPeakMemory)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
