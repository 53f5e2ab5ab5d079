// The Qt text view over the reference screenplay filled into a new screenplay document, in a window
// under the offscreen platform, as the program's window holds it (the script pane's keys, the
// navigation keys). Each measured step goes the whole road of the window: a Qt key event into the
// view (key handler, engine, relayout, repagination with the screenplay rules), the deferred
// notifications, then the event loop until the repaint has been drawn into the window's backing
// store. Single steps are timed one by one and reported as the median, the 99th percentile and
// the slowest in microseconds, with the mean repainted area in pixels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPaintEvent>
#include <QRegion>
#include <QSplitter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Spelling/KVSPAutoSpellChecker.h"
#include "Common/Spelling/KVSpellCheckEngine.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Display/KVTextPaneCommandMaker.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "app/SplitView/KVSPWindow.h"
#include "app/platform/SplitView/KMScriptView.h"
#include "app/platform/SplitView/KMSplitView.h"
#include "app/platform/Views/KMFolioCaretView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMRulerView.h"
#include "bench/BenchPaintCounter.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "bench/BenchScriptWindow.h"
#include "platform/Spelling/KMHunspellDictionary.h"
#include "script/Aids/KVIgnoreUncapInParentheticals.h"
#include "script/Commands/KVEditingCommandMaker.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Elements/KVElementList.h"
#include "script/Panes/KVScriptPaneKeyHandlerFactory.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using Clock = std::chrono::steady_clock;
using KorvelBench::ScriptParagraph;

using Samples = KorvelBench::BenchSamples;

using PaintCounter = KorvelBench::BenchPaintCounter;

// The script window's object over the benchmark's document, holding its split view.
class SplitScriptWindow : public KVSPWindow {
public:
    SplitScriptWindow(KVSPDocument& document, std::unique_ptr<KVSplitView> splitView) : mDocument(document) {
        SetSplitView(std::move(splitView));
    }
    KVSPDocument* GetSPDocument() const override { return &mDocument; }

private:
    KVSPDocument& mDocument;
};

// What the window shows of the script: the bare text view; the two panels of a split script
// window side by side, each a script view with its ruler shown, typed into in the first; or the
// same window unsplit, its one panel with its ruler (what the second panel adds is the difference).
enum class Layout { kBareView, kTwoPanelsWithRulers, kOnePanelWithRuler };

// The window of the reference screenplay whose content is the text view with the script's keys.
class ViewWindow : public KorvelBench::BenchScriptWindow {
public:
    explicit ViewWindow(int scenes, Layout layout = Layout::kBareView) : BenchScriptWindow(scenes) {
        FindLongDialogue();
        Document().GetUndoMgr()->ClearAll();
        if (layout == Layout::kBareView) {
            mView = &ShowBareView();
        } else {
            ShowPanels(layout == Layout::kTwoPanelsWithRulers);
        }
        mView->setFocus(Qt::ActiveWindowFocusReason);
        Settle();
    }
    ~ViewWindow() { mScriptWindow.reset(); }

    KMFolioTextView& View() { return *mView; }
    KVUndoMgr& Undo() { return *Document().GetUndoMgr(); }
    int Pages() { return Text().GetPageCount(KVFolioText::PageLayout::kLayOut); }

    void Key(int key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(mView, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(mView, &release);
    }
    void Type(QChar character) {
        Key(character.unicode() == ' ' ? Qt::Key_Space : Qt::Key_A, QString(character));
    }

    // The caret at the offset, scrolled into the middle of the view.
    void PlaceCaret(int offset) {
        Text().SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kShown);
        Text().ScrollRangeIntoView(KVScrollable::kRangeIntoMiddle, KVRangeSpec(offset));
        mView->GetDisplayPane()->SyncScrollPosition();
        Settle();
    }

    // The middle of the longest Dialogue in the middle third of the script, and its paragraph's
    // start and end (before the break).
    struct Place {
        int start = 0;
        int middle = 0;
        int end = 0;
    };
    Place LongDialogue() const { return mLongDialogue; }

