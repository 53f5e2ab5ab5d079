// The SmartType lists window (Tools > SmartType Lists...) over the reference screenplay whose
// characters list holds 5,000 names: the window made and shown to its first paint, and OK to the
// lists kept. Each reported apart (median and 99th percentile in microseconds).

#include <benchmark/benchmark.h>

#include <QPushButton>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "aids/smarttype/KVSmartTypeLists.h"
#include "aids/smarttype/KVSmartTypeMgrImp.h"
#include "app/platform/Dialogs/KMSmartTypeSettingsDialog.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScriptModel.h"
#include "bench/BenchScriptWindow.h"
#include "script/Text/KVSPText.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kNames = 5000;
// Openings within one pass of the benchmark loop. With the single iteration registered below, each
// scene count yields 1 x 10 = 10 samples of opening and 10 of OK.
constexpr int kOpenings = 10;

// Settling comes before the return, so the caller's clock covers the first paint as well as
// construction. The caller owns the window. noipa keeps this a real call, neither inlined nor
// specialised into the timed loop.
[[gnu::noipa]] std::unique_ptr<KMSmartTypeSettingsDialog> OpenListsWindow(KVSPText& text) {
    auto window = std::make_unique<KMSmartTypeSettingsDialog>(text, KVSmartTypeMgrImp::Settings());
    window->show();
    KorvelBench::BenchScriptWindow::Settle();
    return window;
}

// Clicks the real OK button, so the dialog's own accept handling runs. The window object survives
// this and is still the caller's to destroy.
[[gnu::noipa]] void AcceptListsWindow(KMSmartTypeSettingsDialog& window) {
    window.GetOKButton().click();
    KorvelBench::BenchScriptWindow::Settle();
}

void BM_SmartTypeListsWindow(benchmark::State& state) {
    // Declared before the script window so that it is destroyed after it.
    const KorvelBench::BenchEngineScope engine;
    KorvelBench::BenchScriptWindow script(static_cast<int>(state.range(0)));
    std::vector<std::string> names;
    for (int i = 0; i < kNames; ++i) names.push_back("NAME " + std::to_string(i));
    // This lists object is a temporary, and the dialog is later given only the text, so the names
    // have to reach it through the text.
    KVSmartTypeLists(script.Text()).ReplaceList(KVSmartTypeListNumber::kCharacters, names);
    KorvelBench::BenchSamples opened;
    KorvelBench::BenchSamples accepted;
    for (auto _ : state) {
        for (int i = 0; i < kOpenings; ++i) {
            Clock::time_point start = Clock::now();
            std::unique_ptr<KMSmartTypeSettingsDialog> window = OpenListsWindow(script.Text());
            opened.Add(Clock::now() - start);
            start = Clock::now();
            AcceptListsWindow(*window);
            accepted.Add(Clock::now() - start);
            // Both samples are already taken. Destroying the window and settling here keeps its
            // teardown out of the benchmark's time and out of the next opening's sample.
            state.PauseTiming();
            window.reset();
            KorvelBench::BenchScriptWindow::Settle();
            state.ResumeTiming();
        }
    }
    opened.Report(state, "open_");
    accepted.Report(state, "ok_");
}
BENCHMARK(BM_SmartTypeListsWindow)
    ->ArgNames({"scenes"})
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
