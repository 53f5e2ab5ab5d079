// Picture bytes in the native file: the base-85 codec's throughput on one thread and on the
// worker pool (ten pictures of about 1 MB, as a script with photographs holds them), and the
// whole "Images" element written and read on the same thread counts. Argument 0 is the pool of
// the hardware threads.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Core/KVWorkerPool.h"
#include "FolioText/Embedded/KVEmbeddedDataStore.h"
#include "FolioText/Embedded/KVImage.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Images/KVXMLBase85Codec.h"
#include "xml/Images/KVXMLImagesNode.h"
#include "xml/Images/KVXMLWrittenImages.h"

namespace {

using Bytes = KVXMLBase85Codec::Bytes;

constexpr int kPictures = 10;
// 1 << 20 is 1,048,576 bytes, so one pass over the ten pictures handles 10,485,760 bytes.
constexpr std::size_t kPictureBytes = 1 << 20;

// Compressed picture data is close to random; one byte in sixteen is zero.
const std::vector<Bytes>& Pictures() {
    // Built on the first call and kept until the program ends, so the benchmarks share one set and
    // the pool's tasks may hold references into it.
    static const std::vector<Bytes> pictures = [] {
        // The fixed seed gives the same bytes in every run, which keeps the figures of two runs
        // comparable.
        std::mt19937 random(126);
        std::vector<Bytes> all(kPictures, Bytes(kPictureBytes));
        for (Bytes& picture : all)
            for (std::uint8_t& byte : picture)
                byte = static_cast<std::uint8_t>(random() % 16 == 0 ? 0 : random());
        return all;
    }();
    return pictures;
}

const std::vector<std::string>& Texts() {
    // Encoded once, on the calling thread and in the order of the pictures.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        for (const Bytes& picture : Pictures()) all.push_back(KVXMLBase85Codec::Encode(picture));
        return all;
    }();
    return texts;
}

unsigned Threads(const benchmark::State& state) {
    return state.range(0) == 0 ? KVWorkerPool::GetHardwareThreads() : static_cast<unsigned>(state.range(0));
}

void Report(benchmark::State& state) {
    // Counts the raw picture bytes, not the longer base-85 text, so encoding and decoding rates
    // compare directly. Three iterations, for example, count 31,457,280 bytes. The cast comes
    // first so that the product is formed in 64 bits.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kPictures * kPictureBytes);
    state.counters["threads"] = Threads(state);
}

void BM_ImageCodecEncode(benchmark::State& state) {
    const std::vector<Bytes>& pictures = Pictures();
    for (auto _ : state) {
        // The pool is made and destroyed inside the timed loop, so its set-up and shutdown are
        // part of the result.
        KVWorkerPool pool(Threads(state));
        std::vector<std::future<std::string>> texts;
        // The reference captured here is to an element of the static vector, not to a copy local
        // to the loop, so it stays valid when the task runs later.
        for (const Bytes& picture : pictures)
            texts.push_back(pool.Submit([&picture] { return KVXMLBase85Codec::Encode(picture); }));
        // Waits for the pictures in the order they were submitted; the iteration ends only when
        // the last one is encoded.
        for (std::future<std::string>& text : texts) benchmark::DoNotOptimize(text.get().size());
    }
    Report(state);
}
// Real time is used because the encoding runs on the pool's threads, which the CPU time of the
// benchmark's own thread would leave out.
BENCHMARK(BM_ImageCodecEncode)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageCodecDecode(benchmark::State& state) {
    // Fetched before the loop, so that the encoding done on the first call stays out of the decode
    // timing.
    const std::vector<std::string>& texts = Texts();
    for (auto _ : state) {
        KVWorkerPool pool(Threads(state));
        std::vector<std::future<std::optional<Bytes>>> pictures;
        for (const std::string& text : texts)
            pictures.push_back(pool.Submit([&text] {
                return KVXMLBase85Codec::Decode(text, static_cast<std::int64_t>(kPictureBytes));
            }));
        for (std::future<std::optional<Bytes>>& picture : pictures)
            benchmark::DoNotOptimize(picture.get()->size());
    }
    Report(state);
}
BENCHMARK(BM_ImageCodecDecode)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The records of the pictures in the store, for the node benchmarks.
class StoredPictures {
public:
    // Gives each picture a fresh id, puts its bytes into the record of that id and retains the
    // record for this object's owner id.
    StoredPictures() {
        for (const Bytes& picture : Pictures()) {
            mIds.push_back(KVUUID::Generate());
            KVImage::FindOrRegister(mIds.back())->SetBytes(picture);
            KVEmbeddedDataStore::GetInstance().Retain(mOwner, mIds.back());
        }
    }
    // One call gives up every record retained under the owner id, so the ids need not be walked.
    ~StoredPictures() { KVEmbeddedDataStore::GetInstance().ReleaseAll(mOwner); }
    // A copy would share the owner id, and the first of the two to be destroyed would release the
    // records of both.
    StoredPictures(const StoredPictures&) = delete;
    StoredPictures& operator=(const StoredPictures&) = delete;
    const std::vector<KVUUID>& GetIds() const { return mIds; }

private:
    const KVUUID mOwner = KVUUID::Generate();
    std::vector<KVUUID> mIds;
};

void BM_ImagesNodeWrite(benchmark::State& state) {
    const StoredPictures pictures;
    // The limit is a static setting that outlasts this function, so it is put back to 0 after the
    // loop.
    KVXMLImagesNode::SetThreadLimit(Threads(state));
    for (auto _ : state) {
        for (const KVUUID& id : pictures.GetIds()) KVXMLWrittenImages::GetInstance().Insert(id);
        // A new document for each iteration, so that no write adds to the output of the one
        // before.
        std::unique_ptr<KVXML> xml = KVXMLFactory::GetInstance().CreateXML();
        xml->CreateDocument("Korvel");
        KVXMLImagesNode(*xml, nullptr).Write();
        benchmark::DoNotOptimize(xml->CountElements());
    }
    KVXMLImagesNode::SetThreadLimit(0);
    Report(state);
}
BENCHMARK(BM_ImagesNodeWrite)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImagesNodeRead(benchmark::State& state) {
    const StoredPictures pictures;
    std::unique_ptr<KVXML> xml = KVXMLFactory::GetInstance().CreateXML();
    xml->CreateDocument("Korvel");
    for (const KVUUID& id : pictures.GetIds()) KVXMLWrittenImages::GetInstance().Insert(id);
    // The document is written once, ahead of the thread limit and the loop, so the timing covers
    // reading alone.
    KVXMLImagesNode(*xml, nullptr).Write();
    KVXMLImagesNode::SetThreadLimit(Threads(state));
    // Each iteration reads the same document through a new node.
    for (auto _ : state) KVXMLImagesNode(*xml, nullptr).Read();
    KVXMLImagesNode::SetThreadLimit(0);
    Report(state);
}
BENCHMARK(BM_ImagesNodeRead)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
