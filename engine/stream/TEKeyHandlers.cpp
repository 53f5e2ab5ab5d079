/*
 * Keeps the key-sorted table that says how each stream key is read and written, and supplies the
 * default and null handlers its records can point to. Lookups, single insertions and removals go
 * through FindKeyHandler, which returns a hit with the table still locked and a miss with it
 * unlocked. Code that gets a hit copies what it needs and unlocks before it resizes the table or
 * runs a handler. The statuses of a stream run pass through ReportStreamStatus, where the status
 * key's handler may turn them into success.
 */
#include "engine/stream/TEKeyHandlers.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEWriteDocument.h"

#include <cstring>

namespace TextEngine {
namespace {

// Keys with a default record; 3, 20 and 24 have none.
constexpr std::int16_t kDefaultKeys[] = {0,  1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,
                                         14, 15, 16, 17, 18, 19, 21, 22, 23, 25, 26, 296, 297};

constexpr std::int16_t kRecordSize = static_cast<std::int16_t>(sizeof(KeyHandler));

MemoryRef NewTable(MemoryGlobals* memory, std::int16_t growBy) {
    return NewMemory(memory, kRecordSize, 0, growBy, ClearMode::kClear);
}

std::int16_t ReadSignature(Document* doc, MemoryRef data, const std::int64_t* parameter) {
    ItemStreamScope items(data, 0);
    // Zero normally asks for another call, but the reader's loop raises a failure when the
    // signature key answers it, so a wrong value ends the read instead of repeating.
    if (ReadNumber(items.Get()) != kStreamSignatureValue) return 0;
    // A document in a special state takes the stream's version from the signature.
    if (doc && doc->state != 0) doc->word1 = *parameter;
    return 1;
}

void WriteSignature(MemoryRef output, std::int64_t* parameter) {
    ItemStreamScope items(output, 0);
    WriteNumber(items.Get(), kItemShort, kStreamSignatureValue);
    FinishItems(items.Get());
    *parameter = kStreamFormatVersion;
}

}  // namespace

// Sets each of the six fields, so the record may hold anything beforehand, as one fresh from
// InsertRecords might.
void InitKeyHandler(KeyHandler* handler, std::int16_t key) {
    handler->key = key;
    handler->flags = kDefaultWriteHandler | kDefaultReadHandler;
    handler->read = &ReadKeyDefault;
    handler->write = &WriteKeyDefault;
    handler->readProc = &FileReadProc;
    handler->writeProc = &FileWriteProc;
}

void InitKeyHandlers(EngineGlobals* globals) {
    MemoryRef table = globals->streamHandlers;
    if (table == nullptr) {
        table = NewTable(globals->memory, kKeyHandlerGrowBy);
        // The table belongs to the engine, never to the document whose tag happens to be current.
        SetMemoryTag(table, 0);
        globals->streamHandlers = table;
    }
    // Emptying keeps the same memory reference, so one fetched earlier still names the engine's
    // table after a reset. Handlers installed by the application are lost.
    SetRecordCount(table, 0);
    constexpr std::int64_t count = sizeof(kDefaultKeys) / sizeof(kDefaultKeys[0]);
    auto* records = static_cast<KeyHandler*>(AppendRecords(table, count, ClearMode::kClear));
    // kDefaultKeys is ascending, and appending in that order gives the sorted table that
    // FindKeyHandler's scan depends on. A new default key must go in at its sorted place.
    for (std::int64_t i = 0; i < count; ++i) InitKeyHandler(&records[i], kDefaultKeys[i]);
    UnlockMemory(table);
}

MemoryRef GetKeyHandlerTable(EngineGlobals* globals) {
    // RemoveKeyHandler clears the reference when the last record goes, so the next call here
    // brings back the full default set, not an empty table.
    if (globals->streamHandlers == nullptr) InitKeyHandlers(globals);
    return globals->streamHandlers;
}

KeyHandler* FindKeyHandler(MemoryRef table, std::int16_t key, std::int64_t* index) {
    if (index) *index = 0;
    if (key < 0 || table == nullptr) return nullptr;
    const std::int64_t count = GetRecordCount(table);
    if (count == 0) return nullptr;
    auto* records = Lock<KeyHandler>(table);
    std::int64_t i = 0;
    while (i < count && records[i].key < key) ++i;
    // With keys 0, 1, 2, 4 in the table, a search for 3 stops at the record of 4 and gives index
    // 3, where an insertion keeps the order. A key above the last one gives the record count,
    // which amounts to appending.
    if (index) *index = i;
    if (i < count && records[i].key == key) return &records[i];
    UnlockMemory(table);
    return nullptr;
}

void SetKeyHandler(EngineGlobals* globals, std::int16_t key, ReadHandler read, WriteHandler write,
                   StreamProc readProc, StreamProc writeProc) {
    if (key < 0) return;
    MemoryRef table = GetKeyHandlerTable(globals);
    std::int64_t index = 0;
    KeyHandler* record = FindKeyHandler(table, key, &index);
    if (record == nullptr) {
        // The failed search left the table unlocked, so it can grow here. The new record comes
        // back locked, so both paths reach the final unlock holding one lock.
        record = static_cast<KeyHandler*>(InsertRecords(table, index, 1));
        InitKeyHandler(record, key);
    }
    if (read) {
        record->read = read;
        record->flags &= static_cast<std::uint16_t>(~kDefaultReadHandler);
    }
    if (write) {
        record->write = write;
        record->flags &= static_cast<std::uint16_t>(~kDefaultWriteHandler);
    }
    if (readProc) record->readProc = readProc;
    if (writeProc) record->writeProc = writeProc;
    UnlockMemory(table);
}

Status GetKeyHandler(EngineGlobals* globals, KeyHandler* handler) {
    MemoryRef table = GetKeyHandlerTable(globals);
    KeyHandler* record = FindKeyHandler(table, handler->key, nullptr);
    if (record == nullptr) return kStreamKeyUnhandled;
    *handler = *record;
    UnlockMemory(table);
    return kNoFailure;
}

Status RemoveKeyHandler(EngineGlobals* globals, std::int16_t key) {
    // Taken as it stands, not made on demand: a null table simply finds nothing, so a removal
    // before first use builds no table.
    MemoryRef table = globals->streamHandlers;
    std::int64_t index = 0;
    if (FindKeyHandler(table, key, &index) == nullptr) return kStreamKeyUnhandled;
    // The record pointer is given up here; the deletion works by index because it needs the table
    // unlocked.
    UnlockMemory(table);
    DeleteRecords(table, index, 1);
    if (GetRecordCount(table) == 0) {
        DisposeMemory(table);
        globals->streamHandlers = nullptr;
    }
    return kNoFailure;
}

MemoryRef CopyKeyHandlers(EngineGlobals* globals, const std::int16_t* keys, std::int64_t count) {
    MemoryRef table = GetKeyHandlerTable(globals);
    MemoryRef copy = NewTable(globals->memory, kKeyHandlerCopyGrowBy);
    if (keys == nullptr) {
        const std::int64_t all = GetRecordCount(table);
        SetRecordCount(copy, all);
        if (all > 0) {
            MemoryLock from(table);
            MemoryLock to(copy);
            std::memcpy(to.Data(), from.Data(), static_cast<std::size_t>(all) * sizeof(KeyHandler));
        }
        return copy;
    }
    // Records land in list order and later searches stop at the first key not below the one
    // sought, so the list must be ascending for the copy to be searchable.
    for (std::int64_t i = 0; i < count; ++i) {
        KeyHandler* record = FindKeyHandler(table, keys[i], nullptr);
        // A listed key without a record is left out silently; a reader using the copy then treats
        // that key as unhandled and skips its data.
        if (record == nullptr) continue;
        const KeyHandler handler = *record;
        UnlockMemory(table);
        *static_cast<KeyHandler*>(AppendRecords(copy, 1, ClearMode::kKeep)) = handler;
        UnlockMemory(copy);
    }
    return copy;
}

Status ReportStreamStatus(Document* doc, MemoryRef table, Status status, StreamSide side, MemoryRef buffer) {
    MemoryGlobals* memory = doc->globals->memory;
    memory->status = status;
    // With no table named, the engine's is used, made on first use like everywhere else: a
    // missing table must not make every status vanish.
    if (table == nullptr) table = GetKeyHandlerTable(doc->globals);
    KeyHandler* record = FindKeyHandler(table, kKeyStatus, nullptr);
    // Without a status record nobody can object, so the status is dropped and the caller carries
    // on as if it had succeeded.
    if (record == nullptr) {
        memory->status = kNoFailure;
        return kNoFailure;
    }
    // Copied out so that the table is unlocked while the handler runs and the handler may change
    // the table itself.
    const KeyHandler handler = *record;
    UnlockMemory(table);
    // The handler edits this value in place, and repeated calls see the earlier edits. With the
    // default read handler 768 becomes 0 and reading goes on, while 1023 stays 1023 and ends it.
    std::int64_t offered = status;
    std::int64_t length = 0;
    if (side == StreamSide::kRead && handler.read) {
        while (handler.read(doc, kKeyStatus, buffer, &offered, nullptr, &length) == 0) {
        }
    } else if (side == StreamSide::kWrite && handler.write) {
        while (handler.write(doc, kKeyStatus, buffer, &offered, nullptr, &length) == 0) {
        }
    }
    memory->status = offered;
    return offered;
}

std::int16_t ReadKeyDefault(Document* doc, std::int16_t key, MemoryRef data, std::int64_t* parameter,
                            void* extra, std::int64_t*) {
    // The status key is offered statuses with whatever buffer the reader holds, even none.
    if (key == kKeyStatus) {
        if (*parameter == kStreamKeyUnhandled || *parameter == kStreamGlobalsChanged) *parameter = kNoFailure;
        return 1;
    }
    // A call without data is finished at once with the extra argument untouched; the reader relies
    // on this when it asks the key-18 handler for a further document.
    if (data == nullptr) return 1;
    if (key == kSignatureKey) return ReadSignature(doc, data, parameter);
    if (doc && key >= 0) ReadKeyContents(doc, key, data, parameter, extra);
    return 1;
}

std::int16_t WriteKeyDefault(Document* doc, std::int16_t key, MemoryRef output, std::int64_t* parameter,
                             void*, std::int64_t* length) {
    std::int64_t ignored = 0;
    // Callers may pass no length, so a local stands in and the code below can store through the
    // pointer unconditionally.
    if (length == nullptr) length = &ignored;
    *length = 0;
    if (key == kKeyStatus) {
        if (*parameter == kStreamApplicationKey) *parameter = kNoFailure;
        return 1;
    }
    if (key == kSignatureKey || key == kEndKey) {
        WriteSignature(output, parameter);
        return 1;
    }
    if (doc && key >= 0 && output) WriteKeyContents(doc, key, output, parameter, length);
    return 1;
}

std::int16_t NullReadHandler(Document*, std::int16_t, MemoryRef data, std::int64_t*, void*,
                             std::int64_t* length) {
    if (data) SetRecordCount(data, 0);
    if (length) *length = 0;
    return 1;
}

// Leaves the output as it is, so the key contributes no items, and the non-zero answer prevents a
// second call.
std::int16_t NullWriteHandler(Document*, std::int16_t, MemoryRef, std::int64_t*, void*,
                              std::int64_t* length) {
    if (length) *length = 0;
    return 1;
}

}  // namespace TextEngine
