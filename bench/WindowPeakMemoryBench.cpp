// Peak memory of the program with the reference screenplay in its script window: a new
// screenplay opened as File > New opens one (its window shown under the offscreen platform),
// filled with the reference screenplay as a new script is filled, laid out into pages and painted.
// Measured in a child process (bench/BenchPeakMemory.h): peak_rss_MB is the whole process's
// resident peak (targets: at most 60 MB at 124 scenes, 100 MB at 1,240), heap_MB what the open
// document and its window hold, engine_MB the text engine's own bytes.
//
// BM_ProgramWindowMemory measures the same with the window the program gives a writer: its own
// assembly (KMApplicationParts, the boards and tag manager each script gets), the story map strip,
// the navigator on its Scenes tab and spelling checked as the writer types (target: at most
// 100 MB resident at 1,240 scenes). BM_ProgramWindowMemoryAfterCorrections then makes 300
// corrections in a long Dialogue of that window, as a writer corrects a typo: three letters
// typed, three Backspaces, the right three letters typed, each key with its events and paints,
// and the deferred work done every ten corrections; the heap and the resident memory are noted
// before the first and after the last (target: the memory after them within 20 MiB of the memory
// before them; heap_growth_since_mark_MB and rss_growth_since_mark_MB).
// Run: build/bench/korvel_bench --benchmark_filter='BM_ProgramWindowMemory'
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <memory>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "bench/BenchPeakMemory.h"
#include "bench/BenchProgram.h"
#include "bench/BenchProgramWindow.h"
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

// The event loop run for the span, as the program's runs while the writer pauses.
void RunEventLoopFor(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

constexpr int kCorrections = 300;

// In the child: the program's window as a writer has it, with the script of that many scenes;
// with corrections, the memory is marked before them and noted after them.
void OpenProgramWindow(int scenes, int corrections, KorvelBench::PeakFigures& measured) {
    const KorvelBench::BenchProgram program;
    const KorvelBench::ShownWindow shown = KorvelBench::OpenWindow(scenes, true);
    if (!shown.error.empty() || !shown.view) return;
    if (KMFolioTextPP* pane = shown.view->GetDisplayPane(); pane && !pane->IsAutoCheckEnabled())
        pane->SetCheckerEnabled(true);
    // The idle work the opening started (the spelling pass, the navigator's rows) is done.
    RunEventLoopFor(std::chrono::milliseconds(5000));
    measured.pages = shown.text->GetPageCount(KVFolioText::PageLayout::kLayOut);
    if (corrections > 0) {
        KorvelBench::NoteMark(measured);
        const auto type = [&](int key, const QString& text) {
            KorvelBench::SendKey(*shown.view, key, text);
            KorvelBench::Settle();
        };
        for (int i = 0; i < corrections; ++i) {
            type(Qt::Key_T, QStringLiteral("t"));
            type(Qt::Key_E, QStringLiteral("e"));
            type(Qt::Key_H, QStringLiteral("h"));
            for (int back = 0; back < 3; ++back) type(Qt::Key_Backspace, QString());
            type(Qt::Key_T, QStringLiteral("t"));
            type(Qt::Key_H, QStringLiteral("h"));
            type(Qt::Key_E, QStringLiteral("e"));
            if (i % 10 == 9) RunEventLoopFor(std::chrono::milliseconds(600));
        }
        RunEventLoopFor(std::chrono::milliseconds(5000));
    }
    measured.engineBytes = KVFolioUtils::TextEngineMemory()->bytesInUse;
    KorvelBench::NoteHeldMemory(measured);
    KorvelBench::CloseWindow(shown);
}

void MeasureProgramWindow(benchmark::State& state, int corrections) {
    const int scenes = static_cast<int>(state.range(0));
    KorvelBench::PeakFigures figures;
    for (auto _ : state) {
        const auto open = [scenes, corrections](KorvelBench::PeakFigures& measured) {
            OpenProgramWindow(scenes, corrections, measured);
        };
        if (!KorvelBench::MeasurePeakInChild(open, &figures)) {
            state.SkipWithError("the child process could not measure the window");
            break;
        }
    }
    KorvelBench::ReportPeak(state, figures);
}

void BM_ProgramWindowMemory(benchmark::State& state) {
    MeasureProgramWindow(state, 0);
}

void BM_ProgramWindowMemoryAfterCorrections(benchmark::State& state) {
    MeasureProgramWindow(state, kCorrections);
}

BENCHMARK(BM_ScriptWindowPeakMemory)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProgramWindowMemory)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProgramWindowMemoryAfterCorrections)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(1);
