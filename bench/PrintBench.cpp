// What printing and exporting a dressed screenplay cost (the reference screenplay with a title
// page, a header of scene number, file name and page number fields, a dated footer and every
// MORE/CONTINUED mark): the PDF export through the screenplay's export object, and printing every
// page to a file through the document's print manager and print job, over the platform's print
// context with a file destination.
// Beside them, the page drawing alone (the same pages drawn by the page drawer straight into the
// platform's PDF and file contexts), the floor the jobs add to. Targets: 66 ms at 124 scenes
// (127 pages), 500 ms at 1,240.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintMgr.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVFolioPrinterImp.h"
#include "FolioText/Display/KVPrintPageDrawer.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "bench/BenchDressedScript.h"
#include "bench/BenchProgram.h"
#include "bench/BenchScriptModel.h"
#include "bench/FolioPdfPrinter.h"
#include "platform/App/KMPlatform.h"
#include "platform/Print/KMPrintContext.h"
#include "platform/Print/KMPrintFactory.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintToPDFContext.h"
#include "script/Document/KVSPDocument.h"
#include "script/Print/KVSPToPDFExportObject.h"
#include "script/Text/KVSPText.h"

namespace {

// An output file of the temporary folder, removed with the object, unless KORVEL_BENCH_KEEP_OUTPUT
// is set in the environment (to look at the PDF: its path is then printed).
class OutputFile {
public:
    explicit OutputFile(const std::string& name, const std::string& extension = ".pdf")
        : mPath(std::filesystem::temp_directory_path() /
                ("korvel-" + name + "-" + std::to_string(::getpid()) + extension)) {}
    ~OutputFile() {
        if (std::getenv("KORVEL_BENCH_KEEP_OUTPUT")) {
            std::fprintf(stderr, "kept %s\n", mPath.c_str());
            return;
        }
        std::error_code ignored;
        std::filesystem::remove(mPath, ignored);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::string Path() const { return mPath.string(); }
    QString QPath() const { return QString::fromStdString(mPath.string()); }
    std::uintmax_t Size() const {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(mPath, error);
        return error ? 0 : size;
    }
    void Remove() const {
        std::error_code ignored;
        std::filesystem::remove(mPath, ignored);
    }

private:
    std::filesystem::path mPath;
};

// What every benchmark here holds: the program's services with the platform's printing (its print
// factory, with the default printer's paper or Letter, and the text page printer), and the dressed
// reference screenplay saved as a native file and opened as File > Open opens it (its window not
// shown).
class DressedDocument {
public:
    explicit DressedDocument(int scenes) : mFile("dressed-script", ".kvx") {
        // In place of the letter pages the program's services start with here.
        KVPrintFactory::SetInstance(std::make_unique<KMPrintFactory>());
        KorvelBench::InstallFolioPrinting();
        KVPrintAreaInfo::Invalidate();
        if (!KorvelBench::SaveDressedReferenceFile(scenes, mFile.Path())) return;
        KMNSDocument* opened = KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
            mFile.Path(), KMDocumentController::Display::kHidden);
        auto* script = opened ? dynamic_cast<KMSPDocument*>(opened->GetMacDocument()) : nullptr;
        document = script ? script->GetSPDocument() : nullptr;
        KorvelBench::SettleProgram();
    }
    DressedDocument(const DressedDocument&) = delete;
    DressedDocument& operator=(const DressedDocument&) = delete;

