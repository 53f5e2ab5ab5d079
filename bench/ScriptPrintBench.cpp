// The screenplay printed and shown: every page of the reference screenplay printed into a PDF
// through the platform's page printer (paper, the text, headers, footers and the MORE/CONTINUED
// marks with every switch on), every page drawn in page view into an offscreen bitmap as the
// window shows it, and the memory of a saved script opened, and opened, saved and printed (see
// bench/BenchPeakMemory.h).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QString>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Streams/KVOStream.h"
#include "bench/BenchPeakMemory.h"
#include "bench/BenchScriptModel.h"
#include "bench/FolioPdfPrinter.h"
#include "engine/port/TELineCacheUse.h"
#include "script/Document/KVSPDocument.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using KorvelBench::BenchScriptModel;
using Rect = KVGenericRect<int>;

constexpr Rect kSurface = BenchScriptModel::kWindowSurface;

QString TemporaryPdfPath() {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("korvel-script-print-bench-" + std::to_string(::getpid()) + ".pdf");
    return QString::fromStdString(path.string());
}

// What the engine's line cache did while a benchmark ran: the lines it shaped a pass (lines not
// found: drawn for the first time, or let go to stay within the budget) and what it held at the end.
class LineCacheUse {
public:
    LineCacheUse() : mShapedBefore(TextEngine::LineCacheShapeCount()) {}
    void Report(benchmark::State& state) const {
        const auto shaped = static_cast<double>(TextEngine::LineCacheShapeCount() - mShapedBefore);
        state.counters["shaped_per_pass"] =
            state.iterations() > 0 ? shaped / static_cast<double>(state.iterations()) : 0;
        state.counters["line_cache_MB"] =
            static_cast<double>(TextEngine::LineCacheHeldBytes()) / (1024.0 * 1024.0);
    }

private:
    std::uint64_t mShapedBefore;
};

void WriteFileBytes(KVMemObject& block, const std::string& path) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(block.GetData()), block.GetLength());
}

// Argument: scenes of the reference script (124 scenes are 127 pages with the page-break rules).
void BM_ScriptPrintToPdf(benchmark::State& state) {
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = script.Text();
    BenchScriptModel::ShowPagesWithAllMarks(text);
    text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    const QString path = TemporaryPdfPath();
    std::size_t pages = 0;
    text.SetPrinting(true);
    const LineCacheUse cache;
    for (auto _ : state) pages = KorvelBench::PrintTextToPdf(text, path).size();
    cache.Report(state);
    text.SetPrinting(false);
    std::filesystem::remove(path.toStdString());
    state.counters["pages"] = static_cast<double>(pages);
    if (pages == 0) state.SkipWithError("the PDF file could not be written");
}
BENCHMARK(BM_ScriptPrintToPdf)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The window scrolled from the first page to the last, one surface at a time, each drawn whole.
void BM_ScriptDrawPagesInPageView(benchmark::State& state) {
    BenchScriptModel script(static_cast<int>(state.range(0)), BenchScriptModel::Styling::kElements);
    KVSPText& text = script.Text();
    BenchScriptModel::ShowPagesWithAllMarks(text);
    const int pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    const int height = text.GetDocumentHeight();
    const std::unique_ptr<KVGraphics> bitmap = KVGraphics::CreateOffscreen(kSurface);
    if (!bitmap) {
        state.SkipWithError("no offscreen graphics");
        return;
    }
    const LineCacheUse cache;
    for (auto _ : state) {
        for (int top = 0; top < height; top += kSurface.height) {
            text.SetScrollPositionRaw({0, top});
            text.DrawWithGraphics(*bitmap);
        }
    }
    cache.Report(state);
    text.SetScrollPositionRaw({0, 0});
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ScriptDrawPagesInPageView)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// The reference screenplay's text saved in its native stream into the file at path, by a child
// process, so that the benchmark process never holds the model; false when it could not be saved.
bool SaveScriptInChild(int scenes, const std::string& path) {
    KorvelBench::PeakFigures ignored;
    const auto save = [scenes, &path](KorvelBench::PeakFigures&) {
        BenchScriptModel script(scenes, BenchScriptModel::Styling::kElements);
        KVMemObject block;
        {
            KVOStream out(block);
            script.Text().Write(out);
        }
        WriteFileBytes(block, path);
    };
    return KorvelBench::MeasurePeakInChild(save, &ignored) && std::filesystem::file_size(path) > 0;
}

