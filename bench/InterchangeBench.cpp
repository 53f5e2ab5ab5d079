// What importing and exporting the reference screenplay cost: its text with layout opened as a
// script (to the paginated document) and as a text document, its converter stream opened as a
// script, and the script written in each export format, all without a progress window. Compare
// with BM_NativeScriptOpen and BM_NativeScriptSave of the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "Common/Document/KVExportObject.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressUpdaterImp.h"
#include "FolioText/Rich/KVRTText.h"
#include "bench/BenchInterchangeScope.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "interchange/Export/KVFileConverterExportObject.h"
#include "interchange/Export/KVHTMLTextExportObject.h"
#include "interchange/Export/KVLayoutTextExportObject.h"
#include "interchange/Export/KVSchedExportObject.h"
#include "interchange/Export/KVTabDelimitedExportObject.h"
#include "interchange/Export/KVTextExportObject.h"
#include "interchange/Import/KVFileConverterImportObject.h"
#include "interchange/Import/KVTextCleaner.h"
#include "interchange/Import/KVTextImportObject.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using KorvelBench::InterchangeScope;

std::shared_ptr<KVSPDocument> ReferenceDocument(int scenes) {
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KorvelBench::FillNewScript(*document, KorvelBench::ReferenceScript(scenes));
    KVNotificationCenter::GetInstance().Perform();
    return document;
}

using Maker =
    std::function<std::unique_ptr<KVExportObject>(KVSPDocument& document, std::unique_ptr<KVOStream>)>;

// One export: the exporter made, run into a memory block and deleted (the dual dialogues laid flat
// and put back). Not inlined, so that an instruction count can take exactly it (callgrind's
// --toggle-collect='*ExportReference*').
[[gnu::noinline]] std::string ExportReference(KVSPDocument& document, const Maker& make) {
    KVMemObject block;
    std::string bytes;
    make(document, std::make_unique<KVOStream>(block))->ExportToBuffer(block, bytes);
    return bytes;
}

// The same export timed as the program makes it: the bytes stay in the memory block, as they go
// to the file, and only their count comes back (the program never copies an export out again).
[[gnu::noinline]] std::size_t ExportReferenceBytes(KVSPDocument& document, const Maker& make) {
    KVMemObject block;
    const std::unique_ptr<KVExportObject> exporter = make(document, std::make_unique<KVOStream>(block));
    exporter->Export();
    return static_cast<std::size_t>(exporter->GetOutputStream().GetSize());
}

std::unique_ptr<KVExportObject> LayoutText(KVSPDocument& document, std::unique_ptr<KVOStream> stream) {
    return std::make_unique<KVLayoutTextExportObject>(document.GetText(), std::move(stream), "Out",
                                                      KVLayoutTextExportObject::Layout::kLinesOnly);
}

std::unique_ptr<KVExportObject> Converter(KVSPDocument& document, std::unique_ptr<KVOStream> stream) {
    return std::make_unique<KVFileConverterExportObject>(document.GetText(), std::move(stream), "Out");
}

// One timed import: the file read into a new document (paginated when asked), the importer
// gone; null when the import stopped short. Not inlined, so that an instruction count can take
// exactly it (callgrind's --toggle-collect='*ImportReference*').
template <typename Importer, typename Document>
[[gnu::noinline]] std::shared_ptr<Document> ImportReference(const std::string& bytes, bool paginate,
                                                            int& pages) {
    auto document = std::make_shared<Document>(nullptr);
    KVMemObject block = KorvelBench::BlockOf(bytes);
    KVIStream stream(block);
    Importer importer(document->GetText(), &stream, "Reference.txt");
    importer.RunImport();
    if (!importer.IsComplete()) return nullptr;
    if (paginate) pages = document->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
    return document;
}

