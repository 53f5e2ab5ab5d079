// A received key applied to the shared script in a shown text view of the reference screenplay:
// the owner applying a participant's "CharTyped" (performed, then sent on to everyone else) and a
// guest applying the owner's broadcast, each with the others' marks in view. Each iteration
// builds the packet a participant would send for the caret, hands it to the delegate and lets the
// view repaint. Counters: the key's time (p50, p99) and what the view repainted a key.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include <QRegion>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "bench/BenchPaintCounter.h"
#include "bench/BenchScriptModel.h"
#include "bench/BenchScriptWindow.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Text/KVCollabParticipantMarks.h"
#include "collab/Text/KVSPTextCollabCommandDelegate.h"
#include "script/Panes/KVScriptPaneKeyHandlerFactory.h"
#include "script/Text/KVSPText.h"
#include "script/Tokens/KVSPTextCommands.h"

namespace {

constexpr std::uint64_t kOwner = 5;
constexpr std::uint64_t kGuest = 7;
constexpr std::uint64_t kOtherGuest = 9;

// A controller with no connection (the local participant's id is 0) that drops what it is asked
// to send.
class QuietController : public KVCollabController {
public:
    void HandlePacket(const KVCollabPacket&) override { ++sent; }
    int sent = 0;
};

class SharedView : public KorvelBench::BenchScriptWindow {
public:
    // owner: the local participant owns the script (else kOwner does).
    SharedView(int scenes, bool owner) : BenchScriptWindow(scenes), mOwner(owner) {
        mView = &ShowBareView();
        mCaret = Starts()[Starts().size() / 2] + 1;
        Text().SetSelection(KVRangeSpec(mCaret), KVFolioText::CaretDisplay::kShown);
        Text().ScrollRangeIntoView(KVScrollable::kRangeIntoMiddle, KVRangeSpec(mCaret));
        mView->GetDisplayPane()->SyncScrollPosition();
        Settle();
        mController = std::make_shared<QuietController>();
        mController->SetLocalName("Ann");
        KVCollabControlRecord record;
        record.document = Document().shared_from_this();
        record.owner = record.holder = owner ? 0 : kOwner;
        mController->SetControlRecord(0, record);
        mController->SetDocumentLoaded(true);
        for (std::uint64_t id : {kOwner, kGuest, kOtherGuest}) {
            auto user = std::make_shared<KVSessionUser>();
            user->id = id;
            user->name = "P" + std::to_string(id);
            user->color = KVCollabController::NextGuestColor();
            mController->GetParticipants()[id] = user;
        }
        auto delegate = std::make_unique<KVSPTextCollabCommandDelegate>(mController);
        mDelegate = delegate.get();
        mController->SetDelegate(std::move(delegate));
        mDelegate->AttachToText(Text());
        // The typing participant's mark at the key, another's a few lines up.
        mDelegate->SetParticipantRange(kGuest, {mCaret, mCaret});
        mDelegate->SetParticipantRange(kOtherGuest, {mCaret - 200, mCaret - 200});
        Settle();
        mPaints = std::make_unique<KorvelBench::BenchWindowPaintCounter>(*mView);
    }
    ~SharedView() {
        mPaints.reset();
        mDelegate->DetachFromText();
        mController.reset();
    }

    // The typing participant's next key at its caret, as the owner receives it from the guest or
    // a guest receives it from the owner: a letter, or with `erase` a Backspace.
    void ReceiveKey(bool erase = false) {
        const std::uint64_t count = mOwner ? mDelegate->GetChangeLogSize() : 0;
        auto token = KVSPTextCommands::Make(
            nullptr, KVBaseToken::Grouping::kSingle, KVSPTextCommands::kCharTyped, false, false, false,
            KVString(erase ? "Delete" : "a"), Text().GetFontDesc(KVRangeSpec(mCaret, mCaret)));
        KVCollabPacket packet(
            KVSPTextCollabCommandDelegate::kCommandPacket,
            KVSPTextCollabCommandDelegate::CommandPayload({mCaret, mCaret}, kGuest, count, token),
            KVCollabDestination::kOthers);
        packet.SetPublisher(mOwner ? kGuest : kOwner);
        mDelegate->HandlePacket(packet);
        mCaret += erase ? -1 : 1;
    }

    // The window's part the last key repainted (window coordinates), and the height of a line
    // there (the typing participant's mark).
    QRegion TakePainted() { return mPaints->TakeWindowRegion(); }
    int LineHeight() {
        return Text().ScaleRectToView(KVCollabParticipantMarks::MarkBox(Text(), mCaret)).height;
    }
    KVSPTextCollabCommandDelegate& Delegate() { return *mDelegate; }
    QuietController& Controller() { return *mController; }

private:
    bool mOwner;
    int mCaret = 0;
    KMFolioTextView* mView = nullptr;
    std::shared_ptr<QuietController> mController;
    KVSPTextCollabCommandDelegate* mDelegate = nullptr;
    std::unique_ptr<KorvelBench::BenchWindowPaintCounter> mPaints;
};

double Percentile(std::vector<double> values, int percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * static_cast<std::size_t>(percent) / 100)];
}

// A letter and a Backspace in turn, so that the line keeps its length and each key changes that
// line alone. Args: scenes, 0 = the owner applying a guest's key | 1 = a guest applying the
// owner's broadcast.
void BM_CollabApplyReceivedKey(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    const bool owner = state.range(1) == 0;
    SharedView window(static_cast<int>(state.range(0)), owner);
    std::vector<double> millis;
    double pixels = 0;
    int tallest = 0;
    int withinTwoLines = 0;
    bool erase = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.ReceiveKey(std::exchange(erase, !erase));
        KorvelBench::BenchScriptWindow::Settle();
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const QRegion painted = window.TakePainted();
        for (const QRect& rect : painted) pixels += static_cast<double>(rect.width()) * rect.height();
        tallest = std::max(tallest, painted.boundingRect().height());
        // Two lines' rows (a line's space above it counts as a line), each grown by a pixel.
        if (painted.boundingRect().height() <= 2 * window.LineHeight() + 6) ++withinTwoLines;
    }
    state.counters["p50_ms"] = Percentile(millis, 50);
    state.counters["p99_ms"] = Percentile(millis, 99);
    state.counters["painted_px_per_key"] = pixels / std::max<double>(1, static_cast<double>(millis.size()));
    state.counters["tallest_paint_px"] = tallest;
    state.counters["keys_within_two_lines"] = withinTwoLines;
    state.counters["applied"] = static_cast<double>(window.Delegate().GetAppliedCommandCount());
    state.counters["sent_on"] = window.Controller().sent;
}
BENCHMARK(BM_CollabApplyReceivedKey)
    ->Args({124, 0})
    ->Args({124, 1})
    ->Args({1240, 0})
    ->Args({1240, 1})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// 1,000 received keys handed to the delegate one after another, as a queue that filled while the
// main thread was busy is emptied, then the view's repaint: the whole time (target 1.5 s).
// Args: scenes, role as above.
void BM_CollabApplyQueuedKeys(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    SharedView window(static_cast<int>(state.range(0)), state.range(1) == 0);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) window.ReceiveKey();
        KorvelBench::BenchScriptWindow::Settle();
    }
    state.counters["applied"] = static_cast<double>(window.Delegate().GetAppliedCommandCount());
}
BENCHMARK(BM_CollabApplyQueuedKeys)
    ->Args({1240, 0})
    ->Args({1240, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
