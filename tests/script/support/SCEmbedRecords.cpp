/*
 * Reads and replaces the bytes an engine record holds, and builds such bytes field by field for a
 * chosen record format. Each builder starts with Head, appends its object's own fields in stored
 * order, and ends with AsRecord, which pads the body and puts its length in front. A built record
 * fits SCRecordState together with the format it was built for, and SetState then places both in
 * an engine record.
 */
#include "tests/script/support/SCEmbedRecords.h"

#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/embed/TEEmbedObject.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Notes/KVScriptNoteEmbeddedRef.h"
#include "tests/script/Paragraphs/SCRunBytes.h"
#include "tests/support/KVStreamBytes.h"

namespace ScriptTesting {

namespace {

constexpr int kReservedBytes = 44;
constexpr std::int16_t kFirstFormatWithLongValues = 10;
constexpr std::int16_t kFirstFormatWithContinuedFlags = 11;

// The type, then the value of 0 as a long of the format.
SCBytes Head(std::int32_t type, std::int16_t format) {
    SCBytes head;
    head.Int32(type).Int32(0);
    // The value takes four bytes in format 9 and eight in format 10. As it is zero, the order of
    // its halves does not matter.
    if (format >= kFirstFormatWithLongValues) head.Int32(0);
    return head;
}

kvtest::Bytes AsRecord(SCBytes& body) {
    // The padding goes into the caller's body and counts in the length, which does not count
    // itself: a body of 20 bytes gives a length of 64 and 68 bytes in all.
    body.Append(kvtest::Bytes(kReservedBytes, 0));
    return SCBytes().Int32(body.GetSize()).Append(body.Get()).Get();
}

}  // namespace

SCRecordState StateOf(TextEngine::MemoryRef record) {
    const TextEngine::EmbedLock lock(record);
    SCRecordState state{lock->recordVersion, {}};
    // A record without data still reports its version, with no bytes.
    if (lock->data == nullptr) return state;
    const TextEngine::MemoryLock data(lock->data);
    const auto* first = static_cast<const std::uint8_t*>(data.Data());
    state.bytes.assign(first, first + TextEngine::GetRecordCount(lock->data));
    return state;
}

void SetState(TextEngine::MemoryRef record, const SCRecordState& state) {
    const TextEngine::EmbedLock lock(record);
    TextEngine::DisposeMemoryIfAny(lock->data);
    // Empty bytes become a null reference and not an empty block, the same case StateOf reads back
    // as no bytes. The new memory comes from the globals of the record's own memory.
    lock->data = state.bytes.empty() ? nullptr
                                     : TextEngine::NewMemoryFromBytes(
                                           TextEngine::GetMemoryGlobals(record), state.bytes.data(), 1,
                                           static_cast<std::int64_t>(state.bytes.size()));
    lock->value = static_cast<std::int64_t>(state.bytes.size());
    lock->recordVersion = state.version;
}

kvtest::Bytes DualDialogueRecord(const KVEmbeddedDualDialogue& block, std::int16_t format) {
    SCBytes body = Head(kDualDialogueType, format);
    body.Append(kvtest::RecordOf(*block.GetLeftText()))
        .Append(kvtest::RecordOf(*block.GetRightText()))
        .Int32(block.GetWidth());
    // Before format 11 the record ends its fields at the width, four bytes shorter.
    if (format >= kFirstFormatWithContinuedFlags)
        body.Int16(block.GetLeftContinued() ? 1 : 0).Int16(block.GetRightContinued() ? 1 : 0);
    return AsRecord(body);
}

kvtest::Bytes OmittedSceneRecord(const KVEmbeddedOmittedScene& marker, std::int16_t format) {
    SCBytes body = Head(kOmittedSceneType, format);
    // The record holds edges and not sizes: an x of 10 with a width of 30 is written as 10 and 40.
    const KVGenericRect<int> bounds = marker.GetBounds();
    body.Append(kvtest::RecordOf(*marker.GetText()))
        .Int32(bounds.x)
        .Int32(bounds.y)
        .Int32(bounds.x + bounds.width)
        .Int32(bounds.y + bounds.height);
    return AsRecord(body);
}

kvtest::Bytes NoteReferenceRecord(const KVScriptNoteEmbeddedRef& reference, std::int16_t format) {
    SCBytes body = Head(kNoteAnchorType, format);
    const KVGenericRect<int> bounds = reference.GetBounds();
    body.Append(kvtest::RecordOf(*reference.GetText()))
        .Int32(reference.GetMarker())
        .Int32(reference.GetDefinitionID())
        .Int32(bounds.x)
        .Int32(bounds.y)
        .Int32(bounds.x + bounds.width)
        .Int32(bounds.y + bounds.height)
        .Int32(reference.GetNoteID());
    return AsRecord(body);
}

}  // namespace ScriptTesting
