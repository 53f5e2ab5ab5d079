// The 1,240-scene screenplay's "file" from the host's script to the guest's parsed XML, through
// the session controllers of a host and a guest of this process and the tests' relay on loopback:
// the host writes the script, frames it and publishes it; the guest's connection reads it, the
// packet goes through the queue to the main thread and the native reader parses it (no DTD, no
// entities). Counters: the script's bytes; the most blocks of the script's size alive at once
// over the admission's hand-over and every timed one (copies_at_once), and the largest sum of
// their bytes (copies_peak_MB). An executable of its own: the allocation tally it counts with
// replaces the process's allocation functions.
#include <chrono>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "bench/BenchChildProcess.h"
#include "tests/collab/support/CLAllocationTally.h"
#include "tests/collab/support/CLHandOver.h"
#include "tests/collab/support/CLMainQueue.h"
#include "tests/collab/support/CLRelay.h"

namespace {

void BM_CollabScriptHandOverCopies(benchmark::State& state) {
    const std::string script = KorvelBench::ReferenceFileBytes(1240);
    if (script.empty()) {
        state.SkipWithError("no reference file");
        return;
    }
    collabtest::CLMainQueue queue;
    collabtest::CLRelay relay;
    // The host's own text is made before the tally starts: what the tally sees is what the
    // hand-overs make.
    std::string shared = script;
    collabtest::CLAllocationTally tally(script.size());
    collabtest::CLHandOver handOver(queue, relay.Port(), std::move(shared));
    if (!handOver.Failure().empty()) {
        state.SkipWithError(handOver.Failure().c_str());
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!handOver.HandOver()) {
            state.SkipWithError("the script did not arrive");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // The packet-processing thread lets its packet go just after the guest has read it: the
        // next hand-over starts once it has.
        queue.PumpUntil([&] { return tally.Alive() == 0; }, 2);
    }
    state.counters["bytes"] = static_cast<double>(script.size());
    if (collabtest::CLAllocationTally::Available()) {
        state.counters["copies_at_once"] = tally.MostAtOnce();
        state.counters["copies_peak_MB"] = static_cast<double>(tally.PeakBytes()) / 1e6;
        state.counters["copies_kept"] = tally.Alive();
    }
}
BENCHMARK(BM_CollabScriptHandOverCopies)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
