// The spelling work of a key, in the program's own script window with the system's dictionary
// (under the offscreen platform): a character (or a character and a space) typed in the middle of
// the longest Dialogue of the reference screenplay, with the check the key makes itself when it
// takes the caret out of a word, then the background checker's idle passes until the key's
// surroundings are checked, and the repaint of the marks they changed. The passes and that
// repaint are what the benchmark times; the keys are timed apart (key_ counters); Backspace takes
// them back untimed. To count the instructions of the passes alone, run it under callgrind with
// --toggle-collect='*SpellingPassAfterKey*', of the keys alone with
// --toggle-collect='*KeysOfTheStep*'. Reported as percentiles in microseconds, with the marks
// found and the view's pixels the passes repainted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Spelling/KVAutoSpellChecker.h"
#include "Common/Spelling/KVSpellCheckEngine.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "FolioText/Spelling/KVSpellingMenu.h"
#include "aids/Spelling/KVSpellCheckDialog.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Shell/KMSpellingSetup.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMSPWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "bench/BenchProgram.h"
#include "bench/BenchProgramWindow.h"
#include "bench/BenchSamples.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "platform/Spelling/KMHunspellDictionary.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::RunDeferredWork;
using KorvelBench::SendKey;
using KorvelBench::Settle;

using Clock = std::chrono::steady_clock;

constexpr int kKeysPerIteration = 20;
// More idle passes than any key's checking needs; a checker still busy after them is a fault.
constexpr int kMostPasses = 50;

// The checker's idle passes, as its timer makes them (Perform, no readiness asked), until the
// work of the edit's surroundings is done; answers the passes made. The text outside the view
// stays pending, as it does in the program until it is scrolled into view.
int IdlePasses(KVAutoSpellChecker& checker) {
    int passes = 0;
    while (passes < kMostPasses && !checker.GetPriorityRegion().empty()) {
        checker.Perform();
        ++passes;
    }
    return passes;
}

[[gnu::noipa]] int SpellingPassAfterKey(KVAutoSpellChecker& checker) {
    const int passes = IdlePasses(checker);
    Settle();
    return passes;
}

[[gnu::noipa]] void KeysOfTheStep(QWidget& view, bool wordEnded) {
    SendKey(view, Qt::Key_X, QStringLiteral("x"));
    if (wordEnded) SendKey(view, Qt::Key_Space, QStringLiteral(" "));
    Settle();
}

[[gnu::noipa]] void UntimedSpellingPass(KVAutoSpellChecker& checker) {
    IdlePasses(checker);
    Settle();
}

// Arguments: scenes of the reference script; 0: "x" typed into a word, whose mark is at the caret
// and not drawn, 1: "x" and a space, the word's new mark drawn.
void BM_WindowSpellingAfterKey(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const bool wordEnded = state.range(1) != 0;
    QTemporaryDir home;
    if (!KMSpellingSetup::Install(KMHunspellDictionary::kSystemFolder,
                                  home.filePath("User Dictionary.kvdct").toStdString())) {
        state.SkipWithError("no en_US dictionary in /usr/share/hunspell");
        return;
    }
    KMApplicationParts::Install();
    KVAppScriptPartsFactory::Install();
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
    const std::vector<KorvelBench::ScriptParagraph> paragraphs =
        KorvelBench::ReferenceScript(static_cast<int>(state.range(0)));
    KorvelBench::FillNewScript(*controller.GetKVSPDocument(), paragraphs);
    controller.GetKVSPDocument()->GetUndoMgr()->ClearAll();
    controller.ShowWindow();
    KMFolioTextView& view = *controller.GetTextView();
    view.setFocus(Qt::OtherFocusReason);
    for (int pass = 0; pass < 20; ++pass) Settle();

    auto* script = dynamic_cast<KMSPDocument*>(document->GetMacDocument());
    KMFolioTextPP* pane = script ? script->GetSPWindow()->GetActiveTextPane() : nullptr;
    const std::shared_ptr<KVAutoSpellChecker> checker = pane ? pane->GetAutoSpellChecker() : nullptr;
    if (!checker) {
        state.SkipWithError("the script's pane has no spell checker");
        KorvelBench::CloseEveryDocument();
        KMSpellingSetup::Uninstall();
        return;
    }
    KVSPText& text = *controller.GetKVSPDocument()->GetText();
    KorvelBench::PlaceCaretInLongDialogue(text, paragraphs);
    for (int pass = 0; pass < 20; ++pass) Settle();
    UntimedSpellingPass(*checker);

    KorvelBench::BenchSamples samples;
    KorvelBench::BenchSamples keySamples;
    long long pixels = 0;
    int passes = 0;
    for (auto _ : state) {
        for (int i = 0; i < kKeysPerIteration; ++i) {
            state.PauseTiming();
            const Clock::time_point typed = Clock::now();
            KeysOfTheStep(view, wordEnded);
            keySamples.Add(Clock::now() - typed);
            view.ResetRepaintStats();
            state.ResumeTiming();
            const Clock::time_point start = Clock::now();
            passes += SpellingPassAfterKey(*checker);
            samples.Add(Clock::now() - start);
            state.PauseTiming();
            pixels += view.GetRepaintStats().pixels;
            SendKey(view, Qt::Key_Backspace, QString());
            if (wordEnded) SendKey(view, Qt::Key_Backspace, QString());
            Settle();
            UntimedSpellingPass(*checker);
            state.ResumeTiming();
        }
    }
    samples.Report(state, "pass_");
    keySamples.Report(state, "key_");
    const double keys = static_cast<double>(state.iterations()) * kKeysPerIteration;
    state.counters["passes_per_key"] = passes / keys;
    state.counters["pixels_per_key"] = static_cast<double>(pixels) / keys;
    const auto* manager = dynamic_cast<const KVFolioTextSpellMgr*>(&checker->GetEngine());
    state.counters["marks"] = manager ? static_cast<double>(manager->GetMarks().size()) : 0.0;

    KorvelBench::CloseEveryDocument();
    KMSpellingSetup::Uninstall();
}

