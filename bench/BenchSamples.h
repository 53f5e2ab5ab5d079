#pragma once
// Timings of single steps (a key, a frame) in microseconds, reported as percentiles.

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace KorvelBench {

class BenchSamples {
public:
    void Add(std::chrono::steady_clock::duration elapsed) {
        mSamples.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
    }
    // The sample at or below which this fraction of the samples lie.
    double Percentile(double fraction) {
        if (mSamples.empty()) return 0.0;
        std::sort(mSamples.begin(), mSamples.end());
        const auto rank =
            static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(mSamples.size())));
        return mSamples[std::max<std::size_t>(rank, 1) - 1];
    }
    // The counters <prefix>p50_us, <prefix>p99_us and <prefix>max_us.
    void Report(benchmark::State& state, const std::string& prefix) {
        state.counters[prefix + "p50_us"] = Percentile(0.50);
        state.counters[prefix + "p99_us"] = Percentile(0.99);
        state.counters[prefix + "max_us"] = Percentile(1.0);
    }

private:
    std::vector<double> mSamples;
};

}  // namespace KorvelBench
