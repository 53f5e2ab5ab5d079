// What saving and opening a screenplay as a native file cost, over the reference screenplay made
// as a new script is made: the save writes the document's XML text and replaces the file through
// the safe save; the open reads the file, parses it, fills a new document's text and lays it out
// into its pages with the screenplay rules. Targets: an open of at most 13 ms at 124 scenes and
// 117 ms at 1,240; a save of at most 10 ms at 124 scenes, linear in the length.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "bench/BenchFeatureScript.h"
#include "bench/BenchPeakMemory.h"
#include "bench/BenchProgram.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

// The print services the pages are measured with, for the benchmark's duration.
class BenchPrintScope {
public:
    BenchPrintScope() {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
    }
    ~BenchPrintScope() {
        KVNotificationCenter::GetInstance().Perform();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
    }
    BenchPrintScope(const BenchPrintScope&) = delete;
    BenchPrintScope& operator=(const BenchPrintScope&) = delete;
};

// A native file of the temporary folder holding the reference screenplay; removed with the object,
// unless KORVEL_BENCH_KEEP_OUTPUT is set in the environment (its path is then printed).
class NativeScriptFile {
public:
    explicit NativeScriptFile(const std::string& name)
        : mPath(std::filesystem::temp_directory_path() /
                ("korvel-" + name + "-" + std::to_string(::getpid()) + ".kvx")) {
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
    }
    ~NativeScriptFile() {
        if (std::getenv("KORVEL_BENCH_KEEP_OUTPUT")) {
            std::fprintf(stderr, "kept %s\n", mPath.c_str());
            return;
        }
        std::error_code ignored;
        std::filesystem::remove(mPath, ignored);
    }
    NativeScriptFile(const NativeScriptFile&) = delete;
    NativeScriptFile& operator=(const NativeScriptFile&) = delete;

    KVFileSpec Spec() const { return KVFileSpec(mPath.string()); }
    KVFile File() const { return KVFile(Spec()); }
    std::uintmax_t Size() const { return std::filesystem::file_size(mPath); }

private:
    std::filesystem::path mPath;
};

// A new screenplay document filled with the reference screenplay as a writer's new script is.
std::shared_ptr<KVSPDocument> MakeReferenceDocument(int scenes) {
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KorvelBench::FillNewScript(*document, KorvelBench::ReferenceScript(scenes));
    KVNotificationCenter::GetInstance().Perform();
    return document;
}

// Kept out of line, so that a profile can collect it alone.
[[gnu::noinline]] void SaveDocument(KVSPDocument& document, const NativeScriptFile& file) {
    KVFolioXMLFile::WriteXMLFile(document, file.Spec());
}

// As the program opens a native file: parsed and checked, read into a new document, its pages
// laid out.
[[gnu::noinline]] std::shared_ptr<KVSPDocument> OpenDocument(const NativeScriptFile& file, int& pages) {
    std::unique_ptr<KVXMLDocument> xml = KVXMLDocumentFactory::GetInstance().OpenFile(file.File());
    if (!xml) return nullptr;
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KVFolioXMLFile::ReadXMLDocument(*document, *xml);
    pages = document->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
    return document;
}

// The same with every feature element beside the text (BenchFeatureScript.h).
std::shared_ptr<KVSPDocument> MakeFeatureDocument(int scenes) {
    std::shared_ptr<KVSPDocument> document = MakeReferenceDocument(scenes);
    KorvelBench::AddEveryFeature(*document);
    KVNotificationCenter::GetInstance().Perform();
    return document;
}

// Opens the file once an iteration; the opened document goes outside the timing.
void MeasureOpens(benchmark::State& state, const NativeScriptFile& file) {
    int pages = 0;
    for (auto _ : state) {
        std::shared_ptr<KVSPDocument> opened = OpenDocument(file, pages);
        state.PauseTiming();
        if (!opened) {
            state.SkipWithError("the saved file does not open");
            break;
        }
        KVNotificationCenter::GetInstance().Perform();
        opened.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(file.Size());
}

// Argument: scenes of the reference script.
void BM_NativeScriptSave(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    const BenchPrintScope print;
    const NativeScriptFile file("native-save-bench");
    std::shared_ptr<KVSPDocument> document = MakeReferenceDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) SaveDocument(*document, file);
    state.counters["bytes"] = static_cast<double>(file.Size());
    state.counters["pages"] = document->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
}
BENCHMARK(BM_NativeScriptSave)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_NativeScriptOpen(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    const BenchPrintScope print;
    const NativeScriptFile file("native-open-bench");
    SaveDocument(*MakeReferenceDocument(static_cast<int>(state.range(0))), file);
    MeasureOpens(state, file);
}
BENCHMARK(BM_NativeScriptOpen)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The reference screenplay with every feature element: scene properties on every heading, 50
// notes, 200 beats and structure points, 10 pictures of about 1 MB. Targets: an open of at most
// 26 ms at 124 scenes; a save of at most twice the plain script's.
void BM_NativeFeatureScriptSave(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    const BenchPrintScope print;
    const NativeScriptFile file("native-feature-save-bench");
    std::shared_ptr<KVSPDocument> document = MakeFeatureDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) SaveDocument(*document, file);
    state.counters["bytes"] = static_cast<double>(file.Size());
}
BENCHMARK(BM_NativeFeatureScriptSave)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_NativeFeatureScriptOpen(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    const BenchPrintScope print;
    const NativeScriptFile file("native-feature-open-bench");
    SaveDocument(*MakeFeatureDocument(static_cast<int>(state.range(0))), file);
    MeasureOpens(state, file);
}
BENCHMARK(BM_NativeFeatureScriptOpen)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// In the child: the file opened as File > Open opens it, shown, laid out into its pages and
// painted.
void OpenScriptWindow(const NativeScriptFile& file, KorvelBench::PeakFigures& measured) {
    const KorvelBench::BenchProgram program;
    KMNSDocument* opened = KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
        file.Spec().GetPath(), KMDocumentController::Display::kShown);
    auto* script = opened ? dynamic_cast<KMSPDocument*>(opened->GetMacDocument()) : nullptr;
    if (!script) return;
    KorvelBench::SettleProgram();
    measured.pages = script->GetSPDocument()->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
    measured.engineBytes = KVFolioUtils::TextEngineMemory()->bytesInUse;
    KorvelBench::NoteHeldMemory(measured);
}

// Arguments: scenes of the reference script; 1 for every feature element beside the text
// (the pictures' bytes and bitmaps among them).
void BM_NativeScriptOpenPeakMemory(benchmark::State& state) {
    const NativeScriptFile file("native-peak-bench");
    {
        const KorvelBench::BenchEngineScope engine;
        const BenchPrintScope print;
        const int scenes = static_cast<int>(state.range(0));
        SaveDocument(*(state.range(1) ? MakeFeatureDocument(scenes) : MakeReferenceDocument(scenes)), file);
    }
    KorvelBench::PeakFigures figures;
    for (auto _ : state) {
        const auto open = [&file](KorvelBench::PeakFigures& measured) { OpenScriptWindow(file, measured); };
        if (!KorvelBench::MeasurePeakInChild(open, &figures)) {
            state.SkipWithError("the child process could not measure the open file");
            break;
        }
    }
    KorvelBench::ReportPeak(state, figures);
}
BENCHMARK(BM_NativeScriptOpenPeakMemory)
    ->Args({124, 0})
    ->Args({1240, 0})
    ->Args({124, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
