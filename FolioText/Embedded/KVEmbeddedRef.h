#pragma once
// KVEmbeddedRef: an object that sits at one position of a text and is drawn like a glyph.

#include <cstdint>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Streams/KVStreamObject.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "engine/memory/TEMemory.h"

class KVGraphics;
class KVMemObject;

namespace TextEngine {
struct EmbedObject;
}

// The common base of every embedded reference. A reference is a short-lived value: it is rebuilt
// from its engine record (the lasting form, which holds the reference's serialized record), used,
// and stored back or let go. A reference made in code has no engine record; one whose record
// cannot be read keeps the values its constructor gave it (type 0 for the record forms).
//
// Record body: type int32, value long, then user data long for types 7 and above; kinds append
// their own fields.
class KVEmbeddedRef : public KVStreamObject {
public:
    // The format version of the records this program writes into engine records.
    static constexpr std::int16_t kRecordFormatVersion = 11;
    // The zero bytes that end the records of the kinds that reserve room after their own fields:
    // written, never read back.
    static constexpr int kReservedBytes = 44;

    KVEmbeddedRef(int type, long value, long userData);
    // Keeps the handle so that the reference can be stored back into the same record.
    explicit KVEmbeddedRef(TextEngine::MemoryRef record);
    // Loads from a record the caller holds locked; keeps no handle.
    explicit KVEmbeddedRef(const TextEngine::EmbedObject& record);
    ~KVEmbeddedRef() override = default;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // Size in points; the graphics may be null (a kind that must measure uses an offscreen one).
    virtual KVGenericDimension<int> GetSize(KVGraphics* graphics);
    virtual void Draw(KVGraphics* graphics, const KVGenericRect<int>& rect);
    // A fifth of the height, truncated.
    virtual int GetDescent(KVGraphics* graphics);

    // How the object stands in its line: over the whole line, which keeps its font's height (and
    // its space before), or on the baseline with its own height and descent, the line growing to
    // hold it below its space before.
    enum class LinePlacement { kWholeLine, kOnBaseline };
    virtual LinePlacement GetLinePlacement() const { return LinePlacement::kWholeLine; }

    int GetType() const { return mType; }
    long GetValue() const { return mValue; }
    long GetUserData() const { return mUserData; }
    // Null for a reference made in code.
    TextEngine::MemoryRef GetEmbedRecord() const { return mEmbedRecord; }

    // Replaces the serialized record of the engine record this reference came from by a fresh
    // one, at the current format. Nothing happens for a reference without an engine record.
    void StoreToEngineRecord();
    // The same when the serialized record differs from the one the engine record holds; answers
    // whether it did.
    bool StoreToEngineRecordIfChanged();
    // This reference's record as written by KVOStream::WriteObject.
    KVMemObject Serialize();
    // The same in a new engine memory block of one-byte records, owned by the caller.
    TextEngine::MemoryRef Serialize(TextEngine::MemoryGlobals* memory);

protected:
    // For kinds: writes kReservedBytes zero bytes after their own fields.
    static void WriteReservedBytes(KVOStream& stream);
    // For kinds: sets their own fields to empty first, then loads through these so that their
    // own Read runs.
    void LoadFromEngineRecord(TextEngine::MemoryRef record);
    void LoadFromEngineRecord(const TextEngine::EmbedObject& record);

private:
    void ReadSerializedBytes(TextEngine::MemoryRef bytes);

    TextEngine::MemoryRef mEmbedRecord = nullptr;
    std::int32_t mType = kNoEmbeddedType;
    long mValue = 0;
    long mUserData = 0;
};
