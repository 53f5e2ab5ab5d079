#include "script/Scrap/KVXMLUserDataCollectionScrapItem.h"

#include "Common/Document/KVUserDataRecord.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

KVXMLUserDataCollectionScrapItem::KVXMLUserDataCollectionScrapItem(KVUserDataCollection& collection,
                                                                   std::int32_t offset,
                                                                   const KVGenericRange<int>& range)
    : mOffset(offset), mRange(range) {
    KVOStream out(mBlock);
    KVUserDataRecord record(collection);
    out.WriteObject(record);
}

void KVXMLUserDataCollectionScrapItem::ReadCollection(KVUserDataCollection& collection) const {
    KVMemObject block(mBlock);
    KVIStream in(block);
    KVUserDataRecord record(collection);
    in.ReadObject(record);
}

void KVXMLUserDataCollectionScrapItem::Read(KVIStream& stream) {
    stream >> mBlock >> mOffset;
    stream.ReadPair(mRange);
}

void KVXMLUserDataCollectionScrapItem::Write(KVOStream& stream) {
    stream << mBlock << mOffset;
    stream.WritePair(mRange);
}
