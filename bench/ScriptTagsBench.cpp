// Tag lookups over the reference screenplay with a tagged stretch every 200 characters (50
// different tag numbers): the tag display's per-scene location of every scene's tags, and the
// tagged runs around one range in the middle of the script, which walk from the text start.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "bench/BenchScriptModel.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::BenchScriptModel;

constexpr int kTagSpacing = 200;
constexpr int kTagLength = 40;
constexpr int kTagNumbers = 50;

void TagTheScript(KVSPText& text) {
    const int length = text.GetTextLength();
    for (int start = 0; start + kTagLength < length; start += kTagSpacing) {
        const int number = (start / kTagSpacing) % kTagNumbers + 1;
        text.ApplyFontDesc(KVFontDesc::MakeTagNumber(number), KVRangeSpec(start, start + kTagLength),
                           KVFolioText::UndoRecording::kNone);
    }
}

// Argument: scenes of the reference script. Reports the tags located over all scenes.
void BM_LocateTagsPerScene(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& script = model.Script();
    TagTheScript(model.Text());
    std::size_t located = 0;
    for (auto _ : state) {
        located = 0;
        for (int scene = 0; scene < script.GetSceneCount(); ++scene)
            located += script.LocateTagsInRange(KVRangeSpec(script.GetSceneRange(scene))).size();
    }
    state.counters["scenes"] = static_cast<double>(script.GetSceneCount());
    state.counters["located"] = static_cast<double>(located);
}
BENCHMARK(BM_LocateTagsPerScene)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// Reports the runs answered.
void BM_TaggedRunsAroundTheMiddle(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& script = model.Script();
    TagTheScript(model.Text());
    const int middle = model.Text().GetTextLength() / 2;
    std::size_t runs = 0;
    for (auto _ : state) runs = script.GetTaggedRuns(KVRangeSpec(middle, middle + kTagSpacing)).size();
    state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(BM_TaggedRunsAroundTheMiddle)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
