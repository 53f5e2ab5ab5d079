#pragma once
// KVUserDataRecord: the record form of a user-data collection.

#include "Common/Streams/KVStreamObject.h"

class KVUserDataCollection;

// Made over a collection (not owned) and handed to a stream: an int32 entry count, then each
// entry's name and value as strings, in the collection's order. Reading replaces the entries; a
// count the record cannot hold throws KVException "Corrupted file" and leaves them as they were.
class KVUserDataRecord : public KVStreamObject {
public:
    explicit KVUserDataRecord(KVUserDataCollection& collection) : mCollection(collection) {}

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

private:
    KVUserDataCollection& mCollection;
};
