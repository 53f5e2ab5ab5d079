// What reading and writing the other word processors' RTF, opening old version-4 documents and
// comparing two scripts cost on the reference screenplay. Compare with BM_NativeScriptOpen and
// BM_NativeScriptSave of the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressUpdaterImp.h"
#include "FolioText/Rich/KVRTText.h"
#include "bench/BenchInterchangeScope.h"
#include "bench/BenchPeakMemory.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "interchange/Compare/KVCompareDocument.h"
#include "interchange/Export/KVLayoutTextExportObject.h"
#include "interchange/Export/KVRTFExportObject.h"
#include "interchange/Import/KVRTFImportObject.h"
#include "interchange/Legacy/KVFourFileReader.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/interchange/support/ICFourFileWriter.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using OldFormatsScope = KorvelBench::InterchangeScope;

std::shared_ptr<KVSPDocument> ReferenceDocument(const std::vector<KorvelBench::ScriptParagraph>& script) {
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KorvelBench::FillNewScript(*document, script);
    KVNotificationCenter::GetInstance().Perform();
    return document;
}

// One RTF export, the exporter made and deleted; not inlined, for callgrind's
// --toggle-collect='*ExportReferenceRTF*'.
[[gnu::noinline]] std::string ExportReferenceRTF(KVSPDocument& document) {
    KVMemObject block;
    std::string bytes;
    KVRTFExportObject exporter(document.GetText(), std::make_unique<KVOStream>(block), "Out");
    exporter.ExportToBuffer(block, bytes);
    return bytes;
}

// The same export timed as the program makes it: the bytes stay in the memory block, as they go
// to the file, and only their count comes back.
[[gnu::noinline]] std::size_t ExportReferenceRTFBytes(KVSPDocument& document) {
    KVMemObject block;
    KVRTFExportObject exporter(document.GetText(), std::make_unique<KVOStream>(block), "Out");
    exporter.Export();
    return static_cast<std::size_t>(exporter.GetOutputStream().GetSize());
}

using KorvelBench::BlockOf;

// One timed import: the RTF read into a new document and paginated, the importer gone; null when
// the import stopped short. Not inlined, so that an instruction count can take exactly it
// (callgrind's --toggle-collect='*ImportReferenceRTF*').
template <typename Document>
[[gnu::noinline]] std::shared_ptr<Document> ImportReferenceRTF(const std::string& rtf, int& pages) {
    auto document = std::make_shared<Document>(nullptr);
    KVMemObject block = BlockOf(rtf);
    KVIStream stream(block);
    KVRTFImportObject importer(document->GetText(), &stream, "Reference.rtf");
    importer.RunImport();
    if (!importer.IsComplete()) return nullptr;
    pages = document->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
    return document;
}

