// Reading a text object's content for the reference screenplay: its whole text with case
// styles shown and object marks stripped, its attributed text (one font description per style
// run) and the font description of the whole text. The character and run counts are reported.
#include <benchmark/benchmark.h>

#include "Common/Strings/KVAttributedString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "bench/EngineBenchDocument.h"

namespace {

// The screenplay's document, borrowed by a text object.
class BenchText {
public:
    explicit BenchText(int scenes) : mDocument(scenes), mEngine(mDocument.Doc()->globals) {
        mText = std::make_unique<KVFolioText>(mDocument.Ref(), KVFolioWrapper::Ownership::kBorrow, nullptr);
    }
    ~BenchText() { mText.reset(); }

    KVFolioText& Text() { return *mText; }
    KVRangeSpec Whole() const { return KVRangeSpec(0, static_cast<int>(mDocument.Doc()->textLength)); }

private:
    // Makes the document's engine the one text objects use while the text lives.
    struct EngineScope {
        explicit EngineScope(TextEngine::EngineGlobals* globals) {
            KVFolioWrapper::SetEngineGlobals(globals);
        }
        ~EngineScope() { KVFolioWrapper::SetEngineGlobals(nullptr); }
    };

    KorvelBench::EngineBenchDocument mDocument;
    EngineScope mEngine;
    std::unique_ptr<KVFolioText> mText;
};

void BM_FolioTextGetText(benchmark::State& state) {
    BenchText text(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const KVString content = text.Text().GetText(text.Whole(), KVFolioText::CaseMapping::kAsShown,
                                                     KVFolioText::EmbeddedMarks::kStrip);
        bytes = content.ToStdString().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["characters"] = static_cast<double>(text.Text().GetTextLength());
}
BENCHMARK(BM_FolioTextGetText)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_FolioTextGetAttributedText(benchmark::State& state) {
    BenchText text(static_cast<int>(state.range(0)));
    std::size_t runs = 0;
    for (auto _ : state) {
        KVAttributedString content;
        text.Text().GetAttributedText(content);
        runs = content.GetRuns().size();
        benchmark::DoNotOptimize(runs);
    }
    state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(BM_FolioTextGetAttributedText)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_FolioTextGetFontDescOfAll(benchmark::State& state) {
    BenchText text(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(text.Text().GetFontDesc(text.Whole()).IsSizeValid());
}
BENCHMARK(BM_FolioTextGetFontDescOfAll)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
