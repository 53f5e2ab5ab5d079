/*
 * Reads a stream of records into a document: each header gives a key and a length, and the key's
 * handler turns the bytes that follow into document state. ReadDocument opens a session, runs the
 * record loop under Protect, then finishes the document and releases the session whether or not
 * the loop failed. Conditions met on the way go through Offer; what the status handler does not
 * forgive is raised and unwinds to Protect. The session also tracks which document receives the
 * records, the main one or a further one from the same stream, and the current memory tag follows
 * it.
 */
#include "engine/stream/TEReadDocument.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/TEPageTable.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/stream/TEKeyHandlers.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/detail/TEProgress.h"

#include <cstring>

namespace TextEngine {
namespace {

using detail::ProgressVerb;
using detail::TellProgress;

constexpr std::uint16_t kPortReadFlag = 0x8;

// The state of one read: the documents, the private table, the data buffer and the stream.
struct ReadSession {
    Document* doc = nullptr;
    Document* target = nullptr;   // the document records go to (doc or a further one)
    MemoryRef further = nullptr;  // the further document being read into, locked
    MemoryRef table = nullptr;
    MemoryRef data = nullptr;
    // Held here and not in a local, so that CloseSession can free it when a failure unwinds out of
    // the settings handler.
    MemoryRef globalsCopy = nullptr;
    StreamProc proc = nullptr;  // the caller's, or null: each key's own
    void* reference = nullptr;
    std::int64_t size = 0;
    // Starts at -1, which matches no real size, so the closing progress call is made even when no
    // record was handled.
    std::int64_t lastReported = -1;