    // The pages a fresh layout gives, all laid out, and the view drawn: what idle time leaves
    // done before the writer's next key.
    void FinishPagination() {
        benchmark::DoNotOptimize(Pages());
        Settle();
    }

    // The ruler strips of the panels (none in the bare view).
    std::vector<KMRulerView*> Rulers() const { return mRulers; }

private:
    void ShowPanels(bool two) {
        auto* splitter = new QSplitter;
        Show(splitter);
        auto split = std::make_unique<KMSplitView>(splitter);
        KMSplitView& splitView = *split;
        mScriptWindow = std::make_unique<SplitScriptWindow>(Document(), std::move(split));
        mScriptWindow->RestoreSplitViewState(KVSplitViewState());
        if (two) splitView.RunCommand(kSideBySideCommand);
        for (KVView* panel : {splitView.GetFirstView(), splitView.GetSecondView()}) {
            if (!panel) continue;
            auto& view = dynamic_cast<KMScriptView&>(*panel);
            view.GetController().ShowRuler();
            mRulers.push_back(&view.GetController().GetRulerView());
        }
        mView = &dynamic_cast<KMScriptView&>(*splitView.GetFirstView()).GetTextView();
        splitView.ActivateView(splitView.GetFirstView());
    }

    static constexpr int kSideBySideCommand = 50305;

    // The longest Dialogue in the script's middle third.
    void FindLongDialogue() {
        const std::vector<ScriptParagraph>& paragraphs = Paragraphs();
        std::size_t longest = 0;
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            const bool middleThird = i > paragraphs.size() / 3 && i < 2 * paragraphs.size() / 3;
            if (middleThird && paragraphs[i].element == "Dialogue" && paragraphs[i].text.size() > longest) {
                longest = paragraphs[i].text.size();
                const int units = static_cast<int>(KVString(paragraphs[i].text).ToUTF16().size());
                mLongDialogue = {Starts()[i], Starts()[i] + units / 2, Starts()[i] + units};
            }
        }
    }

    KMFolioTextView* mView = nullptr;  // owned by the window
    Place mLongDialogue;
    std::unique_ptr<SplitScriptWindow> mScriptWindow;
    std::vector<KMRulerView*> mRulers;  // owned by the window
};

constexpr int kKeysPerIteration = 50;
constexpr int kRandomKeys = 2000;

// One measured step and everything it causes, to the repaint drawn. Kept out of line so that an
// instruction count can be taken of the steps alone:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredStep*'.
[[gnu::noipa]] Clock::duration MeasuredStep(const std::function<void()>& step) {
    const Clock::time_point start = Clock::now();
    step();
    KorvelBench::BenchScriptWindow::Settle();
    return Clock::now() - start;
}

// One timed step, then the untimed one that takes it back. A step that does not change the text's
// length by `change` measures nothing meant: the benchmark ends with an error.
template <typename Step, typename Back>
void TimeSteps(benchmark::State& state, ViewWindow& window, Step step, Back back, const std::string& name,
               int change = 0) {
    Samples samples;
    PaintCounter painted(window.View());
    std::vector<std::unique_ptr<PaintCounter>> rulers;
    for (KMRulerView* ruler : window.Rulers()) rulers.push_back(std::make_unique<PaintCounter>(*ruler));
    double stepPixels = 0;
    for (auto _ : state) {
        for (int i = 0; i < kKeysPerIteration; ++i) {
            const int length = window.Text().GetTextLength();
            const double pixelsBefore = painted.pixels;
            samples.Add(MeasuredStep(step));
            stepPixels += painted.pixels - pixelsBefore;
            if (window.Text().GetTextLength() - length != change) {
                state.SkipWithError(("the step changed the text's length by " +
                                     std::to_string(window.Text().GetTextLength() - length) + " at step " +
                                     std::to_string(i))
                                        .c_str());
                return;
            }
            state.PauseTiming();
            back();
            window.Settle();
            state.ResumeTiming();
        }
    }
    samples.Report(state, name);
    state.counters["pages"] = window.Pages();
    state.counters["paint_px"] = painted.paints ? painted.pixels / painted.paints : 0;
    // The height of the band the step repainted (not the step taking it back), in rows of the
    // view's width.
    const double steps = static_cast<double>(state.iterations()) * kKeysPerIteration;
    state.counters["paint_rows"] = stepPixels / std::max(window.View().width(), 1) / steps;
    if (rulers.empty()) return;
    int rulerPaints = 0;
    for (const auto& ruler : rulers) rulerPaints += ruler->paints;
    state.counters["ruler_paints"] = rulerPaints;
}

