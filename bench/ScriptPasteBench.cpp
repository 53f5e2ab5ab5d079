// Pasting a copy of about 100 pages of another script (the first hundred-odd pages of the
// reference screenplay at 124 scenes, with its elements and paragraph runs, as the clipboard
// carries it) into the middle of the reference screenplay at 124 and at 1240 scenes, and a copy
// of 10 pages into the shorter one, to show the cost growing with what is pasted: reading the
// scrap, mapping its elements, breaking the paragraph, inserting the text and giving every pasted
// paragraph its element, formats and runs. The pasted text is taken out again between passes,
// outside the timing. The pasted paragraph count is reported.
#include <benchmark/benchmark.h>

#include <memory>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "bench/BenchScriptModel.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::BenchScriptModel;
using Range = KVGenericRange<int>;

// The reference screenplay at 124 scenes runs to 127 pages in "Courier Korvel" 12 with the
// page-break rules.
constexpr int kSourceScenes = 124;
constexpr double kSourcePages = 127.0;

int CountParagraphs(KVFolioText& text) {
    int count = 0;
    for (int at = 0; at < text.GetTextSize();) {
        const int next = text.GetParagraphRange(at).end;
        if (next <= at) break;
        at = next;
        ++count;
    }
    return count;
}

struct Copy {
    KVMemObject block;
    int paragraphs = 0;
};

// Whole paragraphs from the start of the source script, written as the clipboard holds them.
Copy CopyPages(int pages) {
    BenchScriptModel source(kSourceScenes, BenchScriptModel::Styling::kElements);
    KVSPText& text = source.Text();
    const int cut = static_cast<int>(text.GetTextSize() * (pages / kSourcePages));
    const int end = text.GetParagraphRange(cut).end;
    std::unique_ptr<KVFolioScrapText> scrap = text.CopyToNewScrap(KVRangeSpec(0, end));
    Copy copy;
    copy.paragraphs = CountParagraphs(*scrap->GetText());
    KVOStream out(copy.block);
    out.WriteObject(*scrap);
    return copy;
}

void BM_PastePagesFromAnotherScript(benchmark::State& state) {
    Copy copy = CopyPages(static_cast<int>(state.range(1)));
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = model.Text();
    const int size = text.GetTextSize();
    const int at = text.GetParagraphRange(size / 2).start;
    for (auto _ : state) {
        const Range pasted = text.PasteScrapMemory(copy.block, KVRangeSpec(at));
        state.PauseTiming();
        text.RemoveRange(KVRangeSpec(at, at + text.GetTextSize() - size));
        benchmark::DoNotOptimize(pasted);
        state.ResumeTiming();
    }
    state.counters["paragraphs"] = copy.paragraphs;
}
BENCHMARK(BM_PastePagesFromAnotherScript)
    ->ArgNames({"scenes", "pages"})
    ->Args({124, 10})
    ->Args({124, 100})
    ->Args({1240, 100})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Copying ten pages of the reference screenplay at 124 scenes as the clipboard takes them: the
// scrap with its elements and runs, then its record written (which lays the scrap's text out).
void BM_CopyPagesToClipboard(benchmark::State& state) {
    BenchScriptModel source(kSourceScenes, BenchScriptModel::Styling::kElements);
    KVSPText& text = source.Text();
    const int cut =
        static_cast<int>(text.GetTextSize() * (static_cast<double>(state.range(0)) / kSourcePages));
    const int end = text.GetParagraphRange(cut).end;
    for (auto _ : state) {
        std::unique_ptr<KVFolioScrapText> scrap = text.CopyToNewScrap(KVRangeSpec(0, end));
        KVMemObject block;
        KVOStream out(block);
        out.WriteObject(*scrap);
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(BM_CopyPagesToClipboard)->ArgName("pages")->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
