// Saving and reading the engine stream of the reference screenplay, laid out into lines and
// pages: one round trip is a save into memory and a read into a fresh document (target: 10 ms at
// 124 scenes). The stream's size is reported as a counter.
#include <benchmark/benchmark.h>

#include "bench/EngineBenchDocument.h"
#include "engine/core/TEFailure.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEStreamProcs.h"
#include "engine/stream/TEWriteDocument.h"

#include <cstdint>

namespace {

using namespace TextEngine;

// The caller owns the returned block and must release it with DisposeMemory. Its records are one
// byte each, so the record count is the stream's size in bytes.
MemoryRef SaveToMemory(MemoryRef document, MemoryGlobals* memory) {
    MemoryRef bytes = NewMemory(memory, 1, 0, 0, ClearMode::kKeep);
    std::int64_t position = 0;
    SaveDocument(document, &position, nullptr, 0, &MemoryWriteProc, bytes, 0);
    // Continues from the offset SaveDocument left in position; a fresh 0 here would aim the end
    // key at the start of the stream.
    WriteEndKey(document, &position, &MemoryWriteProc, bytes);
    return bytes;
}

// The target is made for this call and disposed whatever the status, so no pass meets content left
// by an earlier one. The position starts at 0 on each call, which lets the same bytes be read
// repeatedly; the block stays with the caller.
Status ReadFromMemory(EngineGlobals* globals, MemoryRef bytes) {
    MemoryRef target = NewDocument(globals, kNewDefaultPort, nullptr, nullptr, nullptr, 0);
    std::int64_t position = 0;
    const Status status = ReadDocument(target, &position, nullptr, 0, &MemoryReadProc, bytes);
    DisposeDocument(target);
    return status;
}

void BM_EngineStreamRoundTrip(benchmark::State& state) {
    KorvelBench::EngineBenchDocument document(static_cast<int>(state.range(0)));
    EngineGlobals* globals = document.Doc()->globals;
    MemoryGlobals* memory = globals->memory;
    std::int64_t size = 0;
    for (auto _ : state) {
        MemoryRef bytes = SaveToMemory(document.Ref(), memory);
        size = GetRecordCount(bytes);
        const Status status = ReadFromMemory(globals, bytes);
        // Released before the status is tested, so the early break leaks nothing; the size had to
        // be taken first.
        DisposeMemory(bytes);
        if (status != kNoFailure) {
            state.SkipWithError("the stream did not read back");
            break;
        }
    }
    state.counters["stream_bytes"] = static_cast<double>(size);
    state.counters["characters"] = static_cast<double>(document.Doc()->textLength);
}
BENCHMARK(BM_EngineStreamRoundTrip)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_EngineStreamSave(benchmark::State& state) {
    KorvelBench::EngineBenchDocument document(static_cast<int>(state.range(0)));
    MemoryGlobals* memory = document.Doc()->globals->memory;
    // Releasing the block is timed with the save and keeps memory from growing by one stream per
    // iteration.
    for (auto _ : state) DisposeMemory(SaveToMemory(document.Ref(), memory));
}
BENCHMARK(BM_EngineStreamSave)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_EngineStreamRead(benchmark::State& state) {
    KorvelBench::EngineBenchDocument document(static_cast<int>(state.range(0)));
    EngineGlobals* globals = document.Doc()->globals;
    // Saved once before the loop, so the timing covers the reading plus making and disposing its
    // target document.
    MemoryRef bytes = SaveToMemory(document.Ref(), globals->memory);
    for (auto _ : state) benchmark::DoNotOptimize(ReadFromMemory(globals, bytes));
    DisposeMemory(bytes);
}
BENCHMARK(BM_EngineStreamRead)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
