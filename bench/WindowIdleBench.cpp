// What open script windows cost while nobody types: ten new screenplays, each in its shown window
// under the offscreen platform, the last one active, and the event loop left running for ten
// seconds. Reports the process's processor time over that span as a share of one core (the
// target is under 1 %), with the number of windows whose status timer runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <ctime>
#include <memory>
#include <vector>

#include "FolioText/Utils/KVTextEngineStart.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "bench/BenchProgram.h"
#include "platform/App/KMPlatform.h"
#include "script/Commands/KVEditingCommandMaker.h"

namespace {

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void BM_IdleScriptWindows(benchmark::State& state) {
    const int windows = static_cast<int>(state.range(0));
    const int seconds = static_cast<int>(state.range(1));
    KMPlatform::Install();
    KVFolioUtils::StartTextEngine();
    KVFolioWrapper::SetEngineGlobals(KVFolioUtils::TextEngineGlobals());
    KVEditingCommandMaker::Install();
    std::vector<KMScriptWindowController*> controllers;
    for (int index = 0; index < windows; ++index) {
        KMKorvelDocument* document =
            KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
        auto* controller = static_cast<KMScriptWindowController*>(document->GetFirstWindowController());
        controller->ShowWindow();
        controllers.push_back(controller);
    }
    // Settle the first layout and paint before measuring.
    for (int pass = 0; pass < 20; ++pass) QApplication::processEvents();
    int running = 0;
    for (KMScriptWindowController* controller : controllers)
        running += controller->IsStatusTimerRunning() ? 1 : 0;

    double cpu = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        const double start = ProcessSeconds();
        loop.exec();
        cpu = ProcessSeconds() - start;
        state.SetIterationTime(seconds);
    }
    state.counters["cpu_ms"] = cpu * 1000.0;
    state.counters["core_percent"] = cpu / seconds * 100.0;
    state.counters["timers_running"] = running;

    KorvelBench::CloseEveryDocument();
    KVFolioWrapper::SetEngineGlobals(nullptr);
    KVFolioUtils::StopTextEngine();
}

}  // namespace

BENCHMARK(BM_IdleScriptWindows)->Args({10, 10})->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
