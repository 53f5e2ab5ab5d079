#pragma once
// The key handler table of the engine document stream: for every record key, the handler that
// turns the record's bytes into document state (read) and back (write), and the stream procedures
// used when a caller names none. The table is a memory reference of KeyHandler records in
// ascending key order, owned by the engine globals and made with its default contents on first
// use. Reading and writing work on a private copy (CopyKeyHandlers), so that handlers installed or
// removed meanwhile do not disturb them. Stream conditions are offered to the application through
// the status key 22 (ReportStreamStatus).

#include "engine/memory/TEMemory.h"
#include "engine/stream/TEStreamProcs.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct EngineGlobals;

// Statuses of the engine document stream (769, not an engine stream, is in TEFailure.h).
inline constexpr Status kStreamKeyUnhandled = 768;     // a key without a handler record was skipped
inline constexpr Status kStreamStopReading = 1023;     // a handler ends reading quietly
inline constexpr Status kStreamGlobalsChanged = 1027;  // a key-19 handler changed the globals copy
inline constexpr Status kStreamApplicationKey = 1028;  // a key with an application write handler was written

// Keys with a meaning of their own to the table.
inline constexpr std::int16_t kKeyFurtherDocument = 18;  // asked for the document of a further document
inline constexpr std::int16_t kKeyEngineSettings = 19;
inline constexpr std::int16_t kKeyStatus = 22;      // receives stream statuses
inline constexpr std::int16_t kKeyReadNotice = 24;  // told after reading

// A read handler: data holds the record's bytes; parameter and length point at the header's
// values and may be changed. Answers non-zero when the record is done with, 0 to be called again.
using ReadHandler = std::int16_t (*)(Document* doc, std::int16_t key, MemoryRef data, std::int64_t* parameter,
                                     void* extra, std::int64_t* length);
// A write handler: output receives the record's items, parameter the header's parameter, length
// the size in memory of what was written (progress only). Answers non-zero when the key is
// finished, 0 to be called again for one more record of the key.
using WriteHandler = std::int16_t (*)(Document* doc, std::int16_t key, MemoryRef output,
                                      std::int64_t* parameter, void* extra, std::int64_t* length);

enum KeyHandlerFlag : std::uint16_t {
    kDefaultWriteHandler = 0x0001,
    kDefaultReadHandler = 0x0002,
};

struct KeyHandler {
    std::int16_t key = 0;  // never negative in a table
    std::uint16_t flags = 0;
    ReadHandler read = nullptr;
    WriteHandler write = nullptr;
    StreamProc readProc = nullptr;   // used when the caller of a read names no procedure
    StreamProc writeProc = nullptr;  // likewise for writing
};

inline constexpr std::int16_t kKeyHandlerGrowBy = 23;
inline constexpr std::int16_t kKeyHandlerCopyGrowBy = 2;

enum class StreamSide : std::int16_t { kRead = 0, kWrite = 1 };

// A record with the defaults: the key, flags 3, the default handlers and the file procedures.
void InitKeyHandler(KeyHandler* handler, std::int16_t key);
// Fills the engine's table with one default record for each of the keys 0, 1, 2, 4 to 19, 21, 22,
// 23, 25, 26, 296 and 297, making the table when there is none and emptying it first otherwise.
void InitKeyHandlers(EngineGlobals* globals);
// The engine's table, made with its default contents when there is none.
MemoryRef GetKeyHandlerTable(EngineGlobals* globals);

// Adds the key's record when missing (a default one, in key order), then stores each non-null
// argument; a read handler clears kDefaultReadHandler, a write handler kDefaultWriteHandler.
// Negative keys are ignored.
void SetKeyHandler(EngineGlobals* globals, std::int16_t key, ReadHandler read, WriteHandler write,
                   StreamProc readProc, StreamProc writeProc);
// The key's record, locked (the caller unlocks `table`), or null (the table left unlocked).
// *index (may be null) gets the record's index, or where the key would be inserted.
KeyHandler* FindKeyHandler(MemoryRef table, std::int16_t key, std::int64_t* index);
// Copies the record of handler->key over *handler; 768 when there is none.
Status GetKeyHandler(EngineGlobals* globals, KeyHandler* handler);
// Deletes the key's record (disposing the table when it becomes empty); 768 when there is none.
Status RemoveKeyHandler(EngineGlobals* globals, std::int16_t key);
// A private table (grow-by 2) with the records of the listed keys that have one, in list order;
// with no list, a duplicate of the whole table.
MemoryRef CopyKeyHandlers(EngineGlobals* globals, const std::int16_t* keys, std::int64_t count);

// Stores `status` as the memory globals' failure status and offers it to the key-22 handler of
// `table` (the engine's when null), read or write side, until the handler is done. Answers the
// status as the handler leaves it (also stored), or 0 when the table has no key-22 record.
Status ReportStreamStatus(Document* doc, MemoryRef table, Status status, StreamSide side, MemoryRef buffer);

// The default handlers of every engine key. They carry the stream's own keys: the signature and
// end records (-1, -2: the value 0x77AA; reading a wrong value answers 0, so the read fails with
// 769) and the status key (22: the read side forgives 768 and 1027, the write side 1028). The
// document's own keys (0 to 297) are read by ReadKeyContents (TEReadDocument.h) and written by
// WriteKeyContents (TEWriteDocument.h); other keys are done with at once and write nothing.
std::int16_t ReadKeyDefault(Document* doc, std::int16_t key, MemoryRef data, std::int64_t* parameter,
                            void* extra, std::int64_t* length);
std::int16_t WriteKeyDefault(Document* doc, std::int16_t key, MemoryRef output, std::int64_t* parameter,
                             void* extra, std::int64_t* length);

// Handlers that finish at once with length 0; the read handler also empties its data.
std::int16_t NullReadHandler(Document* doc, std::int16_t key, MemoryRef data, std::int64_t* parameter,
                             void* extra, std::int64_t* length);
std::int16_t NullWriteHandler(Document* doc, std::int16_t key, MemoryRef output, std::int64_t* parameter,
                              void* extra, std::int64_t* length);

}  // namespace TextEngine
