#pragma once
// KVXMLUserDataCollectionScrapItem: a paragraph's user data on its way through the clipboard.

#include <cstdint>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVStreamObject.h"
#include "Common/Text/KVGenericRange.h"

class KVUserDataCollection;

// A block holding the collection's record (KVUserDataRecord), the offset of its paragraph in
// the copy and a range. Record: the block (int32 size, then the bytes), int32 offset, the range.
class KVXMLUserDataCollectionScrapItem : public KVStreamObject {
public:
    KVXMLUserDataCollectionScrapItem() = default;
    // The collection written into the block.
    KVXMLUserDataCollectionScrapItem(KVUserDataCollection& collection, std::int32_t offset,
                                     const KVGenericRange<int>& range);

    std::int32_t GetOffset() const { return mOffset; }
    const KVGenericRange<int>& GetRange() const { return mRange; }
    // Replaces the collection's entries by the block's; a damaged block throws KVException.
    void ReadCollection(KVUserDataCollection& collection) const;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

private:
    KVMemObject mBlock;
    std::int32_t mOffset = 0;
    KVGenericRange<int> mRange{0, 0};
};
