/*
 * Carries a collection as bytes: the constructor serialises it into the block, Write and Read move
 * that block with its offset and range, and ReadCollection turns the bytes back into a collection
 * on request.
 */
#include "script/Scrap/KVXMLUserDataCollectionScrapItem.h"

#include <utility>

#include "Common/Document/KVUserDataCollection.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

KVXMLUserDataCollectionScrapItem::KVXMLUserDataCollectionScrapItem(KVUserDataCollection& collection,
                                                                   std::int32_t offset,
                                                                   const KVGenericRange<int>& range)
    : mOffset(offset), mRange(range) {
    KVOStream out(mBlock);
    out.WriteObject(collection);
}

void KVXMLUserDataCollectionScrapItem::ReadCollection(KVUserDataCollection& collection) const {
    KVMemObject block(mBlock);
    KVIStream in(block);
    in.ReadObject(collection);
}

void KVXMLUserDataCollectionScrapItem::Read(KVIStream& stream) {
    KVMemObject block(0, kBlockGrowth);
    // Same order as Write: block, offset, range.
    stream >> block >> mOffset;
    stream.ReadPair(mRange);
    // Moved in last, so a read that throws earlier leaves the old block in place.
    mBlock = std::move(block);
}

void KVXMLUserDataCollectionScrapItem::Write(KVOStream& stream) {
    stream << mBlock << mOffset;
    stream.WritePair(mRange);
}
