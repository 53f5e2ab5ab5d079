// The memory the undo history of typing holds: keys typed one at a time at seeded random places
// of the reference screenplay (each its own undo step, as a writer going back over the script
// makes them) in a shooting script whose scenes are numbered, and in one with locked pages, notes
// and deletions too, with the history kept by an undo manager the
// way a document keeps it. Reported as the heap the history holds per step (bytes_per_step: the heap in use
// with the history, less the heap once it is cleared, over the steps) and the engine's bytes per step.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "bench/BenchPeakMemory.h"
#include "bench/BenchScriptModel.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

using KorvelBench::BenchScriptModel;

// Every scene heading numbered, as in a shooting script: each scene's paragraph run holds its
// number.
void NumberScenes(KVSPText& text) {
    int number = 0;
    for (int start = 0; start < text.GetTextLength();) {
        if (text.GetElementTypeAt(KVRangeSpec(start)) == KVElementTypes::kSceneHeading) {
            KVSPParagraphRun run;
            run.SetSceneNumber(std::to_string(++number));
            text.GetParagraphDataMgr()->SetRunAt(run, start);
        }
        const int next = text.GetParagraphRange(start).end;
        if (next <= start) break;
        start = next;
    }
}

// A locked page at every tenth scene heading, a note anchored to every fifth and a deleted-text
// run in every seventh, as a script in revision keeps them.
void LockPagesAndAddNotes(KVSPText& text) {
    KVLockedPageMgr::Runs pages;
    int scene = 0;
    for (const KVSPParagraphRun& run : text.GetParagraphDataMgr()->GetRuns()) {
        const int start = run.GetRange().start;
        if (scene % 10 == 0)
            pages.emplace_back(start, static_cast<int>(pages.size()), 0, std::to_string(pages.size() + 1));
        if (scene % 5 == 0)
            text.GetScriptNoteMgr().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, 0, start);
        if (KVDeletionMgr* deletions = text.GetDeletionMgr(); deletions && scene % 7 == 0)
            deletions->AddDeletionRun(1, start + 2);
        ++scene;
    }
    text.GetTextData().GetLockedPageMgr().SetPageRuns(pages);
}

// Arguments: scenes, steps, and 1 to lock pages and add notes and deletions.
void BM_UndoMemoryOfTypedSteps(benchmark::State& state) {
    const auto steps = static_cast<int>(state.range(1));
    for (auto _ : state) {
        BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
        KVSPText& text = model.Text();
        NumberScenes(text);
        if (state.range(2) != 0) LockPagesAndAddNotes(text);
        KVUndoMgr history;
        text.SetUndoMgr(&history);
        std::mt19937 random(20240611);
        const KVKey key(U'x', 0);
        const std::int64_t heapBefore = KorvelBench::HeapInUseBytes();
        for (int step = 0; step < steps; ++step) {
            const int at = std::uniform_int_distribution<int>(0, text.GetTextLength())(random);
            text.SetSelection(KVRangeSpec(at, at), KVFolioText::CaretDisplay::kHidden);
            KVKeyEvent event(key);
            text.CharTyped(event);
            KVNotificationCenter::GetInstance().Perform();
        }
        const std::int64_t heapWith = KorvelBench::HeapInUseBytes();
        const auto held = static_cast<double>(history.GetUndoCount());
        history.ClearAll();
        const std::int64_t heapWithout = KorvelBench::HeapInUseBytes();
        text.SetUndoMgr(nullptr);
        state.counters["undo_steps"] = held;
        state.counters["paragraph_runs"] = static_cast<double>(text.GetParagraphDataMgr()->GetRuns().size());
        state.counters["locked_pages"] =
            static_cast<double>(text.GetTextData().GetLockedPageMgr().GetPageRuns().size());
        state.counters["notes"] = static_cast<double>(text.GetScriptNoteMgr().GetNoteCopies().size());
        state.counters["bytes_per_step"] = static_cast<double>(heapWith - heapWithout) / held;
        state.counters["typing_growth_MB"] = static_cast<double>(heapWith - heapBefore) / 1e6;
    }
}
BENCHMARK(BM_UndoMemoryOfTypedSteps)
    ->Args({124, 2000, 0})
    ->Args({124, 2000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
