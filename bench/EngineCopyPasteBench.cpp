// Copying and pasting ten pages in the middle of the reference screenplay (124 and 1,240 scenes;
// bench/EngineBenchDocument.h): the copy builds a document of its own with the text, style runs
// and paragraph formats; the paste inserts it back block by block and carries the formats over;
// undoing a cut of the ten pages pastes them back and prepares the redo. All should grow with the
// ten pages moved, not with the length of the script; the text is put back outside the timing so
// that the script keeps its size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench/EngineBenchDocument.h"
#include "bench/EngineBenchScriptOrSkip.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/edit/TECopyPaste.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEUndo.h"
#include "engine/select/TESelection.h"

namespace {

using namespace TextEngine;

constexpr std::int64_t kPagesMoved = 10;

// Ten pages' worth of units centred on the middle of the text.
OffsetRange TenPagesInTheMiddle(const KorvelBench::EngineBenchDocument& script) {
    const std::int64_t length = script.Doc()->textLength;
    const std::int64_t perPage = length / std::max<std::int64_t>(script.Pages(), 1);
    const std::int64_t span = std::min(length, perPage * kPagesMoved);
    const std::int64_t start = (length - span) / 2;
    return {start, start + span};
}

void AddCounters(benchmark::State& state, const KorvelBench::EngineBenchDocument& script, OffsetRange range) {
    state.counters["units"] = static_cast<double>(script.Doc()->textLength);
    state.counters["moved"] = static_cast<double>(range.end - range.start);
    state.counters["pages"] = static_cast<double>(script.Pages());
}

MemoryRef RangeList(MemoryGlobals* memory, const OffsetRange& range) {
    return NewMemoryFromBytes(memory, &range, sizeof(OffsetRange), 1);
}

void BM_CopyTenPages(benchmark::State& state) {
    KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)));
    if (!KorvelBench::ScriptOrSkip(state, script)) return;
    const OffsetRange range = TenPagesInTheMiddle(script);
    MemoryRef list = RangeList(GetMemoryGlobals(script.Ref()), range);
    for (auto _ : state) {
        MemoryRef copy = CopyRanges(script.Ref(), list);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        DisposeDocument(copy);
        state.ResumeTiming();
    }
    DisposeMemory(list);
    AddCounters(state, script, range);
}
BENCHMARK(BM_CopyTenPages)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_PasteTenPages(benchmark::State& state) {
    KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)));
    if (!KorvelBench::ScriptOrSkip(state, script)) return;
    const OffsetRange range = TenPagesInTheMiddle(script);
    MemoryRef list = RangeList(GetMemoryGlobals(script.Ref()), range);
    MemoryRef copy = CopyRanges(script.Ref(), list);
    DisposeMemory(list);
    const OffsetRange pasted{range.start, range.end + (range.end - range.start)};
    for (auto _ : state) {
        PasteDocument(script.Ref(), copy, range.end, PasteFormats::kCarry, 0);
        state.PauseTiming();
        const OffsetRange again{range.end, pasted.end};
        DeleteRanges(script.Ref(), &again, 0);
        state.ResumeTiming();
    }
    DisposeDocument(copy);
    AddCounters(state, script, range);
}
BENCHMARK(BM_PasteTenPages)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_UndoCutOfTenPages(benchmark::State& state) {
    KorvelBench::EngineBenchDocument script(static_cast<int>(state.range(0)));
    if (!KorvelBench::ScriptOrSkip(state, script)) return;
    const OffsetRange range = TenPagesInTheMiddle(script);
    for (auto _ : state) {
        state.PauseTiming();
        SetSelection(script.Ref(), range.start, range.end, 0, SelectionRedraw::kNo);
        MemoryRef record = PrepareUndo(script.Ref(), kUndoDelete, nullptr);
        MemoryRef cut = CutRanges(script.Ref(), nullptr, 0);
        state.ResumeTiming();
        MemoryRef redo = PerformUndo(script.Ref(), record, MakeRedo::kYes, 0);
        state.PauseTiming();
        DisposeUndo(redo);
        DisposeUndo(record);
        DisposeDocument(cut);
        state.ResumeTiming();
    }
    AddCounters(state, script, range);
}
BENCHMARK(BM_UndoCutOfTenPages)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
