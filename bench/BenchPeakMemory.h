#pragma once
// Peak memory of holding a document open, measured in a child process of its own.
//
// The process's all-time peak would be the peak of whatever ran before in the suite, so each
// measurement runs in a child (fork). The child gives its free heap back to the system, resets
// its resident high-water mark to what it holds at that moment (/proc/self/clear_refs), builds
// the document and reports through a pipe its high-water mark (peak_rss_MB, which also counts
// the pages it shares with the benchmark process) and how far that rose above where it started
// (rss_growth_MB). The growth is this document's alone; what the benchmark process had already
// set up before the fork (fonts loaded by earlier benchmarks) is not paid again, so engine_MB is
// the figure that does not depend on what ran before.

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
};

// Builds the document in the child and fills in its engine bytes and pages; the peak is read
// after it returns.
using PeakBuilder = std::function<void(PeakFigures& figures)>;

// Runs the builder in a child process; false when the child could not measure.
bool MeasurePeakInChild(const PeakBuilder& build, PeakFigures* figures);

// The figures as the benchmark's counters (engine_MB, peak_rss_MB, rss_growth_MB, pages).
void ReportPeak(benchmark::State& state, const PeakFigures& figures);

}  // namespace KorvelBench
