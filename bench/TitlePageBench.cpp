// A key in the title page window of the program's own script window (File > Title Page...), over
// the reference screenplay: a letter typed into the title page's text to its repaint, taken back
// with Backspace between steps (not timed). Median and 99th percentile in microseconds.
// Instructions: valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TitlePageKey*'.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include <chrono>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Rich/KVRTText.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "app/platform/Windows/KMTitlePageDlg.h"
#include "bench/BenchProgram.h"
#include "bench/BenchProgramWindow.h"
#include "bench/BenchSamples.h"
#include "script/Document/KVSPDocument.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kKeysPerIteration = 50;

[[gnu::noipa]] Clock::duration TitlePageKey(QWidget& view) {
    const Clock::time_point start = Clock::now();
    KorvelBench::SendKey(view, Qt::Key_X, QStringLiteral("x"));
    KorvelBench::Settle();
    return Clock::now() - start;
}

void BM_TitlePageTypeKey(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const KorvelBench::ShownWindow shown = KorvelBench::OpenWindow(static_cast<int>(state.range(0)), false);
    if (!shown.error.empty()) {
        state.SkipWithError(shown.error.c_str());
        KorvelBench::CloseWindow(shown);
        return;
    }
    KMSPDocument& document = *shown.controller->GetMacSPDocument();
    document.OpenTitlePage();
    KMTitlePageDlg* dialog = document.GetTitlePageDlg();
    QWidget* view = dialog ? dialog->GetPanel() : nullptr;
    if (!view) {
        state.SkipWithError("the title page window has no text view");
        KorvelBench::CloseWindow(shown);
        return;
    }
    // The writer types in the title page window, in front and holding the keyboard.
    view->window()->activateWindow();
    QApplication::setActiveWindow(view->window());
    view->setFocus(Qt::OtherFocusReason);
    for (int pass = 0; pass < 5; ++pass) KorvelBench::Settle();
    if (!view->window()->isActiveWindow() || !view->hasFocus()) {
        state.SkipWithError("the title page window is not the active window with its text view focused");
        document.ReleaseTitlePage();
        KorvelBench::CloseWindow(shown);
        return;
    }

    KVRTText& titlePage = *document.GetSPDocument()->GetTitlePage();
    // The window opens with its first entry selected: the writer types after the last one.
    titlePage.SetSelection(KVRangeSpec(titlePage.GetTextLength()), KVFolioText::CaretDisplay::kShown);
    KorvelBench::Settle();
    KorvelBench::BenchSamples samples;
    bool typed = true;
    for (auto _ : state) {
        for (int i = 0; typed && i < kKeysPerIteration; ++i) {
            const int length = titlePage.GetTextLength();
            samples.Add(TitlePageKey(*view));
            typed = titlePage.GetTextLength() == length + 1;
            if (!typed) {
                state.SkipWithError("the key did not type one character");
                break;
            }
            state.PauseTiming();
            KorvelBench::SendKey(*view, Qt::Key_Backspace, QString());
            KorvelBench::Settle();
            state.ResumeTiming();
        }
    }
    samples.Report(state, "key_");
    document.ReleaseTitlePage();
    KorvelBench::CloseWindow(shown);
}
BENCHMARK(BM_TitlePageTypeKey)
    ->ArgNames({"scenes"})
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
