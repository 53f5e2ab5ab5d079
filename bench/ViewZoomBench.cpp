// One zoom step of the reference screenplay's window, through the text view controller as the
// program's window holds it: the zoom command, the relayout and repagination at the new scale,
// the bars and placards, then the event loop until the window has been repainted. Steps go in
// to the largest step and out again to the smallest, each timed on its own and reported as the
// median, the 99th percentile and the slowest in microseconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>

#include <chrono>
#include <memory>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "FolioText/Display/KVTextPaneCommandMaker.h"
#include "FolioText/Display/KVZoomSteps.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "script/Commands/KVEditingCommandMaker.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using Clock = std::chrono::steady_clock;

// A shown window of a new screenplay document holding the reference screenplay.
class ZoomWindow {
public:
    explicit ZoomWindow(int scenes) {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        KVEditingCommandMaker::Install();
        mDocument = std::make_shared<KVSPDocument>(nullptr);
        KorvelBench::FillNewScript(*mDocument, KorvelBench::ReferenceScript(scenes));
        KVNotificationCenter::GetInstance().Perform();
        mWindow = std::make_unique<QMainWindow>();
        mController = new KMFolioTextViewController(mDocument->GetSharedText());
        mWindow->setCentralWidget(mController);
        mWindow->resize(900, 700);
        mWindow->show();
        mWindow->activateWindow();
        Settle();
    }
    ~ZoomWindow() {
        mWindow.reset();
        mDocument.reset();
        KVNotificationCenter::GetInstance().Perform();
        KVTextPaneCommandMaker::Reset();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
    }

    KMFolioTextViewController& Controller() { return *mController; }
    KVSPText& Text() { return *mDocument->GetText(); }
    void Settle() {
        KVNotificationCenter::GetInstance().Perform();
        QApplication::processEvents();
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

private:
    std::shared_ptr<KVSPDocument> mDocument;
    std::unique_ptr<QMainWindow> mWindow;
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
