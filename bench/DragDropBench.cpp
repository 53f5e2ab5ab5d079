// Dragging a selection of the reference screenplay's window out of its text view: the start of
// the drag (the drag image of the visible selection, the lazy data object) up to the drag's own
// loop, measured for a selection of one scene and of the whole screenplay, whose highlight has
// thousands of rectangles; and the data a drop then asks for (the styled scrap and the plain
// text of the range). Reported as the median, the 99th percentile and the slowest in
// microseconds, with the drag image's size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

#include <chrono>
#include <memory>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "app/platform/Views/KMFolioTextDragData.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScriptWindow.h"
#include "script/Text/KVSPText.h"

namespace {

using Clock = std::chrono::steady_clock;

void SendMouse(QWidget& widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

class DragWindow : public KorvelBench::BenchScriptWindow {
public:
    explicit DragWindow(int scenes) : BenchScriptWindow(scenes) {
        auto view = std::make_unique<KMFolioTextView>();
        view->SetTheFolioText(Document().GetSharedText());
        mView = view.get();
        Show(view.release());
        Settle();
    }
    KMFolioTextView& View() { return *mView; }

private:
    KMFolioTextView* mView = nullptr;  // owned by the window
};

// state.range(1): 0 one scene's worth of text from the top, 1 the whole screenplay.
void BM_DragSelectionStart(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    DragWindow window(static_cast<int>(state.range(0)));
    const bool whole = state.range(1) != 0;
    const int end = whole ? window.Text().GetTextLength()
                          : window.Starts().at(std::min<std::size_t>(8, window.Starts().size() - 1));
    window.View().GetDisplayPane()->SetSelection(KVRangeSpec(0, end), true);
    window.Settle();
    QSize imageSize;
    Clock::time_point start;
    KorvelBench::BenchSamples starts;
    KMFolioTextView::SetDragRunner([&](QDrag& drag, Qt::DropActions) {
        starts.Add(Clock::now() - start);
        imageSize = drag.pixmap().size();
        return Qt::IgnoreAction;
    });
    const KVGenericRect<int> first = window.Text().GetCharacterRect(KVRangeSpec(1));
    const QPoint press(first.x + 1, first.y + first.height / 2);
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            window.View().GetDisplayPane()->SetSelection(KVRangeSpec(0, end), false);
            SendMouse(window.View(), QEvent::MouseButtonPress, press, Qt::LeftButton);
            start = Clock::now();
            SendMouse(window.View(), QEvent::MouseMove, press + QPoint(2, 0), Qt::LeftButton);
            SendMouse(window.View(), QEvent::MouseButtonRelease, press + QPoint(2, 0), Qt::NoButton);
        }
    }
    KMFolioTextView::SetDragRunner({});
    starts.Report(state, "start_");
    state.counters["image_width"] = imageSize.width();
    state.counters["image_height"] = imageSize.height();
}
BENCHMARK(BM_DragSelectionStart)
    ->Args({124, 0})
    ->Args({124, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_DragDataForTheDrop(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    DragWindow window(static_cast<int>(state.range(0)));
    const KVGenericRange<int> all(0, window.Text().GetTextLength());
    KorvelBench::BenchSamples made;
    qsizetype bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            const Clock::time_point start = Clock::now();
            std::unique_ptr<KMFolioTextDragData> data = window.View().MakeDragData(all);
            bytes = data->data("com.korvel.scrap.folio").size() + data->data("text/plain").size();
            made.Add(Clock::now() - start);
        }
    }
    made.Report(state, "data_");
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DragDataForTheDrop)->Arg(124)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
