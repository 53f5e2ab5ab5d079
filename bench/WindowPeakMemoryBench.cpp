// Peak memory of the program with the reference screenplay in its script window: a new
// screenplay opened as File > New opens one (its window shown under the offscreen platform),
// filled with the reference screenplay as a new script is filled, laid out into pages and painted.
// Measured in a child process (bench/BenchPeakMemory.h): peak_rss_MB is the whole process's
// resident peak (targets: at most 60 MB at 124 scenes, 100 MB at 1,240), heap_MB what the open
// document and its window hold, engine_MB the text engine's own bytes.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "bench/BenchPeakMemory.h"
#include "bench/BenchProgram.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "platform/App/KMPlatform.h"
#include "script/Commands/KVEditingCommandMaker.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

// In the child: the program's services, the window with the script, its pages and paint.
void OpenScriptWindow(int scenes, KorvelBench::PeakFigures& measured) {
    const KorvelBench::BenchProgram program;
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    auto* script = document ? dynamic_cast<KMSPDocument*>(document->GetMacDocument()) : nullptr;
    if (!script) return;
    KVSPDocument& core = *script->GetSPDocument();
    KorvelBench::FillNewScript(core, KorvelBench::ReferenceScript(scenes));
    KorvelBench::SettleProgram();
    measured.pages = core.GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
    measured.engineBytes = KVFolioUtils::TextEngineMemory()->bytesInUse;
    KorvelBench::NoteHeldMemory(measured);
}

void BM_ScriptWindowPeakMemory(benchmark::State& state) {
    const int scenes = static_cast<int>(state.range(0));
    KorvelBench::PeakFigures figures;
    for (auto _ : state) {
        const auto open = [scenes](KorvelBench::PeakFigures& measured) {
            OpenScriptWindow(scenes, measured);
        };
        if (!KorvelBench::MeasurePeakInChild(open, &figures)) {
            state.SkipWithError("the child process could not measure the window");
            break;
        }
    }
    KorvelBench::ReportPeak(state, figures);
}

}  // namespace

BENCHMARK(BM_ScriptWindowPeakMemory)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(1);
