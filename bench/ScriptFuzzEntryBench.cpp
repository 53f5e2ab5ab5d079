// What one input of each screenplay fuzz target costs: every seed of the target's corpus through
// its entry function, the way the fuzzer runs it (without its sanitizers). Argument: the target,
// in the order of kTargets; the time is per seed.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/script/support/SCFuzzEntries.h"
#include "tests/script/support/SCFuzzProgram.h"

namespace {

using scfuzz::kTargets;
using scfuzz::Target;

std::vector<std::vector<std::uint8_t>> Seeds(const char* corpus) {
    std::vector<std::vector<std::uint8_t>> seeds;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(KORVEL_SCRIPT_FUZZ_SEEDS) / corpus))
        seeds.push_back(scfuzz::ReadSeed(file.path()));
    return seeds;
}

// Kept out of line, so that a profile can collect the inputs alone.
[[gnu::noinline]] int RunSeeds(const Target& target, const std::vector<std::vector<std::uint8_t>>& seeds) {
    int faults = 0;
    for (const std::vector<std::uint8_t>& seed : seeds)
        if (scfuzz::IsFault(target.entry(seed.data(), seed.size()))) ++faults;
    return faults;
}

void BM_ScriptFuzzEntry(benchmark::State& state) {
    const Target& target = kTargets[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(target.corpus);
    const scfuzz::SCFuzzProgram program;
    const std::vector<std::vector<std::uint8_t>> seeds = Seeds(target.corpus);
    int faults = 0;
    for (auto _ : state) faults += RunSeeds(target, seeds);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(seeds.size()));
    state.counters["faults"] = faults;
}
BENCHMARK(BM_ScriptFuzzEntry)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
