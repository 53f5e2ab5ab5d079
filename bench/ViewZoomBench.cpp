// One zoom step of the reference screenplay's window, through the text view controller as the
// program's window holds it: the zoom command, the relayout and repagination at the new scale,
// the bars and placards, then the event loop until the window has been repainted. Steps go in
// to the largest step and out again to the smallest, each timed on its own and reported as the
// median, the 99th percentile and the slowest in microseconds.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <memory>

#include "FolioText/Display/KVZoomSteps.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScriptWindow.h"
#include "script/Text/KVSPText.h"

namespace {

using Clock = std::chrono::steady_clock;

// A shown window of the reference screenplay whose content is the text view controller.
class ZoomWindow : public KorvelBench::BenchScriptWindow {
public:
    explicit ZoomWindow(int scenes) : BenchScriptWindow(scenes) {
        mController = new KMFolioTextViewController(Document().GetSharedText());
        Show(mController);
        Settle();
    }

    KMFolioTextViewController& Controller() { return *mController; }

private:
    KMFolioTextViewController* mController = nullptr;  // owned by the window
};

void BM_ViewZoomStep(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    ZoomWindow window(static_cast<int>(state.range(0)));
    KorvelBench::BenchSamples steps;
    for (auto _ : state) {
        for (const bool in : {true, false}) {
            for (int i = 0; i + 1 < KVZoomSteps::kStepCount; ++i) {
                const Clock::time_point start = Clock::now();
                in ? window.Controller().ZoomIn() : window.Controller().ZoomOut();
                window.Settle();
                steps.Add(Clock::now() - start);
            }
        }
    }
    steps.Report(state, "step_");
    state.counters["pages"] = window.Text().GetPageCount(KVFolioText::PageLayout::kLayOut);
    state.counters["level"] = window.Text().GetZoomLevel();
}
BENCHMARK(BM_ViewZoomStep)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
