// What saving and opening a screenplay as a native file cost, over the reference screenplay made
// as a new script is made: the save writes the document's XML text and replaces the file through
// the safe save; the open reads the file, parses it, fills a new document's text and lays it out
// into its pages with the screenplay rules. Targets: an open of at most 13 ms at 124 scenes and
// 117 ms at 1,240; a save of at most 10 ms at 124 scenes, linear in the length.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QObject>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextProcessor.h"
#include "Common/Text/KVTextProcessorRegistry.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "bench/BenchDressedScript.h"
#include "bench/BenchFeatureScript.h"
#include "bench/BenchPeakMemory.h"
#include "bench/BenchProgram.h"
#include "bench/BenchProgramWindow.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "engine/layout/TELineLayout.h"
#include "platform/App/KMPlatform.h"
#include "script/Commands/KVAutoContinuedsProcessor.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tagging/Manager/KVTagManager.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"
#include "xml/Document/KVXMLKeptSave.h"
#include "xml/Text/KVXMLKeptContent.h"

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

// The save inside a timed loop, kept out of line apart from the save before it, so that a profile
// can collect the saves after a key alone.
[[gnu::noinline]] void SaveAgain(KVSPDocument& document, const NativeScriptFile& file) {
    SaveDocument(document, file);
    // Not a tail call, so that a profile toggled on this function sees the save inside it.
    benchmark::ClobberMemory();
}

// The save as the program's Save command makes it: the content written to the temporary, the
// flush and the rename handed to the save thread. Answers the pending save.
[[gnu::noinline]] std::shared_ptr<KVPendingSave> SaveAgainLater(KVSPDocument& document,
                                                                const NativeScriptFile& file) {
    std::shared_ptr<KVPendingSave> pending = KVFolioXMLFile::WriteXMLFileLater(document, file.Spec());
    benchmark::ClobberMemory();
    return pending;
}

// What the idle time does after an open: the rest laid out (the page count lays it out) and the
// continued marks the open left to the idle pass. Answers the page count.
[[gnu::noinline]] int FinishOpenedDocument(KVSPDocument& document) {
    KVSPText& text = *document.GetText();
    const int pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    if (KVAutoContinuedsProcessor* continueds = text.GetAutoContinuedsProcessor())
        for (int pass = 0; pass < 100 && continueds->IsReady(); ++pass) continueds->Perform();
    return pages;
}

