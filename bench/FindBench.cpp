// Find and replace in the program's own script window over the reference screenplay, and the find
// window's first showing.
//
// BM_FindWholeTextWithoutMatch: one forward pass of the find window's engine from the start of the
// text to its end for a word the text does not hold (the skip table and the engine's block reads
// of the text's units), at 124 and 1,240 scenes.
// BM_ReplaceAllTenThousand: Replace All of "a" by "o", ignoring case (10,178 matches in the
// 124-scene script), drawing suspended, one undoable edit each; the counter pages_equal_fresh is 1
// when the pages afterwards start where a fresh layout of the same paragraphs puts them.
// BM_FindWindowFirstShowing: the find window made and shown on its find tab over the script
// window, until its first paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/find/KVDocFindReplace.h"
#include "app/platform/Find/KMFindDialog.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "bench/BenchProgram.h"
#include "bench/BenchProgramWindow.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElement.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::CloseWindow;
using KorvelBench::OpenWindow;
using KorvelBench::Settle;
using KorvelBench::ShownWindow;
using Case = KVFindReplace::Case;
using Words = KVFindReplace::Words;
using Direction = KVFindReplace::Direction;
using Wrap = KVFindReplace::Wrap;

// The text's paragraphs as the benchmarks' script is filled with them.
std::vector<KorvelBench::ScriptParagraph> ParagraphsOf(KVSPText& text) {
    std::vector<KorvelBench::ScriptParagraph> paragraphs;
    KVScript* script = text.GetScript();
    const KVParagraphIterator end = KVParagraphIterator::End(text);
    for (KVParagraphIterator it = KVParagraphIterator::Begin(text, nullptr); it != end; ++it) {
        std::string characters = text.GetText(KVRangeSpec(*it), KVFolioText::CaseMapping::kAsStored,
                                              KVFolioText::EmbeddedMarks::kKeep)
                                     .ToStdString();
        if (!characters.empty() && characters.back() == '\r') characters.pop_back();
        const KVElement* element = script->GetElementAt(KVPositionSpec((*it).start));
        paragraphs.push_back({element ? element->GetName() : std::string("Action"), characters});
    }
    return paragraphs;
}

// Every page's first offset, the text laid out.
std::vector<int> PageStarts(KVSPText& text) {
    std::vector<int> starts;
    const int count = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    for (int page = 0; page < count; ++page) starts.push_back(text.ResolveRange(KVPageRangeSpec(page)).start);
    return starts;
}

void BM_FindWholeTextWithoutMatch(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const ShownWindow shown = OpenWindow(static_cast<int>(state.range(0)), false);
    if (!shown.error.empty()) {
        state.SkipWithError(shown.error.c_str());
        CloseWindow(shown);
        return;
    }
    KVTextDisplay* display = shown.view->GetTextDisplay();
    KVDocFindReplace engine([display] { return display; });
    display->SetSelection(KVRangeSpec(0), false);
    const KVString missing("zqxjv");
    for (auto _ : state) {
        engine.Reset();
        engine.UpdateExcludedElements();
        const bool found =
            engine.FindNext(missing, Case::kIgnore, Words::kWhole, Direction::kForward, Wrap::kNever);
        benchmark::DoNotOptimize(found);
        if (found) state.SkipWithError("the missing word was found");
    }
    state.counters["units"] = shown.text->GetTextLength();
    CloseWindow(shown);
}
BENCHMARK(BM_FindWholeTextWithoutMatch)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllTenThousand(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const ShownWindow shown = OpenWindow(static_cast<int>(state.range(0)), false);
    if (!shown.error.empty()) {
        state.SkipWithError(shown.error.c_str());
        CloseWindow(shown);
        return;
    }
    KVTextDisplay* display = shown.view->GetTextDisplay();
    KVDocFindReplace engine([display] { return display; });
    int count = 0;
    for (auto _ : state) {
        display->SetSelection(KVRangeSpec(0), false);
        engine.Reset();
        engine.UpdateExcludedElements();
        count = engine.ReplaceAll(KVString("a"), KVString("o"), Case::kIgnore, Words::kAnywhere);
        Settle();
    }
    state.counters["replaced"] = count;
    // The pages afterwards against a fresh layout of the same paragraphs.
    KVSPDocument fresh(nullptr);
    KorvelBench::FillNewScript(fresh, ParagraphsOf(*shown.text));
    state.counters["pages_equal_fresh"] = PageStarts(*shown.text) == PageStarts(*fresh.GetText()) ? 1 : 0;
    CloseWindow(shown);
}
BENCHMARK(BM_ReplaceAllTenThousand)->Arg(124)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FindWindowFirstShowing(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const ShownWindow shown = OpenWindow(124, false);
    if (!shown.error.empty()) {
        state.SkipWithError(shown.error.c_str());
        CloseWindow(shown);
        return;
    }
    for (auto _ : state) {
        KMFindDialog dialog;
        dialog.Show(0);
        QWidget* window = dialog.GetWindow();
        window->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        dialog.Hide();
        Settle();
        state.ResumeTiming();
    }
    CloseWindow(shown);
}
BENCHMARK(BM_FindWindowFirstShowing)->Unit(benchmark::kMillisecond);

}  // namespace
