// The parse of the program's open (KVXMLFactory::LoadXML) on documents built to be costly: one
// element with very many attributes (arg: their count; past the limit of one element, refused) and a document
// just under the largest the readers take (arg: its megabytes), and the open of a file past it, which is
// refused unread. Measured: the time of the parse, and in a child process the peak memory it takes against
// the size of the file (peak_over_file: rss growth over file bytes).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Streams/KVMemObject.h"
#include "bench/BenchPeakMemory.h"
#include "platform/App/KMPlatform.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVXMLParseLimits.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
    "<Korvel DocumentType=\"Script\" Version=\"5\">\n<Content>\n";

KVMemObject Block(const std::string& text) {
    KVMemObject block(static_cast<int>(text.size()));
    block.Write(text.data(), static_cast<int>(text.size()));
    return block;
}

std::string ManyAttributes(int count) {
    std::string text = kHeader;
    text += "<Paragraph";
    for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"1\"";
    return text + "/>\n</Content>\n</Korvel>\n";
}

// Paragraphs of 4 KB: a file so large is mostly long texts (pictures' data), and the count of its
// items stays well within the parse limits.
std::string LargeDocument(std::size_t megabytes) {
    const std::string paragraph =
        "<Paragraph Type=\"Action\"><Text>" + std::string(4000, 'x') + " and the rest.</Text></Paragraph>\n";
    const std::string end = "</Content>\n</Korvel>\n";
    const std::size_t size = (megabytes << 20) - end.size();
    std::string text = kHeader;
    text.reserve(size + end.size());
    while (text.size() + paragraph.size() <= size) text += paragraph;
    return text + end;
}

// Whether the parse is to take the document or refuse it.
enum class Verdict { kTaken, kRefused };

void MeasureParse(benchmark::State& state, const std::string& text, Verdict expected = Verdict::kTaken) {
    const KVMemObject block = Block(text);
    for (auto _ : state) {
        const bool taken = KVXMLFactory::GetInstance().LoadXML(block) != nullptr;
        if (taken != (expected == Verdict::kTaken)) {
            state.SkipWithError(taken ? "the document parsed" : "the document did not parse");
            return;
        }
    }
    KorvelBench::PeakFigures figures;
    const auto parse = [&block](KorvelBench::PeakFigures& measured) {
        const std::unique_ptr<KVXML> read = KVXMLFactory::GetInstance().LoadXML(block);
        KorvelBench::NoteHeldMemory(measured);
    };
    if (KorvelBench::MeasurePeakInChild(parse, &figures)) {
        KorvelBench::ReportPeak(state, figures);
        state.counters["peak_over_file"] =
            static_cast<double>(figures.peakResidentBytes - figures.startResidentBytes) /
            static_cast<double>(text.size());
    }
    state.counters["file_MB"] = static_cast<double>(text.size()) / (1 << 20);
}

// Past the attributes one element may have (KVXMLParseLimits), the document is refused before the
// parse holds them.
void BM_OpenManyAttributes(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    MeasureParse(state, ManyAttributes(static_cast<int>(count)),
                 count > KVXMLParseLimits::kMaxElementAttributes ? Verdict::kRefused : Verdict::kTaken);
}
BENCHMARK(BM_OpenManyAttributes)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(300'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_OpenLargestDocument(benchmark::State& state) {
    MeasureParse(state, LargeDocument(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_OpenLargestDocument)->Arg(255)->Unit(benchmark::kMillisecond)->Iterations(1);

// A 300 MB file (sparse: nothing written) past the largest document: refused before it is read.
void BM_OpenFilePastTheLargest(benchmark::State& state) {
    KMPlatform::InstallFileSystem();
    KMPlatform::InstallStreams();
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("korvel-hostile-bench-" + std::to_string(::getpid()) + ".kvx");
    if (FILE* file = std::fopen(path.c_str(), "wb")) std::fclose(file);
    std::filesystem::resize_file(path, std::uintmax_t{300} << 20);
    for (auto _ : state) {
        if (KVXMLDocumentFactory::GetInstance().OpenFile(KVFile(KVFileSpec(path.string())))) {
            state.SkipWithError("the file past the largest document opened");
            break;
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenFilePastTheLargest)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
