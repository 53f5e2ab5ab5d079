// A guest's keystroke through the relay and the host, on the reference screenplay shown in three
// windows of one process (host and two guests of one session, joined through the tests' relay on
// loopback): the guest types a letter, which its delegate posts to the owner; the owner performs
// it and broadcasts it; each guest applies it. Counters, each from the key to its repaint in that
// window, in microseconds: the typing guest's own, the host's and the other guest's (p50, p99, max).
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Common/Events/KVKeyEvent.h"
#include "Common/Text/KVRangeSpec.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScriptModel.h"
#include "bench/BenchScriptWindow.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Text/KVSPTextCollabCommandDelegate.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/collab/support/CLMainQueue.h"
#include "tests/collab/support/CLRelay.h"
#include "tests/collab/support/CLSessionStart.h"

namespace {

// Args: scenes of the reference screenplay.
void BM_CollabGuestKeyRoundTrip(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    const int scenes = static_cast<int>(state.range(0));
    collabtest::CLSessionEnvironment environment;
    collabtest::CLMainQueue queue;
    collabtest::CLRelay relay;
    // The host's window and the two guests', each a bare view of its own copy.
    std::vector<std::unique_ptr<KorvelBench::BenchScriptWindow>> windows;
    std::vector<KMFolioTextView*> views;
    for (int i = 0; i < 3; ++i) {
        windows.push_back(std::make_unique<KorvelBench::BenchScriptWindow>(scenes));
        views.push_back(&windows.back()->ShowBareView());
    }
    const auto shared = [&](std::size_t i) {
        return std::static_pointer_cast<KVSPDocument>(windows[i]->Document().shared_from_this());
    };
    std::vector<collabtest::CLParticipant> participants;
    const std::string failed =
        collabtest::StartSharedSession(queue, relay.Port(), shared(0), {shared(1), shared(2)}, participants);
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    // Every window shows the middle of the script, where the first guest types.
    const int at = windows[0]->Starts()[windows[0]->Starts().size() / 2] + 1;
    for (std::size_t i = 0; i < participants.size(); ++i) {
        KVSPText& text = *participants[i].text;
        views[i]->SetTheFolioText(participants[i].document->GetSharedText());
        text.SetSelection(KVRangeSpec(at), KVFolioText::CaretDisplay::kShown);
        text.ScrollRangeIntoView(KVScrollable::kRangeIntoMiddle, KVRangeSpec(at));
        views[i]->GetDisplayPane()->SyncScrollPosition();
    }
    KorvelBench::BenchScriptWindow::Settle();
    queue.PumpFor(0.2);
    KorvelBench::BenchScriptWindow::Settle();

    // The order of the figures: the typing guest, the host, the other guest.
    const std::size_t order[] = {1, 0, 2};
    KorvelBench::BenchSamples samples[3];
    int lost = 0;
    for (auto _ : state) {
        std::uint64_t applied[3];
        for (std::size_t i = 0; i < 3; ++i)
            applied[i] = participants[order[i]].delegate->GetAppliedCommandCount();
        bool shown[3] = {false, false, false};
        const auto start = std::chrono::steady_clock::now();
        KVKeyEvent event{KVKey("a")};
        participants[1].text->CharTyped(event);
        const bool all = queue.PumpUntil(
            [&] {
                bool done = true;
                for (std::size_t i = 0; i < 3; ++i) {
                    if (!shown[i] && participants[order[i]].delegate->GetAppliedCommandCount() > applied[i]) {
                        KorvelBench::BenchScriptWindow::Settle();
                        shown[i] = true;
                        samples[i].Add(std::chrono::steady_clock::now() - start);
                    }
                    done = done && shown[i];
                }
                return done;
            },
            10);
        if (!all) ++lost;
    }
    samples[0].Report(state, "own_");
    samples[1].Report(state, "host_");
    samples[2].Report(state, "other_");
    state.counters["keys_not_shown_everywhere"] = lost;
    for (auto participant = participants.rbegin(); participant != participants.rend(); ++participant)
        if (participant->controller->IsInSession()) participant->controller->EndSession(false, false);
    queue.PumpFor(0.1);
}
BENCHMARK(BM_CollabGuestKeyRoundTrip)->Arg(124)->Arg(1240)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
