// What one keystroke costs the script and its screenplay text over the reference screenplay: the
// script's reaction to "Text Changed" (it only flags the scene list and asks for one coalesced
// rebuild), and the text's content-change event, which looks up the element of the last
// paragraph. Both must stay independent of the script's length.
#include <benchmark/benchmark.h>

#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Display/KVTextEventPosting.h"
#include "FolioText/Text/KVFolioText.h"
#include "bench/BenchScriptModel.h"
#include "script/Text/KVSPText.h"

namespace {

using KorvelBench::BenchScriptModel;

// The first content-change event types the (empty) last paragraph, later ones find its element.
// Argument: scenes of the reference script.
void BM_ScriptTextChangedNotification(benchmark::State& state) {
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kPlainText);
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    const void* sender = script.Text().GetSubjectSender();
    for (auto _ : state) centre.PostNotification(KVFolioText::kTextChanged, sender);
    state.counters["characters"] = static_cast<double>(script.Text().GetTextLength());
}
BENCHMARK(BM_ScriptTextChangedNotification)->Arg(124)->Arg(1240)->Unit(benchmark::kNanosecond);

void BM_ScriptTextContentChangeEvent(benchmark::State& state) {
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kPlainText);
    for (auto _ : state)
        script.Text().PostTextEvent(KVSPText::kEventContent, KVFolioText::EventPosting::kHold);
    state.counters["characters"] = static_cast<double>(script.Text().GetTextLength());
}
BENCHMARK(BM_ScriptTextContentChangeEvent)->Arg(124)->Arg(1240)->Unit(benchmark::kNanosecond);

}  // namespace
