/*
 * Carries the type, value and user data of an embedded object between memory and the engine's
 * record. Loading copies the record's bytes into a private block and reads the object from it
 * through the virtual Read; storing runs the virtual Write into a block and hands its bytes to the
 * engine. Only an object loaded from a MemoryRef remembers its record, and the store methods do
 * nothing without one. Version and encoding are set before the bytes are read, because the stream
 * takes both from the object.
 */
#include "FolioText/Embedded/KVEmbeddedRef.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Embedded/KVEmbeddedReadFlags.h"
#include "engine/embed/TEEmbedObject.h"

namespace {

// The block a reference is serialized into starts at this size.
constexpr int kSerializationBlockBytes = 256;

// The bytes a serialized-record block holds, whatever its record size.
std::int64_t ByteSize(TextEngine::MemoryRef bytes) {
    // A block of 25 records of 4 bytes gives 100.
    return TextEngine::GetRecordCount(bytes) * TextEngine::GetRecordSize(bytes);
}

}  // namespace

KVEmbeddedRef::KVEmbeddedRef(int type, long value, long userData)
    : mType(type), mValue(value), mUserData(userData) {}

KVEmbeddedRef::KVEmbeddedRef(TextEngine::MemoryRef record) {
    // During this constructor virtual calls stop at KVEmbeddedRef, so only the base fields are
    // read. A derived class that has more to read must load from its own constructor.
    LoadFromEngineRecord(record);
}

KVEmbeddedRef::KVEmbeddedRef(const TextEngine::EmbedObject& record) {
    LoadFromEngineRecord(record);
}

void KVEmbeddedRef::Read(KVIStream& stream) {
    std::int32_t type = mType;
    stream >> type >> mValue;
    // The type just read decides whether user data follows, not the old mType, which is replaced
    // only after the last read. Write applies the same test, and the two must stay alike.
    if (type >= kFirstTypeWithUserData) stream >> mUserData;
    mType = type;
}

void KVEmbeddedRef::Write(KVOStream& stream) {
    stream << mType << mValue;
    if (mType >= kFirstTypeWithUserData) stream << mUserData;
}

void KVEmbeddedRef::WriteReservedBytes(KVOStream& stream) {
    static constexpr std::array<char, kReservedBytes> kReserved{};
    stream.WriteBytes(kReserved.data(), kReservedBytes);
}

KVGenericDimension<int> KVEmbeddedRef::GetSize(KVGraphics*) {
    return {0, 0};
}

void KVEmbeddedRef::Draw(KVGraphics*, const KVGenericRect<int>&) {}

int KVEmbeddedRef::GetDescent(KVGraphics* graphics) {
    // Whole-number division: a height of 12 gives a descent of 2.
    return GetSize(graphics).height / 5;
}

void KVEmbeddedRef::LoadFromEngineRecord(TextEngine::MemoryRef record) {
    // The record is remembered even when null, which unties the object from an earlier record and
    // leaves its fields as they are.
    mEmbedRecord = record;
    if (record == nullptr) return;
    const TextEngine::EmbedLock lock(record);
    LoadFromEngineRecord(*lock);
}

void KVEmbeddedRef::LoadFromEngineRecord(const TextEngine::EmbedObject& record) {
    SetVersion(record.recordVersion);
    SetEncoding(static_cast<std::int16_t>(KVEmbeddedReadFlags::GetStreamFlags()));
    if (record.data != nullptr) ReadSerializedBytes(record.data);
}

void KVEmbeddedRef::ReadSerializedBytes(TextEngine::MemoryRef bytes) {
    // The stream reads inside the block's own byte count only, so a record length or string
    // count larger than what the engine holds fails as "Corrupted file" instead of reading on.
    const std::int64_t size = ByteSize(bytes);
    // The block takes an int length, so an empty or larger size is turned away before the cast and
    // the fields stay unchanged.
    if (size <= 0 || size > INT32_MAX) return;
    KVMemObject block(static_cast<int>(size));
    {
        // The engine's bytes are locked only for the copy; the parsing below works on the private
        // block.
        const TextEngine::MemoryLock lock(bytes);
        block.Write(lock.Data(), static_cast<int>(size));
    }
    // Writing moved the position to the end, so it must go back before the stream reads.
    block.SetPosition(0);
    KVIStream stream(block);
    // A forced old format replaces the record's version for this stream only.
    stream.SetVersion(KVEmbeddedReadFlags::IsOldFormatForced() ? KVEmbeddedReadFlags::kOldFormatVersion
                                                               : GetVersion());
    stream.SetEncoding(GetEncoding());
    stream.ReadObject(*this);
}

KVMemObject KVEmbeddedRef::Serialize() {
    KVMemObject block(kSerializationBlockBytes);
    {
        KVOStream stream(block);
        stream.WriteObject(*this);
    }
    return block;
}

TextEngine::MemoryRef KVEmbeddedRef::Serialize(TextEngine::MemoryGlobals* memory) {
    KVMemObject block = Serialize();
    // With a record size of 1 the count equals the length in bytes.
    return TextEngine::NewMemoryFromBytes(memory, block.GetData(), 1, block.GetLength());
}

bool KVEmbeddedRef::StoreToEngineRecordIfChanged() {
    if (mEmbedRecord == nullptr) return false;
    const KVMemObject block = Serialize();
    {
        const TextEngine::EmbedLock record(mEmbedRecord);
        // The version counts as a change too: equal bytes under another version are stored again.
        // The lengths must match before memcmp, which would otherwise read past the shorter block.
        if (record->data != nullptr && record->recordVersion == kRecordFormatVersion &&
            ByteSize(record->data) == block.GetLength()) {
            const TextEngine::MemoryLock bytes(record->data);
            if (std::memcmp(bytes.Data(), block.GetData(), static_cast<std::size_t>(block.GetLength())) == 0)
                return false;
        }
    }
    // The locks above have ended by now, and StoreToEngineRecord takes its own.
    StoreToEngineRecord();
    return true;
}

void KVEmbeddedRef::StoreToEngineRecord() {
    if (mEmbedRecord == nullptr) return;
    // The new bytes are made before the old ones are disposed of, so a failure in Serialize leaves
    // the record intact.
    TextEngine::MemoryRef bytes = Serialize(TextEngine::GetMemoryGlobals(mEmbedRecord));
    const TextEngine::EmbedLock record(mEmbedRecord);
    TextEngine::DisposeMemoryIfAny(record->data);
    record->data = bytes;
    // The engine keeps a byte object's length beside its bytes.
    record->value = ByteSize(bytes);
    // The version must change together with the bytes, because the next load reads them by it.
    record->recordVersion = kRecordFormatVersion;
}