// A character typed in the middle of a long Dialogue, taken back with Backspace.
void BM_ViewTypeInDialogue(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    ViewWindow window(static_cast<int>(state.range(0)));
    window.PlaceCaret(window.LongDialogue().middle);
    TimeSteps(
        state, window, [&] { window.Type(QLatin1Char('x')); }, [&] { window.Key(Qt::Key_Backspace); },
        "type_", 1);
}
BENCHMARK(BM_ViewTypeInDialogue)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(4);

// The same key with spelling on: the view's pane checks its text with the system's dictionary,
// the whole script checked first, as long after it was opened. The key's own work includes the
// check of its word when the caret leaves it (here it stays in it) and the mark kept beside it.
void BM_ViewTypeInDialogueSpelling(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    ViewWindow window(static_cast<int>(state.range(0)));
    std::shared_ptr<KVSpellCheckEngineImp> words =
        KMHunspellDictionary::Open(KMHunspellDictionary::kSystemFolder, "en_US", "");
    if (!words) {
        state.SkipWithError("no en_US dictionary in /usr/share/hunspell");
        return;
    }
    KVSPText& text = window.Text();
    auto manager = std::make_shared<KVFolioTextSpellMgr>(
        window.Document().GetSharedText(), std::make_unique<KVIgnoreUncapInParentheticals>(&text), words);
    auto checker = std::make_shared<KVSPAutoSpellChecker>(text, manager);
    KMFolioTextPP& pane = *window.View().GetDisplayPane();
    pane.SetAutoSpellChecker(checker);
    checker->SetVisibleOnly(false);
    while (!checker->GetPendingRegion().empty()) checker->Process(checker->GetChunkSize());
    checker->SetVisibleOnly(true);
    window.PlaceCaret(window.LongDialogue().middle);
    TimeSteps(
        state, window, [&] { window.Type(QLatin1Char('x')); }, [&] { window.Key(Qt::Key_Backspace); },
        "type_", 1);
    state.counters["marks"] = static_cast<double>(manager->GetMarks().size());
    pane.RemoveAutoSpellChecker();
}
BENCHMARK(BM_ViewTypeInDialogueSpelling)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(4);

// Every offset inside a Dialogue paragraph, away from its ends.
std::vector<int> OffsetsInDialogue(const ViewWindow& window) {
    std::vector<int> offsets;
    const std::vector<ScriptParagraph>& paragraphs = window.Paragraphs();
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (paragraphs[i].element != "Dialogue") continue;
        const int units = static_cast<int>(KVString(paragraphs[i].text).ToUTF16().size());
        for (int at = 1; at < units - 2; ++at) offsets.push_back(window.Starts()[i] + at);
    }
    return offsets;
}

