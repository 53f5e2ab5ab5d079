// Embedded objects: inserting 2,000 small application objects (a note or summary at every
// paragraph of a long text) and the stream round trip of that document, objects included.
#include <benchmark/benchmark.h>

#include "bench/EngineBenchDocument.h"
#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/edit/TEInsertText.h"
#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/stream/TEEmbedStream.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEStreamProcs.h"
#include "engine/stream/TEWriteDocument.h"

#include <cstdint>

namespace {

using namespace TextEngine;

constexpr char16_t kParagraph[] = u"She turns away from the window.\r";

// A document of `count` paragraphs, each ending in an object holding its number.
MemoryRef NewDocumentWithObjects(EngineGlobals* globals, std::int64_t count) {
    MemoryRef document = NewDocument(globals, kNewDefaultPort, nullptr, nullptr, nullptr, 0);
    for (std::int64_t i = 0; i < count; ++i) {
        // Leaves out the paragraph's own return so that the object can go in before it: the array
        // holds 33 units counting the terminator, and 33 - 2 = 31 inserts the text up to the full
        // stop. The return follows as a separate insert after the object.
        InsertText(document, kParagraph, sizeof(kParagraph) / 2 - 2, -1, kInsertBulk, 0, 0);
        // The payload is the eight bytes of the loop counter, so each object's data differs from
        // the others'.
        MemoryRef object =
            NewEmbedObject(globals->memory, kEmbedBytes, &i, sizeof(i), 0, 0, i, StartUse::kNo);
        InsertEmbedObject(document, object, -1, 0, nullptr, i, 0);
        InsertText(document, u"\r", 1, -1, kInsertBulk, 0, 0);
    }
    return document;
}

// One position runs through all three writers, each continuing where the one before stopped, so
// their order is the order of the stream: document, objects, end key. The block starts with no
// records of one byte each, which makes its record count the stream's size in bytes. The caller
// disposes of it.
MemoryRef SaveWithObjects(MemoryRef document, MemoryGlobals* memory) {
    MemoryRef bytes = NewMemory(memory, 1, 0, 0, ClearMode::kKeep);
    std::int64_t position = 0;
    SaveDocument(document, &position, nullptr, 0, &MemoryWriteProc, bytes, 0);
    WriteAllEmbeds(document, &MemoryWriteProc, bytes, &position);
    WriteEndKey(document, &position, &MemoryWriteProc, bytes);
    return bytes;
}

void BM_EngineEmbedInsert(benchmark::State& state) {
    KorvelBench::EngineBenchDocument engine(1);
    EngineGlobals* globals = engine.Doc()->globals;
    // Disposal is timed along with building, and keeps documents from piling up in the shared
    // globals between iterations.
    for (auto _ : state) DisposeDocument(NewDocumentWithObjects(globals, state.range(0)));
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_EngineEmbedInsert)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_EngineEmbedStreamRoundTrip(benchmark::State& state) {
    KorvelBench::EngineBenchDocument engine(1);
    EngineGlobals* globals = engine.Doc()->globals;
    InstallEmbedSupport(globals, nullptr, nullptr);
    MemoryRef document = NewDocumentWithObjects(globals, state.range(0));
    std::int64_t size = 0;
    for (auto _ : state) {
        MemoryRef bytes = SaveWithObjects(document, globals->memory);
        size = GetRecordCount(bytes);
        MemoryRef target = NewDocument(globals, kNewDefaultPort, nullptr, nullptr, nullptr, 0);
        std::int64_t position = 0;
        // The status is held until the target and the bytes are released, so a failed read leaves
        // the loop with only the source document to dispose of, which happens after it.
        const Status status = ReadDocument(target, &position, nullptr, 0, &MemoryReadProc, bytes);
        DisposeDocument(target);
        DisposeMemory(bytes);
        if (status != kNoFailure) {
            state.SkipWithError("the stream did not read back");
            break;
        }
    }
    DisposeDocument(document);
    state.counters["stream_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EngineEmbedStreamRoundTrip)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
