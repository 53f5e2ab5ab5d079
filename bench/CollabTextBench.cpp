// Benchmarks of shared editing: the owner moving a late command's range over 100,000 changes it
// logged since the command's sender last heard from it; and a guest opening the script it was
// sent (parsed and read into its copy, laid out to its page count), to compare with
// BM_NativeScriptOpen of the same size.
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "bench/BenchChildProcess.h"
#include "bench/BenchScriptModel.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Text/KVSPTextCollabCommandDelegate.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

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

// Argument: scenes of the reference script.
void BM_CollabReceivedScriptOpen(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
    KVPrintAreaInfo::Invalidate();
    const std::string script = KorvelBench::ReferenceFileBytes(static_cast<int>(state.range(0)));
    if (script.empty()) {
        state.SkipWithError("no reference file");
        return;
    }
    auto controller = std::make_shared<KVCollabController>();
    KVSPTextCollabCommandDelegate delegate(controller);
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_shared<KVSPDocument>(nullptr);
        KVCollabControlRecord record;
        record.document = document;
        record.owner = record.holder = 5;  // another participant's script
        controller->SetControlRecord(0, record);
        state.ResumeTiming();
        std::unique_ptr<KVXMLDocument> reader = KVXMLDocumentFactory::GetInstance().OpenText(script);
        if (!reader || !delegate.OpenReceivedDocument(*controller, 0, *reader)) {
            state.SkipWithError("the received script does not open");
            break;
        }
        pages = document->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
        state.PauseTiming();
        delegate.DetachFromText();
        KVNotificationCenter::GetInstance().Perform();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(script.size());
    KVNotificationCenter::GetInstance().Perform();
    KVPrintFactory::Reset();
    KVPrintAreaInfo::Invalidate();
}
BENCHMARK(BM_CollabReceivedScriptOpen)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