KVMemObject ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    return block;
}

// A saved script (the reference screenplay's text at a number of scenes) in a temporary file, with
// the page setup its page lengths need (US letter) for as long as the object lives.
class SavedScript {
public:
    explicit SavedScript(int scenes) : mPath(TemporaryPdfPath().toStdString() + ".script") {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        mSaved = SaveScriptInChild(scenes, mPath);
    }
    ~SavedScript() {
        std::filesystem::remove(mPath);
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
    }
    SavedScript(const SavedScript&) = delete;
    SavedScript& operator=(const SavedScript&) = delete;

    bool IsSaved() const { return mSaved; }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
    bool mSaved = false;
};

// The saved script opened as the application opens it: read into a new document, laid out into
// pages in page view with the marks on.
std::shared_ptr<KVSPDocument> OpenScript(const std::string& path) {
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KVMemObject saved = ReadFileBytes(path);
    KVIStream in(saved);
    document->GetText()->Read(in);
    BenchScriptModel::ShowPagesWithAllMarks(*document->GetText());
    document->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
    return document;
}

// Measures what open does in a child process of its own and reports it (see
// bench/BenchPeakMemory.h); then, the saved script is open in the engine that the child started.
void MeasureOpenScript(benchmark::State& state, const std::function<void(KVSPDocument&)>& then) {
    const SavedScript saved(static_cast<int>(state.range(0)));
    if (!saved.IsSaved()) {
        state.SkipWithError("the script could not be saved");
        return;
    }
    KorvelBench::PeakFigures figures;
    for (auto _ : state) {
        const auto open = [&saved, &then](KorvelBench::PeakFigures& measured) {
            const KorvelBench::BenchEngineScope engine;
            const std::shared_ptr<KVSPDocument> document = OpenScript(saved.Path());
            then(*document);
            measured.pages = document->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
            measured.engineBytes = engine.EngineBytes();
            KorvelBench::NoteHeldMemory(measured);
            KVNotificationCenter::GetInstance().Perform();
        };
        if (!KorvelBench::MeasurePeakInChild(open, &figures)) {
            state.SkipWithError("the child process could not measure the script");
            break;
        }
    }
    KorvelBench::ReportPeak(state, figures);
}

// The whole process while a saved script is open: read into a new document, laid out into pages
// in page view with the marks on. heap_MB is what the open script takes.
void BM_ScriptPeakMemory(benchmark::State& state) {
    MeasureOpenScript(state, [](KVSPDocument&) {});
}
BENCHMARK(BM_ScriptPeakMemory)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole process's peak with a saved script opened, saved again (the native document written to
// a file) and printed into a PDF (every page with headers, footers and marks), as a writer's
// session goes; heap_MB is what the open script holds afterwards (its line cache included).
void BM_ScriptOpenSavePrintPeakMemory(benchmark::State& state) {
    MeasureOpenScript(state, [](KVSPDocument& document) {
        const std::string path = TemporaryPdfPath().toStdString();
        KVMemObject block;
        {
            KVODataStream out(block);
            document.Write(out);
        }
        WriteFileBytes(block, path + ".saved");
        std::filesystem::remove(path + ".saved");
        KVSPText& text = *document.GetText();
        text.SetPrinting(true);
        KorvelBench::PrintTextToPdf(text, QString::fromStdString(path));
        text.SetPrinting(false);
        std::filesystem::remove(path);
    });
}
BENCHMARK(BM_ScriptOpenSavePrintPeakMemory)
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
