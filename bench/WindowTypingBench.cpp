// A character typed into the reference screenplay in the program's own script window, under the
// offscreen platform: the window alone (argument 0), or with the story map strip above its panel
// and the navigator window shown on its Scenes tab (argument 1), which are to follow the key on
// their buffered ticks and idle time rather than on the key itself. Each measured step is a Qt key
// event into the window's text view, the deferred notifications, then the event loop until the
// repaint has been drawn; Backspace takes it back untimed. Reported as the median, the 99th
// percentile and the slowest step in microseconds, with the band repainted; compare with
// BM_ViewTypeInDialogue, the bare text view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVNavigator.h"
#include "app/platform/Boards/KMStoryMapStrip.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "bench/BenchPaintCounter.h"
#include "bench/BenchProgram.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kKeysPerIteration = 50;

void Settle() {
    KVNotificationCenter::GetInstance().Perform();
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

void SendKey(QWidget& view, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&view, &release);
}

// The middle of the longest Dialogue in the script's middle third.
int MiddleOfLongDialogue(const std::vector<KorvelBench::ScriptParagraph>& paragraphs) {
    int start = 0;
    int middle = 0;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const int units = static_cast<int>(KVString(paragraphs[i].text).ToUTF16().size());
        const bool middleThird = i > paragraphs.size() / 3 && i < 2 * paragraphs.size() / 3;
        if (middleThird && paragraphs[i].element == "Dialogue" && paragraphs[i].text.size() > longest) {
            longest = paragraphs[i].text.size();
            middle = start + units / 2;
        }
        start += units + 1;  // the paragraph's break
    }
    return middle;
}

[[gnu::noipa]] Clock::duration MeasuredStep(QWidget& view) {
    const Clock::time_point start = Clock::now();
    SendKey(view, Qt::Key_X, QStringLiteral("x"));
    Settle();
    return Clock::now() - start;
}

void BM_WindowTypeInDialogue(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const bool planning = state.range(1) != 0;
    // The program's own assembly, and the script parts its application object installs at launch
    // (the boards and the tag manager each script makes).
    KMApplicationParts::Install();
    KVAppScriptPartsFactory::Install();
    KVAppPrefs::GetInstance().SetStoryMapShown(planning);
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
    const std::vector<KorvelBench::ScriptParagraph> paragraphs =
        KorvelBench::ReferenceScript(static_cast<int>(state.range(0)));
    KorvelBench::FillNewScript(*controller.GetKVSPDocument(), paragraphs);
    controller.GetKVSPDocument()->GetUndoMgr()->ClearAll();
    controller.ShowWindow();
    KMStoryMapStrip* strip = controller.GetStoryMapStrip();
    if (strip) strip->UpdateVisibility();
    if (planning) {
        KVNavigator::GetNavigator().ShowWindow();
        KVNavigator::GetNavigator().ShowTab(KVNavigator::kScenesTab);
    }
    KMFolioTextView& view = *controller.GetTextView();
    view.setFocus(Qt::OtherFocusReason);
    for (int pass = 0; pass < 20; ++pass) Settle();
    if (planning && !(strip && strip->isVisible() && KVNavigator::GetNavigator().IsWindowVisible())) {
        state.SkipWithError(
            (std::string(strip && strip->isVisible() ? "" : "the story map strip is not shown; ") +
             (KVNavigator::GetNavigator().IsWindowVisible() ? "" : "the navigator is not shown"))
                .c_str());
        KorvelBench::CloseEveryDocument();
        return;
    }

    KVSPText& text = *controller.GetKVSPDocument()->GetText();
    const int caret = MiddleOfLongDialogue(paragraphs);
    text.SetSelection(KVRangeSpec(caret), KVFolioText::CaretDisplay::kShown);
    text.ScrollRangeIntoView(KVScrollable::kRangeIntoMiddle, KVRangeSpec(caret));
    for (int pass = 0; pass < 20; ++pass) Settle();

    KorvelBench::BenchSamples samples;
    KorvelBench::BenchPaintCounter painted(view);
    KorvelBench::BenchWindowPaintCounter windowPainted(view);
    double stepPixels = 0;
    double stepWindowPixels = 0;
    for (auto _ : state) {
        for (int i = 0; i < kKeysPerIteration; ++i) {
            const int length = text.GetTextLength();
            const double pixelsBefore = painted.pixels;
            windowPainted.TakeWindowPixels();
            samples.Add(MeasuredStep(view));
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
    state.SetLabel(planning ? "navigator and story map shown" : "the window alone");

    if (planning) KVNavigator::GetNavigator().HideWindow();
    KVAppPrefs::GetInstance().SetStoryMapShown(true);
    KorvelBench::CloseEveryDocument();
}

}  // namespace

BENCHMARK(BM_WindowTypeInDialogue)
    ->Args({124, 0})
    ->Args({124, 1})
    ->Args({1240, 0})
    ->Args({1240, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
