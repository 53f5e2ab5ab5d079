// What filling a new screenplay document costs: the reference screenplay put into the document a
// writer's first window shows, in the view the document starts in, as one text and then each
// paragraph given its element.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using KorvelBench::ScriptParagraph;

// The characters go in while the script has no elements, so that the text's own change events
// type no paragraph; then each paragraph gets its element's style, without fix-ups.
// Kept out of line, so that a profile can collect it alone.
[[gnu::noinline]] void FillNewDocument(KVSPDocument& document,
                                       const std::vector<ScriptParagraph>& paragraphs) {
    KorvelBench::FillNewScript(document, paragraphs);
}

// Argument: scenes of the reference script. Each iteration fills a document made for it.
void BM_ScriptNewDocumentFill(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
    KVPrintAreaInfo::Invalidate();
    const std::vector<ScriptParagraph> paragraphs =
        KorvelBench::ReferenceScript(static_cast<int>(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_shared<KVSPDocument>(nullptr);
        state.ResumeTiming();
        FillNewDocument(*document, paragraphs);
        pages = document->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
        state.PauseTiming();
        KVNotificationCenter::GetInstance().Perform();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    KVPrintFactory::Reset();
    KVPrintAreaInfo::Invalidate();
}
BENCHMARK(BM_ScriptNewDocumentFill)->Arg(124)->Unit(benchmark::kMillisecond);

}  // namespace
