// What saving and opening a screenplay document cost: the native document body (header, script
// text with its side data, title page and the window, security, page-format and split-view
// records) written to memory and read back into the document, over the reference screenplay; and
// the same as a writer meets it: the opened script saved into a file the way the platform document
// saves it, and a saved file opened into a new document up to its paginated pages.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaImp.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSessionImp.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Streams/KVOStream.h"
#include "bench/BenchScriptModel.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using kvtest::LetterPrintFactory;

using KorvelBench::BenchScriptModel;
using Rect = KVGenericRect<int>;

// A document without platform document whose script text holds the reference screenplay.
class BenchDocument {
public:
    explicit BenchDocument(int scenes) : mModel(scenes, BenchScriptModel::Styling::kElements) {
        KVPrintFactory::SetInstance(std::make_unique<LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        mDocument = std::make_shared<KVSPDocument>(nullptr);
        KVMemObject block;
        {
            KVOStream out(block);
            mModel.Text().Write(out);
        }
        block.SetPosition(0);
        KVIStream in(block);
        mDocument->GetText()->Read(in);
    }
    ~BenchDocument() {
        KVNotificationCenter::GetInstance().Perform();
        mDocument.reset();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
    }
    BenchDocument(const BenchDocument&) = delete;
    BenchDocument& operator=(const BenchDocument&) = delete;

    KVSPDocument& Document() { return *mDocument; }
    void WriteTo(KVMemObject& block) {
        KVODataStream out(block);
        mDocument->Write(out);
    }
    // The document's native stream read into it again, as opening its saved file reads it: laid
    // out into its pages.
    void Reopen() {
        KVMemObject block;
        WriteTo(block);
        block.SetPosition(0);
        KVIDataStream in(block);
        mDocument->Read(in);
        KVNotificationCenter::GetInstance().Perform();
    }

private:
    BenchScriptModel mModel;
    std::shared_ptr<KVSPDocument> mDocument;
};

// A file of the temporary folder, removed with the object.
class BenchFile {
public:
    explicit BenchFile(const std::string& name)
        : mPath(std::filesystem::temp_directory_path() /
                ("korvel-" + name + "-" + std::to_string(::getpid()) + ".kvx")) {
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
    }
    ~BenchFile() {
        std::error_code ignored;
        std::filesystem::remove(mPath, ignored);
    }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    KVFile File() const { return KVFile(KVFileSpec(mPath.string())); }
    std::uintmax_t Size() const { return std::filesystem::file_size(mPath); }

private:
    std::filesystem::path mPath;
};

// As the platform document saves: the native stream through a file stream, flushed to the disk.
[[gnu::noinline]] void SaveDocument(KVSPDocument& document, const BenchFile& file) {
    KVFileStream stream(file.File(), KVFileStream::kWrite);
    KVOStream out(stream);
    document.Write(out);
    stream.Flush();
}

// As the platform document opens a file: a new document reads it through a file stream; then its
// pages are counted.
// Kept out of line, so that a profile can collect it alone.
[[gnu::noinline]] std::shared_ptr<KVSPDocument> OpenDocument(const BenchFile& file, int& pages) {
    auto document = std::make_shared<KVSPDocument>(nullptr);
    {
        KVFileStream stream(file.File(), KVFileStream::kRead);
        KVIStream in(stream);
        document->Read(in);
    }
    pages = document->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
    return document;
}

// Argument: scenes of the reference script.
void BM_ScriptDocumentWrite(benchmark::State& state) {
    BenchDocument document(static_cast<int>(state.range(0)));
    KVMemObject block;
    for (auto _ : state) document.WriteTo(block);
    state.counters["bytes"] = static_cast<double>(block.GetLength());
}
BENCHMARK(BM_ScriptDocumentWrite)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_ScriptDocumentRead(benchmark::State& state) {
    BenchDocument document(static_cast<int>(state.range(0)));
    KVMemObject block;
    document.WriteTo(block);
    for (auto _ : state) {
        block.SetPosition(0);
        KVIDataStream in(block);
        document.Document().Read(in);
        state.PauseTiming();
        KVNotificationCenter::GetInstance().Perform();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(block.GetLength());
}
BENCHMARK(BM_ScriptDocumentRead)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// An opened script, unchanged, saved into a file again and again.
void BM_ScriptDocumentSaveToFile(benchmark::State& state) {
    BenchDocument document(static_cast<int>(state.range(0)));
    document.Reopen();
    const BenchFile file("save-bench");
    for (auto _ : state) SaveDocument(document.Document(), file);
    state.counters["bytes"] = static_cast<double>(file.Size());
}
BENCHMARK(BM_ScriptDocumentSaveToFile)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// A saved script opened from its file into a new document, up to the count of its pages.
void BM_ScriptDocumentOpenFromFile(benchmark::State& state) {
    const BenchFile file("open-bench");
    int pages = 0;
    {
        BenchDocument document(static_cast<int>(state.range(0)));
        document.Reopen();
        SaveDocument(document.Document(), file);
    }
    const KorvelBench::BenchEngineScope engine;
    KVPrintFactory::SetInstance(std::make_unique<LetterPrintFactory>());
    KVPrintAreaInfo::Invalidate();
    for (auto _ : state) {
        std::shared_ptr<KVSPDocument> opened = OpenDocument(file, pages);
        state.PauseTiming();
        KVNotificationCenter::GetInstance().Perform();
        opened.reset();
        state.ResumeTiming();
    }
    KVPrintFactory::Reset();
    KVPrintAreaInfo::Invalidate();
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(file.Size());
}
BENCHMARK(BM_ScriptDocumentOpenFromFile)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
