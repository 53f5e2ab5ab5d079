#include "engine/stream/detail/TEStreamWalk.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/stream/TEKeyHandlers.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"

#include <memory>

namespace TextEngine {
namespace {

constexpr std::int16_t kLinesKey = 3;

struct WalkState {
    MemoryGlobals memory{};
    EngineGlobals globals{};
};

Status ReadIntoNewDocument(WalkState* state, const std::uint8_t* data, std::size_t size) {
    MemoryGlobals* memory = &state->memory;
    MemoryRef document = NewDocument(&state->globals, kNewDefaultPort, nullptr, nullptr, nullptr, 0);
    if (document == nullptr) return kOutOfMemory;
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
    DisposeDocument(document);
    return status;
}

}  // namespace

Status FuzzReadStream(const std::uint8_t* data, std::size_t size) {
    auto state = std::make_unique<WalkState>();
    MemoryGlobals* memory = &state->memory;
    InitMemoryManager(memory, 0);
    Status status = kNoFailure;
    try {
        StartEngine(&state->globals, memory);
        // Line records are read too, so that every key the engine can read is exercised.
        SetKeyHandler(&state->globals, kLinesKey, &ReadKeyDefault, nullptr, nullptr, nullptr);
        status = ReadIntoNewDocument(state.get(), data, size);
    } catch (const KVEngineException& failure) {
        status = failure.GetStatus();
    }
    StopEngine(&state->globals);
    ShutdownMemoryManager(memory);
    return status;
}

}  // namespace TextEngine
