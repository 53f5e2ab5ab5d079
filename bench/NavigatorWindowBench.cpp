// The navigator's Qt window over the reference screenplay on the offscreen platform: the window
// made and shown with its Scenes tab, a switch to each tab, and the scenes table scrolled from end
// to end one frame at a time (each frame's time as a counter: p99 and the worst).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDisplayPane.h"
#include "app/platform/Navigator/KMDynamicTable.h"
#include "app/platform/Navigator/KMDynamicTableView.h"
#include "app/platform/Navigator/KMNavTablePanel.h"
#include "app/platform/Navigator/KMNavigatorWindow.h"
#include "bench/BenchScriptModel.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "platform/App/KMPeriodicActionFactory.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "script/Panes/KVScriptPaneInterface.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

class BenchPane : public KVDisplayPane, public KVScriptPaneInterface {
public:
    explicit BenchPane(KVScript& script) : mScript(script) {}
    KVScript* GetScript() const override { return &mScript; }

private:
    KVScript& mScript;
};

// The reference screenplay in front, the services a navigator window needs, settings in a
// temporary folder and usage events nowhere.
struct NavigatorSetting {
    explicit NavigatorSetting(int scenes)
        : model(scenes, KorvelBench::BenchScriptModel::Styling::kElements), pane(model.Script()) {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPeriodicActionFactory::SetInstance(std::make_unique<KMPeriodicActionFactory>());
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(
            QDir(settings.path()).filePath("Korvel.ini").toStdString()));
        previousSink = KVUsageAnalytics::SetSink([](const KVUsageAnalytics::Event&) {});
        previousPane = KVNavigatorPanes::SetActivePaneSource([this] { return &pane; });
    }
    ~NavigatorSetting() {
        KVNavigatorPanes::SetActivePaneSource(previousPane);
        KVUsageAnalytics::SetSink(previousSink);
        KVPreferencesFactory::Reset();
        KVPeriodicActionFactory::Reset();
        KVPrintFactory::Reset();
    }

    QTemporaryDir settings;
    KorvelBench::BenchScriptModel model;
    BenchPane pane;
    KVNavigatorPanes::Source previousPane;
    KVUsageAnalytics::Sink previousSink;
};

void ShowAndPaint(KMNavigatorWindow& window) {
    window.Show();
    window.GetWidget().resize(460, 720);
    // The first paint of everything shown.
    window.GetWidget().repaint();
    QApplication::processEvents();
}

void BM_NavigatorShownWithScenesTab(benchmark::State& state) {
    NavigatorSetting setting(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto window = std::make_unique<KMNavigatorWindow>();
        ShowAndPaint(*window);
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// Each switch goes from the Scenes tab to the argument's tab (1 Script Notes, 2 Characters,
// 3 Tags) and is painted; the switch back is not timed.
void BM_NavigatorSwitchTab(benchmark::State& state) {
    NavigatorSetting setting(static_cast<int>(state.range(0)));
    KMNavigatorWindow window;
    ShowAndPaint(window);
    const int tab = static_cast<int>(state.range(1));
    for (auto _ : state) {
        window.ChooseTab(tab);
        window.GetWidget().repaint();
        state.PauseTiming();
        window.ChooseTab(0);
        window.GetWidget().repaint();
        state.ResumeTiming();
    }
}

// The scenes table scrolled a page at a time from the top to the end, each step repainted.
void BM_NavigatorScrollScenesTable(benchmark::State& state) {
    NavigatorSetting setting(static_cast<int>(state.range(0)));
    KMNavigatorWindow window;
    ShowAndPaint(window);
    auto* panel = dynamic_cast<KMNavTablePanel*>(window.GetTopPanel());
    if (!panel) {
        state.SkipWithError("no scenes table");
        return;
    }
    KMDynamicTableView& view = panel->GetTableView();
    QScrollBar& bar = *view.verticalScrollBar();
    std::vector<double> frames;
    for (auto _ : state) {
        for (int value = bar.minimum(); value <= bar.maximum(); value += std::max(1, bar.pageStep())) {
            const auto start = std::chrono::steady_clock::now();
            bar.setValue(value);
            view.viewport()->repaint();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        bar.setValue(bar.minimum());
        view.viewport()->repaint();
        state.ResumeTiming();
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["frame_p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
        state.counters["frame_max_ms"] = frames.back();
    }
}

// A key typed into the script with the navigator shown on its Scenes tab (argument 1) or without a
// navigator (0), the events it posts handled: the navigator is to follow on its buffered tick,
// not on the key.
void BM_TypeKeyWithNavigatorOpen(benchmark::State& state) {
    NavigatorSetting setting(static_cast<int>(state.range(0)));
    std::unique_ptr<KMNavigatorWindow> window;
    if (state.range(1) != 0) {
        window = std::make_unique<KMNavigatorWindow>();
        ShowAndPaint(*window);
    }
    KVSPText& text = setting.model.Text();
    const int middle =
        setting.model.Script().GetScene(setting.model.Script().GetSceneCount() / 2).GetOffset();
    text.SetSelection(KVRangeSpec(middle), KVFolioText::CaretDisplay::kHidden);
    for (auto _ : state) {
        text.TypeText("x");
        QApplication::processEvents();
    }
    state.SetLabel(window ? "navigator open" : "no navigator");
}

}  // namespace

BENCHMARK(BM_TypeKeyWithNavigatorOpen)
    ->Args({1240, 0})
    ->Args({1240, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);
BENCHMARK(BM_NavigatorShownWithScenesTab)->Arg(1240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigatorSwitchTab)
    ->Args({1240, 1})
    ->Args({1240, 2})
    ->Args({1240, 3})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigatorScrollScenesTable)->Arg(1240)->Unit(benchmark::kMillisecond);
