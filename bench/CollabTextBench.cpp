// Benchmarks of shared editing: the owner moving a late command's range over 100,000 changes it
// logged since the command's sender last heard from it.
#include <memory>

#include <benchmark/benchmark.h>

#include "collab/Session/KVCollabController.h"
#include "collab/Text/KVSPTextCollabCommandDelegate.h"

namespace {

void BM_CollabRebaseRange(benchmark::State& state) {
    auto controller = std::make_shared<KVCollabController>();
    KVCollabControlRecord record;  // owned by the local participant (id 0 with no connection)
    controller->SetControlRecord(0, record);
    KVSPTextCollabCommandDelegate delegate(controller);
    const int changes = static_cast<int>(state.range(0));
    for (int i = 0; i < changes; ++i) delegate.LogChangeForTesting((i * 37) % 5000, i % 3 == 0 ? -1 : 2);
    delegate.SetReceivedChangeCount(0);
    for (auto _ : state) benchmark::DoNotOptimize(delegate.RebaseRange({2500, 2510}));
    state.counters["changes"] = changes;
}
BENCHMARK(BM_CollabRebaseRange)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
