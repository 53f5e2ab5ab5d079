// SmartType's lists on the reference screenplay: the six lists counted afresh from the script
// (as after opening an old document or from the lists dialog), and a heading left with Return
// when every list already holds thousands of entries.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVSmartTypeListRebuilder.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "aids/smarttype/KVSmartTypeMgrImp.h"
#include "bench/BenchScriptModel.h"
#include "script/Elements/KVElementParagraphs.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::BenchScriptModel;
using Clock = std::chrono::steady_clock;

// Arguments: scenes. The first pass walks the text's paragraphs; later ones find the walk kept.
void BM_SmartTypeRebuildLists(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = model.Text();
    model.Script().GetMoreContinued().ApplyStandardMarkers();
    // The paragraph walk the rebuild shares with the scene list, measured on its own.
    const Clock::time_point walkStart = Clock::now();
    benchmark::DoNotOptimize(KVElementParagraphs::Of(text)->GetParagraphs().size());
    const double walkMs = std::chrono::duration<double, std::milli>(Clock::now() - walkStart).count();
    double firstMs = -1;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        KVSmartTypeLists lists(text);
        KVSmartTypeListRebuilder(text, lists).Rebuild(KVSmartTypeListNumber::kAll);
        benchmark::DoNotOptimize(lists.GetCount(KVSmartTypeListNumber::kCharacters));
        if (firstMs < 0) firstMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    KVSmartTypeLists lists(text);
    state.counters["first_ms"] = firstMs;
    state.counters["walk_ms"] = walkMs;
    state.counters["characters"] = static_cast<double>(lists.GetCount(KVSmartTypeListNumber::kCharacters));
    state.counters["locations"] = static_cast<double>(lists.GetCount(KVSmartTypeListNumber::kLocations));
}
BENCHMARK(BM_SmartTypeRebuildLists)->ArgNames({"scenes"})->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// Arguments: entries in every list, and whether the lists' index is kept between headings (1),
// made afresh for each (0), or as the program's manager keeps it when Return leaves the script's
// first heading (2). A heading's three parts added to lists of that size.
void BM_SmartTypeAddHeadingToLists(benchmark::State& state) {
    BenchScriptModel model(1, BenchScriptModel::Styling::kElements);
    KVSPText& text = model.Text();
    KVSmartTypeLists lists(text);
    const int entries = static_cast<int>(state.range(0));
    for (int number = 1; number <= 6; ++number) {
        std::vector<std::string> names;
        for (int i = 0; i < entries; ++i)
            names.push_back("ENTRY " + std::to_string(number) + "-" + std::to_string(i));
        lists.ReplaceList(static_cast<KVSmartTypeListNumber>(number), names);
    }
    const int64_t kept = state.range(1);
    KVSmartTypeMgrImp manager{KVSmartTypeMgrImp::Switches{}};
    text.SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
    int heading = 0;
    for (auto _ : state) {
        const std::string paragraph = "INT. PLACE " + std::to_string(heading++ % 64) + " - DAY";
        if (kept == 2) {
            manager.AddParagraphAtSelectionToLists(text, KVElementTypes::kSceneHeading);
        } else if (kept == 1) {
            lists.AddParagraph(paragraph, KVElementTypes::kSceneHeading);
        } else {
            KVSmartTypeLists fresh(text);
            fresh.AddParagraph(paragraph, KVElementTypes::kSceneHeading);
        }
    }
    state.counters["locations"] = static_cast<double>(lists.GetCount(KVSmartTypeListNumber::kLocations));
}
BENCHMARK(BM_SmartTypeAddHeadingToLists)
    ->ArgNames({"entries", "kept"})
    ->Args({5, 1})
    ->Args({5000, 1})
    ->Args({5, 0})
    ->Args({5000, 0})
    ->Args({5, 2})
    ->Args({5000, 2});

}  // namespace
