#include "engine/stream/detail/TEStreamWalk.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/stream/TEEmbedStream.h"
#include "engine/stream/TEKeyHandlers.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEWriteDocument.h"

#include <cstring>
#include <memory>
#include <vector>

namespace TextEngine {
namespace {

constexpr std::int16_t kLinesKey = 3;

using Bytes = std::vector<std::uint8_t>;

struct WalkState {
    MemoryGlobals memory{};
    EngineGlobals globals{};
};

// How one read went and, when it went whole, how saving what was read went.
struct ReadAndSaveResult {
    Status read = kNoFailure;
    Status save = kNoFailure;
};

Status ReadBytes(WalkState* state, MemoryRef document, const std::uint8_t* data, std::size_t size) {
    MemoryGlobals* memory = &state->memory;
    MemoryRef source = nullptr;
    Status status = Protect(memory, [&] {
        source = NewMemoryFromBytes(memory, data, 1, static_cast<std::int64_t>(size));
        if (Status check = IsEngineStream(source, &MemoryReadProc, 0); check != kNoFailure)
            RaiseFailure(memory, check, nullptr);
    });
    if (status == kNoFailure) {
        std::int64_t position = 0;
        status = ReadDocument(document, &position, nullptr, 0, &MemoryReadProc, source);
    }
    DisposeMemoryIfAny(source);
    return status;
}

// The document's whole stream (every key of the engine's table, its embedded objects as the text
// objects write them, then the end record) into *out.
Status SaveBytes(WalkState* state, MemoryRef document, Bytes* out) {
    MemoryGlobals* memory = &state->memory;
    MemoryRef target = nullptr;
    const Status status = Protect(memory, [&] {
        target = NewMemory(memory, 1, 0, 0, ClearMode::kKeep);
        std::int64_t position = 0;
        Status saved = SaveDocument(document, &position, nullptr, 0, &MemoryWriteProc, target, 0);
        if (saved == kNoFailure) saved = WriteAllEmbeds(document, &MemoryWriteProc, target, &position);
        if (saved == kNoFailure) saved = WriteEndKey(document, &position, &MemoryWriteProc, target);
        if (saved != kNoFailure) RaiseFailure(memory, saved, nullptr);
        out->resize(static_cast<std::size_t>(GetRecordCount(target)));
        if (out->empty()) return;
        MemoryLock lock(target);
        std::memcpy(out->data(), lock.Data(), out->size());
    });
    DisposeMemoryIfAny(target);
    return status;
}

// Reads the bytes into a new document and, when they read whole, saves it into *saved.
ReadAndSaveResult ReadAndSave(WalkState* state, const std::uint8_t* data, std::size_t size, Bytes* saved) {
    MemoryRef document = NewDocument(&state->globals, kNewDefaultPort, nullptr, nullptr, nullptr, 0);
    if (document == nullptr) return {kOutOfMemory, kNoFailure};
    ReadAndSaveResult result;
    result.read = ReadBytes(state, document, data, size);
    if (result.read == kNoFailure) result.save = SaveBytes(state, document, saved);
    DisposeDocument(document);
    return result;
}

StreamWalk Walk(WalkState* state, const std::uint8_t* data, std::size_t size) {
    StreamWalk walk;
    Bytes first;
    const ReadAndSaveResult once = ReadAndSave(state, data, size, &first);
    walk.status = once.read;
    if (once.read != kNoFailure) return walk;
    walk.resave = Resave::kDifferent;
    if (once.save != kNoFailure) return walk;
    Bytes second;
    const ReadAndSaveResult twice = ReadAndSave(state, first.data(), first.size(), &second);
    if (twice.read == kNoFailure && twice.save == kNoFailure && second == first)
        walk.resave = Resave::kSameBytes;
    return walk;
}

}  // namespace

StreamWalk WalkStream(const std::uint8_t* data, std::size_t size) {
    auto state = std::make_unique<WalkState>();
    MemoryGlobals* memory = &state->memory;
    InitMemoryManager(memory, 0);
    StreamWalk walk;
    try {
        StartEngine(&state->globals, memory);
        // Line records are read and written too, so that every key the engine can read is
        // exercised and a document read with its lines saves them again.
        SetKeyHandler(&state->globals, kLinesKey, &ReadKeyDefault, &WriteKeyDefault, nullptr, nullptr);
        // Embedded objects (key 20) are read as the text objects read them.
        InstallEmbedSupport(&state->globals, nullptr, nullptr);
        walk = Walk(state.get(), data, size);
    } catch (const KVEngineException& failure) {
        walk.status = failure.GetStatus();
    }
    StopEngine(&state->globals);
    ShutdownMemoryManager(memory);
    return walk;
}

Status FuzzReadStream(const std::uint8_t* data, std::size_t size) {
    return WalkStream(data, size).status;
}

}  // namespace TextEngine
