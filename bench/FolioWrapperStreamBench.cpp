// Saving and reading a text object's stream form (the engine stream through the wrapper's stream
// procedures into the program's memory stream) for the reference screenplay, laid out into lines
// and pages. Compared with the engine's own memory round trip it shows what the framework stream
// costs. The stream's size is reported as a counter.
#include <benchmark/benchmark.h>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "bench/EngineBenchDocument.h"

namespace {

// The screenplay's document, borrowed by a wrapper; new wrappers are made in its engine.
class BenchText {
public:
    explicit BenchText(int scenes)
        : mDocument(scenes), mWrapper(mDocument.Ref(), KVFolioWrapper::Ownership::kBorrow) {
        KVFolioWrapper::SetEngineGlobals(mDocument.Doc()->globals);
    }
    ~BenchText() { KVFolioWrapper::SetEngineGlobals(nullptr); }

    KVFolioWrapper& Wrapper() { return mWrapper; }
    std::int64_t Characters() const { return mDocument.Doc()->textLength; }

private:
    KorvelBench::EngineBenchDocument mDocument;
    KVFolioWrapper mWrapper;
};

void WriteRecord(KVFolioWrapper& wrapper, KVMemObject& block) {
    KVOStream out(block);
    out.WriteObject(wrapper);
}

void ReadRecord(KVMemObject& block) {
    KVFolioWrapper target;
    KVIStream in(block);
    in.ReadObject(target);
}

void BM_FolioWrapperStreamRoundTrip(benchmark::State& state) {
    BenchText text(static_cast<int>(state.range(0)));
    std::int64_t size = 0;
    for (auto _ : state) {
        KVMemObject block(1024, 1024);
        WriteRecord(text.Wrapper(), block);
        size = block.GetLength();
        ReadRecord(block);
    }
    state.counters["stream_bytes"] = static_cast<double>(size);
    state.counters["characters"] = static_cast<double>(text.Characters());
}
BENCHMARK(BM_FolioWrapperStreamRoundTrip)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_FolioWrapperStreamWrite(benchmark::State& state) {
    BenchText text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        KVMemObject block(1024, 1024);
        WriteRecord(text.Wrapper(), block);
        benchmark::DoNotOptimize(block.GetLength());
    }
}
BENCHMARK(BM_FolioWrapperStreamWrite)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_FolioWrapperStreamRead(benchmark::State& state) {
    BenchText text(static_cast<int>(state.range(0)));
    KVMemObject block(1024, 1024);
    WriteRecord(text.Wrapper(), block);
    for (auto _ : state) ReadRecord(block);
}
BENCHMARK(BM_FolioWrapperStreamRead)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
