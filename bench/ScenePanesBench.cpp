// The scene panes on the reference screenplay: drawing the cards a window shows (100 cards, with
// 5-line summaries and with each scene's script text), "Script Changed" heard by an index-card
// pane and an outline pane, moving one scene by drag and drop with the repagination after it, and
// printing the outline of every scene to a PDF file.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QScrollBar>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSpec.h"
#include "app/platform/Panes/KMScenePaneWidget.h"
#include "app/platform/Panes/KMScenePanes.h"
#include "bench/BenchScriptModel.h"
#include "panes/Cards/KVIndexCard.h"
#include "panes/Cards/KVIndexCardPane.h"
#include "panes/Print/KVOutlinePrinter.h"
#include "platform/Print/KMPrintFactory.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSpec.h"
#include "script/Panes/KVOutlinePane.h"
#include "script/Panes/KVScenePaneFonts.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::BenchScriptModel;

constexpr int kVisibleCards = 100;
constexpr KVGenericRect<int> kCard{0, 0, 300, 180};

// The platform half as a pane over a grid of cards: the selection kept, the view requests done
// as the selection's restoring after "Script Changed" does them.
template <typename Base>
class BenchPaneHalf : public Base {
public:
    using Base::AddSceneToSelection;
    using Base::Base;
    void SelectScene(int index) override { selection = {index}; }
    void AddSceneToSelection(int index) override { selection.push_back(index); }
    void SelectSceneRange(int first, int last) override {
        selection.clear();
        for (int i = first; i <= last; ++i) selection.push_back(i);
    }
    void DeselectAllScenes() override { selection.clear(); }
    int GetCurrentScene() override { return selection.empty() ? -1 : selection.back(); }
    std::vector<int> GetSelectedSceneIndexes() override { return selection; }
    void RefreshItems() override {}
    void RefreshData() override {}
    KVGenericRect<int> GetItemRect(int index) override { return {0, index * 180, 300, 180}; }
    void ScrollToScene(int) override {}
    void ScrollSceneToTop(int) override {}
    bool IsEditing() override { return false; }
    void EndEditing() override {}
    int GetDropIndex() override { return dropIndex; }
    KVGraphics CreateGraphics() override { return *KVGraphics::CreateOffscreen(); }
    // The selection restored by index, each clamped to the new last scene.
    void HandleScriptNotification(const std::string&) override {
        const int last = this->GetSceneCount() - 1;
        for (int& index : selection) index = std::min(index, last);
        ++heard;
    }
    std::vector<int> selection;
    int dropIndex = 0;
    int heard = 0;
};

class BenchCardPane : public BenchPaneHalf<KVIndexCardPane> {
public:
    using BenchPaneHalf<KVIndexCardPane>::BenchPaneHalf;
    void SetCardsAcross(int) override {}
};

class BenchOutlinePane : public BenchPaneHalf<KVOutlinePane> {
public:
    explicit BenchOutlinePane(KVScript* script) : BenchPaneHalf<KVOutlinePane>(script, true, true, true) {}
    void RelayoutRows() override {}
};

// Arguments: scenes of the reference script; 0 summary cards, 1 script-text cards.
void BM_DrawVisibleCards(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& script = model.Script();
    for (int i = 0; i < script.GetSceneCount(); ++i)
        script.GetScene(i).SetSummaryText(
            "The first line of what happens.\rThen a second.\rA third line "
            "that runs on longer than the others do.\rFour.\rAnd five.");
    const auto content = state.range(1) ? KVIndexCard::Content::kScriptText : KVIndexCard::Content::kSummary;
    std::unique_ptr<KVGraphics> graphics = KVGraphics::CreateOffscreen(kCard);
    const int first = std::max(script.GetSceneCount() / 2 - kVisibleCards / 2, 0);
    const int last = std::min(first + kVisibleCards, script.GetSceneCount());
    for (auto _ : state) {
        for (int index = first; index < last; ++index) {
            KVIndexCard card(index, kCard, &script, *graphics, KVScenePaneFonts::GetDefaultFont(),
                             {true, false, false, false}, content);
            card.Draw();
        }
    }
    state.counters["cards"] = last - first;
}
BENCHMARK(BM_DrawVisibleCards)
    ->Args({124, 0})
    ->Args({1240, 0})
    ->Args({124, 1})
    ->Args({1240, 1})
    ->Unit(benchmark::kMillisecond);

