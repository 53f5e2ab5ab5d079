// Numbering the scenes of the reference screenplay: renumbering every scene from 1, and numbering
// all scenes keeping existing numbers when every second scene has lost its number (each of those
// gets a lettered number between its neighbours). The scene count is reported.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Common/Text/KVPositionSpec.h"
#include "bench/BenchScriptModel.h"
#include "script/Elements/KVElementList.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"

namespace {

using KorvelBench::BenchScriptModel;
using Existing = KVSceneNumberMgr::ExistingNumbers;

struct NumberingModel {
    explicit NumberingModel(int scenes)
        : model(scenes, BenchScriptModel::Styling::kElements),
          numbers(*KVSPTextData::Of(model.Text()).GetSceneNumberMgr()),
          heading(model.Script().GetElements().GetSceneHeadingElement()) {
        numbers.CollectElementParagraphs(heading, 0, headings);
    }
    void NumberAll(Existing existing) {
        numbers.NumberScenes(heading, existing, "1", KVPositionSpec(0), nullptr);
    }

    BenchScriptModel model;
    KVSceneNumberMgr& numbers;
    const KVElement& heading;
    std::vector<int> headings;
};

// Argument: scenes of the reference script.
void BM_RenumberAllScenes(benchmark::State& state) {
    NumberingModel numbering(static_cast<int>(state.range(0)));
    for (auto _ : state) numbering.NumberAll(Existing::kRenumber);
    state.counters["scenes"] = static_cast<double>(numbering.headings.size());
}
BENCHMARK(BM_RenumberAllScenes)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_NumberScenesKeepingExisting(benchmark::State& state) {
    NumberingModel numbering(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        numbering.NumberAll(Existing::kRenumber);
        for (std::size_t i = 1; i < numbering.headings.size(); i += 2)
            numbering.numbers.SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, "",
                                                   KVPositionSpec(numbering.headings[i]));
        state.ResumeTiming();
        numbering.NumberAll(Existing::kKeep);
    }
    state.counters["scenes"] = static_cast<double>(numbering.headings.size());
}
BENCHMARK(BM_NumberScenesKeepingExisting)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