template <typename Importer, typename Document>
void MeasureImports(benchmark::State& state, const std::string& bytes, bool paginate, const char* label) {
    int pages = 0;
    for (auto _ : state) {
        std::shared_ptr<Document> document = ImportReference<Importer, Document>(bytes, paginate, pages);
        if (!document) state.SkipWithError("the import stopped short");
        state.PauseTiming();
        KVNotificationCenter::GetInstance().Perform();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    // Once more, outside the timing: the longest step, the longest wait a Cancel can have.
    {
        auto document = std::make_shared<Document>(nullptr);
        KVMemObject block = KorvelBench::BlockOf(bytes);
        KVIStream stream(block);
        Importer importer(document->GetText(), &stream, "Reference.txt");
        state.counters["step_ms"] = KorvelBench::LongestStepMilliseconds(importer);
        KVNotificationCenter::GetInstance().Perform();
        const std::string name = std::string(label) + "-" + std::to_string(state.range(0));
        KorvelBench::KeepNativeText(name + "-native", *document);
        if constexpr (std::is_same_v<Document, KVSPDocument>) {
            if (!std::getenv("KORVEL_BENCH_KEEP_OUTPUT")) return;
            KorvelBench::KeepOutput(name + "-converter", ExportReference(*document, Converter));
            KorvelBench::KeepOutput(name + "-layout", ExportReference(*document, LayoutText));
        }
    }
}

// Argument: scenes of the reference script.
void BM_TextImportAsScript(benchmark::State& state) {
    const InterchangeScope scope;
    const std::string text =
        ExportReference(*ReferenceDocument(static_cast<int>(state.range(0))), LayoutText);
    MeasureImports<KVTextImportObject, KVSPDocument>(state, text, true, "text-as-script");
}
BENCHMARK(BM_TextImportAsScript)
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_TextImportAsTextDocument(benchmark::State& state) {
    const InterchangeScope scope;
    const std::string text =
        ExportReference(*ReferenceDocument(static_cast<int>(state.range(0))), LayoutText);
    MeasureImports<KVTextCleaner, KVRTDocument>(state, text, false, "text-as-text");
}
BENCHMARK(BM_TextImportAsTextDocument)
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_ConverterImport(benchmark::State& state) {
    const InterchangeScope scope;
    const std::string stream =
        ExportReference(*ReferenceDocument(static_cast<int>(state.range(0))), Converter);
    MeasureImports<KVFileConverterImportObject, KVSPDocument>(state, stream, true, "converter");
}
BENCHMARK(BM_ConverterImport)
    ->Arg(124)
    ->Arg(1240)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Arguments: scenes, then the format (0 plain text, 1 text with layout, 2 script-based editing,
// 3 HTML, 4 converter stream, 5 tab-delimited dialogue, 6 scheduling export).
void BM_ExportFormat(benchmark::State& state) {
    const InterchangeScope scope;
    std::shared_ptr<KVSPDocument> document = ReferenceDocument(static_cast<int>(state.range(0)));
    // Laid out first, as a script open in its window is.
    state.counters["pages"] = document->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
    using Layout = KVLayoutTextExportObject::Layout;
    const Maker makers[] = {
        [](KVSPDocument& d, std::unique_ptr<KVOStream> s) -> std::unique_ptr<KVExportObject> {
            return std::make_unique<KVTextExportObject>(d.GetText(), std::move(s), "Out");
        },
        LayoutText,
        [](KVSPDocument& d, std::unique_ptr<KVOStream> s) -> std::unique_ptr<KVExportObject> {
            return std::make_unique<KVLayoutTextExportObject>(d.GetText(), std::move(s), "Out",
                                                              Layout::kPagesAndNumbers);
        },
        [](KVSPDocument& d, std::unique_ptr<KVOStream> s) -> std::unique_ptr<KVExportObject> {
            return std::make_unique<KVHTMLTextExportObject>(d.GetText(), std::move(s), "Out",
                                                            KVHTMLTextExportObject::HomePageLink::kOn);
        },
        Converter,
        [](KVSPDocument& d, std::unique_ptr<KVOStream> s) -> std::unique_ptr<KVExportObject> {
            return std::make_unique<KVTabDelimitedExportObject>(d, std::move(s), "Out");
        },
        [](KVSPDocument& d, std::unique_ptr<KVOStream> s) -> std::unique_ptr<KVExportObject> {
            return std::make_unique<KVSchedExportObject>(d.GetText(), std::move(s), "Out");
        },
    };
    const Maker& make = makers[state.range(1)];
    std::size_t bytes = 0;
    for (auto _ : state) bytes = ExportReferenceBytes(*document, make);
    state.counters["bytes"] = static_cast<double>(bytes);
    // Once more, outside the timing: the longest step, the longest wait a Cancel can have.
    {
        KVMemObject block;
        const std::unique_ptr<KVExportObject> exporter = make(*document, std::make_unique<KVOStream>(block));
        state.counters["step_ms"] = KorvelBench::LongestStepMilliseconds(*exporter);
    }
    if (std::getenv("KORVEL_BENCH_KEEP_OUTPUT"))
        KorvelBench::KeepOutput(
            "export-" + std::to_string(state.range(0)) + "-" + std::to_string(state.range(1)),
            ExportReference(*document, make));
}
BENCHMARK(BM_ExportFormat)
    ->ArgsProduct({{124, 1240}, {0, 1, 2, 3, 4, 5, 6}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
