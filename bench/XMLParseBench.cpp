// The native format's XML layer: parsing a 300 KB file of the reference screenplay's paragraphs
// with one document object (its parser set up once and reused), and serialising it again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "bench/BenchScript.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Scopes/KVXMLNewNode.h"

namespace {

constexpr int kTargetBytes = 300 * 1024;
// A rough size of one written paragraph beyond its text, to stop adding near the target.
constexpr int kParagraphMarkup = 60;

// The reference screenplay's paragraphs as "Paragraph" elements with a "Type" and one "Text" run,
// repeated from the start until the file holds about 300 KB.
std::unique_ptr<KVXML> ParagraphDocument() {
    const auto script = KorvelBench::ReferenceScript(124);
    auto document = KVXMLFactory::GetInstance().CreateXML();
    document->CreateDocument("Korvel");
    document->SetIntAttribute("Version", 4);
    KVXMLNewNode content(*document, "Content");
    int bytes = 0;
    for (std::size_t i = 0; bytes < kTargetBytes; i = (i + 1) % script.size()) {
        KVXMLNewNode paragraph(*document, "Paragraph");
        paragraph.SetAttribute("Type", script[i].element);
        KVXMLNewNode text(*document, "Text");
        text.AddText(script[i].text);
        bytes += static_cast<int>(script[i].text.size() + script[i].element.size()) + kParagraphMarkup;
    }
    return document;
}

const KVMemObject& ParagraphFile() {
    static const KVMemObject file = [] {
        KVMemObject block;
        KVOStream stream(block);
        ParagraphDocument()->Save(stream);
        return block;
    }();
    return file;
}

void BM_XMLParseParagraphFile(benchmark::State& state) {
    const KVMemObject& file = ParagraphFile();
    auto document = KVXMLFactory::GetInstance().CreateXML();
    for (auto _ : state) {
        if (!document->Load(file)) state.SkipWithError("the paragraph file did not parse");
        benchmark::DoNotOptimize(document->GetRootNode());
    }
    state.SetBytesProcessed(state.iterations() * file.GetLength());
    state.counters["file_kb"] = file.GetLength() / 1024.0;
}
BENCHMARK(BM_XMLParseParagraphFile)->Unit(benchmark::kMillisecond);

void BM_XMLSaveParagraphFile(benchmark::State& state) {
    const KVMemObject& file = ParagraphFile();
    auto document = KVXMLFactory::GetInstance().CreateXML();
    document->Load(file);
    KVMemObject block(file.GetLength());
    KVOStream stream(block);
    for (auto _ : state) {
        document->Save(stream);
        benchmark::DoNotOptimize(block.GetData());
    }
    state.SetBytesProcessed(state.iterations() * file.GetLength());
}
BENCHMARK(BM_XMLSaveParagraphFile)->Unit(benchmark::kMillisecond);

}  // namespace
