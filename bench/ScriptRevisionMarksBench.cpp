// What the revision queries of the screenplay text cost on the reference screenplay: asking every
// page which revision sets it holds (as printing the revised pages does), with three sets and
// every tenth paragraph marked, and deleting a word in the middle of the text through the raw
// deletion that looks for the notes of whole paragraphs it removes (then typing it back).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "bench/BenchScriptModel.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

using KorvelBench::BenchScriptModel;

constexpr std::int32_t kSetIDs[] = {11, 12, 13};

// Every tenth paragraph marked with one of the sets, in turn.
void MarkParagraphs(KVSPText& text) {
    text.GetTextData().GetRevisionMgr().SetRevisions(
        {KVRevisionObject("Blue", KVColor::Blue, kSetIDs[0]),
         KVRevisionObject("Pink", KVColor::Pink, kSetIDs[1]),
         KVRevisionObject("Yellow", KVColor::Yellow, kSetIDs[2])});
    int paragraph = 0;
    for (int start = 0; start < text.GetTextSize(); ++paragraph) {
        const KVGenericRange<int> range = text.GetParagraphRange(start);
        if (paragraph % 10 == 0)
            text.SetFontDesc(KVFontDesc::MakeCustomStyle(kSetIDs[(paragraph / 10) % 3]), KVRangeSpec(range),
                             KVFolioText::UndoRecording::kNone);
        if (range.end <= start) break;
        start = range.end;
    }
}

// Argument: scenes of the reference script.
void BM_ScriptPagesWithRevisions(benchmark::State& state) {
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = script.Text();
    text.SetPageView();
    MarkParagraphs(text);
    const int pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    int revised = 0;
    for (auto _ : state) {
        revised = 0;
        for (int page = 0; page < pages; ++page) revised += text.PageHasRevisions(page) ? 1 : 0;
        benchmark::DoNotOptimize(revised);
    }
    state.counters["pages"] = pages;
    state.counters["revised"] = revised;
}
BENCHMARK(BM_ScriptPagesWithRevisions)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_ScriptRawDeletionMidText(benchmark::State& state) {
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = script.Text();
    const int start = text.GetParagraphRange(text.GetTextSize() / 2).start;
    const KVString word = text.GetText(KVRangeSpec(start, start + 4), false, false);
    for (auto _ : state) {
        text.RemoveRange(KVRangeSpec(start, start + 4));
        text.InsertTextAt(word, KVRangeSpec(start, start));
    }
}
BENCHMARK(BM_ScriptRawDeletionMidText)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

}  // namespace
