// Placeholder until the stream benchmark lands: copies a 10 MB block.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

static void BM_CopyTenMegabytes(benchmark::State& state) {
    std::vector<char> a(10 << 20, 'x'), b(10 << 20);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(a.size()));
}
BENCHMARK(BM_CopyTenMegabytes);