// A character typed at a random place inside a Dialogue, 2,000 places picked with a fixed seed, each
// taken back with Backspace and the pagination left for idle time finished before the next: a
// writer going back over the whole script.
void BM_ViewTypeAtRandomDialoguePlaces(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    ViewWindow window(static_cast<int>(state.range(0)));
    const std::vector<int> offsets = OffsetsInDialogue(window);
    if (offsets.empty()) {
        state.SkipWithError("the script has no Dialogue paragraph");
        return;
    }
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, offsets.size() - 1);
    Samples samples;
    PaintCounter painted(window.View());
    int keys = 0;
    double pixels = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRandomKeys; ++i) {
            state.PauseTiming();
            window.PlaceCaret(offsets[pick(random)]);
            window.FinishPagination();
            painted.pixels = 0;
            painted.paints = 0;
            state.ResumeTiming();
            samples.Add(MeasuredStep([&] { window.Type(QLatin1Char('x')); }));
            pixels += painted.pixels;
            ++keys;
            state.PauseTiming();
            window.Key(Qt::Key_Backspace);
            window.FinishPagination();
            state.ResumeTiming();
        }
    }
    samples.Report(state, "type_");
    state.counters["pages"] = window.Pages();
    state.counters["keys"] = keys;
    state.counters["paint_rows"] = keys ? pixels / std::max(window.View().width(), 1) / keys : 0;
}
BENCHMARK(BM_ViewTypeAtRandomDialoguePlaces)
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same keystroke in a split script window: two panels of the script side by side, each with
// its ruler shown, the first one typed into (the second follows the text).
void BM_ViewTypeInDialogueTwoPanelsWithRulers(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    ViewWindow window(static_cast<int>(state.range(0)), Layout::kTwoPanelsWithRulers);
    window.PlaceCaret(window.LongDialogue().middle);
    TimeSteps(
        state, window, [&] { window.Type(QLatin1Char('x')); }, [&] { window.Key(Qt::Key_Backspace); },
        "type_", 1);
}
BENCHMARK(BM_ViewTypeInDialogueTwoPanelsWithRulers)
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// The baseline of the two panels: the same split script window with one panel and its ruler.
void BM_ViewTypeInDialogueOnePanelWithRuler(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    ViewWindow window(static_cast<int>(state.range(0)), Layout::kOnePanelWithRuler);
    window.PlaceCaret(window.LongDialogue().middle);
    TimeSteps(
        state, window, [&] { window.Type(QLatin1Char('x')); }, [&] { window.Key(Qt::Key_Backspace); },
        "type_", 1);
}
BENCHMARK(BM_ViewTypeInDialogueOnePanelWithRuler)
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// Return at the end of the Dialogue, taken back with Backspace.
void BM_ViewReturnAtParagraphEnd(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    ViewWindow window(static_cast<int>(state.range(0)));
    window.PlaceCaret(window.LongDialogue().end);
    TimeSteps(
        state, window, [&] { window.Key(Qt::Key_Return, QStringLiteral("\r")); },
        [&] { window.Key(Qt::Key_Backspace); }, "return_", 1);
}
BENCHMARK(BM_ViewReturnAtParagraphEnd)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(4);

// Forward Delete at the start of the paragraph after the Dialogue (its first character), taken back
// by undo.
void BM_ViewDeleteAtParagraphStart(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    ViewWindow window(static_cast<int>(state.range(0)));
    window.PlaceCaret(window.LongDialogue().end + 1);
    TimeSteps(
        state, window, [&] { window.Key(Qt::Key_Delete); }, [&] { window.Undo().Undo(); }, "delete_", -1);
}
BENCHMARK(BM_ViewDeleteAtParagraphStart)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(4);

// The start of an Action paragraph that follows another non-empty Action paragraph in the script's
// middle third; -1 when there is none.
int ActionAfterActionInMiddle(const ViewWindow& window) {
    const std::vector<ScriptParagraph>& paragraphs = window.Paragraphs();
    for (std::size_t i = paragraphs.size() / 3 + 1; i < 2 * paragraphs.size() / 3; ++i) {
        if (paragraphs[i].element == "Action" && paragraphs[i - 1].element == "Action" &&
            !paragraphs[i - 1].text.empty())
            return window.Starts()[i];
    }
    return -1;
}

