// Peak memory of the reference screenplay held open in one engine document, laid out into pages:
// the engine's own bytes (blocks, records, line records, caches) and the resident memory the
// process pays for it, as a writer pays it for an open script.
//
// The process's all-time peak would be the peak of whatever ran before in the suite, so each size
// is measured in a child process of its own (fork). The child gives its free heap back to the
// system, resets its resident high-water mark to what it holds at that moment
// (/proc/self/clear_refs), builds the document and reports through a pipe its high-water mark
// (peak_rss_MB, which also counts the pages it shares with the benchmark process) and how far
// that rose above where it started (rss_growth_MB). The growth is this document's alone; what the
// benchmark process had already set up before the fork (fonts loaded by earlier benchmarks) is
// not paid again, so engine_MB is the figure that does not depend on what ran before.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

#include "bench/EngineBenchDocument.h"
#include "engine/core/TEGlobals.h"
#include "engine/memory/TEMemory.h"

namespace {

// What the child measures and sends back.
struct Figures {
    std::int64_t engineBytes = 0;
    std::int64_t pages = 0;
    std::int64_t startResidentBytes = 0;
    std::int64_t peakResidentBytes = 0;
};

// The process's resident memory now, in bytes (the second field of /proc/self/statm, in pages).
std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The process's resident high-water mark in bytes.
std::int64_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
}

// Sets the resident high-water mark to the memory resident now; false when the system refuses.
bool ResetPeakResident() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return clearRefs.good();
}

// In the child: builds the document and measures it; false when the peak cannot be reset.
bool MeasureDocument(int scenes, Figures* figures) {
    malloc_trim(0);
    if (!ResetPeakResident()) return false;
    figures->startResidentBytes = ResidentBytes();
    KorvelBench::EngineBenchDocument document(scenes);
    figures->engineBytes = document.Doc()->globals->memory->bytesInUse;
    figures->pages = document.Pages();
    figures->peakResidentBytes = PeakResidentBytes();
    return true;
}

// Runs MeasureDocument in a child process; false when the child could not measure.
bool MeasureInChild(int scenes, Figures* figures) {
    int channel[2];
    if (pipe(channel) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Figures measured;
        const bool ok = MeasureDocument(scenes, &measured) && write(channel[1], &measured, sizeof measured) ==
                                                                  static_cast<ssize_t>(sizeof measured);
        // The child leaves without running the benchmark process's exit handlers.
        _exit(ok ? 0 : 1);
    }
    close(channel[1]);
    const bool received =
        child > 0 && read(channel[0], figures, sizeof *figures) == static_cast<ssize_t>(sizeof *figures);
    close(channel[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_EngineScriptPeakMemory(benchmark::State& state) {
    const int scenes = static_cast<int>(state.range(0));
    Figures figures;
    for (auto _ : state) {
        if (!MeasureInChild(scenes, &figures)) {
            state.SkipWithError("the child process could not measure the document");
            return;
        }
    }
    constexpr double kMegabyte = 1024.0 * 1024.0;
    state.counters["engine_MB"] = static_cast<double>(figures.engineBytes) / kMegabyte;
    state.counters["peak_rss_MB"] = static_cast<double>(figures.peakResidentBytes) / kMegabyte;
    state.counters["rss_growth_MB"] =
        static_cast<double>(figures.peakResidentBytes - figures.startResidentBytes) / kMegabyte;
    state.counters["pages"] = static_cast<double>(figures.pages);
}
BENCHMARK(BM_EngineScriptPeakMemory)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
