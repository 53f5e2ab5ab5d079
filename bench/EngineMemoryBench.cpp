// Engine memory manager: growing a record list one record at a time, lock and unlock pairs, and
// the tag sweep that frees a document's blocks (closing many small documents should cost what
// they hold, not blocks times documents).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/memory/TEMemory.h"

namespace {

using namespace TextEngine;

struct Manager {
    Manager() { InitMemoryManager(&globals, 0); }
    ~Manager() { ShutdownMemoryManager(&globals); }
    MemoryGlobals globals;
};

void BM_AppendRecords(benchmark::State& state) {
    Manager manager;
    for (auto _ : state) {
        MemoryRef ref = NewMemory(&manager.globals, 16, 0, 16, ClearMode::kKeep);
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            AppendRecords(ref, 1, ClearMode::kClear);
            UnlockMemory(ref);
        }
        DisposeMemory(ref);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendRecords)->Arg(1000)->Arg(100000);

void BM_LockUnlock(benchmark::State& state) {
    Manager manager;
    MemoryRef ref = NewMemory(&manager.globals, 8, 100, 0, ClearMode::kClear);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LockMemory(ref));
        UnlockMemory(ref);
    }
}
BENCHMARK(BM_LockUnlock);

// Opens and closes `documents` documents of 8 blocks each, the closing ones by their tags.
void BM_TagSweep(benchmark::State& state) {
    Manager manager;
    const std::int64_t documents = state.range(0);
    for (auto _ : state) {
        std::vector<std::uint64_t> tags;
        for (std::int64_t d = 0; d < documents; ++d) {
            tags.push_back(static_cast<std::uint64_t>(NewMemoryTag(&manager.globals)));
            for (int b = 0; b < 8; ++b) NewMemory(&manager.globals, 4, 4, 4, ClearMode::kKeep);
        }
        for (const std::uint64_t tag : tags) DisposeTaggedMemory(&manager.globals, tag);
    }
    state.SetItemsProcessed(state.iterations() * documents);
}
BENCHMARK(BM_TagSweep)->Arg(100)->Arg(2000);

}  // namespace
