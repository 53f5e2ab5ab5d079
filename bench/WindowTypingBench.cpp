// A character typed into the reference screenplay in the program's own script window, under the
// offscreen platform: the window alone (argument 0), with the story map strip above its panel
// and the navigator window shown on its Scenes tab (argument 1), which are to follow the key on
// their buffered ticks and idle time rather than on the key itself, or the window alone with the
// Speech Control window open and idle (argument 2), which is to do nothing for a key. Each measured step is a
// Qt key event into the window's text view, the deferred notifications, then the event loop until the repaint
// has been drawn; Backspace takes it back untimed. Reported as the median, the 99th percentile and the
// slowest step in microseconds, with the band the text view repainted (paint_rows) and the part of the whole
// window repainted (window_paint_rows), in rows of the view's width; compare with BM_ViewTypeInDialogue, the
// bare text view.
//
// BM_WindowKeyWithDeferredWork counts a key with everything the program does for it until the
// next key, deferred work included, at a typing pace or each key after a pause. Its instructions
// per key, exactly: bench/key_instructions.sh BM_WindowKeyWithDeferredWork/1240/1 (see
// bench/README.md).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVClock.h"
#include "Common/Core/KVException.h"
#include "Common/Speech/KVTextToSpeechEngine.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVNavigator.h"
#include "app/platform/Boards/KMStoryMapStrip.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Speech/KMSpeechControlDialog.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "bench/BenchPaintCounter.h"
#include "bench/BenchProgram.h"
#include "bench/BenchProgramWindow.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "engine/port/TELinePictures.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::CloseWindow;
using KorvelBench::OpenWindow;
using KorvelBench::SendKey;
using KorvelBench::Settle;
using KorvelBench::ShownWindow;
using KorvelBench::TimedKey;
using Clock = std::chrono::steady_clock;

constexpr int kKeysPerIteration = 50;
// A blink's interval on the engine's clock and more: 34 ticks of 1/60 s.
constexpr std::uint64_t kBlinkStep = 600000;  // microseconds

void BM_WindowTypeInDialogue(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const bool speechWindow = state.range(1) == 2;
    // The program makes its one speech engine at start-up; a failure leaves speech unavailable.
    if (speechWindow) {
        try {
            KVTextToSpeechEngine::TryGetInstance();
        } catch (const KVException&) {
        }
    }
    const ShownWindow shown = OpenWindow(static_cast<int>(state.range(0)), state.range(1) == 1);
    if (!shown.error.empty() || (speechWindow && !KVTextToSpeechEngine::IsAvailable())) {
        state.SkipWithError(shown.error.empty() ? "no speech engine on this machine" : shown.error.c_str());
        CloseWindow(shown);
        return;
    }
    if (speechWindow) {
        KMSpeechControlDialog::Show();
        Settle();
    }
    const bool planning = shown.planning;
    KMFolioTextView& view = *shown.view;
    KVSPText& text = *shown.text;

    KorvelBench::BenchSamples samples;
    KorvelBench::BenchPaintCounter painted(view);
    KorvelBench::BenchWindowPaintCounter windowPainted(view);
    double stepPixels = 0;
    double stepWindowPixels = 0;
    const TextEngine::LinePictureCounts linesBefore = TextEngine::GetLinePictureCounts();
    for (auto _ : state) {
        for (int i = 0; i < kKeysPerIteration; ++i) {
            const int length = text.GetTextLength();
            const double pixelsBefore = painted.pixels;
            windowPainted.TakeWindowPixels();
            samples.Add(TimedKey(view, Qt::Key_X, QStringLiteral("x")));
            stepPixels += painted.pixels - pixelsBefore;
            stepWindowPixels += windowPainted.TakeWindowPixels();
            if (text.GetTextLength() != length + 1) {
                state.SkipWithError("the key did not type one character");
                break;
            }
            state.PauseTiming();
            SendKey(view, Qt::Key_Backspace, QString());
            Settle();
            state.ResumeTiming();
        }
    }
    samples.Report(state, "type_");
    // The height of the band a key repainted, in rows of the view's width.
    const double keys = static_cast<double>(state.iterations()) * kKeysPerIteration;
    state.counters["paint_rows"] = stepPixels / std::max(view.width(), 1) / keys;
    // The part of the window the key repainted (the text view's band included, each pixel once),
    // in the same rows.
    state.counters["window_paint_rows"] = stepWindowPixels / std::max(view.width(), 1) / keys;
    // The text lines a key's paint drew (Backspace's paint included): into a new picture, put back
    // from a kept one, or straight.
    const TextEngine::LinePictureCounts lines = TextEngine::GetLinePictureCounts();
    state.counters["lines_drawn"] = (lines.drawn - linesBefore.drawn) / keys;
    state.counters["lines_put_back"] = (lines.putBack - linesBefore.putBack) / keys;
    state.counters["lines_straight"] = (lines.straight - linesBefore.straight) / keys;
    state.SetLabel(planning       ? "navigator and story map shown"
                   : speechWindow ? "Speech Control open and idle"
                                  : "the window alone");

    if (speechWindow) {
        KMSpeechControlDialog::Close();
        KVTextToSpeechEngine::Reset();
    }
    CloseWindow(shown);
}

