#pragma once
// Embedded objects in the engine document stream: one key-20 record per object (and one per
// object of its chain, with id -1), written after the document's own keys and read back by the
// key-20 handler that InstallEmbedSupport installs. An object is named by the small id its styles
// were written with (EmbedObjectId), never by an address: reading maps the ids the styles were
// read with to the objects read.

#include "engine/core/TEGlobals.h"
#include "engine/memory/TEMemory.h"
#include "engine/stream/TEStreamItems.h"
#include "engine/stream/TEStreamProcs.h"

#include <cstdint>

namespace TextEngine {

struct Document;

inline constexpr std::int16_t kEmbedKey = 20;
inline constexpr std::int64_t kChainedObjectId = -1;

// Makes callback the globals' default object callback (null: the engine's) and notify the read
// notification (may be null), and installs the key-20 read handler.
void InstallEmbedSupport(EngineGlobals* globals, EmbedProc callback, EmbedReadNotifyProc notify);

// Writes every object the document's styles hold (each once) and their chains as key-20 records
// at *position through proc (null: FileWriteProc). Answers 0 or the failing status.
Status WriteAllEmbeds(MemoryRef document, StreamProc proc, void* reference, std::int64_t* position);
// The items of one object's record into stream (id as given), the callback's extra data last.
void WriteEmbedItems(Document* doc, ItemStream* stream, MemoryRef object, std::int64_t id);
// Writes the object's record and one record for each object of its chain.
Status WriteEmbedKey(Document* doc, MemoryRef object, std::int64_t id, StreamProc proc, void* reference,
                     std::int64_t* position);

// The key-20 read handler: makes the object, reads its fields and data (every length checked
// against the record; damage raises 769), chains it or resolves the styles read with its id.
std::int16_t ReadEmbedKey(Document* doc, std::int16_t key, MemoryRef data, std::int64_t* parameter,
                          void* extra, std::int64_t* length);

// What the callback is handed with verb 15: the bytes it appended with verb 14 (none: count 0).
struct EmbedExtraBytes {
    const std::uint8_t* bytes = nullptr;
    std::int64_t count = 0;
};

}  // namespace TextEngine
