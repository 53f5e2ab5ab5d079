#pragma once
// Peak memory of holding a document open, measured in a child process of its own.
//
// The process's all-time peak would be the peak of whatever ran before in the suite, so each
// measurement runs in a child (fork). The child gives its free heap back to the system, resets
// its resident high-water mark to what it holds at that moment (/proc/self/clear_refs), builds
// the document and reports through a pipe:
//   - peak_rss_MB: its resident high-water mark, the whole process's peak (it counts the pages
//     the child shares with the benchmark process: the Qt application, the registered fonts);
//   - rss_growth_MB: how far that rose above where it started;
//   - heap_MB: the heap the builder's objects hold when it notes them (NoteHeldMemory), above the
//     heap in use when the child started: the memory the open document takes, whatever earlier
//     benchmarks left in the benchmark process;
//   - engine_MB: the engine's own bytes (blocks, records, line records, caches) of the document.
// With KORVEL_BENCH_PEAK_IN_PROCESS set in the environment the builder runs in the benchmark
// process itself, so that a heap profiler (valgrind --tool=massif) sees one process; under massif,
// KORVEL_BENCH_MASSIF_SNAPSHOT names a file that gets a detailed snapshot of the heap when the
// builder notes what it holds (and the file with ".start" added one when the measurement starts).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

namespace KorvelBench {

// What the child measures and sends back.
struct PeakFigures {
    std::int64_t engineBytes = 0;
    std::int64_t pages = 0;
    std::int64_t startResidentBytes = 0;
    std::int64_t peakResidentBytes = 0;
    std::int64_t startHeapBytes = 0;
    std::int64_t heldHeapBytes = 0;
    // What the process held at the mark a builder set before a run of edits (NoteMark), and at
    // the end (NoteHeldMemory): the heap above the start, and the resident memory.
    bool marked = false;
    std::int64_t markedHeapBytes = 0;
    std::int64_t markedResidentBytes = 0;
    std::int64_t heldResidentBytes = 0;
    // The most heap above the start among the samples a builder took (NoteHeapSample).
    std::int64_t sampledPeakHeapBytes = 0;
};

// Builds the document in the child and fills in its engine bytes and pages (and, while its objects
// live, the heap they hold: NoteHeldMemory); the peak is read after it returns.
using PeakBuilder = std::function<void(PeakFigures& figures)>;

// Runs the builder in a child process; false when the child could not measure.
bool MeasurePeakInChild(const PeakBuilder& build, PeakFigures* figures);

// The heap the process holds now (allocated bytes, the allocator's own overhead left out).
std::int64_t HeapInUseBytes();
// Notes the heap held now above where the measurement started (the builder calls it while the
// document is open).
void NoteHeldMemory(PeakFigures& figures);
// Notes the heap and the resident memory held now, before the edits whose cost is measured.
void NoteMark(PeakFigures& figures);
// Notes the heap held now above the start when it is the most of the samples so far (a builder
// calls it where its work can be observed, e.g. from a cancel test).
void NoteHeapSample(PeakFigures& figures);

// The figures as the benchmark's counters (engine_MB, heap_MB, peak_rss_MB, rss_growth_MB, pages;
// after a mark also heap_at_mark_MB, heap_growth_since_mark_MB, rss_at_mark_MB, rss_at_end_MB and
// rss_growth_since_mark_MB).
void ReportPeak(benchmark::State& state, const PeakFigures& figures);

}  // namespace KorvelBench
