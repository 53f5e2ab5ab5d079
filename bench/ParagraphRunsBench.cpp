// Keeping a run on every paragraph of the reference screenplay in step with typing (one unit in
// and out again at the middle of the text: the touched run is looked up again and every later
// run moves) and finding the run at an offset. The paragraph count is reported.
#include <benchmark/benchmark.h>

#include <memory>

#include "Common/Text/KVPositionSpec.h"
#include "FolioText/Paragraphs/KVParagraphDataMgr.h"
#include "FolioText/Paragraphs/KVTextParagraphRun.h"
#include "FolioText/Text/KVFolioText.h"
#include "bench/EngineBenchDocument.h"

namespace {

using Manager = KVParagraphDataMgr<KVTextParagraphRun>;

// The screenplay borrowed by a text object whose paragraphs all carry a run.
class RunsOnEveryParagraph {
public:
    explicit RunsOnEveryParagraph(int scenes) : mDocument(scenes) {
        KVFolioWrapper::SetEngineGlobals(mDocument.Doc()->globals);
        mText = std::make_unique<KVFolioText>(mDocument.Ref(), KVFolioWrapper::Ownership::kBorrow, nullptr);
        mManager.SetText(mText.get());
        for (int offset = 0; offset < mText->GetTextLength(); offset = mText->GetParagraphRange(offset).end)
            mManager.SetRunAt(KVTextParagraphRun(), offset);
    }
    ~RunsOnEveryParagraph() {
        mManager.GetRuns().clear();
        mText.reset();
        KVFolioWrapper::SetEngineGlobals(nullptr);
    }

    Manager& Runs() { return mManager; }
    int Length() const { return mText->GetTextLength(); }

private:
    KorvelBench::EngineBenchDocument mDocument;
    std::unique_ptr<KVFolioText> mText;
    Manager mManager;
};

void BM_ParagraphRunsFollowTyping(benchmark::State& state) {
    RunsOnEveryParagraph text(static_cast<int>(state.range(0)));
    const KVPositionSpec middle(text.Length() / 2 + 1);
    for (auto _ : state) {
        text.Runs().OnTextChanged(1, middle);
        text.Runs().OnTextChanged(-1, middle);
    }
    state.counters["paragraphs"] = static_cast<double>(text.Runs().GetRunCount());
}
BENCHMARK(BM_ParagraphRunsFollowTyping)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

void BM_ParagraphRunAtOffset(benchmark::State& state) {
    RunsOnEveryParagraph text(static_cast<int>(state.range(0)));
    const int length = text.Length();
    int offset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.Runs().GetRunAt(KVPositionSpec(offset)));
        offset = (offset + 7919) % length;
    }
    state.counters["paragraphs"] = static_cast<double>(text.Runs().GetRunCount());
}
BENCHMARK(BM_ParagraphRunAtOffset)->Arg(124)->Arg(1240)->Unit(benchmark::kNanosecond);

}  // namespace
