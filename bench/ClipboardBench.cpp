// Copy and paste through the clipboard, as the copy and paste commands do: 10 and 50 pages from
// the middle of the reference screenplay (at 124 and at 1240 scenes, laid out on letter pages)
// copied to the general clipboard as the styled scrap and plain text (KVClipboard over the Qt
// clipboard), pasted back before a scene heading a quarter of the way in, with the deferred
// notifications posted and the text laid out and paginated again, as the next drawing would.
// The timing is the copy and the paste; undoing and redoing the paste (each laid out and
// paginated again) are reported beside it, and the text is taken back to its size by a last undo
// outside the timing. Target for 10 pages: at most 12.8 ms per copy and paste.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVFolioTextClipboard.h"
#include "bench/BenchScriptModel.h"
#include "platform/UI/KMClipboard.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::BenchScriptModel;
using Clock = std::chrono::steady_clock;
using Range = KVGenericRange<int>;

double Milliseconds(Clock::duration elapsed) {
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

// The Qt clipboard behind KVClipboard for the benchmark's lifetime.
class QtClipboardScope {
public:
    QtClipboardScope() { KVClipboardImp::SetInstance(std::make_unique<KMClipboard>()); }
    ~QtClipboardScope() {
        KVClipboard::Clear(KVClipboard::kGeneralBoard);
        KVClipboardImp::Reset();
    }
    QtClipboardScope(const QtClipboardScope&) = delete;
    QtClipboardScope& operator=(const QtClipboardScope&) = delete;
};

// The pages of the text after the paragraph at the middle, whole paragraphs.
Range MiddlePages(KVSPText& text, int pages, int pageCount) {
    const int size = text.GetTextSize();
    const int start = text.GetParagraphRange(size / 2).start;
    const int length = static_cast<int>(static_cast<double>(size) * pages / pageCount);
    return {start, text.GetParagraphRange(std::min(start + length, size - 1)).end};
}

// The first scene heading from a quarter of the way in.
int HeadingAfterFirstQuarter(KVSPText& text) {
    for (int at = text.GetParagraphRange(text.GetTextSize() / 4).start; at < text.GetTextSize();) {
        if (text.GetElementTypeAt(KVRangeSpec(at)) == KVElementTypes::kSceneHeading) return at;
        const int next = text.GetParagraphRange(at).end;
        if (next <= at) break;
        at = next;
    }
    return 0;
}

// The edit, then what the event loop and the next drawing do after it.
template <class Edit>
Clock::duration Settled(KVSPText& text, Edit edit) {
    const Clock::time_point start = Clock::now();
    edit();
    KVNotificationCenter::GetInstance().Perform();
    benchmark::DoNotOptimize(text.GetPageCount(KVFolioText::PageLayout::kLayOut));
    return Clock::now() - start;
}

// Arguments: scenes, pages copied.
void BM_ClipboardCopyPastePages(benchmark::State& state) {
    const QtClipboardScope clipboard;
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = model.Text();
    KVUndoMgr history;
    text.SetUndoMgr(&history);
    const int pageCount = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    KVNotificationCenter::GetInstance().Perform();
    const Range copied = MiddlePages(text, static_cast<int>(state.range(1)), pageCount);
    const int at = HeadingAfterFirstQuarter(text);
    const int size = text.GetTextSize();
    double copyMs = 0;
    double pasteMs = 0;
    double undoMs = 0;
    double redoMs = 0;
    for (auto _ : state) {
        const Clock::duration copy = Settled(text, [&] {
            text.GetClipboard().CopyToClipboard(KVRangeSpec(copied), KVClipboard::kGeneralBoard);
        });
        // The paste, the notices it posts and the repagination it leaves.
        const Clock::time_point start = Clock::now();
        text.GetClipboard().PasteFromClipboard(KVRangeSpec(at), KVClipboard::kGeneralBoard);
        KVNotificationCenter::GetInstance().Perform();
        benchmark::DoNotOptimize(text.GetPageCount(KVFolioText::PageLayout::kLayOut));
        const Clock::duration paste = Clock::now() - start;
        const Clock::duration undo = Settled(text, [&] { history.Undo(); });
        const Clock::duration redo = Settled(text, [&] { history.Redo(); });
        state.SetIterationTime(std::chrono::duration<double>(copy + paste).count());
        copyMs += Milliseconds(copy);
        pasteMs += Milliseconds(paste);
        undoMs += Milliseconds(undo);
        redoMs += Milliseconds(redo);
        Settled(text, [&] { history.Undo(); });
        history.ClearAll();
    }
    if (text.GetTextSize() != size) state.SkipWithError("undoing the paste did not give the text back");
    text.SetUndoMgr(nullptr);
    const auto passes = static_cast<double>(state.iterations());
    state.counters["copy_ms"] = copyMs / passes;
    state.counters["paste_ms"] = pasteMs / passes;
    state.counters["undo_ms"] = undoMs / passes;
    state.counters["redo_ms"] = redoMs / passes;
    state.counters["pages"] = pageCount;
    state.counters["copied_units"] = copied.GetLength();
}
BENCHMARK(BM_ClipboardCopyPastePages)
    ->ArgNames({"scenes", "pages"})
    ->Args({124, 10})
    ->Args({124, 50})
    ->Args({1240, 10})
    ->Args({1240, 50})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
