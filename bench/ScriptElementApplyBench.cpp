// Element application over the reference screenplay made into a script with the default
// elements: one element given to 1,000 paragraphs at once (with its fix-ups, restyled), as a
// selection retyped by the writer; and the element set replaced by one whose every element has a
// changed format, restyling the whole script, as after the elements dialog. The paragraph count
// is reported.
#include <benchmark/benchmark.h>

#include <vector>

#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVRangeSpec.h"
#include "bench/BenchScriptModel.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::BenchScriptModel;

constexpr int kParagraphsRetyped = 1000;

// The starts of the text's paragraphs.
std::vector<int> ParagraphStarts(KVSPText& text) {
    std::vector<int> starts;
    const KVParagraphIterator end = KVParagraphIterator::End(text);
    for (KVParagraphIterator it = KVParagraphIterator::Begin(text, nullptr); it != end; ++it)
        starts.push_back((*it).start);
    return starts;
}

// Alternates between two elements so that every pass changes every paragraph.
void BM_ApplyElementTo1000Paragraphs(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& script = model.Script();
    const std::vector<int> starts = ParagraphStarts(model.Text());
    const std::size_t first = starts.size() / 4;
    const KVRangeSpec range(starts[first], starts[first + kParagraphsRetyped] - 1);
    const KVElement* elements[] = {script.GetElements().FindByType(KVElementTypes::kAction),
                                   script.GetElements().FindByType(KVElementTypes::kGeneral)};
    int pass = 0;
    for (auto _ : state) {
        script.ApplyElement(*elements[pass++ % 2], range, KVScript::ElementFixups::kApply,
                            KVScript::Restyle::kYes, KVScript::SceneNumbers::kKeep);
    }
    state.counters["paragraphs"] = kParagraphsRetyped;
}
BENCHMARK(BM_ApplyElementTo1000Paragraphs)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// Each pass widens every element's left indent by a point, then narrows it again on the next.
void BM_ReplaceElementSetRestylingTheScript(benchmark::State& state) {
    BenchScriptModel model(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVScript& script = model.Script();
    int step = 1;
    for (auto _ : state) {
        KVElementList changed = script.GetElements();
        for (KVElement& element : changed.GetElements()) {
            KVParagraphSpec& spec = element.GetParagraphSpec();
            spec.SetLeftIndent(spec.GetLeftIndent() + step);
        }
        step = -step;
        model.Text().SetElements(changed, KVScript::Restyle::kYes);
    }
    state.counters["paragraphs"] = static_cast<double>(ParagraphStarts(model.Text()).size());
}
BENCHMARK(BM_ReplaceElementSetRestylingTheScript)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