// Arguments: scenes; 0 every card asked to draw again with nothing changed, 1 a repaint with
// nothing changed, 2 every card's content changed (the pane's font size, to and fro), 3 one visible
// scene's summary changed and every card asked to draw again. The index-card widget of a window,
// five cards across and 100 in view, painted whole into a picture.
void BM_PaintCardsWidget(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& script = model.Script();
    for (int i = 0; i < script.GetSceneCount(); ++i)
        script.GetScene(i).SetSummaryText(
            "The first line of what happens.\rThen a second.\rA third line "
            "that runs on longer than the others do.\rFour.\rAnd five.");
    KMIndexCardPane pane(&script);
    std::unique_ptr<KMScenePaneWidget> widget(pane.GetWidget());
    widget->SetColumns(5);
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->resize(1600, 100);
    widget->show();
    widget->Relayout();
    // Twenty rows of cards high.
    const int rowHeight = widget->GetItemRect(5).top() - widget->GetItemRect(0).top();
    widget->resize(1600, 20 * rowHeight + 2);
    widget->Relayout();
    const int top = std::max(script.GetSceneCount() / 2 - 50, 0) / 5 * 5;
    widget->ScrollSceneToTop(top);
    QImage picture(widget->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const auto mode = state.range(1);
    widget->viewport()->render(&picture);
    const int drawnBefore = widget->GetDrawnItemCount();
    const KVFontSpec font = pane.GetFont();
    KVFontSpec larger = font;
    larger.SetSize(font.GetSize() + 1);
    bool toggle = false;
    for (auto _ : state) {
        if (mode == 2) {
            toggle = !toggle;
            pane.SetFont(toggle ? larger : font);
        } else if (mode == 3) {
            toggle = !toggle;
            script.GetScene(top + 7).SetSummaryText(toggle ? "Changed." : "Changed again.");
        }
        if (mode != 1) widget->RedrawItems();
        widget->viewport()->render(&picture);
    }
    const auto [first, last] = widget->GetVisibleRange();
    state.counters["cards"] = last - first + 1;
    state.counters["drawn/iter"] = static_cast<double>(widget->GetDrawnItemCount() - drawnBefore) /
                                   static_cast<double>(state.iterations());
}
BENCHMARK(BM_PaintCardsWidget)->ArgsProduct({{124, 1240}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

// Argument: scenes. The script's scene list marked stale and rebuilt, which posts "Script
// Changed" to both panes.
void BM_ScriptChangedWithBothPanes(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& script = model.Script();
    BenchCardPane cards(&script);
    BenchOutlinePane outline(&script);
    cards.AttachToScript(&script);
    outline.AttachToScript(&script);
    cards.selection = {3, script.GetSceneCount() - 1};
    outline.selection = {5};
    for (auto _ : state) script.ScriptChanged();
    state.counters["heard"] = cards.heard + outline.heard;
}
BENCHMARK(BM_ScriptChangedWithBothPanes)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// Argument: scenes. A scene of the middle dragged five scenes on and back, each drop followed by
// the layout of the pages.
void BM_MoveOneScene(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& script = model.Script();
    BenchCardPane pane(&script);
    const int middle = script.GetSceneCount() / 2;
    bool forward = true;
    for (auto _ : state) {
        const int from = forward ? middle : middle + 4;
        KVSceneCopyScrap scrap(script, {script.GetScene(from)});
        pane.dropIndex = forward ? middle + 5 : middle;
        pane.PasteScenes(scrap, KVScenePane::DropSource::kThisScript);
        benchmark::DoNotOptimize(model.Text().GetPageCount(KVFolioText::PageLayout::kLayOut));
        forward = !forward;
    }
}
BENCHMARK(BM_MoveOneScene)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// Argument: scenes. Every scene's row, all lines shown, printed to a PDF file.
void BM_PrintOutlineToPdf(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVPrintFactory::SetInstance(std::make_unique<KMPrintFactory>());
    const std::string path = (std::filesystem::temp_directory_path() / "korvel-outline-bench.pdf").string();
    int pages = 0;
    for (auto _ : state) {
        auto info = std::make_shared<KMPrintInfo>();
        info->SetDestination(KMPrintInfo::Destination::kFile);
        info->SetOutputFile(QString::fromStdString(path));
        KVOutlinePrinter printer(KVPrintSpec(std::make_shared<KMPrintSpec>(info)), "Bench.kvx",
                                 model.Script(), {}, {true, true, true}, 0);
        printer.Print();
        pages = printer.GetPageCount();
    }
    std::filesystem::remove(path);
    KVPrintFactory::Reset();
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintOutlineToPdf)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