    KVSPText& Text() { return *document->GetText(); }
    int ScriptPages() { return Text().GetPageCount(KVFolioText::PageLayout::kLayOut); }

private:
    KorvelBench::BenchProgram mProgram;
    OutputFile mFile;

public:
    // Null when the file could not be saved or opened.
    KVSPDocument* document = nullptr;
};

// Every page of the text into the context's open document, each from the offset where the page
// starts; false when a page could not be drawn.
bool DrawTextPages(KVFolioText& text, KVPrintContextImp& context) {
    const int pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    for (int page = 0; page < pages; ++page) {
        const int start = text.ResolveRange(KVPageRangeSpec(page)).start;
        context.BeginPage();
        const std::unique_ptr<KVFolioPrinterImp> printer = KVPrintPageDrawer::CreateFolioPrinter();
        if (!printer) return false;
        const bool more = KVPrintPageDrawer::DrawPrintPage(*printer, text, context, start);
        context.EndPage();
        if (!more) break;
    }
    return true;
}

// The title pages and then the script's pages into one document of the context, as the print
// job lays them out; false when the document could not be written.
[[gnu::noinline]] bool DrawDressedPages(KVSPDocument& document, KMPrintContext& context) {
    if (!context.BeginDocument(KorvelBench::kDressedTitle) || !context.GetPainter()) return false;
    KVSPText& text = *document.GetText();
    text.SetPrinting(true);
    bool drawn = true;
    if (KVMultiPageText* titlePage = document.GetTitlePageText()) drawn = DrawTextPages(*titlePage, context);
    drawn = drawn && DrawTextPages(text, context);
    text.SetPrinting(false);
    return context.EndDocument() && context.FinishOutput() && drawn;
}

[[gnu::noinline]] void ExportDocument(KVSPDocument& document, const OutputFile& file) {
    KVSPToPDFExportObject(true).Save(document, KVFileSpec(file.Path()), false);
}

// The document's own print manager, printing as File > Print does once the dialog is confirmed,
// with the document's print settings sending the output to the file and the title page on.
[[gnu::noinline]] bool PrintDocumentToFile(KVSPDocument& document, const OutputFile& file) {
    // The documents' print settings are copies of the process-wide ones, where a confirmed print
    // dialog leaves its choice.
    auto* factory = dynamic_cast<KMPrintFactory*>(KVPrintFactory::TryGetInstance());
    if (!factory) return false;
    factory->GetPrintSettings().SetDestination(KMPrintInfo::Destination::kFile);
    factory->GetPrintSettings().SetOutputFile(file.QPath());
    KVPrintPrefs::GetInstance().SetPrintTitlePage(true);
    const std::unique_ptr<KVPrintMgr> manager = document.CreatePrintManager();
    return manager && manager->Print();
}

// The figures every benchmark reports; an error when the output file was not written.
void ReportOutput(benchmark::State& state, DressedDocument& dressed, const OutputFile& file) {
    state.counters["pages"] = dressed.ScriptPages() + 1;
    state.counters["bytes"] = static_cast<double>(file.Size());
    if (file.Size() == 0) state.SkipWithError("no PDF was written");
}

// Argument: scenes of the reference script.
void BM_ScriptExportPdf(benchmark::State& state) {
    DressedDocument dressed(static_cast<int>(state.range(0)));
    if (!dressed.document) {
        state.SkipWithError("the dressed script could not be saved and opened");
        return;
    }
    const OutputFile file("export-pdf-bench");
    const bool wasModified = dressed.document->IsModified();
    for (auto _ : state) ExportDocument(*dressed.document, file);
    ReportOutput(state, dressed, file);
    if (dressed.document->IsModified() != wasModified)
        state.SkipWithError("the export changed the modified state");
}
BENCHMARK(BM_ScriptExportPdf)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The same export through Qt's PDF writer, which the export used before our own.
void BM_ScriptExportPdfQtWriter(benchmark::State& state) {
    KMPrintContext::SetPdfWriter(KMPrintContext::PdfWriter::kQt);
    BM_ScriptExportPdf(state);
    KMPrintContext::SetPdfWriter(KMPrintContext::PdfWriter::kOwn);
}
BENCHMARK(BM_ScriptExportPdfQtWriter)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_ScriptPrintToFile(benchmark::State& state) {
    DressedDocument dressed(static_cast<int>(state.range(0)));
    if (!dressed.document) {
        state.SkipWithError("the dressed script could not be saved and opened");
        return;
    }
    const OutputFile file("print-file-bench");
    for (auto _ : state) {
        file.Remove();
        if (!PrintDocumentToFile(*dressed.document, file)) {
            state.SkipWithError("the print manager printed nothing");
            break;
        }
    }
    ReportOutput(state, dressed, file);
}
BENCHMARK(BM_ScriptPrintToFile)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The floor of the export: the pages drawn into the platform's PDF context, with no job around.
void BM_ScriptPdfPagesDrawn(benchmark::State& state) {
    DressedDocument dressed(static_cast<int>(state.range(0)));
    if (!dressed.document) {
        state.SkipWithError("the dressed script could not be saved and opened");
        return;
    }
    const OutputFile file("pdf-pages-bench");
    for (auto _ : state) {
        KMPrintToPDFContext context(KMPrintInfo(), file.QPath());
        if (!DrawDressedPages(*dressed.document, context)) {
            state.SkipWithError("the PDF context could not be written");
            break;
        }
    }
    ReportOutput(state, dressed, file);
}
BENCHMARK(BM_ScriptPdfPagesDrawn)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The floor of printing to a file: the pages drawn into a platform context with a file
// destination.
void BM_ScriptFilePagesDrawn(benchmark::State& state) {
    DressedDocument dressed(static_cast<int>(state.range(0)));
    if (!dressed.document) {
        state.SkipWithError("the dressed script could not be saved and opened");
        return;
    }
    const OutputFile file("file-pages-bench");
    for (auto _ : state) {
        auto info = std::make_shared<KMPrintInfo>();
        info->SetDestination(KMPrintInfo::Destination::kFile);
        info->SetOutputFile(file.QPath());
        KMPrintContext context(info);
        if (!DrawDressedPages(*dressed.document, context)) {
            state.SkipWithError("the file context could not be written");
            break;
        }
    }
    ReportOutput(state, dressed, file);
}
BENCHMARK(BM_ScriptFilePagesDrawn)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
