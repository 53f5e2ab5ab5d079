// The beat board panel over the reference screenplay with 1,000 cards, in a shown window under the
// offscreen platform: one repaint of everything the panel shows (background, grid and the cards'
// pictures that meet it), and the same at 50 percent, where four times the cards are visible.
// Target: under 8 ms (half a frame).
#include <benchmark/benchmark.h>

#include <QScrollArea>

#include <memory>

#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/platform/Boards/KMBeatBoardViewController.h"
#include "app/platform/Boards/KMBoardView.h"
#include "bench/BenchScriptWindow.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptPartsFactory.h"

namespace {

class BoardParts {
public:
    BoardParts() { KVAppScriptPartsFactory::Install(); }
    ~BoardParts() { KVScriptPartsFactory::Reset(); }
    BoardParts(const BoardParts&) = delete;
    BoardParts& operator=(const BoardParts&) = delete;
};

// The panel of the script's beat board with the cards laid out in rows of 20, nothing selected.
class BoardWindow {
public:
    BoardWindow(int scenes, int cards) : mScript(scenes) {
        KVNotificationCenter::GetInstance().PostNotification(KVScript::kDocumentFinishedOpening,
                                                             static_cast<KVDocument*>(&mScript.Document()));
        KVScript& script = *mScript.Document().GetScript();
        auto& board = dynamic_cast<KVBeatDisplayBoard&>(*script.GetDisplayBoard(KVScript::kBeatBoardType, 0));
        if (board.IsSnapToGrid()) board.ToggleSnapToGrid();
        for (int n = 0; n < cards; ++n) {
            const KVUUID id = board.NewItemAt({(n % 20) * 260, (n / 20) * 120}, n % 2 == 0 ? 0 : 2);
            board.GetItem(id)->ClearFocusArea();
        }
        board.UnSelectAll();
        mPanel = new KMBeatBoardViewController(&script);
        mScript.Show(mPanel);
        KorvelBench::BenchScriptWindow::Settle();
    }
    KMBoardView& View() { return *mPanel->GetBeatBoardView(); }
    // What the panel shows, in the view's coordinates.
    QRect Shown() {
        QScrollArea& area = *mPanel->GetScrollArea();
        return QRect(View().mapFrom(area.viewport(), QPoint(0, 0)), area.viewport()->size());
    }
    KVDisplayBoard& Board() { return *mPanel->GetBoard(); }

private:
    BoardParts mParts;
    KorvelBench::BenchScriptWindow mScript;
    KMBeatBoardViewController* mPanel;  // owned by the window
};

void BM_BeatBoardRedraw(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    BoardWindow window(124, static_cast<int>(state.range(0)));
    if (state.range(1) != 100) {
        window.Board().SetZoomLevel(static_cast<double>(state.range(1)));
        KorvelBench::BenchScriptWindow::Settle();
    }
    const QRect shown = window.Shown();
    for (auto _ : state) window.View().repaint(shown);
    state.counters["cards"] = window.Board().GetItemCount();
    state.counters["pictures"] = static_cast<double>(window.View().CachedImageCount());
}
BENCHMARK(BM_BeatBoardRedraw)->Args({1000, 100})->Args({1000, 50})->Unit(benchmark::kMillisecond);

}  // namespace
