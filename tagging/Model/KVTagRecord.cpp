/*
 * Builds the functors for the two fields that tags and categories share; a derived record takes
 * these lists and appends its own fields.
 */
#include "tagging/Model/KVTagRecord.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Embedded/KVUUIDStream.h"

KVStructuredStream::ReadFunctors KVTagRecord::GetIdAndNameReaders() {
    ReadFunctors readers;
    // The functors capture this, so the record has to outlive them and stay at its address.
    readers.emplace_back(kIdField, [this](KVIStream& stream) { stream >> mId; });
    readers.emplace_back(kNameField, [this](KVIStream& stream) { stream >> mName; });
    return readers;
}

KVStructuredStream::WriteFunctors KVTagRecord::GetIdAndNameWriters() const {
    WriteFunctors writers;
    writers.emplace_back(kIdField, [this](KVOStream& stream) { stream << mId; });
    writers.emplace_back(kNameField, [this](KVOStream& stream) { stream << mName; });
    return writers;
}
