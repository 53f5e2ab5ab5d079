// Building a script paragraph by paragraph, as an import or a long paste does: the reference
// screenplay's text set whole, then each paragraph given its element's style sheet one by one and
// the text laid out once after the last. Every paragraph's element change must cost the same at
// any length, so that the build grows linearly with the script.
#include <benchmark/benchmark.h>

#include "bench/BenchScriptModel.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::BenchScriptModel;

void BM_BuildScriptByParagraphs(benchmark::State& state) {
    int length = 0;
    for (auto _ : state) {
        BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
        length = model.Text().GetTextLength();
    }
    state.counters["characters"] = static_cast<double>(length);
}
BENCHMARK(BM_BuildScriptByParagraphs)->Arg(1240)->Arg(12400)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
