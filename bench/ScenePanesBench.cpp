// The scene panes on the reference screenplay: drawing the cards a window shows (100 cards, with
// 5-line summaries and with each scene's script text), "Script Changed" heard by an index-card
// pane and an outline pane, moving one scene by drag and drop with the repagination after it,
// printing the outline of every scene to a PDF file, and the panes' views in a window: scrolling
// through every card, reloading the view's data, and a key typed into a card's summary.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QString>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSpec.h"
#include "app/platform/Panes/KMScenePaneWidget.h"
#include "app/platform/Panes/KMScenePanes.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScriptModel.h"
#include "panes/Cards/KVIndexCard.h"
#include "panes/Cards/KVIndexCardPane.h"
#include "panes/Print/KVOutlinePrinter.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "platform/Graphics/KMKeptPictures.h"
#include "platform/Print/KMPrintFactory.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSpec.h"
#include "script/Panes/KVOutlinePane.h"
#include "script/Panes/KVScenePaneFonts.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::BenchSamples;
using KorvelBench::BenchScriptModel;
using Clock = std::chrono::steady_clock;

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

// Whether the pictures of the cards' headers and bodies kept from the passes before are let go
// before each pass.
enum class KeptBodies { kKept, kLetGo };

// Arguments: scenes of the reference script; 0 summary cards, 1 script-text cards; 0 drawn into
// the measuring graphics (antialiased), 1 each card into a picture of its own size as the
// index-card view draws a card it has no picture of. With the pictures kept, the second pass
// keeps a picture of each card's header and body and every later pass copies them (the median is
// that of the copying passes); let go, every pass draws the cards as the first time.
void DrawVisibleCards(benchmark::State& state, KeptBodies bodies) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& script = model.Script();
    for (int i = 0; i < script.GetSceneCount(); ++i)
        script.GetScene(i).SetSummaryText(
            "The first line of what happens.\rThen a second.\rA third line "
            "that runs on longer than the others do.\rFour.\rAnd five.");
    const auto content = state.range(1) ? KVIndexCard::Content::kScriptText : KVIndexCard::Content::kSummary;
    const bool asTheView = state.range(2) != 0;
    std::unique_ptr<KVGraphics> graphics = KVGraphics::CreateOffscreen(kCard);
    QPixmap picture(kCard.width, kCard.height);
    const int first = std::max(script.GetSceneCount() / 2 - kVisibleCards / 2, 0);
    const int last = std::min(first + kVisibleCards, script.GetSceneCount());
    for (auto _ : state) {
        if (bodies == KeptBodies::kLetGo) KMKeptPictures::Get().Clear();
        for (int index = first; index < last; ++index) {
            if (!asTheView) {
                KVIndexCard card(index, kCard, &script, *graphics, KVScenePaneFonts::GetDefaultFont(),
                                 {true, false, false, false}, content);
                card.Draw();
                continue;
            }
            QPainter painter(&picture);
            KVGraphics onPicture(KMGraphicsFactory::CreateGraphicsImp(painter, kCard));
            KVIndexCard card(index, kCard, &script, onPicture, KVScenePaneFonts::GetDefaultFont(),
                             {true, false, false, false}, content);
            card.Draw();
        }
    }
    state.counters["cards"] = last - first;
}

void BM_DrawVisibleCards(benchmark::State& state) {
    DrawVisibleCards(state, KeptBodies::kKept);
}
BENCHMARK(BM_DrawVisibleCards)->ArgsProduct({{124, 1240}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_DrawVisibleCardsFirstTime(benchmark::State& state) {
    DrawVisibleCards(state, KeptBodies::kLetGo);
}
BENCHMARK(BM_DrawVisibleCardsFirstTime)
    ->ArgsProduct({{124, 1240}, {0, 1}, {0, 1}})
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

// Every scene of the script given the same 5-line summary.
void GiveEveryCardASummary(KVScript& script) {
    for (int i = 0; i < script.GetSceneCount(); ++i)
        script.GetScene(i).SetSummaryText(
            "The first line of what happens.\rThen a second.\rA third line "
            "that runs on longer than the others do.\rFour.\rAnd five.");
}

// Counts the widgets made anywhere in the application while it lives: each new child widget is
// announced to its parent, and an application's event filter sees every event.
class WidgetCreationCounter : public QObject {
public:
    WidgetCreationCounter() { qApp->installEventFilter(this); }
    ~WidgetCreationCounter() override { qApp->removeEventFilter(this); }
    int created = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType())
            ++created;
        return QObject::eventFilter(watched, event);
    }
};

// The index-card view of a script window beside the script: 900 by 700 points, three cards across.
std::unique_ptr<KMScenePaneWidget> ShowCardsWidget(KMIndexCardPane& pane) {
    std::unique_ptr<KMScenePaneWidget> widget(pane.GetWidget());
    widget->SetColumns(3);
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->resize(900, 700);
    widget->show();
    widget->Relayout();
    return widget;
}

