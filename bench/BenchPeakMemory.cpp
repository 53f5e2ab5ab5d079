#include "bench/BenchPeakMemory.h"

#include <QThreadPool>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define KORVEL_BENCH_HAS_VALGRIND 1
#endif

namespace KorvelBench {
namespace {

constexpr const char* kInProcessVariable = "KORVEL_BENCH_PEAK_IN_PROCESS";
constexpr const char* kSnapshotVariable = "KORVEL_BENCH_MASSIF_SNAPSHOT";

// Under valgrind's massif, a detailed snapshot of the heap into the file the environment names,
// with the suffix added.
void TakeHeapSnapshot(const char* suffix) {
#ifdef KORVEL_BENCH_HAS_VALGRIND
    const char* file = std::getenv(kSnapshotVariable);
    if (!file || !RUNNING_ON_VALGRIND) return;
    const std::string command = std::string("detailed_snapshot ") + file + suffix;
    VALGRIND_MONITOR_COMMAND(command.c_str());
#else
    (void)suffix;
#endif
}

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

// Builds the document and measures it; false when the peak cannot be reset.
bool MeasureDocument(const PeakBuilder& build, PeakFigures* figures) {
    malloc_trim(0);
    if (!ResetPeakResident()) return false;
    figures->startResidentBytes = ResidentBytes();
    figures->startHeapBytes = HeapInUseBytes();
    TakeHeapSnapshot(".start");
    build(*figures);
    figures->peakResidentBytes = PeakResidentBytes();
    return true;
}

}  // namespace

std::int64_t HeapInUseBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

void NoteHeldMemory(PeakFigures& figures) {
    figures.heldHeapBytes = HeapInUseBytes() - figures.startHeapBytes;
    figures.heldResidentBytes = ResidentBytes();
    TakeHeapSnapshot("");
}

void NoteMark(PeakFigures& figures) {
    figures.marked = true;
    figures.markedHeapBytes = HeapInUseBytes() - figures.startHeapBytes;
    figures.markedResidentBytes = ResidentBytes();
    TakeHeapSnapshot(".mark");
}

void NoteHeapSample(PeakFigures& figures) {
    figures.sampledPeakHeapBytes =
        std::max(figures.sampledPeakHeapBytes, HeapInUseBytes() - figures.startHeapBytes);
}

bool MeasurePeakInChild(const PeakBuilder& build, PeakFigures* figures) {
    if (std::getenv(kInProcessVariable)) return MeasureDocument(build, figures);
    // A forked child has only the forking thread. Qt's raster engine hands large fills to the
    // threads of the global pool, which would be missing in the child, and a fill would wait for
    // them for ever; with the pool emptied first, the child starts threads of its own.
    QThreadPool::globalInstance()->waitForDone();
    int channel[2];
    if (pipe(channel) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        PeakFigures measured;
        const bool ok = MeasureDocument(build, &measured) && write(channel[1], &measured, sizeof measured) ==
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

void ReportPeak(benchmark::State& state, const PeakFigures& figures) {
    constexpr double kMegabyte = 1024.0 * 1024.0;
    state.counters["engine_MB"] = static_cast<double>(figures.engineBytes) / kMegabyte;
    state.counters["heap_MB"] = static_cast<double>(figures.heldHeapBytes) / kMegabyte;
    state.counters["peak_rss_MB"] = static_cast<double>(figures.peakResidentBytes) / kMegabyte;
    state.counters["rss_growth_MB"] =
        static_cast<double>(figures.peakResidentBytes - figures.startResidentBytes) / kMegabyte;
    state.counters["pages"] = static_cast<double>(figures.pages);
    if (!figures.marked) return;
    state.counters["heap_at_mark_MB"] = static_cast<double>(figures.markedHeapBytes) / kMegabyte;
    state.counters["heap_growth_since_mark_MB"] =
        static_cast<double>(figures.heldHeapBytes - figures.markedHeapBytes) / kMegabyte;
    state.counters["rss_at_mark_MB"] = static_cast<double>(figures.markedResidentBytes) / kMegabyte;
    state.counters["rss_at_end_MB"] = static_cast<double>(figures.heldResidentBytes) / kMegabyte;
    state.counters["rss_growth_since_mark_MB"] =
        static_cast<double>(figures.heldResidentBytes - figures.markedResidentBytes) / kMegabyte;
}

}  // namespace KorvelBench