// The process's processor time, every thread's.
double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The event loop run for the span as the program's own runs while the writer waits: timers fire
// (the notification centre's, the idle passes, the spelling pass, the navigator's and the story
// map's buffered ticks), paints are drawn.
void RunEventLoopFor(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

// One key and everything the program does for it until the next key: a key at a typing pace has
// the pace's span, a key after a pause the whole pause. The instructions of the benchmark's keys are
// those of this function (callgrind's --toggle-collect, see the header).
[[gnu::noipa]] void KeyAndWhatFollows(QWidget& view, int key, const QString& text,
                                      std::chrono::milliseconds span) {
    SendKey(view, key, text);
    RunEventLoopFor(span);
}

constexpr std::chrono::milliseconds kTypingPace{100};
constexpr int kKeysAtPace = 100;
constexpr std::chrono::milliseconds kPause{5000};
constexpr int kKeysAfterPauses = 6;

// The work of a key with what follows it, deferred work included, in the program's window with
// spelling on and the navigator and story map shown: keys at a typing pace of ten a second
// (argument 0), or each after a pause of five seconds, long enough for every idle pass and timer
// a key starts to have run (argument 1). Half the keys type a letter, half take it back with
// Backspace. Reported: processor seconds per key (cpu_ms_per_key, every thread) and the keys
// measured (keys), by which callgrind's instruction count of KeyAndWhatFollows is divided, and the
// text lines drawn into new pictures and put back from kept ones per key.
void BM_WindowKeyWithDeferredWork(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const ShownWindow shown = OpenWindow(static_cast<int>(state.range(0)), true);
    const bool afterPause = state.range(1) != 0;
    KMFolioTextPP* pane = shown.view ? shown.view->GetDisplayPane() : nullptr;
    if (pane && !pane->IsAutoCheckEnabled()) pane->SetCheckerEnabled(true);
    if (!shown.error.empty() || !pane || !pane->IsAutoCheckEnabled()) {
        state.SkipWithError(shown.error.empty() ? "spelling could not be checked as the writer types"
                                                : shown.error.c_str());
        CloseWindow(shown);
        return;
    }
    // Placing the caret centred it sideways; the first key typed brings the page back to the
    // view's left edge, a scroll of the whole view that typing does once. A letter and its
    // Backspace, unmeasured, leave the view where typing keeps it, and the idle work that opening
    // the window and they started is done before the first measured key.
    SendKey(*shown.view, Qt::Key_X, QStringLiteral("x"));
    SendKey(*shown.view, Qt::Key_Backspace, QString());
    RunEventLoopFor(kPause);
    const int keys = afterPause ? kKeysAfterPauses : kKeysAtPace;
    const std::chrono::milliseconds span = afterPause ? kPause : kTypingPace;
    double seconds = 0;
    int measured = 0;
    const TextEngine::LinePictureCounts linesBefore = TextEngine::GetLinePictureCounts();
    for (auto _ : state) {
        const double before = ProcessorSeconds();
        for (int i = 0; i < keys; ++i) {
            if (i % 2 == 0)
                KeyAndWhatFollows(*shown.view, Qt::Key_X, QStringLiteral("x"), span);
            else
                KeyAndWhatFollows(*shown.view, Qt::Key_Backspace, QString(), span);
        }
        seconds += ProcessorSeconds() - before;
        measured += keys;
    }
    state.counters["cpu_ms_per_key"] = 1000.0 * seconds / std::max(measured, 1);
    state.counters["keys"] = measured;
    // The text lines a key and what followed it drew into a new picture or put back from a kept one.
    const TextEngine::LinePictureCounts lines = TextEngine::GetLinePictureCounts();
    state.counters["lines_drawn"] =
        static_cast<double>(lines.drawn - linesBefore.drawn) / std::max(measured, 1);
    state.counters["lines_put_back"] =
        static_cast<double>(lines.putBack - linesBefore.putBack) / std::max(measured, 1);
    state.SetLabel(afterPause ? "each key after a pause, spelling on, navigator and story map shown"
                              : "ten keys a second, spelling on, navigator and story map shown");
    CloseWindow(shown);
}

// One blink of the caret as the text pane's periodic action runs it, with its repaint drawn. Kept
// out of line so that callgrind can count the blinks alone (--toggle-collect='*MeasuredBlink*').
[[gnu::noipa]] Clock::duration MeasuredBlink(KMFolioTextPP& pane, KVManualClock& clock) {
    const Clock::time_point start = Clock::now();
    clock.Advance(kBlinkStep);
    pane.Perform();
    Settle();
    return Clock::now() - start;
}

// The caret blinking in the program's window over the reference screenplay, the caret in a long
// Dialogue: the window alone (argument 0) or with the navigator and story map shown (argument 1).
// The text pane's periodic action toggles the caret once its blink is due, and the window draws
// what the blink damaged; the program's clock is held and moved on a blink's interval at each
// step, so that every step is one blink. Reported: the blink with its paint (blink_p50_us...),
// the band the text view repainted (paint_rows) and the part of the whole window repainted
// (window_paint_rows), in rows of the view's width, the text view's pixels a blink repainted
// (paint_px) and the part of the blinks drawn from the picture the view keeps of the text under
// the caret (kept_blinks).
void BM_WindowCaretBlink(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const ShownWindow shown = OpenWindow(static_cast<int>(state.range(0)), state.range(1) == 1);
    KMFolioTextPP* pane = shown.view ? shown.view->GetDisplayPane() : nullptr;
    if (!shown.error.empty() || !pane) {
        state.SkipWithError(shown.error.empty() ? "the window has no text pane" : shown.error.c_str());
        CloseWindow(shown);
        return;
    }
    // The caret shows after the key that placed it; the clock is held from here on.
    auto held = std::make_unique<KVManualClock>(KVClock::Now());
    KVManualClock& clock = *held;
    KVClock::SetInstance(std::move(held));
    KMFolioTextView& view = *shown.view;
    // The window's own paints after opening, and the timers the held clock's first moves make
    // due, are done before the blinks are measured.
    for (int i = 0; i < 2; ++i) {
        clock.Advance(kBlinkStep);
        pane->Perform();
        RunEventLoopFor(std::chrono::milliseconds(50));
    }
    KorvelBench::BenchSamples samples;
    KorvelBench::BenchPaintCounter painted(view);
    KorvelBench::BenchWindowPaintCounter windowPainted(view);
    double stepPixels = 0;
    double stepWindowPixels = 0;
    const int keptBefore = view.GetRepaintStats().keptBlinks;
    for (auto _ : state) {
        for (int i = 0; i < kKeysPerIteration; ++i) {
            const double pixelsBefore = painted.pixels;
            windowPainted.TakeWindowPixels();
            samples.Add(MeasuredBlink(*pane, clock));
            stepPixels += painted.pixels - pixelsBefore;
            stepWindowPixels += windowPainted.TakeWindowPixels();
        }
    }
    samples.Report(state, "blink_");
    const double blinks = static_cast<double>(state.iterations()) * kKeysPerIteration;
    state.counters["paint_rows"] = stepPixels / std::max(view.width(), 1) / blinks;
    state.counters["window_paint_rows"] = stepWindowPixels / std::max(view.width(), 1) / blinks;
    state.counters["paint_px"] = stepPixels / blinks;
    // The part of the blinks drawn from the view's kept picture of the text under the caret.
    state.counters["kept_blinks"] = (view.GetRepaintStats().keptBlinks - keptBefore) / blinks;
    state.SetLabel(shown.planning ? "navigator and story map shown" : "the window alone");
    KVClock::Reset();
    CloseWindow(shown);
}

}  // namespace

BENCHMARK(BM_WindowCaretBlink)
    ->Args({124, 0})
    ->Args({124, 1})
    ->Args({1240, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

BENCHMARK(BM_WindowTypeInDialogue)
    ->Args({124, 0})
    ->Args({124, 1})
    ->Args({124, 2})
    ->Args({1240, 0})
    ->Args({1240, 1})
    ->Args({1240, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

BENCHMARK(BM_WindowKeyWithDeferredWork)
    ->Args({124, 0})
    ->Args({124, 1})
    ->Args({1240, 0})
    ->Args({1240, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