// Backspace at the start of an Action paragraph after another Action, joining the two, taken back
// by undo.
void BM_ViewBackspaceJoiningParagraphs(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    ViewWindow window(static_cast<int>(state.range(0)));
    const int start = ActionAfterActionInMiddle(window);
    if (start < 0) {
        state.SkipWithError("the script has no Action paragraph after another");
        return;
    }
    window.PlaceCaret(start);
    TimeSteps(
        state, window, [&] { window.Key(Qt::Key_Backspace); }, [&] { window.Undo().Undo(); }, "backspace_",
        -1);
}
BENCHMARK(BM_ViewBackspaceJoiningParagraphs)
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// One caret-blink tick: the caret toggled and its rectangle repainted.
void BM_ViewCaretBlink(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    ViewWindow window(static_cast<int>(state.range(0)));
    window.PlaceCaret(window.LongDialogue().middle);
    KMFolioCaretView& caret = window.View().GetCaretView();
    TimeSteps(
        state, window, [&] { caret.Blink(); }, [] {}, "blink_");
}
BENCHMARK(BM_ViewCaretBlink)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(4);

// The whole visible page drawn again, at the zoom given in tenths of a percent.
void BM_ViewRepaint(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    ViewWindow window(static_cast<int>(state.range(0)));
    window.Text().SetDisplayZoom(static_cast<int>(state.range(1)));
    window.PlaceCaret(window.LongDialogue().middle);
    TimeSteps(
        state, window, [&] { window.View().repaint(); }, [] {}, "repaint_");
}
BENCHMARK(BM_ViewRepaint)
    ->Args({124, 1000})
    ->Args({124, 3000})
    ->Args({1240, 1000})
    ->Args({1240, 3000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// From the top to the bottom a view's height at a time, each frame drawn.
void BM_ViewScrollPageByPage(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    ViewWindow window(static_cast<int>(state.range(0)));
    KMFolioTextPP& pane = *window.View().GetDisplayPane();
    Samples frames;
    int count = 0;
    for (auto _ : state) {
        pane.SetScrollPosition({0, 0});
        window.Settle();
        const int bottom = window.Text().GetMaxScrollPosition().y;
        for (int y = 0; y <= bottom; y += window.View().height()) {
            const Clock::time_point start = Clock::now();
            pane.SetScrollPosition({0, y});
            window.Settle();
            frames.Add(Clock::now() - start);
            ++count;
        }
    }
    frames.Report(state, "frame_");
    state.counters["frames"] = count / static_cast<double>(state.iterations());
    state.counters["pages"] = window.Pages();
}
BENCHMARK(BM_ViewScrollPageByPage)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1,000 characters typed in the long Dialogue (words of five letters), then every undo step back
// to the text as it was and every redo step again, each drawn.
void BM_ViewUndoRedoTyping(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    ViewWindow window(static_cast<int>(state.range(0)));
    Samples undoAll;
    Samples redoAll;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.PlaceCaret(window.LongDialogue().middle);
        for (int i = 0; i < 1000; ++i) {
            window.Type(i % 6 == 5 ? QLatin1Char(' ') : QLatin1Char('a' + i % 6));
            window.Settle();
        }
        state.ResumeTiming();
        Clock::time_point start = Clock::now();
        steps = 0;
        while (window.Undo().CanUndo()) {
            window.Undo().Undo();
            window.Settle();
            ++steps;
        }
        undoAll.Add(Clock::now() - start);
        start = Clock::now();
        while (window.Undo().CanRedo()) {
            window.Undo().Redo();
            window.Settle();
        }
        redoAll.Add(Clock::now() - start);
        state.PauseTiming();
        while (window.Undo().CanUndo()) window.Undo().Undo();
        window.Undo().ClearRedo();
        window.Settle();
        state.ResumeTiming();
    }
    undoAll.Report(state, "undo_all_");
    redoAll.Report(state, "redo_all_");
    state.counters["undo_steps"] = steps;
    state.counters["pages"] = window.Pages();
}
BENCHMARK(BM_ViewUndoRedoTyping)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
