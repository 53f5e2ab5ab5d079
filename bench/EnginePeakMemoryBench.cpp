// Peak memory of the reference screenplay held open in one engine document, laid out into pages:
// the engine's own bytes (blocks, records, line records, caches) and the process's high-water
// mark, as a writer pays it for an open script.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>

#include "bench/EngineBenchDocument.h"
#include "engine/core/TEGlobals.h"
#include "engine/memory/TEMemory.h"

namespace {

// The process's resident high-water mark in bytes.
std::int64_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
}

void BM_EngineScriptPeakMemory(benchmark::State& state) {
    const int scenes = static_cast<int>(state.range(0));
    std::int64_t engineBytes = 0;
    std::int64_t pages = 0;
    const std::int64_t residentBefore = PeakResidentBytes();
    for (auto _ : state) {
        KorvelBench::EngineBenchDocument document(scenes);
        engineBytes = document.Doc()->globals->memory->bytesInUse;
        pages = document.Pages();
        benchmark::DoNotOptimize(engineBytes);
    }
    state.counters["engine_MB"] = static_cast<double>(engineBytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentBytes()) / (1024.0 * 1024.0);
    state.counters["rss_growth_MB"] =
        static_cast<double>(PeakResidentBytes() - residentBefore) / (1024.0 * 1024.0);
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_EngineScriptPeakMemory)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
