// Style runs: finding the run at an offset by binary search, walking a text run by run, a walker
// opened at the text's start and moved far (as each paragraph or word search does), and one format
// change over a long run list followed by its tidying (which scans the whole list).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/format/detail/TERuns.h"

namespace {

using namespace TextEngine;

// Runs of four characters alternating between two records, then the sentinel.
std::vector<FormatRun> AlternatingRuns(std::int64_t count) {
    std::vector<FormatRun> runs;
    for (std::int64_t i = 0; i < count; ++i) runs.push_back({i * 4, static_cast<std::uint16_t>(i % 2), 0, 0});
    runs.push_back({count * 4 + kSentinelExtra, static_cast<std::uint16_t>((count - 1) % 2), 0, 0});
    return runs;
}

void BM_SearchRuns(benchmark::State& state) {
    const std::vector<FormatRun> runs = AlternatingRuns(state.range(0));
    const auto count = static_cast<std::int64_t>(runs.size());
    std::int64_t offset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SearchRuns(runs.data(), count, offset));
        offset = (offset + 7919) % (state.range(0) * 4);
    }
}
BENCHMARK(BM_SearchRuns)->Arg(16)->Arg(100000);

// A started engine with one document whose style runs alternate between records 0 and 1.
struct RunDocument {
    explicit RunDocument(std::int64_t runCount) {
        InitMemoryManager(&state->memory, 0);
        StartEngine(&state->globals, &state->memory);
        doc = NewDocument(&state->globals, kBorrowDefaultPort, nullptr, nullptr, nullptr, 0);
        Document* record = Lock<Document>(doc);
        StyleRecord second;
        GetStyleRecord(doc, 0, &second);
        second.pointSize = 20 << 16;
        AddStyle(doc, nullptr, 9, &second);
        const std::vector<FormatRun> runs = AlternatingRuns(runCount);
        record->textLength = runCount * 4;
        record->attributes2 |= kAttr2KeepUnusedRecords;
        SetRecordCount(record->styleRuns, static_cast<std::int64_t>(runs.size()));
        auto* stored = Lock<FormatRun>(record->styleRuns);
        for (std::size_t i = 0; i < runs.size(); ++i) stored[i] = runs[i];
        UnlockMemory(record->styleRuns);
        UnlockMemory(doc);
    }
    ~RunDocument() {
        DisposeDocument(doc);
        StopEngine(&state->globals);
        ShutdownMemoryManager(&state->memory);
    }
    struct State {
        MemoryGlobals memory{};
        EngineGlobals globals{};
    };
    std::unique_ptr<State> state = std::make_unique<State>();
    MemoryRef doc = nullptr;
};

void BM_WalkStyleRuns(benchmark::State& state) {
    RunDocument document(state.range(0));
    for (auto _ : state) {
        RunWalker walker;
        OpenRunWalker(document.doc, 0, &walker, WalkerParagraphs::kWithout);
        std::int64_t steps = 0;
        while (NextStyleRun(&walker)) ++steps;
        benchmark::DoNotOptimize(steps);
        CloseRunWalker(&walker);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WalkStyleRuns)->Arg(10000);

// Should cost the same at either run count.
void BM_OpenAndMoveFar(benchmark::State& state) {
    RunDocument document(state.range(0));
    const std::int64_t length = state.range(0) * 4;
    std::int64_t offset = 0;
    for (auto _ : state) {
        RunWalker walker;
        OpenRunWalker(document.doc, 0, &walker, WalkerParagraphs::kWithout);
        MoveRunWalker(&walker, length - 1 - offset);
        benchmark::DoNotOptimize(walker.style);
        CloseRunWalker(&walker);
        offset = (offset + 7919) % (length / 2);
    }
}
BENCHMARK(BM_OpenAndMoveFar)->Arg(1000)->Arg(100000);

std::uint16_t KeepRecord(RunChangeContext*, const FormatRun* run) {
    return run->recordIndex;
}

void BM_ChangeAndTidy(benchmark::State& state) {
    RunDocument document(state.range(0));
    for (auto _ : state) {
        RunChangeContext context;
        context.document = document.doc;
        MemoryRef runs = Lock<Document>(document.doc)->styleRuns;
        UnlockMemory(document.doc);
        ChangeRuns(runs, &context, &KeepRecord, 10, 50);
        FinishFormatChange(document.doc, &context, nullptr, InvalidateChange::kNo, 0);
    }
}
BENCHMARK(BM_ChangeAndTidy)->Arg(10000);

}  // namespace
