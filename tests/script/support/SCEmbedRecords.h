#pragma once
// The serialized records of embedded objects as engine records hold them, for tests of records
// written by older programs: read, replaced, and built in the form of a record format.

#include <cstdint>

#include "engine/memory/TEMemory.h"
#include "tests/support/KVTestSupport.h"

class KVEmbeddedDualDialogue;
class KVEmbeddedOmittedScene;
class KVScriptNoteEmbeddedRef;

namespace ScriptTesting {

// What an engine record holds of its object: the record format and the serialized bytes.
struct SCRecordState {
    std::int16_t version = 0;
    kvtest::Bytes bytes;
    friend bool operator==(const SCRecordState&, const SCRecordState&) = default;
};

SCRecordState StateOf(TextEngine::MemoryRef record);
// The record as an older program left it (no bytes: none at all).
void SetState(TextEngine::MemoryRef record, const SCRecordState& state);

// The object's record (its length first) as a program of that record format wrote it: a long
// value of four bytes before format 10, a block's continued flags only from format 11 on.
kvtest::Bytes DualDialogueRecord(const KVEmbeddedDualDialogue& block, std::int16_t format);
kvtest::Bytes OmittedSceneRecord(const KVEmbeddedOmittedScene& marker, std::int16_t format);
kvtest::Bytes NoteReferenceRecord(const KVScriptNoteEmbeddedRef& reference, std::int16_t format);

}  // namespace ScriptTesting