template <typename Document>
void MeasureRTFImports(benchmark::State& state, const std::string& rtf, const char* label) {
    int pages = 0;
    for (auto _ : state) {
        std::shared_ptr<Document> document = ImportReferenceRTF<Document>(rtf, pages);
        if (!document) state.SkipWithError("the import stopped short");
        state.PauseTiming();
        KVNotificationCenter::GetInstance().Perform();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
    // Once more, outside the timing: the longest step, the longest wait a Cancel can have.
    {
        auto document = std::make_shared<Document>(nullptr);
        KVMemObject block = BlockOf(rtf);
        KVIStream stream(block);
        KVRTFImportObject importer(document->GetText(), &stream, "Reference.rtf");
        state.counters["step_ms"] = KorvelBench::LongestStepMilliseconds(importer);
        KVNotificationCenter::GetInstance().Perform();
        KorvelBench::KeepNativeText(std::string(label) + "-" + std::to_string(state.range(0)) + "-native",
                                    *document);
    }
}

// The reference script at 124 and 1,240 scenes, in milliseconds, the median of five runs reported.
void ReferenceSizesFiveTimes(benchmark::internal::Benchmark* run) {
    run->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
}

// Argument: scenes of the reference script.
void BM_RTFImportAsScript(benchmark::State& state) {
    const OldFormatsScope scope;
    const std::string rtf = ExportReferenceRTF(
        *ReferenceDocument(KorvelBench::ReferenceScript(static_cast<int>(state.range(0)))));
    MeasureRTFImports<KVSPDocument>(state, rtf, "rtf-as-script");
}
BENCHMARK(BM_RTFImportAsScript)->Apply(ReferenceSizesFiveTimes);

void BM_RTFImportAsTextDocument(benchmark::State& state) {
    const OldFormatsScope scope;
    const std::string rtf = ExportReferenceRTF(
        *ReferenceDocument(KorvelBench::ReferenceScript(static_cast<int>(state.range(0)))));
    MeasureRTFImports<KVRTDocument>(state, rtf, "rtf-as-text");
}
BENCHMARK(BM_RTFImportAsTextDocument)->Apply(ReferenceSizesFiveTimes);

void BM_RTFExport(benchmark::State& state) {
    const OldFormatsScope scope;
    std::shared_ptr<KVSPDocument> document =
        ReferenceDocument(KorvelBench::ReferenceScript(static_cast<int>(state.range(0))));
    std::size_t bytes = 0;
    for (auto _ : state) bytes = ExportReferenceRTFBytes(*document);
    state.counters["bytes"] = static_cast<double>(bytes);
    // Once more, outside the timing: the longest step, the longest wait a Cancel can have.
    KVMemObject block;
    KVRTFExportObject exporter(document->GetText(), std::make_unique<KVOStream>(block), "Out");
    state.counters["step_ms"] = KorvelBench::LongestStepMilliseconds(exporter);
}
BENCHMARK(BM_RTFExport)->Apply(ReferenceSizesFiveTimes);

// A version-4 document of the reference screenplay opened as the program opens one: the engine
// read, the records converted, the element set applied again, the pages laid out.
void BM_FourFileOpen(benchmark::State& state) {
    const OldFormatsScope scope;
    std::string file;
    {
        std::shared_ptr<KVSPDocument> source =
            ReferenceDocument(KorvelBench::ReferenceScript(static_cast<int>(state.range(0))));
        KVSPText& text = *source->GetText();
        file = InterchangeTesting::MakeFourFile(
            text, {InterchangeTesting::ArrayRecord(
                      KVFourFileReader::kElementsKey,
                      InterchangeTesting::ElementRecordsOf(text.GetElements(), true))});
    }
    int pages = 0;
    for (auto _ : state) {
        auto document = std::make_shared<KVSPDocument>(nullptr);
        KVMemObject block = BlockOf(file);
        KVIStream stream(block);
        document->ReadForeign([&] { KVFourFileReader().Read(stream, *document); });
        pages = document->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
        state.PauseTiming();
        KVNotificationCenter::GetInstance().Perform();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(file.size());
    if (std::getenv("KORVEL_BENCH_KEEP_OUTPUT")) {
        auto document = std::make_shared<KVSPDocument>(nullptr);
        KVMemObject block = BlockOf(file);
        KVIStream stream(block);
        document->ReadForeign([&] { KVFourFileReader().Read(stream, *document); });
        document->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
        const std::string name = "four-file-" + std::to_string(state.range(0));
        KorvelBench::KeepOutput(name + "-rtf", ExportReferenceRTF(*document));
        KVMemObject out;
        std::string bytes;
        KVLayoutTextExportObject(document->GetText(), std::make_unique<KVOStream>(out), "Out",
                                 KVLayoutTextExportObject::Layout::kPagesAndNumbers)
            .ExportToBuffer(out, bytes);
        KorvelBench::KeepOutput(name + "-layout", bytes);
        KVNotificationCenter::GetInstance().Perform();
    }
}
BENCHMARK(BM_FourFileOpen)->Apply(ReferenceSizesFiveTimes);

// Arguments: scenes, then the share of paragraphs (percent) that differ by one word.
void BM_CompareScripts(benchmark::State& state) {
    const OldFormatsScope scope;
    const std::vector<KorvelBench::ScriptParagraph> script =
        KorvelBench::ReferenceScript(static_cast<int>(state.range(0)));
    std::vector<KorvelBench::ScriptParagraph> changed = script;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> percent(0, 99);
    for (KorvelBench::ScriptParagraph& paragraph : changed)
        if (percent(random) < state.range(1)) paragraph.text = "Changed " + paragraph.text;
    std::shared_ptr<KVSPDocument> front = ReferenceDocument(script);
    std::shared_ptr<KVSPDocument> other = ReferenceDocument(changed);
    std::size_t entries = 0;
    for (auto _ : state) {
        auto target = std::make_shared<KVSPDocument>(nullptr);
        KVCompareDocument compare(front->GetText(), other->GetText(), target->GetText());
        if (!compare.Compare()) state.SkipWithError("the comparison stopped");
        state.PauseTiming();
        entries = KVCompareDocument::ParagraphSequence(*target->GetText()).size();
        KVNotificationCenter::GetInstance().Perform();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["paragraphs"] = static_cast<double>(entries);
    // Once more, outside the timing: the longest wait between two asks of the cancel test (from
    // the start to the first, and from the last to the end too), what a Cancel waits for at most.
    {
        using Clock = std::chrono::steady_clock;
        Clock::time_point last = Clock::now();
        double longest = 0;
        const auto note = [&] {
            const Clock::time_point now = Clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        };
        auto target = std::make_shared<KVSPDocument>(nullptr);
        KVCompareDocument compare(front->GetText(), other->GetText(), target->GetText(), [&] {
            note();
            return false;
        });
        compare.Compare();
        note();
        state.counters["cancel_ms"] = longest;
        KVNotificationCenter::GetInstance().Perform();
    }
    // The memory the comparison takes, measured in a child process of its own (BenchPeakMemory.h):
    // the resident high-water mark above where the child started, the kernel's count of the pages
    // the comparison touched at its most; the heap in use above the start (glibc's count of the
    // bytes handed out), sampled at every ask of the cancel test and at the end, the most of the
    // samples; and the heap the marked-up result holds once done.
    KorvelBench::PeakFigures memory;
    const auto compareOnce = [&](KorvelBench::PeakFigures& measured) {
        auto target = std::make_shared<KVSPDocument>(nullptr);
        KVCompareDocument compare(front->GetText(), other->GetText(), target->GetText(), [&] {
            KorvelBench::NoteHeapSample(measured);
            return false;
        });
        compare.Compare();
        KorvelBench::NoteHeapSample(measured);
        KorvelBench::NoteHeldMemory(measured);
    };
    if (KorvelBench::MeasurePeakInChild(compareOnce, &memory)) {
        constexpr double kMegabyte = 1024.0 * 1024.0;
        state.counters["peak_rss_growth_MB"] =
            static_cast<double>(memory.peakResidentBytes - memory.startResidentBytes) / kMegabyte;
        state.counters["heap_peak_MB"] = static_cast<double>(memory.sampledPeakHeapBytes) / kMegabyte;
        state.counters["result_heap_MB"] = static_cast<double>(memory.heldHeapBytes) / kMegabyte;
    }
    // The entries the paragraph level's table keeps (only those above 0).
    std::size_t kept = 0;
    KVCompareDocument::FindCommon(KVCompareDocument::ParagraphSequence(*front->GetText()),
                                  KVCompareDocument::ParagraphSequence(*other->GetText()), &kept);
    state.counters["level_entries"] = static_cast<double>(kept);
}
BENCHMARK(BM_CompareScripts)
    ->ArgsProduct({{124, 1240}, {1, 30, 100}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
