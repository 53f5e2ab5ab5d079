// Ordering a cast list of 5,000 members: by name, and speaking members first.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "script/Paragraphs/KVCastMemberList.h"

namespace {

// The fixed seed gives every run the same names in the same order, so timings compare like with
// like.
KVCastMemberList MakeCast(int count) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter('A', 'Z');
    KVCastMemberList::Members members;
    for (int i = 0; i < count; ++i) {
        std::string name;
        for (int j = 0; j < 8; ++j) name += static_cast<char>(letter(random));
        // The index suffix keeps names distinct even if the letters repeat. The flag is false for
        // every third member: 1,667 of 5,000.
        members.push_back({name + std::to_string(i), {}, i % 3 != 0});
    }
    return KVCastMemberList::FromMembers(members);
}

void BM_CastListSort(benchmark::State& state) {
    const KVCastMemberList cast = MakeCast(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Each pass sorts a fresh unsorted copy, so the copying is timed too.
        KVCastMemberList sorted = cast;
        sorted.Sort(static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(sorted.GetMembers().data());
    }
}
BENCHMARK(BM_CastListSort)->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
