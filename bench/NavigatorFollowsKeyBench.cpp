// A character typed into a long Dialogue of the reference screenplay in the program's own script
// window, with the navigator shown on its Scenes tab, followed by the work the key leaves for
// later: the buffered "Script Changed" the navigator's timer delivers once the writer pauses, and
// the repaint that follows. Without the story map strip (argument 0) the step is the navigator's
// share of a key after a pause; with it (1) the whole window's. Reported as the median, the 99th
// percentile and the slowest step in microseconds, with the scenes table's rows repainted a key.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDisplayPane.h"
#include "Common/Undo/KVUndoMgr.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVNavigator.h"
#include "app/platform/Boards/KMStoryMapStrip.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Navigator/KMDynamicTableView.h"
#include "app/platform/Navigator/KMNavTablePanel.h"
#include "app/platform/Navigator/KMNavigatorWindow.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "bench/BenchPaintCounter.h"
#include "bench/BenchProgram.h"
#include "bench/BenchProgramWindow.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "navigator/Window/KVNavigatorWindow.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::RunDeferredWork;
using KorvelBench::SendKey;
using KorvelBench::Settle;

using Clock = std::chrono::steady_clock;

constexpr int kKeysPerIteration = 20;

[[gnu::noipa]] Clock::duration KeyAfterPause(QWidget& view, KVScript& script) {
    const Clock::time_point start = Clock::now();
    SendKey(view, Qt::Key_X, QStringLiteral("x"));
    Settle();
    RunDeferredWork(script);
    return Clock::now() - start;
}

KMDynamicTableView* ScenesTableView() {
    auto* window = dynamic_cast<KMNavigatorWindow*>(KVNavigatorSingleton::TryGetNavigatorWindow());
    auto* panel = window ? dynamic_cast<KMNavTablePanel*>(window->GetTopPanel()) : nullptr;
    return panel ? &panel->GetTableView() : nullptr;
}

void BM_NavigatorFollowsKeyAfterPause(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const bool storyMap = state.range(1) != 0;
    // The program's assembly: the display manager follows the document windows and the navigator
    // the front window's active pane.
    KMApplicationParts::Install();
    KVAppScriptPartsFactory::Install();  // as the application object's start installs them
    KVAppPrefs::GetInstance().SetStoryMapShown(storyMap);
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
    const std::vector<KorvelBench::ScriptParagraph> paragraphs =
        KorvelBench::ReferenceScript(static_cast<int>(state.range(0)));
    KorvelBench::FillNewScript(*controller.GetKVSPDocument(), paragraphs);
    controller.GetKVSPDocument()->GetUndoMgr()->ClearAll();
    controller.ShowWindow();
    if (KMStoryMapStrip* strip = controller.GetStoryMapStrip()) strip->UpdateVisibility();
    KVNavigator::GetNavigator().ShowWindow();
    KVNavigator::GetNavigator().ShowTab(KVNavigator::kScenesTab);
    // The writer comes back to the script window, which the navigator's showing took the front from.
    for (int pass = 0; pass < 5; ++pass) Settle();
    controller.ShowWindow();
    KMFolioTextView& view = *controller.GetTextView();
    view.setFocus(Qt::OtherFocusReason);
    for (int pass = 0; pass < 20; ++pass) Settle();
    KMDynamicTableView* table = ScenesTableView();
    if (!KVNavigator::GetNavigator().IsWindowVisible() || !table) {
        state.SkipWithError("the navigator's scenes table is not shown");
        KorvelBench::CloseEveryDocument();
        return;
    }

    KVSPText& text = *controller.GetKVSPDocument()->GetText();
    KVScript& script = *controller.GetKVSPDocument()->GetScript();
    KorvelBench::PlaceCaretInLongDialogue(text, paragraphs);
    for (int pass = 0; pass < 20; ++pass) Settle();
    RunDeferredWork(script);

    KorvelBench::BenchSamples samples;
    KorvelBench::BenchPaintCounter painted(*table->viewport());
    double tablePixels = 0;
    for (auto _ : state) {
        for (int i = 0; i < kKeysPerIteration; ++i) {
            const int length = text.GetTextLength();
            const double pixelsBefore = painted.pixels;
            samples.Add(KeyAfterPause(view, script));
            tablePixels += painted.pixels - pixelsBefore;
            if (text.GetTextLength() != length + 1) {
                state.SkipWithError("the key did not type one character");
                break;
            }
            state.PauseTiming();
            SendKey(view, Qt::Key_Backspace, QString());
            Settle();
            RunDeferredWork(script);
            state.ResumeTiming();
        }
    }
    samples.Report(state, "key_");
    const int rowHeight = std::max(table->verticalHeader()->defaultSectionSize(), 1);
    state.counters["table_rows_painted"] = tablePixels / std::max(table->viewport()->width(), 1) / rowHeight /
                                           (static_cast<double>(state.iterations()) * kKeysPerIteration);
    state.SetLabel(storyMap ? "navigator and story map shown" : "navigator shown");

    KVNavigator::GetNavigator().HideWindow();
    KVAppPrefs::GetInstance().SetStoryMapShown(true);
    KorvelBench::CloseEveryDocument();
}

}  // namespace

BENCHMARK(BM_NavigatorFollowsKeyAfterPause)
    ->Args({124, 0})
    ->Args({1240, 0})
    ->Args({1240, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
