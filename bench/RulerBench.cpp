// The ruler of a text view over the reference screenplay, in a shown window under the offscreen
// platform: one selection change as the ruler sees it, its update from the selection's paragraph
// (format, tab stops, default tab spacing) and, when that changed, its repaint drawn into the
// window's backing store. Alternating between a Dialogue and an Action paragraph changes the
// indents every step; moving inside one Dialogue changes nothing the ruler shows, so it must not
// paint. Reported as the median, 99th percentile and slowest step in microseconds (target under
// 500) with the ruler's paints per step.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMRuler.h"
#include "app/platform/Views/KMRulerView.h"
#include "bench/BenchPaintCounter.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "bench/BenchScriptWindow.h"
#include "script/Text/KVSPText.h"

namespace {

using Clock = std::chrono::steady_clock;

using PaintCounter = KorvelBench::BenchPaintCounter;

// The window with the text view controller of the script, its ruler shown.
class RulerWindow : public KorvelBench::BenchScriptWindow {
public:
    explicit RulerWindow(int scenes) : BenchScriptWindow(scenes) {
        mController = new KMFolioTextViewController(Document().GetSharedText());
        Show(mController);
        mController->ShowRuler();
        Settle();
    }
    KMRulerView& Strip() { return mController->GetRulerView(); }
    KMRuler& Ruler() { return *Strip().GetRuler(); }

    // The start of the paragraph of the element nearest the middle of the script, and of the one
    // after it.
    std::vector<int> StartsOf(const std::string& element) const {
        std::vector<int> starts;
        for (std::size_t i = Paragraphs().size() / 2; i < Paragraphs().size() && starts.size() < 2; ++i)
            if (Paragraphs()[i].element == element) starts.push_back(Starts()[i]);
        return starts;
    }

private:
    KMFolioTextViewController* mController;  // owned by the window
};

// `offsets` visited in turn, the selection set on the text, the ruler brought up to date and the
// event loop run until any repaint is drawn.
void TimeSelectionChanges(benchmark::State& state, RulerWindow& window, const std::vector<int>& offsets) {
    KorvelBench::BenchSamples samples;
    PaintCounter painted(window.Strip());
    int steps = 0;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            const int offset = offsets[static_cast<std::size_t>(i) % offsets.size()];
            const Clock::time_point start = Clock::now();
            window.Text().SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kHidden);
            window.Ruler().UpdateFromSelection();
            QApplication::sendPostedEvents();
            QApplication::processEvents();
            samples.Add(Clock::now() - start);
            ++steps;
        }
    }
    samples.Report(state, "step_");
    state.counters["paints_per_step"] = static_cast<double>(painted.paints) / steps;
}

void BM_RulerSelectionToAnotherFormat(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    RulerWindow window(static_cast<int>(state.range(0)));
    const std::vector<int> dialogue = window.StartsOf("Dialogue");
    const std::vector<int> action = window.StartsOf("Action");
    if (dialogue.empty() || action.empty()) return state.SkipWithError("no Dialogue or Action in the script");
    TimeSelectionChanges(state, window, {dialogue.front() + 1, action.front() + 1});
}
BENCHMARK(BM_RulerSelectionToAnotherFormat)->Arg(124)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_RulerSelectionInTheSameFormat(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    RulerWindow window(static_cast<int>(state.range(0)));
    const std::vector<int> dialogue = window.StartsOf("Dialogue");
    if (dialogue.size() < 2) return state.SkipWithError("too few Dialogues in the script");
    TimeSelectionChanges(state, window, {dialogue[0] + 1, dialogue[0] + 3, dialogue[1] + 2});
}
BENCHMARK(BM_RulerSelectionInTheSameFormat)->Arg(124)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
