// Printing: every page of the reference screenplay drawn into a PDF file through the platform's
// print-to-file context, as printing or exporting a script pays it (the layout is already made),
// and counting the printed pages without drawing.
#include <benchmark/benchmark.h>

#include "bench/EngineBenchDocument.h"
#include "bench/EnginePdfPrinter.h"
#include "engine/draw/TEPrint.h"

#include <QString>

#include <unistd.h>
#include <filesystem>
#include <string>

namespace {

QString TemporaryPdfPath() {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("korvel-print-bench-" + std::to_string(::getpid()) + ".pdf");
    return QString::fromStdString(path.string());
}

// Argument: scenes of the reference script (124 scenes are 125 pages).
void BM_PrintScriptToPdf(benchmark::State& state) {
    const KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)));
    const QString path = TemporaryPdfPath();
    std::size_t pages = 0;
    for (auto _ : state) pages = KorvelBench::PrintToPdf(script.Ref(), path).size();
    std::filesystem::remove(path.toStdString());
    state.counters["pages"] = static_cast<double>(pages);
    if (pages == 0) state.SkipWithError("the PDF file could not be written");
}
BENCHMARK(BM_PrintScriptToPdf)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_CountPrintPages(benchmark::State& state) {
    const KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)));
    std::int64_t pages = 0;
    for (auto _ : state) pages = TextEngine::CountPrintPages(script.Ref(), KorvelBench::kLetterTextBand);
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_CountPrintPages)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