    MemoryGlobals* Memory() const { return doc->globals->memory; }
};

// Offers a stream status to the status key; what survives ends the read.
void Offer(ReadSession* session, Status status) {
    if (status == kNoFailure) return;
    const Status left =
        ReportStreamStatus(session->target, session->table, status, StreamSide::kRead, session->data);
    if (left != kNoFailure) RaiseFailure(session->Memory(), left, nullptr);
}

void EndFurther(ReadSession* session) {
    if (session->further == nullptr) return;
    // The target points into the locked memory of the further document, so it must be finished
    // before the unlock.
    FinishRead(session->target, session->table);
    UnlockMemory(session->further);
    session->further = nullptr;
    session->target = session->doc;
    session->Memory()->currentTag = static_cast<std::int64_t>(session->doc->memoryTag);
}

// A settings record with a non-zero parameter starts a further document, which the key-18
// handler supplies; answers false when there is none and the record is to be skipped.
bool StartFurther(ReadSession* session, KeyHeader* header) {
    // Further documents follow one another and do not nest: the previous one is finished before
    // the next is requested.
    EndFurther(session);
    KeyHandler* found = FindKeyHandler(session->table, kKeyFurtherDocument, nullptr);
    if (found == nullptr) return false;
    const KeyHandler handler = *found;
    UnlockMemory(session->table);
    MemoryRef further = nullptr;
    // The handler's answer is ignored; only a reference stored through the extra argument counts.
    // The default handler stores none, so without an application handler for key 18 the settings
    // record is skipped.
    if (handler.read)
        handler.read(session->doc, kKeyFurtherDocument, nullptr, &header->parameter, &further,
                     &header->length);
    if (further == nullptr) return false;
    session->further = further;
    // The lock lasts until EndFurther, because target is a plain pointer into this memory.
    session->target = static_cast<Document*>(LockMemory(further));
    session->Memory()->currentTag = static_cast<std::int64_t>(session->target->memoryTag);
    return true;
}

void ReadRecordData(ReadSession* session, const KeyHandler& handler, const KeyHeader& header,
                    std::int64_t* position) {
    StreamProc proc = session->proc ? session->proc : handler.readProc;
    if (proc == nullptr) proc = &FileReadProc;
    // Works on a local position, so if a failure is raised the caller's position stays at the
    // start of this record's data.
    std::int64_t at = *position;
    // The buffer has one-byte records, so its record count is a byte count. From position 40 with
    // length 100, a full read must leave the position at 140 and 100 records in the buffer.
    std::int64_t count = header.length;
    Offer(session, proc(session->data, kStreamTransferMemory, &at, &count, session->reference));
    // A short read is the stream's end, never a record taken as whole.
    if (at != *position + header.length || GetRecordCount(session->data) != header.length)
        Offer(session, kEndOfFile);
    *position = at;
}

void RunEngineSettingsHandler(ReadSession* session, const KeyHandler& handler, KeyHeader* header) {
    EngineGlobals* globals = session->doc->globals;
    std::int16_t done = 0;
    while (done == 0) {
        // Each round starts from a new copy of the live globals, so the comparison below shows
        // only what this call changed.
        session->globalsCopy = NewMemoryFromBytes(session->Memory(), globals, 1, sizeof(EngineGlobals));
        void* copy = LockMemory(session->globalsCopy);
        done = handler.read(session->target, header->key, session->data, &header->parameter, copy,
                            &header->length);
        const bool changed = std::memcmp(copy, globals, sizeof(EngineGlobals)) != 0;
        UnlockMemory(session->globalsCopy);
        if (changed) {
            // Names the changed copy before the status is offered, so the status handler can get
            // at the new values. The live globals are not updated here, and the copy is disposed
            // of afterwards.
            session->Memory()->failedRef = session->globalsCopy;
            Offer(session, kStreamGlobalsChanged);
        }
        session->globalsCopy = DisposeMemoryIfAny(session->globalsCopy);
    }
}

void RunHandler(ReadSession* session, const KeyHandler& handler, KeyHeader* header) {
    if (handler.read == nullptr) return;
    if (header->key == kKeyEngineSettings) {
        RunEngineSettingsHandler(session, handler, header);
        return;
    }
    // One extra serves all the repeated calls for a record, so a handler can carry state from one
    // call to the next.
    ReadExtra extra;
    while (handler.read(session->target, header->key, session->data, &header->parameter, &extra,
                        &header->length) == 0) {
        if (header->key == kSignatureKey) RaiseFailure(session->Memory(), kNotEngineStream, nullptr);
    }
}

// The handler record for a key: the built-in one for the signature, else the private table's.
bool HandlerFor(ReadSession* session, std::int16_t key, KeyHandler* out) {
    // The table cannot hold negative keys, so the signature check is always the built-in one and
    // an application cannot replace it.
    if (key == kSignatureKey) {
        InitKeyHandler(out, kSignatureKey);
        return true;
    }
    KeyHandler* found = FindKeyHandler(session->table, key, nullptr);
    if (found == nullptr) return false;
    *out = *found;
    UnlockMemory(session->table);
    return true;
}

void ReadRecords(ReadSession* session, std::int64_t* position) {
    bool first = true;
    while (*position < session->size) {
        KeyHeader header;
        if (session->size - *position < kKeyHeaderSize) Offer(session, kEndOfFile);
        // The key is unknown until its header has been read, so a key's own stream procedure can
        // serve only its data, never the header.
        StreamProc headerProc = session->proc ? session->proc : &FileReadProc;
        Offer(session, ReadKeyHeader(headerProc, position, session->reference, &header.key, &header.length,
                                     &header.parameter));
        // The end record's contents are neither read nor checked. The position moves past them but
        // is held to the stream size, and anything after the end record is left unread.
        if (header.key == kEndKey) {
            *position += std::min(header.length, session->size - *position);
            break;
        }
        // A stream may open with the signature or directly with key 0; a positive first key marks
        // it as foreign.
        if (first && header.key > 0) RaiseFailure(session->Memory(), kNotEngineStream, nullptr);
        first = false;
        // The length is checked before anything is read or allocated for it.
        if (header.length > session->size - *position) Offer(session, kEndOfFile);
        KeyHandler handler;
        // Only key 0 with a non-zero parameter asks for a further document; with parameter 0 the
        // record goes to the current target.
        const bool furtherSkipped =
            header.key == 0 && header.parameter != 0 && !StartFurther(session, &header);
        if (furtherSkipped || !HandlerFor(session, header.key, &handler)) {
            if (!furtherSkipped) Offer(session, kStreamKeyUnhandled);
            *position += header.length;
            continue;
        }
        // This moves the position past the record before the handler runs, so a handler that
        // changes the header's length cannot shift where the next record starts.
        ReadRecordData(session, handler, header, position);
        RunHandler(session, handler, &header);
        TellProgress(session->doc, ProgressVerb::kRead, *position, session->size);
        session->lastReported = *position;
    }
}

void OpenSession(ReadSession* session, const std::int16_t* keys, std::int64_t keyCount) {
    EngineGlobals* globals = session->doc->globals;
    MemoryGlobals* memory = session->Memory();
    GetKeyHandlerTable(globals);
    memory->currentTag = static_cast<std::int64_t>(session->doc->memoryTag);
    session->table = CopyKeyHandlers(globals, keys, keyCount);
    InvalidateDocumentCache(session->doc);
    // A record size of 1 makes the buffer's record count equal to its bytes, which the short-read
    // check relies on.
    session->data = NewMemory(memory, 1, 0, 0, ClearMode::kKeep);
    std::int64_t size = 0;
    StreamProc sizeProc = session->proc ? session->proc : &FileReadProc;
    Offer(session, GetStreamSize(sizeProc, session->reference, &size));
    session->size = size;
}

// Disposal is forced because a failure may have unwound past the matching unlocks.
void CloseSession(ReadSession* session) {
    session->table = ForceDisposeMemoryIfAny(session->table);
    session->data = ForceDisposeMemoryIfAny(session->data);
    session->globalsCopy = ForceDisposeMemoryIfAny(session->globalsCopy);
}

}  // namespace

Status ReadDocument(MemoryRef document, std::int64_t* position, const std::int16_t* keys,
                    std::int64_t keyCount, StreamProc proc, void* reference) {
    MemoryLock lock(document);
    ReadSession session;
    session.doc = lock.As<Document>();
    session.target = session.doc;
    session.proc = proc;
    session.reference = reference;
    Document* doc = session.doc;
    MemoryGlobals* memory = session.Memory();
    const Status status = Protect(memory, [&] {
        OpenSession(&session, keys, keyCount);
        // Raised directly and not offered, so the status handler cannot forgive it. An empty
        // stream read from position 0 ends here.
        if (session.size <= *position) RaiseFailure(memory, kEndOfFile, nullptr);
        TellProgress(doc, ProgressVerb::kRead, 0, session.size);
        ReadRecords(&session, position);
        EndFurther(&session);
    });
    // Still set only when a failure cut the read short; the further document is then just
    // unlocked.
    if (session.further) {
        UnlockMemory(session.further);
        session.further = nullptr;
    }
    memory->currentTag = static_cast<std::int64_t>(doc->memoryTag);
    // The document is finished in every case, a quiet stop (1023) and a failure included, so that
    // what was read forms a whole document.
    const Status finish = Protect(memory, [&] { FinishRead(doc, session.table); });
    // Comes after the finishing step, which still needs the private table.
    CloseSession(&session);
    // Skipped when the last handled record ended exactly at the stream's size, as that progress
    // was already told. A stream closed by an end record gets this call.
    if (session.lastReported != session.size)
        TellProgress(doc, ProgressVerb::kRead, session.size, session.size);
    doc->attributes &= ~kAttrReading;
    NoteLayoutChange(doc);  // the blocks and lines read replace any laid out before
    memory->currentTag = memory->tagCounter;
    doc->port.flags |= kPortReadFlag;
    // A quiet stop counts as success, but a failure while finishing still shows. When both steps
    // fail, the read's own failure is the one returned.
    Status result = status == kStreamStopReading ? kNoFailure : status;
    if (result == kNoFailure) result = finish;
    if (result != kNoFailure) {
        ResetTaggedLocks(memory, doc->memoryTag);
        memory->status = result;
    }
    return result;
}

}  // namespace TextEngine
