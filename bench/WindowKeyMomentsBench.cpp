// Backspace and keys at random moments in the program's own script window over the reference
// screenplay, under the offscreen platform, with the story map strip and the navigator shown
// (argument 1) or the window alone (argument 0).
//
// BM_WindowBackspaceInDialogue takes back a letter typed (untimed) in a long Dialogue: the
// measured step is the Backspace key with the deferred notifications and its repaint, as
// BM_WindowTypeInDialogue measures a letter; its instructions a key, exactly:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedKey*' over
// build/bench/korvel_bench --benchmark_filter='BM_WindowBackspaceInDialogue/1240/1', divided by
// the keys it reports (keys).
//
// BM_WindowKeyAtRandomMoments types 200 keys (a letter, then its Backspace, in turn) each after a
// pause of a random length (seeded: every run waits the same) of up to a second, spelling on, the
// event loop running meanwhile as the program's own does: a key lands at any moment of the idle
// work the keys before it started (the spelling pass, the cast lists, the navigator's and the
// story map's ticks). Reported: the key with its deferred notifications and repaint, in
// microseconds (key_p50_us, key_p99_us, key_max_us: the slowest of the 200).
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <random>

#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "bench/BenchProgram.h"
#include "bench/BenchProgramWindow.h"
#include "bench/BenchSamples.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::CloseWindow;
using KorvelBench::OpenWindow;
using KorvelBench::SendKey;
using KorvelBench::Settle;
using KorvelBench::ShownWindow;
using KorvelBench::TimedKey;

constexpr int kBackspacesPerIteration = 50;
constexpr int kRandomMomentKeys = 200;
constexpr int kLongestPauseMs = 1000;

void RunEventLoopFor(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

// Spelling checked as the writer types, as the program's window has it by default.
bool TurnSpellingOn(const ShownWindow& shown) {
    KMFolioTextPP* pane = shown.view ? shown.view->GetDisplayPane() : nullptr;
    if (pane && !pane->IsAutoCheckEnabled()) pane->SetCheckerEnabled(true);
    return pane && pane->IsAutoCheckEnabled();
}

// The window as BM_WindowTypeInDialogue opens it, so that the two keys compare.
void BM_WindowBackspaceInDialogue(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const ShownWindow shown = OpenWindow(static_cast<int>(state.range(0)), state.range(1) == 1);
    if (!shown.error.empty()) {
        state.SkipWithError(shown.error.c_str());
        CloseWindow(shown);
        return;
    }
    KMFolioTextView& view = *shown.view;
    KVSPText& text = *shown.text;
    KorvelBench::BenchSamples samples;
    int keys = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBackspacesPerIteration; ++i) {
            state.PauseTiming();
            SendKey(view, Qt::Key_X, QStringLiteral("x"));
            Settle();
            const int length = text.GetTextLength();
            state.ResumeTiming();
            samples.Add(TimedKey(view, Qt::Key_Backspace, QString()));
            ++keys;
            if (text.GetTextLength() != length - 1) {
                state.SkipWithError("Backspace did not take one character back");
                break;
            }
        }
    }
    samples.Report(state, "backspace_");
    state.counters["keys"] = keys;
    state.SetLabel(shown.planning ? "navigator and story map shown" : "the window alone");
    CloseWindow(shown);
}

void BM_WindowKeyAtRandomMoments(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const ShownWindow shown = OpenWindow(static_cast<int>(state.range(0)), state.range(1) == 1);
    if (!shown.error.empty() || !TurnSpellingOn(shown)) {
        state.SkipWithError(shown.error.empty() ? "spelling could not be checked as the writer types"
                                                : shown.error.c_str());
        CloseWindow(shown);
        return;
    }
    KMFolioTextView& view = *shown.view;
    // The first key brings the page back to the view's left edge (a scroll typing does once), and
    // the idle work of the opening is done before the first measured key.
    SendKey(view, Qt::Key_X, QStringLiteral("x"));
    SendKey(view, Qt::Key_Backspace, QString());
    RunEventLoopFor(std::chrono::milliseconds(5000));
    std::mt19937 random(20250102);
    std::uniform_int_distribution<int> pause(0, kLongestPauseMs - 1);
    KorvelBench::BenchSamples samples;
    for (auto _ : state) {
        for (int i = 0; i < kRandomMomentKeys; ++i) {
            RunEventLoopFor(std::chrono::milliseconds(pause(random)));
            samples.Add(i % 2 == 0 ? TimedKey(view, Qt::Key_X, QStringLiteral("x"))
                                   : TimedKey(view, Qt::Key_Backspace, QString()));
        }
    }
    samples.Report(state, "key_");
    state.SetLabel(shown.planning ? "keys at random moments, navigator and story map shown"
                                  : "keys at random moments, the window alone");
    CloseWindow(shown);
}

}  // namespace

BENCHMARK(BM_WindowBackspaceInDialogue)
    ->Args({124, 1})
    ->Args({1240, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

BENCHMARK(BM_WindowKeyAtRandomMoments)
    ->Args({124, 1})
    ->Args({1240, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
