// Element lookups of the screenplay model: every paragraph of the reference screenplay looks its
// element up by name and asks its pagination kind, as formatting and measuring a script do for
// each paragraph; and the per-kind getters that the typing logic calls on every key.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchScript.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementUtils.h"

namespace {

KVElementList DefaultList() {
    KVElementList list;
    KVElementUtils::AddDefaultElements(list.GetElements(), KVShortcutKeys::kDigits);
    return list;
}

// Argument: scenes of the reference script.
void BM_ElementKindsOfScript(benchmark::State& state) {
    const std::vector<KorvelBench::ScriptParagraph> script =
        KorvelBench::ReferenceScript(static_cast<int>(state.range(0)));
    const KVElementList list = DefaultList();
    for (auto _ : state) {
        int kinds = 0;
        for (const KorvelBench::ScriptParagraph& paragraph : script) {
            const KVElement* element = list.FindByName(paragraph.element);
            kinds += (element ? *element : list.GetDefaultElement()).GetPaginateAsTypeID();
        }
        benchmark::DoNotOptimize(kinds);
    }
    state.counters["paragraphs"] = static_cast<double>(script.size());
}
BENCHMARK(BM_ElementKindsOfScript)->Arg(124)->Arg(1240)->Unit(benchmark::kMicrosecond);

void BM_CommonElementGetters(benchmark::State& state) {
    const KVElementList list = DefaultList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&list.GetActionElement());
        benchmark::DoNotOptimize(&list.GetDialogueElement());
        benchmark::DoNotOptimize(&list.GetTransitionElement());
    }
}
BENCHMARK(BM_CommonElementGetters);

// The cost of resolving a kind from its name, as after each rename or read.
void BM_ResolveKindFromName(benchmark::State& state) {
    KVElement element;
    for (auto _ : state) {
        element.SetName("End of Act");
        benchmark::DoNotOptimize(element.GetTypeID());
    }
}
BENCHMARK(BM_ResolveKindFromName);

}  // namespace
