/*
 * Reads a byte buffer as an engine stream from start to end and discards what it decodes,
 * answering only a status. FuzzReadStream sets up a memory manager and a document of its own, then
 * walks the records inside one failure frame, so a bad status raised at any depth becomes the
 * return value.
 */
#include "engine/TEStreamWalk.h"

#include "engine/TEDocument.h"
#include "engine/TEFailure.h"
#include "engine/TEGlobals.h"
#include "engine/TEStream.h"

#include <memory>

namespace TextEngine {
namespace {

// The members are linked by pointers to one another once FuzzReadStream has filled them in, so the
// state must stay at one address from then on.
struct WalkState {
    MemoryGlobals memory{};
    EngineGlobals globals{};
    Document doc{};
};

void RaiseIf(MemoryGlobals* memory, Status status) {
    if (status != kNoFailure) RaiseFailure(memory, status, nullptr);
}

// Every item of one record, as a handler that knows nothing of the record would read them.
void DecodeItems(MemoryRef data) {
    ItemStreamScope scope(data, 0);
    ItemStream* items = scope.Get();
    MeasureItems(items);
    std::uint8_t field[64];
    for (;;) {
        if (ReadBytes(items, field, sizeof(field)) > 0) continue;
        const std::int64_t before = items->position;
        // Sampled before the read, which may use up the last repeat. A pending repeat can yield a
        // number without moving the position, so an unmoved position ends the loop only when none
        // was pending.
        const bool pending = items->pendingRepeats > 0;
        ReadNumber(items);
        if (!pending && items->position == before) break;
    }
}

void WalkRecords(WalkState* state, MemoryRef source, std::int64_t size) {
    MemoryGlobals* memory = &state->memory;
    MemoryRef data = NewMemory(memory, 1, 0, 0, ClearMode::kKeep);
    MemoryRef table = CopyKeyHandlers(&state->globals, nullptr, 0);
    std::int64_t position = 0;
    bool first = true;
    while (position < size) {
        KeyHeader header;
        RaiseIf(memory, ReadKeyRecord(&MemoryReadProc, source, size, &position, &header, data));
        if (header.key == kEndKey) break;
        // Only the first record is refused for a positive key; later records may have one.
        if (first && header.key > 0) RaiseIf(memory, kNotEngineStream);
        first = false;
        if (header.key == kSignatureKey) {
            if (ReadKeyDefault(&state->doc, kSignatureKey, data, &header.parameter, nullptr, &header.length) == 0)
                RaiseIf(memory, kNotEngineStream);
            continue;
        }
        if (FindKeyHandler(table, header.key, nullptr) == nullptr) {
            RaiseIf(memory, ReportStreamStatus(&state->doc, table, kStreamKeyUnhandled, StreamSide::kRead, data));
            continue;
        }
        // The handler found is only compared with null and never called, so the table need not
        // stay locked while the items are decoded.
        UnlockMemory(table);
        DecodeItems(data);
    }
    DisposeMemory(table);
    DisposeMemory(data);
}

} // namespace

Status FuzzReadStream(const std::uint8_t* data, std::size_t size) {
    auto state = std::make_unique<WalkState>();
    MemoryGlobals* memory = &state->memory;
    InitMemoryManager(memory, 0);
    state->globals.memory = memory;
    state->doc.globals = &state->globals;
    const Status status = Protect(memory, [&] {
        MemoryRef source = NewMemoryFromBytes(memory, data, 1, static_cast<std::int64_t>(size));
        RaiseIf(memory, IsEngineStream(source, &MemoryReadProc, 0));
        WalkRecords(state.get(), source, static_cast<std::int64_t>(size));
    });
    // Reached after a raised failure too, since Protect turns it into a status. Such a failure
    // skips the DisposeMemory calls at the end of WalkRecords.
    ShutdownMemoryManager(memory);
    return status;
}

} // namespace TextEngine
