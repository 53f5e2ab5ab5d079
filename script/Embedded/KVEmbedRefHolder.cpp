/*
 * Keeps copies of the embedded objects in a text range and inserts them again at a single offset.
 * Save scans the range and turns each engine record it finds into a self-contained copy, wrapped
 * in a holder with its offset; InsertAt later feeds the copies back to the text and restores their
 * record versions. The copies own their bytes, so they do not need the original records to survive
 * in between.
 */
#include "script/Embedded/KVEmbedRefHolder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/embed/TEEmbedObject.h"

namespace {

// The record length that opens a serialized reference, then its body.
constexpr std::size_t kLengthBytes = 4;

// An embedded object's engine record copied as it stands: written back it gives the same bytes,
// record format and measures, whatever its kind.
class KVEmbeddedRecordCopy : public KVEmbeddedRef {
public:
    explicit KVEmbeddedRecordCopy(const TextEngine::EmbedObject& record)
        : KVEmbeddedRef(record),
          mRecordVersion(record.recordVersion),
          mSize{static_cast<int>(record.width), static_cast<int>(record.height)},
          mDescent(static_cast<int>(record.descent)) {
        if (record.data) CopyBody(record.data);
    }

    // Writes the body without the length that preceded it in the record; an empty body writes
    // nothing.
    void Write(KVOStream& stream) override {
        if (!mBody.empty()) stream.WriteBytes(mBody.data(), static_cast<int>(mBody.size()));
    }
    // Both measures come from the saved record, and the graphics argument is ignored, so nothing
    // is measured anew.
    KVGenericDimension<int> GetSize(KVGraphics*) override { return mSize; }
    int GetDescent(KVGraphics*) override { return mDescent; }
    std::int16_t GetRecordVersion() const { return mRecordVersion; }

private:
    // The body inside the record length, cut to the bytes the block really holds.
    void CopyBody(TextEngine::MemoryRef bytes) {
        const std::int64_t size = TextEngine::GetRecordCount(bytes) * TextEngine::GetRecordSize(bytes);
        // Too short to hold even the length: the body stays empty.
        if (size < static_cast<std::int64_t>(kLengthBytes)) return;
        const TextEngine::MemoryLock lock(bytes);
        const auto* data = static_cast<const unsigned char*>(lock.Data());
        std::uint32_t length = 0;
        // The length is read with its high byte first: bytes 0, 0, 1, 2 give 258.
        for (std::size_t i = 0; i < kLengthBytes; ++i) length = (length << 8) | data[i];
        const auto available = static_cast<std::uint64_t>(size) - kLengthBytes;
        // Never copies past the block: a stated length of 258 in a block of 104 bytes yields the
        // 100 bytes after the length.
        mBody.assign(data + kLengthBytes, data + kLengthBytes + std::min<std::uint64_t>(length, available));
    }

    std::int16_t mRecordVersion;
    std::vector<unsigned char> mBody;
    KVGenericDimension<int> mSize;
    int mDescent;
};

}  // namespace

KVEmbedRefHolder::KVEmbedRefHolder(std::unique_ptr<KVEmbeddedRef> object, int position)
    : mObject(std::move(object)), mPosition(position) {}

std::unique_ptr<KVEmbedRefHolderVector> KVEmbedRefHolderVector::Make(KVFolioText&) {
    return std::make_unique<KVEmbedRefHolderVector>();
}

void KVEmbedRefHolderVector::Save(KVFolioText& text, const KVGenericRange<int>& range) {
    if (range.IsUnresolved()) return;
    int offset = std::max(range.start, 0);
    while (offset < range.end) {
        const KVEmbeddedObjectRef found = text.GetEmbeddedRefAt(offset);
        // An object that begins before the range is left out, and the scan moves on one unit at a
        // time until it is past it.
        if (found.IsNull() || found.GetOffset() < range.start) {
            ++offset;
            continue;
        }
        // The lock lasts until the copy has been made, because its constructor reads the record
        // directly.
        const TextEngine::EmbedLock record(found.GetEngineObject());
        mHolders.push_back(std::make_unique<KVEmbedRefHolder>(std::make_unique<KVEmbeddedRecordCopy>(*record),
                                                              found.GetOffset()));
        // Steps over all units of the object, so that it is not found and saved a second time.
        offset = found.GetOffset() + KVEmbeddedObjectRef::kUnits;
    }
}

// Each insertion at the offset goes before the ones made already, so the last saved goes first.
void KVEmbedRefHolderVector::InsertAt(KVFolioText& text, int offset) const {
    // With A and B saved, B goes in at the offset first and A then pushes it back, giving A, B.
    // The saved positions play no part, and the holders stay, so the same set can be inserted
    // again.
    for (auto holder = mHolders.rbegin(); holder != mHolders.rend(); ++holder) {
        KVEmbeddedRef& object = (*holder)->GetObject();
        const TextEngine::MemoryRef record = text.InsertEmbeddedRef(object, KVRangeSpec(offset));
        const auto* copy = dynamic_cast<const KVEmbeddedRecordCopy*>(&object);
        // The version is set on the new record afterwards, as Write passes on only the body. A
        // failed insertion, or an object that is not a record copy, is left alone.
        if (record && copy) TextEngine::EmbedLock(record)->recordVersion = copy->GetRecordVersion();
    }
}