// Argument: scenes. The index cards scrolled from the first to the last and back by the steps of
// a mouse wheel, each step painted whole, after one warm-up pass. Counts the widgets made during
// the timed passes (cards are pictures, so none should be) and reports each frame's time.
void BM_ScrollCardsEndToEnd(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    GiveEveryCardASummary(model.Script());
    KMIndexCardPane pane(&model.Script());
    std::unique_ptr<KMScenePaneWidget> widget = ShowCardsWidget(pane);
    QImage picture(widget->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = widget->verticalScrollBar();
    const int step = 3 * bar->singleStep();
    const auto pass = [&](BenchSamples* frames) {
        for (int forward = 1; forward >= 0; --forward) {
            for (int value = forward ? 0 : bar->maximum();; value += forward ? step : -step) {
                const Clock::time_point start = Clock::now();
                bar->setValue(std::clamp(value, 0, bar->maximum()));
                widget->viewport()->render(&picture);
                if (frames) frames->Add(Clock::now() - start);
                if (forward ? value >= bar->maximum() : value <= 0) break;
            }
        }
    };
    pass(nullptr);
    WidgetCreationCounter counter;
    BenchSamples frames;
    for (auto _ : state) pass(&frames);
    frames.Report(state, "frame_");
    state.counters["widgets_made"] = counter.created;
    state.counters["cards"] = widget->GetItemCount();
}
BENCHMARK(BM_ScrollCardsEndToEnd)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// Arguments: scenes; 0 the index cards, 1 the outline. The view's data read again from the pane
// (the scene count, the outline's row heights) and the view painted whole after it; nothing
// changed, so every item's kept picture is checked and shown again.
void BM_ReloadData(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    GiveEveryCardASummary(model.Script());
    std::unique_ptr<KMIndexCardPane> cards;
    std::unique_ptr<KMOutlinePane> outline;
    std::unique_ptr<KMScenePaneWidget> widget;
    if (state.range(1) == 0) {
        cards = std::make_unique<KMIndexCardPane>(&model.Script());
        widget = ShowCardsWidget(*cards);
    } else {
        outline = std::make_unique<KMOutlinePane>(&model.Script(), true, true, true);
        widget.reset(outline->GetWidget());
        widget->setAttribute(Qt::WA_DontShowOnScreen);
        widget->resize(900, 700);
        widget->show();
        widget->Relayout();
    }
    widget->ScrollSceneToTop(widget->GetItemCount() / 2);
    QImage picture(widget->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    widget->viewport()->render(&picture);
    for (auto _ : state) {
        widget->Relayout();
        widget->viewport()->render(&picture);
    }
    state.counters["items"] = widget->GetItemCount();
}
BENCHMARK(BM_ReloadData)->ArgsProduct({{124, 1240}, {0, 1}})->Unit(benchmark::kMillisecond);

// Argument: scenes. "Script Changed" heard by the index cards and the outline of a window, each
// pane's view reading its data again (the outline measuring every row) and painted after it.
void BM_ScriptChangedWithBothViews(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& script = model.Script();
    GiveEveryCardASummary(script);
    KMIndexCardPane cards(&script);
    std::unique_ptr<KMScenePaneWidget> cardsWidget = ShowCardsWidget(cards);
    KMOutlinePane outline(&script, true, true, true);
    std::unique_ptr<KMScenePaneWidget> outlineWidget(outline.GetWidget());
    outlineWidget->setAttribute(Qt::WA_DontShowOnScreen);
    outlineWidget->resize(900, 700);
    outlineWidget->show();
    outlineWidget->Relayout();
    QImage picture(cardsWidget->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    cardsWidget->viewport()->render(&picture);
    outlineWidget->viewport()->render(&picture);
    BenchSamples refresh;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        script.ScriptChanged();
        refresh.Add(Clock::now() - start);
        cardsWidget->viewport()->render(&picture);
        outlineWidget->viewport()->render(&picture);
    }
    // The time of the notification and both views' new layout alone, without the painting.
    refresh.Report(state, "refresh_");
}
BENCHMARK(BM_ScriptChangedWithBothViews)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// Argument: scenes. A card's summary open for editing in place, a letter typed and then taken
// back with Backspace, each key followed by the card's area painted with the open field in it.
void BM_TypeIntoCardSummary(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    GiveEveryCardASummary(model.Script());
    KMIndexCardPane pane(&model.Script());
    std::unique_ptr<KMScenePaneWidget> widget = ShowCardsWidget(pane);
    const int index = widget->GetItemCount() / 2;
    widget->ScrollSceneToTop(index);
    if (!widget->BeginEdit(index, KMScenePaneWidget::Field::kSummary)) {
        state.SkipWithError("the summary did not open for editing");
        return;
    }
    QWidget* editor = widget->GetEditor();
    const QRect card = widget->GetItemRect(index).translated(0, -widget->verticalScrollBar()->value());
    QImage picture(widget->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    widget->viewport()->render(&picture);
    BenchSamples keys;
    bool letter = true;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        QKeyEvent press(QEvent::KeyPress, letter ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier,
                        letter ? QStringLiteral("a") : QString());
        QApplication::sendEvent(editor, &press);
        widget->viewport()->render(&picture, card.topLeft(), QRegion(card));
        keys.Add(Clock::now() - start);
        letter = !letter;
    }
    keys.Report(state, "key_");
    widget->EndEdit();
}
BENCHMARK(BM_TypeIntoCardSummary)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
