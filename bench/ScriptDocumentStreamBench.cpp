// What saving and opening a screenplay document cost: the native document body (header, script
// text with its side data, title page and the window, security, page-format and split-view
// records) written to memory and read back into the document, over the reference screenplay.
#include <benchmark/benchmark.h>

#include <memory>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaImp.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSessionImp.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Streams/KVOStream.h"
#include "bench/BenchScriptModel.h"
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

private:
    BenchScriptModel mModel;
    std::shared_ptr<KVSPDocument> mDocument;
};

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

}  // namespace
