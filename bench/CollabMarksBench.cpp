// The other participants' carets in a shared script's view: a whole paint of the view of the
// reference screenplay with 0 or 10 marks in it (the difference is the marks' cost a paint), and
// the following after a mark moved (what a received selection costs before its repaint).
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "bench/BenchScriptModel.h"
#include "bench/BenchScriptWindow.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Text/KVSPTextCollabCommandDelegate.h"
#include "script/Panes/KVScriptPaneKeyHandlerFactory.h"
#include "script/Text/KVSPText.h"

namespace {

// The reference screenplay in a bare text view, the caret in the middle of the script, and a
// session's delegate on the text whose `marks` other participants stand on the visible lines.
class MarkedView : public KorvelBench::BenchScriptWindow {
public:
    MarkedView(int scenes, int marks) : BenchScriptWindow(scenes) {
        mView = &ShowBareView();
        const int middle = Text().GetTextLength() / 2;
        Text().SetSelection(KVRangeSpec(middle), KVFolioText::CaretDisplay::kShown);
        Text().ScrollRangeIntoView(KVScrollable::kRangeIntoMiddle, KVRangeSpec(middle));
        mView->GetDisplayPane()->SyncScrollPosition();
        Settle();
        mController = std::make_shared<KVCollabController>();
        mController->SetLocalName("Ann");
        for (int i = 0; i < marks; ++i) {
            auto user = std::make_shared<KVSessionUser>();
            user->id = 100 + static_cast<std::uint64_t>(i);
            user->name = "Guest " + std::to_string(i + 1);
            user->color = KVCollabController::NextGuestColor();
            mController->GetParticipants()[user->id] = user;
        }
        mDelegate = std::make_unique<KVSPTextCollabCommandDelegate>(mController);
        mDelegate->AttachToText(Text());
        for (int i = 0; i < marks; ++i)
            mDelegate->SetParticipantRange(100 + i, {middle - 600 + 120 * i, middle});
        Settle();
    }
    ~MarkedView() {
        mDelegate.reset();
        mController.reset();
    }

    KMFolioTextView& View() { return *mView; }
    KVSPTextCollabCommandDelegate& Delegate() { return *mDelegate; }
    // The whole view drawn as its paint event draws it.
    void Paint(QImage& image) {
        QPainter painter(&image);
        mView->DrawArea(painter, QRegion(mView->rect()));
    }

private:
    KMFolioTextView* mView = nullptr;
    std::shared_ptr<KVCollabController> mController;
    std::unique_ptr<KVSPTextCollabCommandDelegate> mDelegate;
};

void BM_CollabMarksPaint(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    MarkedView window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    QImage image(window.View().size(), QImage::Format_RGB32);
    for (auto _ : state) window.Paint(image);
    state.counters["marks"] = static_cast<double>(window.Delegate().GetParticipantMarks().size());
}
BENCHMARK(BM_CollabMarksPaint)->Args({124, 0})->Args({124, 10})->Unit(benchmark::kMicrosecond);

// A participant's selection received: its range recorded and the marks followed (the boxes left
// and reached marked for repaint).
void BM_CollabMarkMoved(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    MarkedView window(static_cast<int>(state.range(0)), 10);
    const int middle = window.Delegate().GetParticipantRange(100).end;
    int step = 0;
    for (auto _ : state) {
        const int at = middle - 300 + (step++ % 2) * 40;
        window.Delegate().SetParticipantRange(100, {at, at});
    }
}
BENCHMARK(BM_CollabMarkMoved)->Arg(124)->Unit(benchmark::kMicrosecond);

}  // namespace
