// Rebuilding a script's scene list from the reference screenplay: every scene range is resolved
// from its heading by walking paragraph elements, as after each idle pass that follows typing;
// finding the scene at an offset, as the current-scene lookups do; and regathering every scene's
// cast list from its character cues, as the first periodic pass of a script does; bringing every
// cue's automatic continued mark up to date, as when a document has been opened; the scene
// summaries' move into the text and out around a save. The scene count is reported. Also the
// copy of the side data (paragraph runs with their casts and summaries, deleted-text runs,
// notes) that every undo group of a screenplay edit takes when it opens.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Text/KVParagraphIterator.h"
#include "bench/BenchScriptModel.h"
#include "script/Commands/KVAutoContinuedsProcessor.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPParagraph.h"
#include "script/Text/KVSPText.h"
#include "script/Undo/KVKorvelFolioUndo.h"

namespace {

using KorvelBench::BenchScriptModel;

// Argument: scenes of the reference script.
void BM_SceneListRebuild(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    state.counters["pages"] =
        static_cast<double>(model.Text().GetPageCount(KVFolioText::PageLayout::kLayOut));
    for (auto _ : state) {
        model.Script().MarkScenesStale();
        model.Script().UpdateSceneList();
    }
    state.counters["scenes"] = static_cast<double>(model.Script().GetSceneCount());
}
BENCHMARK(BM_SceneListRebuild)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// 10,000 offsets spread over the text by a fixed pseudo-random sequence, found per pass.
void BM_FindSceneIndex(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    const int length = model.Script().GetText()->GetTextLength();
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> spread(0, length);
    std::vector<int> offsets(10000);
    for (int& offset : offsets) offset = spread(random);
    for (auto _ : state) {
        for (const int offset : offsets) benchmark::DoNotOptimize(model.Script().FindSceneIndex(offset));
    }
    state.counters["scenes"] = static_cast<double>(model.Script().GetSceneCount());
}
BENCHMARK(BM_FindSceneIndex)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The stored cast members of all scenes are reported, to show the lists were really built.
void BM_RebuildAllCastLists(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& script = model.Script();
    for (auto _ : state) script.GetSceneList().RebuildAllCastLists();
    std::size_t members = 0;
    for (auto scene = script.ScenesBegin(); scene != script.ScenesEnd(); ++scene)
        members += scene->GetCastList().GetCount();
    state.counters["scenes"] = static_cast<double>(script.GetSceneCount());
    state.counters["members"] = static_cast<double>(members);
}
BENCHMARK(BM_RebuildAllCastLists)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The cues that carry the mark are reported, to show the marks were really set.
void BM_AutoContinuedsRunAll(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& script = model.Script();
    script.SetMoreContinued(KVMoreContinued::StandardSettings());
    KVAutoContinuedsProcessor& processor = *script.GetAutoContinuedsProcessor();
    for (auto _ : state) processor.RunAll();
    KVSPText& text = *script.GetText();
    int marked = 0;
    const KVParagraphIterator end = KVParagraphIterator::End(text);
    for (KVParagraphIterator it = KVParagraphIterator::Begin(text, nullptr); it != end; ++it) {
        const KVSPParagraphRun* run = KVSPParagraph((*it).start, &text).GetParagraphRun();
        if (run && run->GetContinuedMark()) ++marked;
    }
    state.counters["scenes"] = static_cast<double>(script.GetSceneCount());
    state.counters["marked"] = static_cast<double>(marked);
}
BENCHMARK(BM_AutoContinuedsRunAll)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);
// Every scene has its cast list and a summary, as in a worked-on script.
void BM_ScreenplayUndoRecord(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& script = model.Script();
    script.GetSceneList().RebuildAllCastLists();
    for (auto scene = script.ScenesBegin(); scene != script.ScenesEnd(); ++scene)
        scene->SetSummaryText("What happens in the scene, in a sentence or two.");
    for (auto _ : state) {
        KVKorvelFolioUndo record(16, script.GetText());
        benchmark::DoNotOptimize(&record);
    }
    state.counters["runs"] = static_cast<double>(script.GetText()->GetParagraphDataMgr()->GetRunCount());
}
BENCHMARK(BM_ScreenplayUndoRecord)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

// What every save adds: the scenes' summaries go into the text as references before the text is
// written and come back out after; the text is as before after each pass.
void BM_SceneSummariesInAndOut(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& script = model.Script();
    for (auto scene = script.ScenesBegin(); scene != script.ScenesEnd(); ++scene)
        scene->SetSummaryText("What happens in the scene, in a sentence or two.");
    KVSPText& text = *script.GetText();
    for (auto _ : state) {
        text.SummariesToEmbeddedRefs();
        text.EmbeddedRefsToSummaries();
    }
    state.counters["scenes"] = static_cast<double>(script.GetSceneCount());
    state.counters["characters"] = static_cast<double>(text.GetTextLength());
}
BENCHMARK(BM_SceneSummariesInAndOut)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
