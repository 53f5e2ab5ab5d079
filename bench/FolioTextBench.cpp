// The reference screenplay (124 and 1,240 scenes) as one paged text object on US-letter paper
// (page view, 1" top and bottom margins, the text column 1.5" to 7.5" given by the element
// indents, "Courier Korvel" 12), edited the way the script pane edits it: through the text
// object, with the undo record, the notifications and text events, the relayout of the changed
// lines and the repagination that follow.
//   - a character typed in the middle (CharTyped), target at most 0.2 ms and nearly flat with
//     the length; the keystroke is undone outside the timing so the script keeps its size;
//   - undo and redo of that keystroke (typed, and finally undone, outside the timing);
//   - the whole text set again (SetText over the document range);
//   - the peak memory of a process holding the paged text (see bench/BenchPeakMemory.h).
#include <benchmark/benchmark.h>

#include <memory>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paged/KVPaperTable.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "bench/BenchPeakMemory.h"
#include "bench/EngineBenchDocument.h"
#include "engine/memory/TEMemory.h"

namespace {

// The page's side margins: the text column runs from 1.5" to 7.5" of the 8.5" paper.
constexpr KorvelBench::ElementFormat kSideMargins{108, 72, 0};

// The application's text engine, running while the object lives.
class TextEngineScope {
public:
    TextEngineScope() {
        KVFolioUtils::StartTextEngine();
        KVFolioWrapper::SetEngineGlobals(KVFolioUtils::TextEngineGlobals());
    }
    ~TextEngineScope() {
        KVFolioWrapper::SetEngineGlobals(nullptr);
        KVFolioUtils::StopTextEngine();
    }
    TextEngineScope(const TextEngineScope&) = delete;
    TextEngineScope& operator=(const TextEngineScope&) = delete;
};

// The screenplay as one paged text with its own undo history, laid out into pages.
class PagedScript {
public:
    explicit PagedScript(int scenes) {
        const KVPaperType letter = KVPaperTable::FindByName("US Letter");
        mText = std::make_unique<KVMultiPageText>(&mUndo, &letter);
        mText->SetPageView();
        mParagraphs = KorvelBench::FillWithScript(mText->GetEngineRef(), scenes, kSideMargins);
        mPages = mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    }
    ~PagedScript() {
        mUndo.ClearAll();
        mText.reset();
    }
    PagedScript(const PagedScript&) = delete;
    PagedScript& operator=(const PagedScript&) = delete;

    KVMultiPageText& Text() { return *mText; }
    KVUndoMgr& Undo() { return mUndo; }
    int Middle() const { return mText->GetTextSize() / 2; }
    void PlaceCaret(int offset) {
        mText->SetSelection(KVRangeSpec(offset, offset), KVFolioText::CaretDisplay::kHidden);
    }
    // One typed "x" at the caret, as the pane hands it over.
    void TypeKey() {
        KVKeyEvent event(KVKey(U'x', 0));
        mText->CharTyped(event);
    }
    int Pages() const { return mPages; }
    void Report(benchmark::State& state) const {
        state.counters["units"] = static_cast<double>(mText->GetTextSize());
        state.counters["paragraphs"] = static_cast<double>(mParagraphs);
        state.counters["pages"] = static_cast<double>(mPages);
    }

private:
    TextEngineScope mEngine;
    KVUndoMgr mUndo;
    std::unique_ptr<KVMultiPageText> mText;
    std::int64_t mParagraphs = 0;
    int mPages = 0;
};

void BM_FolioTextKeystrokeInTheMiddle(benchmark::State& state) {
    PagedScript script(static_cast<int>(state.range(0)));
    const int middle = script.Middle();
    for (auto _ : state) {
        state.PauseTiming();
        script.PlaceCaret(middle);
        state.ResumeTiming();
        script.TypeKey();
        state.PauseTiming();
        script.Undo().Undo();
        script.Undo().ClearAll();
        state.ResumeTiming();
    }
    script.Report(state);
}
BENCHMARK(BM_FolioTextKeystrokeInTheMiddle)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

void BM_FolioTextUndoRedoKeystroke(benchmark::State& state) {
    PagedScript script(static_cast<int>(state.range(0)));
    const int middle = script.Middle();
    for (auto _ : state) {
        state.PauseTiming();
        script.PlaceCaret(middle);
        script.TypeKey();
        state.ResumeTiming();
        script.Undo().Undo();
        script.Undo().Redo();
        state.PauseTiming();
        script.Undo().Undo();
        script.Undo().ClearAll();
        state.ResumeTiming();
    }
    script.Report(state);
}
BENCHMARK(BM_FolioTextUndoRedoKeystroke)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

void BM_FolioTextSetWholeText(benchmark::State& state) {
    PagedScript script(static_cast<int>(state.range(0)));
    const auto whole = [&script] { return KVRangeSpec(0, script.Text().GetTextSize()); };
    const KVString content = script.Text().GetText(whole(), KVFolioText::CaseMapping::kAsStored,
                                                   KVFolioText::EmbeddedMarks::kKeep);
    for (auto _ : state) {
        script.Text().SetText(content, whole());
        state.PauseTiming();
        script.Undo().ClearAll();
        state.ResumeTiming();
    }
    script.Report(state);
}
BENCHMARK(BM_FolioTextSetWholeText)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BuildPagedScript(int scenes, KorvelBench::PeakFigures& figures) {
    const PagedScript script(scenes);
    figures.engineBytes = KVFolioUtils::TextEngineMemory()->bytesInUse;
    figures.pages = script.Pages();
    KorvelBench::NoteHeldMemory(figures);
}

void BM_FolioTextPeakMemory(benchmark::State& state) {
    const int scenes = static_cast<int>(state.range(0));
    KorvelBench::PeakFigures figures;
    for (auto _ : state) {
        const auto build = [scenes](KorvelBench::PeakFigures& measured) {
            BuildPagedScript(scenes, measured);
        };
        if (!KorvelBench::MeasurePeakInChild(build, &figures)) {
            state.SkipWithError("the child process could not measure the paged text");
            return;
        }
    }
    KorvelBench::ReportPeak(state, figures);
}
BENCHMARK(BM_FolioTextPeakMemory)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
