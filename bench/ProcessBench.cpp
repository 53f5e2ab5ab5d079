// The whole process of a writer's headless export: `korvel --export-pdf OUT.pdf FILE.kvx` on a
// native file (the dressed reference screenplay: title page, header and footer fields,
// MORE/CONTINUED marks), the script opened without a window, the PDF exported through the
// screenplay's export object and the program quit by itself, with no dialog, run by
// bench/driver/KorvelExportDriver.cpp as a child process. Measured: its wall time from start to
// exit and its peak resident memory. Targets: 0.08 s at 124 scenes (about 120 pages), 0.3 s at
// 1,240; 50 MB and 100 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/Print/KVPrintFactory.h"
#include "bench/BenchChildProcess.h"
#include "bench/BenchDressedScript.h"
#include "bench/BenchPeakMemory.h"
#include "bench/BenchProgram.h"
#include "platform/Print/KMPrintFactory.h"

namespace {

// The child's home, which holds the script and the PDF (KORVEL_BENCH_KEEP_OUTPUT keeps it, to
// look at the PDF).
class DriverFolder {
public:
    explicit DriverFolder(int scenes) : mHome("process-bench", scenes) {}

    std::string Script() const { return (mHome.Path() / "Night Shift.kvx").string(); }
    std::string Pdf() const { return (mHome.Path() / "Night Shift.pdf").string(); }
    const KorvelBench::ChildHome& Home() const { return mHome; }

private:
    KorvelBench::ChildHome mHome;
};

// The dressed script saved by a child process, so that the benchmark process never holds it.
bool SaveScriptInChild(int scenes, const std::string& path) {
    KorvelBench::PeakFigures ignored;
    const auto save = [scenes, &path](KorvelBench::PeakFigures&) {
        const KorvelBench::BenchProgram program;
        KVPrintFactory::SetInstance(std::make_unique<KMPrintFactory>());
        KorvelBench::SaveDressedReferenceFile(scenes, path);
    };
    std::error_code error;
    return KorvelBench::MeasurePeakInChild(save, &ignored) && std::filesystem::file_size(path, error) > 0;
}

// What one run of the driver gave.
struct DriverRun {
    bool ok = false;
    double seconds = 0;
    double peakResidentMB = 0;
    int pages = 0;
    double launchMilliseconds = 0;
    double exportMilliseconds = 0;
};

// Starts the driver, waits for it and reads its wall time and what it reports.
DriverRun RunDriver(const DriverFolder& folder) {
    const KorvelBench::ChildRun child = KorvelBench::RunChild(
        {KORVEL_EXPORT_DRIVER, folder.Script(), folder.Pdf()}, KorvelBench::ChildEnvironment(folder.Home()));
    DriverRun run;
    if (!child.spawned) return run;
    run.seconds = child.seconds;
    // The driver's own high-water mark: wait4's counts the benchmark process it was spawned from.
    using KorvelBench::ValueOf;
    run.peakResidentMB = ValueOf(child.output, "peak_rss_kb") / 1024.0;
    run.pages = static_cast<int>(ValueOf(child.output, "pages"));
    run.launchMilliseconds = ValueOf(child.output, "launch_ms");
    run.exportMilliseconds = ValueOf(child.output, "export_ms");
    run.ok = child.exitedWithZero;
    return run;
}

// Argument: scenes of the reference script. Each iteration is one whole process; the peak is the
// highest of the runs.
void BM_ProcessOpenExportQuit(benchmark::State& state) {
    const DriverFolder folder(static_cast<int>(state.range(0)));
    if (!SaveScriptInChild(static_cast<int>(state.range(0)), folder.Script())) {
        state.SkipWithError("the dressed script could not be saved");
        return;
    }
    // A first run, not measured, fills the new home's caches (the font cache among them) as a
    // writer's machine has them filled.
    std::filesystem::remove(folder.Pdf());
    if (!RunDriver(folder).ok) {
        state.SkipWithError("the driver did not open, export and quit");
        return;
    }
    DriverRun last;
    double peak = 0;
    for (auto _ : state) {
        std::filesystem::remove(folder.Pdf());
        last = RunDriver(folder);
        if (!last.ok) {
            state.SkipWithError("the driver did not open, export and quit");
            break;
        }
        state.SetIterationTime(last.seconds);
        peak = std::max(peak, last.peakResidentMB);
    }
    state.counters["peak_rss_MB"] = peak;
    state.counters["pages"] = last.pages;
    // Of the last run: from main's entry to the end of the launch, and from there the open, the
    // export and the quit; the PDF's pages, the title page among them.
    state.counters["launch_ms"] = last.launchMilliseconds;
    state.counters["export_ms"] = last.exportMilliseconds;
    std::error_code ignored;
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(folder.Pdf(), ignored));
}
BENCHMARK(BM_ProcessOpenExportQuit)->Arg(124)->Arg(1240)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
