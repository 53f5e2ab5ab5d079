// Binary stream throughput: a 10 MB data stream of mixed records written to and read back from
// memory, and the growth of a memory block under many small writes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Streams/KVStreamObject.h"

namespace {

constexpr int kTargetBytes = 10 << 20;

// The nested part of a record: a couple of small fields.
class Detail : public KVStreamObject {
public:
    void Write(KVOStream& s) override { s << mFlag << mCount << mLabel; }
    void Read(KVIStream& s) override { s >> mFlag >> mCount >> mLabel; }

    bool mFlag = true;
    std::int16_t mCount = 12;
    std::string mLabel = "INT. KITCHEN - NIGHT";
};

// A record like a document's: ints, longs, doubles, strings and a nested record.
class MixedRecord : public KVStreamObject {
public:
    void Write(KVOStream& s) override {
        s << mIndex << mOffset << mWidth << mText << mStyle;
        s.WriteObject(mDetail);
    }
    void Read(KVIStream& s) override {
        s >> mIndex >> mOffset >> mWidth >> mText >> mStyle;
        s.ReadObject(mDetail);
    }

    std::int32_t mIndex = 0;
    long mOffset = 123456;
    double mWidth = 7.25;
    std::string mText = "She opens the door and looks out into the rain.";
    std::int32_t mStyle = 3;
    Detail mDetail;
};

int WriteRecords(KVMemObject& block) {
    KVODataStream out(block);
    MixedRecord record;
    int count = 0;
    while (out.GetSize() < kTargetBytes) {
        record.mIndex = count;
        record.SetStreamID(count % 16 == 0 ? count : -1);
        out.WriteObject(record);
        ++count;
    }
    return count;
}

void ReadRecords(KVMemObject& block, int count) {
    KVIDataStream in(block);
    MixedRecord record;
    for (int i = 0; i < count; ++i) in.ReadObject(record);
    benchmark::DoNotOptimize(record.mIndex);
}

void BM_DataStreamWriteAndRead(benchmark::State& state) {
    std::int64_t bytes = 0;
    for (auto _ : state) {
        KVMemObject block(0, 256);
        const int count = WriteRecords(block);
        ReadRecords(block, count);
        bytes += 2 * static_cast<std::int64_t>(block.GetLength());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DataStreamWriteAndRead)->Unit(benchmark::kMillisecond);

void BM_DataStreamWrite(benchmark::State& state) {
    std::int64_t bytes = 0;
    for (auto _ : state) {
        KVMemObject block(0, 256);
        WriteRecords(block);
        bytes += block.GetLength();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DataStreamWrite)->Unit(benchmark::kMillisecond);

void BM_DataStreamRead(benchmark::State& state) {
    KVMemObject block(0, 256);
    const int count = WriteRecords(block);
    for (auto _ : state) ReadRecords(block, count);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(block.GetLength()));
}
BENCHMARK(BM_DataStreamRead)->Unit(benchmark::kMillisecond);

// 10 MB of int32 values into a block made with the callers' 256-byte increment.
void BM_MemObjectSmallWrites(benchmark::State& state) {
    for (auto _ : state) {
        KVMemObject block(0, 256);
        KVOStream out(block);
        for (std::int32_t i = 0; i < kTargetBytes / 4; ++i) out << i;
        benchmark::DoNotOptimize(block.GetData());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kTargetBytes));
}
BENCHMARK(BM_MemObjectSmallWrites)->Unit(benchmark::kMillisecond);

}  // namespace
