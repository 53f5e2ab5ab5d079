#pragma once
// KVXMLUserDataCollectionScrapItem: a paragraph's user data on its way through the clipboard.

#include <climits>
#include <cstdint>

#include "Common/Core/KVNameObject.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Text/KVGenericRange.h"

class KVUserDataCollection;

// The collection's record (a length word and the collection's own form) in a memory block, the
// offset of its paragraph in the copy and the paragraph's range in the source text. Record: the
// block (an int32 byte count, then the bytes), the int32 offset, the range (two int32); the name
// is not part of it. A new item has an empty block, offset -1 and an unresolved range.
class KVXMLUserDataCollectionScrapItem : public KVNameObject {
public:
    KVXMLUserDataCollectionScrapItem() = default;
    // The collection written into the block.
    KVXMLUserDataCollectionScrapItem(KVUserDataCollection& collection, std::int32_t offset,
                                     const KVGenericRange<int>& range);

    std::int32_t GetOffset() const { return mOffset; }
    const KVGenericRange<int>& GetRange() const { return mRange; }
    // Reads the block's collection into the given one, as the collection's Read does; a damaged
    // block throws KVException.
    void ReadCollection(KVUserDataCollection& collection) const;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

private:
    static constexpr int kBlockGrowth = 256;

    KVMemObject mBlock{0, kBlockGrowth};
    std::int32_t mOffset = -1;
    KVGenericRange<int> mRange{INT_MAX, 0};
};