// The program's script window over the reference screenplay with the system's dictionary, the
// caret in the middle of its longest Dialogue; null (and the benchmark skipped) without one.
struct SpellingWindow {
    explicit SpellingWindow(benchmark::State& state, int scenes) {
        if (!KMSpellingSetup::Install(KMHunspellDictionary::kSystemFolder,
                                      home.filePath("User Dictionary.kvdct").toStdString())) {
            state.SkipWithError("no en_US dictionary in /usr/share/hunspell");
            return;
        }
        KMApplicationParts::Install();
        KVAppScriptPartsFactory::Install();
        KMKorvelDocument* document =
            KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
        controller = &static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
        paragraphs = KorvelBench::ReferenceScript(scenes);
        KorvelBench::FillNewScript(*controller->GetKVSPDocument(), paragraphs);
        controller->GetKVSPDocument()->GetUndoMgr()->ClearAll();
        controller->ShowWindow();
        controller->GetTextView()->setFocus(Qt::OtherFocusReason);
        for (int pass = 0; pass < 20; ++pass) Settle();
        auto* script = dynamic_cast<KMSPDocument*>(document->GetMacDocument());
        pane = script ? script->GetSPWindow()->GetActiveTextPane() : nullptr;
        if (!pane || !pane->GetAutoSpellChecker()) {
            state.SkipWithError("the script's pane has no spell checker");
            pane = nullptr;
            return;
        }
        text = controller->GetKVSPDocument()->GetText();
        KorvelBench::PlaceCaretInLongDialogue(*text, paragraphs);
        for (int pass = 0; pass < 20; ++pass) Settle();
    }
    ~SpellingWindow() {
        KorvelBench::CloseEveryDocument();
        KMSpellingSetup::Uninstall();
    }
    QTemporaryDir home;
    KMScriptWindowController* controller = nullptr;
    KMFolioTextPP* pane = nullptr;
    KVSPText* text = nullptr;
    std::vector<KorvelBench::ScriptParagraph> paragraphs;
};

// The spelling section of the context menu of a misspelled word typed into the longest Dialogue:
// the finding at the caret and the dictionary's guesses (what the menu waits for before it shows).
void BM_WindowSpellingMenu(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    SpellingWindow window(state, static_cast<int>(state.range(0)));
    if (!window.pane) return;
    KMFolioTextView& view = *window.controller->GetTextView();
    for (const QChar c : QStringLiteral(" qwertyx "))
        SendKey(view, c == ' ' ? Qt::Key_Space : Qt::Key_A, QString(c));
    Settle();
    const int caret = window.text->GetSelection().start;
    window.text->SetSelection(KVRangeSpec(caret - 4), KVFolioText::CaretDisplay::kShown);
    KorvelBench::BenchSamples samples;
    std::size_t items = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const KVContextMenuItem::ItemList built = KVSpellingMenu::Build(*window.pane);
        samples.Add(Clock::now() - start);
        items = built.size();
    }
    samples.Report(state, "menu_");
    state.counters["items"] = static_cast<double>(items);
}

// The spelling window's walk of the whole script, from its start, when it finds nothing (every
// word of the script learned first): the walk to the end, without the questions there.
void BM_WindowSpellingWalk(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    SpellingWindow window(state, static_cast<int>(state.range(0)));
    if (!window.pane) return;
    // Every word of the script is right: the document's own words.
    const auto* manager = KVSpellingMenu::GetSpellMgr(*window.pane);
    const int length = window.text->GetTextLength();
    std::set<std::string> words;
    for (const KVFolioTextSpellMgr::Mark& mark : manager->FindMarks({0, length}))
        words.insert(window.text->GetText(KVRangeSpec(mark.range), false, false).StdString());
    for (const std::string& word : words) KVSpellCheckEngine::GetInstance().LearnWord(word);
    KVSpellCheckEngine::GetInstance().SetCheckCapitalization(false);
    KVSpellCheckEngine::GetInstance().SetCheckRepeatedWords(false);
    KVSpellCheckDialog dialog([&window] { return static_cast<KVTextDisplay*>(window.pane); });
    dialog.SetAsker([](KVSpellCheckDialog::Question) { return false; });
    int found = 0;
    for (auto _ : state) {
        window.text->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
        dialog.BeginCheck();
        found = dialog.FindNextProblem().code != KVSpellResult::kNone ? 1 : 0;
    }
    KVSpellCheckEngine::GetInstance().SetCheckCapitalization(true);
    KVSpellCheckEngine::GetInstance().SetCheckRepeatedWords(true);
    state.counters["findings"] = found;
    state.counters["units"] = length;
}

}  // namespace

BENCHMARK(BM_WindowSpellingAfterKey)
    ->Args({124, 0})
    ->Args({124, 1})
    ->Args({1240, 0})
    ->Args({1240, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

BENCHMARK(BM_WindowSpellingMenu)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WindowSpellingWalk)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(1);