// As the program opens a native file: parsed and checked, read into a new document, its pages
// laid out and its continued marks worked out.
[[gnu::noinline]] std::shared_ptr<KVSPDocument> OpenDocument(const NativeScriptFile& file, int& pages) {
    std::unique_ptr<KVXMLDocument> xml = KVXMLDocumentFactory::GetInstance().OpenFile(file.File());
    if (!xml) return nullptr;
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KVFolioXMLFile::ReadXMLDocument(*document, *xml);
    pages = FinishOpenedDocument(*document);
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

// What a save after a key is timed to: the return of the program's Save command (the writer
// goes on typing while the save thread flushes and renames; the wait for that comes with the
// next key, outside the timing, and is counted as finish_ms), or the file durable and in place.
enum class SaveTimedTo { kCommandReturns, kFileDurable };

// Saves the document once an iteration after one character typed into the middle of its text
// (the key's own work outside the timing), as a writer saves: saved twice before.
void MeasureSavesAfterKey(benchmark::State& state, KVSPDocument& document, const NativeScriptFile& file,
                          SaveTimedTo timedTo = SaveTimedTo::kCommandReturns) {
    KVSPText& text = *document.GetText();
    // Saved twice before, as a writer's script is (BM_NativeFeatureScriptSave).
    SaveDocument(document, file);
    SaveDocument(document, file);
    const int middle = text.GetTextLength() / 2;
    std::shared_ptr<KVPendingSave> pending;
    double finishSeconds = 0;
    const auto finish = [&pending, &finishSeconds] {
        if (!pending) return;
        const auto start = std::chrono::steady_clock::now();
        pending->Wait();
        finishSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pending.reset();
    };
    for (auto _ : state) {
        state.PauseTiming();
        finish();
        text.SetSelection(KVRangeSpec(middle), KVFolioText::CaretDisplay::kHidden);
        KVKeyEvent key(false, false, false, 0, KVKey(U'e', 0));
        text.CharTyped(key);
        KVNotificationCenter::GetInstance().Perform();
        state.ResumeTiming();
        pending = SaveAgainLater(document, file);
        if (timedTo == SaveTimedTo::kFileDurable) pending->Wait();
    }
    finish();
    state.counters["finish_ms"] =
        benchmark::Counter(finishSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["bytes"] = static_cast<double>(file.Size());
    const KVXMLKeptSave* save = KVXMLKeptSave::Find(document);
    if (const KVXMLKeptContent* kept = save ? save->GetContent() : nullptr) {
        state.counters["appended"] = static_cast<double>(kept->GetAppendedCount());
        state.counters["written"] = static_cast<double>(kept->GetWrittenCount());
    }
}

// A save after one typed key, as a writer saves: the document was saved before, then a character
// goes into the middle of the script (the key's own work outside the timing). Argument: scenes
// of the reference script. Target: at most 0.5 ms at 124 scenes and 4.4 ms at 1,240.
void BM_NativeScriptSaveAfterKey(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    const BenchPrintScope print;
    const NativeScriptFile file("native-save-after-key-bench");
    std::shared_ptr<KVSPDocument> document = MakeReferenceDocument(static_cast<int>(state.range(0)));
    MeasureSavesAfterKey(state, *document, file);
}
BENCHMARK(BM_NativeScriptSaveAfterKey)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The same timed until the file is durable and in place (what the command waited for before the
// flush and the rename went to the save thread).
void BM_NativeScriptSaveAfterKeyDurable(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    const BenchPrintScope print;
    const NativeScriptFile file("native-save-after-key-durable-bench");
    std::shared_ptr<KVSPDocument> document = MakeReferenceDocument(static_cast<int>(state.range(0)));
    MeasureSavesAfterKey(state, *document, file, SaveTimedTo::kFileDurable);
}
BENCHMARK(BM_NativeScriptSaveAfterKeyDurable)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The same over the reference script dressed for printing (BenchDressedScript.h: a title page, a
// header and footer of fields, every MORE/CONTINUED mark). Target: within 1.3 times
// BM_NativeScriptSaveAfterKey at both lengths.
void BM_DressedScriptSaveAfterKey(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    const BenchPrintScope print;
    const NativeScriptFile file("dressed-save-after-key-bench");
    std::shared_ptr<KVSPDocument> document =
        KorvelBench::MakeDressedReferenceDocument(static_cast<int>(state.range(0)));
    KVNotificationCenter::GetInstance().Perform();
    MeasureSavesAfterKey(state, *document, file);
}
BENCHMARK(BM_DressedScriptSaveAfterKey)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// A save after one key typed in the program's own script window, as a writer saves: the window
// was saved before, then a letter goes into the middle of the script through the window's text
// view and everything the program does after it (notifications, idle passes, the idle processors
// to their end) runs outside the timing. Arguments: scenes of the reference script; 1 to show the
// navigator and the story map as well. Counters: the paragraphs the save appended from what the
// last one kept (appended) and wrote afresh (written).
void BM_WindowSaveAfterKey(benchmark::State& state) {
    const KorvelBench::BenchProgram program;
    const BenchPrintScope print;
    const KorvelBench::ShownWindow shown =
        KorvelBench::OpenWindow(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!shown.error.empty()) {
        state.SkipWithError(shown.error.c_str());
        KorvelBench::CloseWindow(shown);
        return;
    }
    const NativeScriptFile file("window-save-after-key-bench");
    KVSPDocument& document = *shown.controller->GetKVSPDocument();
    KVSPText& text = *shown.text;
    text.SetSelection(KVRangeSpec(text.GetTextLength() / 2), KVFolioText::CaretDisplay::kShown);
    SaveDocument(document, file);
    for (auto _ : state) {
        state.PauseTiming();
        KorvelBench::SendKey(*shown.view, Qt::Key_E, QStringLiteral("e"));
        for (int pass = 0; pass < 5; ++pass) KorvelBench::Settle();
        for (KVTextProcessor* processor : KVTextProcessorRegistry::GetInstance().GetProcessors())
            for (int pass = 0; pass < 100000 && processor->IsReady(); ++pass)
                processor->Process(processor->GetChunkSize());
        for (int pass = 0; pass < 5; ++pass) KorvelBench::Settle();
        state.ResumeTiming();
        SaveAgain(document, file);
    }
    const KVXMLKeptSave* save = KVXMLKeptSave::Find(document);
    if (const KVXMLKeptContent* kept = save ? save->GetContent() : nullptr) {
        state.counters["appended"] = static_cast<double>(kept->GetAppendedCount());
        state.counters["written"] = static_cast<double>(kept->GetWrittenCount());
    }
    state.counters["bytes"] = static_cast<double>(file.Size());
    KorvelBench::CloseWindow(shown);
}
BENCHMARK(BM_WindowSaveAfterKey)
    ->Args({124, 0})
    ->Args({1240, 0})
    ->Args({124, 1})
    ->Args({1240, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_NativeScriptOpen(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    const BenchPrintScope print;
    const NativeScriptFile file("native-open-bench");
    SaveDocument(*MakeReferenceDocument(static_cast<int>(state.range(0))), file);
    MeasureOpens(state, file);
}
BENCHMARK(BM_NativeScriptOpen)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// As the program opens a native file for its window: parsed and checked, read into a new
// document, and laid out through the first two pages (what a window shows of a script just
// opened and the page below it); the rest waits for the idle layout.
[[gnu::noinline]] std::shared_ptr<KVSPDocument> OpenDocumentToFirstPage(const NativeScriptFile& file) {
    std::unique_ptr<KVXMLDocument> xml = KVXMLDocumentFactory::GetInstance().OpenFile(file.File());
    if (!xml) return nullptr;
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KVFolioXMLFile::ReadXMLDocument(*document, *xml);
    KVSPText& text = *document->GetText();
    TextEngine::LayOutThrough(text.GetEngineRef(), 2 * text.GetViewRect().height);
    return document;
}

// Arguments: scenes of the reference script; 0 to measure the open to its first two pages laid
// out, 1 to measure what the idle time does after it (FinishOpenedDocument).
// Targets: at most 1.7 ms at 124 scenes and 26 ms at 1,240 to the first page; the rest within
// 1.2 times the whole open of BM_NativeScriptOpen.
void BM_NativeScriptOpenFirstPage(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    const BenchPrintScope print;
    const NativeScriptFile file("native-open-first-page-bench");
    SaveDocument(*MakeReferenceDocument(static_cast<int>(state.range(0))), file);
    const bool rest = state.range(1) != 0;
    int pages = 0;
    for (auto _ : state) {
        if (rest) state.PauseTiming();
        std::shared_ptr<KVSPDocument> opened = OpenDocumentToFirstPage(file);
        if (!opened) {
            state.SkipWithError("the saved file does not open");
            break;
        }
        if (rest) state.ResumeTiming();
        if (!rest) state.PauseTiming();
        pages = FinishOpenedDocument(*opened);
        if (rest) state.PauseTiming();
        KVNotificationCenter::GetInstance().Perform();
        opened.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_NativeScriptOpenFirstPage)
    ->Args({124, 0})
    ->Args({1240, 0})
    ->Args({124, 1})
    ->Args({1240, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The program's own parts for the benchmark's duration: its assembly, and the script parts its
// application object installs at launch (each script's story map, beat board and tag manager),
// so that what a writer adds beside the text is kept, saved and read as in the program.
class ProgramPartsScope {
public:
    ProgramPartsScope() {
        KMApplicationParts::Install();
        KVAppScriptPartsFactory::Install();
    }
    ~ProgramPartsScope() {
        KVNotificationCenter::GetInstance().Perform();
        KVAppScriptPartsFactory::Uninstall();
    }
    ProgramPartsScope(const ProgramPartsScope&) = delete;
    ProgramPartsScope& operator=(const ProgramPartsScope&) = delete;
};

// What the feature benchmarks add to the reference screenplay.
enum FeatureDress : int {
    kPlainText = 0,     // nothing: the same text under the program's parts
    kWriterDress = 1,   // beats, story map markers, notes and every speaker tagged (BenchFeatureScript.h)
    kTagsOnly = 2,      // every speaker tagged, about four tags a scene
    kEveryFeature = 3,  // scene properties, notes, beats and ten pictures of about 1 MB
};

// What every feature benchmark stands on: the engine, printing and the program's parts.
struct FeatureBenchScopes {
    const KorvelBench::BenchEngineScope engine;
    const BenchPrintScope print;
    const ProgramPartsScope parts;
};

std::shared_ptr<KVSPDocument> MakeDressedDocument(int scenes, int dress, int& tags) {
    std::shared_ptr<KVSPDocument> document = MakeReferenceDocument(scenes);
    tags = 0;
    if (dress == kWriterDress || dress == kTagsOnly)
        tags = KorvelBench::DressAsWriter(*document, dress == kWriterDress);
    else if (dress == kEveryFeature)
        KorvelBench::AddEveryFeature(*document);
    KVNotificationCenter::GetInstance().Perform();
    return document;
}

// Arguments: scenes of the reference script; what is added to it (FeatureDress). Targets: a
// dressed open within 1.3 times the plain one at both lengths, the 1,240-scene script with its
// 5,000 tags opened in at most 150 ms; a dressed save within 1.3 times the plain one.
void BM_NativeFeatureScriptSave(benchmark::State& state) {
    const FeatureBenchScopes scopes;
    const NativeScriptFile file("native-feature-save-bench");
    int tags = 0;
    std::shared_ptr<KVSPDocument> document =
        MakeDressedDocument(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), tags);
    // Saved twice before, as a writer's script is: the first save keeps what it wrote, the second
    // reads the scenes' pages once for the headings it keeps; every iteration is then the same save.
    SaveDocument(*document, file);
    SaveDocument(*document, file);
    for (auto _ : state) SaveAgain(*document, file);
    state.counters["bytes"] = static_cast<double>(file.Size());
    state.counters["tags"] = tags;
}

void BM_NativeFeatureScriptOpen(benchmark::State& state) {
    const FeatureBenchScopes scopes;
    const NativeScriptFile file("native-feature-open-bench");
    int tags = 0;
    SaveDocument(
        *MakeDressedDocument(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), tags), file);
    MeasureOpens(state, file);
    state.counters["tags"] = tags;
}

// A save after one typed key of the reference script under the program's parts, plain or as a
// writer dresses it. Arguments: scenes of the reference script; kPlainText or kWriterDress.
// Target: the writer's dress within 1.3 times BM_NativeScriptSaveAfterKey at both lengths.
void BM_NativeFeatureScriptSaveAfterKey(benchmark::State& state) {
    const FeatureBenchScopes scopes;
    const NativeScriptFile file("native-feature-save-after-key-bench");
    int tags = 0;
    std::shared_ptr<KVSPDocument> document =
        MakeDressedDocument(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), tags);
    MeasureSavesAfterKey(state, *document, file);
    state.counters["tags"] = tags;
}
BENCHMARK(BM_NativeFeatureScriptSaveAfterKey)
    ->Args({124, kPlainText})
    ->Args({1240, kPlainText})
    ->Args({124, kWriterDress})
    ->Args({1240, kWriterDress})
    ->Unit(benchmark::kMillisecond);

void FeatureArguments(benchmark::internal::Benchmark* benchmark) {
    for (const int scenes : {124, 1240})
        for (const int dress : {kPlainText, kWriterDress, kTagsOnly}) benchmark->Args({scenes, dress});
    benchmark->Args({124, kEveryFeature});
    benchmark->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_NativeFeatureScriptSave)->Apply(FeatureArguments);
BENCHMARK(BM_NativeFeatureScriptOpen)->Apply(FeatureArguments);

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

// Waits for the first paint of a script window's text view: an application-wide filter, so that
// the view made by the open is watched from its first event on.
class FirstTextPaint : public QObject {
public:
    FirstTextPaint() { qApp->installEventFilter(this); }
    ~FirstTextPaint() override { qApp->removeEventFilter(this); }
    FirstTextPaint(const FirstTextPaint&) = delete;
    FirstTextPaint& operator=(const FirstTextPaint&) = delete;

    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<KMFolioTextView*>(watched)) painted = true;
        return false;
    }
};

// What a script a File > Open opened and showed gives the benchmark; null members when the open
// failed.
struct OpenedWindow {
    KMSPDocument* script = nullptr;
    KMFolioTextView* view = nullptr;
};

// File > Open of the file, shown, the event loop run until the text view painted (at most a few
// hundred passes, so that a window that never paints ends the measure rather than hangs it).
[[gnu::noinline]] OpenedWindow OpenToFirstPaint(const NativeScriptFile& file) {
    const FirstTextPaint paint;
    KMNSDocument* opened = KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
        file.Spec().GetPath(), KMDocumentController::Display::kShown);
    OpenedWindow window;
    window.script = opened ? dynamic_cast<KMSPDocument*>(opened->GetMacDocument()) : nullptr;
    for (int pass = 0; pass < 500 && window.script && !paint.painted; ++pass) {
        KVNotificationCenter::GetInstance().Perform();
        QApplication::processEvents();
    }
    if (!paint.painted) return {};
    auto* controller = dynamic_cast<KMScriptWindowController*>(opened->GetFirstWindowController());
    window.view = controller ? controller->GetTextView() : nullptr;
    return window;
}

// Arguments: scenes of the reference script; 0 to measure the open to its first painted page, 1
// to measure what the idle layout does after it (every later page laid out, as a query of the
// page count finishes it); 1 for the program's script parts (the story map, which reads every
// page as the script opens). Targets: the first page at most 1.7 ms at 124 scenes and 26 ms at
// 1,240; the idle layout after it within 1.2 times the whole open of BM_NativeScriptOpen.
void BM_NativeScriptWindowFirstPaint(benchmark::State& state) {
    const NativeScriptFile file("native-first-page-bench");
    const KorvelBench::BenchProgram program;
    // With the program's assembly and script parts the opened script has its story map and beat
    // board as in the program.
    std::optional<ProgramPartsScope> parts;
    if (state.range(2) != 0) parts.emplace();
    SaveDocument(*MakeReferenceDocument(static_cast<int>(state.range(0))), file);
    const bool rest = state.range(1) != 0;
    int pages = 0;
    for (auto _ : state) {
        if (rest) state.PauseTiming();
        const OpenedWindow window = OpenToFirstPaint(file);
        if (!window.view) {
            state.SkipWithError("the opened script window did not paint");
            break;
        }
        if (rest) state.ResumeTiming();
        if (!rest) state.PauseTiming();
        pages = window.script->GetSPDocument()->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
        if (rest) state.PauseTiming();
        KorvelBench::CloseEveryDocument();
        KVNotificationCenter::GetInstance().Perform();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_NativeScriptWindowFirstPaint)
    ->ArgsProduct({{124, 1240}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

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

namespace {

// A file of the reference screenplay whose tag manager holds `count` definitions, each linked
// to the one before it and the one after it.
void SaveLinkedDefinitions(const NativeScriptFile& file, int count) {
    std::shared_ptr<KVSPDocument> document = MakeReferenceDocument(124);
    KVTagManager& manager = *document->GetScript()->GetTagManager();
    const KVUUID category = manager.AddCategoryWithNewId("Linked", KVFontDesc::MakeStyles(1));
    std::vector<KVUUID> ids;
    ids.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        ids.push_back(KVUUID::Create());
        manager.AddDefinition("Linked tag " + std::to_string(n), ids.back(), category, 0);
    }
    for (std::size_t n = 0; n + 1 < ids.size(); ++n) {
        manager.AddLink(ids[n], ids[n + 1]);
        manager.AddLink(ids[n + 1], ids[n]);
    }
    KVNotificationCenter::GetInstance().Perform();
    SaveDocument(*document, file);
}

// Argument: the linked definitions. Target: 100,000 (a file of about 20 MB) opened in under
// 2 s, the opened document holding less than 4 times the file's bytes (heap_MB against
// file_MB, measured in a child process).
void BM_NativeLinkedTagDefinitionsOpen(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    const BenchPrintScope print;
    const ProgramPartsScope parts;
    const NativeScriptFile file("native-linked-tags-bench");
    SaveLinkedDefinitions(file, static_cast<int>(state.range(0)));
    MeasureOpens(state, file);
    KorvelBench::PeakFigures figures;
    const auto open = [&file](KorvelBench::PeakFigures& measured) {
        int pages = 0;
        const std::shared_ptr<KVSPDocument> opened = OpenDocument(file, pages);
        measured.pages = pages;
        KorvelBench::NoteHeldMemory(measured);
    };
    if (!KorvelBench::MeasurePeakInChild(open, &figures)) {
        state.SkipWithError("the child process could not measure the open file");
        return;
    }
    KorvelBench::ReportPeak(state, figures);
    constexpr double kMegabyte = 1024.0 * 1024.0;
    state.counters["file_MB"] = static_cast<double>(file.Size()) / kMegabyte;
    state.counters["heap_per_file_byte"] =
        static_cast<double>(figures.heldHeapBytes) / static_cast<double>(file.Size());
}
BENCHMARK(BM_NativeLinkedTagDefinitionsOpen)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

namespace {

// A native file just under the largest the readers take (arg: its megabytes), of action
// paragraphs of 4 KB: so large a file is mostly long texts.
void WriteLargestFile(const NativeScriptFile& file, std::size_t megabytes) {
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
        "<Korvel Version=\"4\" DocumentType=\"Script\" Template=\"No\">\n<Content>\n";
    const std::string paragraph =
        "<Paragraph Type=\"Action\"><Text>" + std::string(4000, 'x') + " and the rest.</Text></Paragraph>\n";
    const std::string end = "</Content>\n</Korvel>\n";
    const std::size_t size = (megabytes << 20) - end.size();
    std::string text = head;
    text.reserve(size + end.size());
    while (text.size() + paragraph.size() <= size) text += paragraph;
    text += end;
    std::FILE* out = std::fopen(file.Spec().GetPath().c_str(), "wb");
    if (!out) return;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
}

// Target: a 255 MB file read into a new document (parsed, checked and its text filled; the pages
// wait for idle time) in under 2 s, the child's resident memory growing by less than 4 times the
// file's bytes (rss_growth_over_file).
void BM_NativeLargestFileOpen(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    const BenchPrintScope print;
    const NativeScriptFile file("native-largest-bench");
    WriteLargestFile(file, static_cast<std::size_t>(state.range(0)));
    const auto open = [&file] {
        std::unique_ptr<KVXMLDocument> xml = KVXMLDocumentFactory::GetInstance().OpenFile(file.File());
        if (!xml) return std::shared_ptr<KVSPDocument>();
        auto document = std::make_shared<KVSPDocument>(nullptr);
        KVFolioXMLFile::ReadXMLDocument(*document, *xml);
        return document;
    };
    for (auto _ : state) {
        std::shared_ptr<KVSPDocument> opened = open();
        state.PauseTiming();
        if (!opened) state.SkipWithError("the file does not open");
        opened.reset();
        KVNotificationCenter::GetInstance().Perform();
        state.ResumeTiming();
    }
    KorvelBench::PeakFigures figures;
    const auto measure = [&open](KorvelBench::PeakFigures& measured) {
        const std::shared_ptr<KVSPDocument> opened = open();
        KorvelBench::NoteHeldMemory(measured);
    };
    if (!KorvelBench::MeasurePeakInChild(measure, &figures)) {
        state.SkipWithError("the child process could not measure the open file");
        return;
    }
    KorvelBench::ReportPeak(state, figures);
    const auto fileBytes = static_cast<double>(file.Size());
    state.counters["file_MB"] = fileBytes / (1024.0 * 1024.0);
    state.counters["rss_growth_over_file"] =
        static_cast<double>(figures.peakResidentBytes - figures.startResidentBytes) / fileBytes;
}
BENCHMARK(BM_NativeLargestFileOpen)->Arg(16)->Arg(255)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
