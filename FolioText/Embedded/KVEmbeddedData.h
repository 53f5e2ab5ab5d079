#pragma once
// KVEmbeddedData: an embedded reference to a data object shared through the embedded-data store.

#include "Common/Core/KVUUID.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"

// Streams the base fields, then the data's identity in the UUID string form.
class KVEmbeddedData : public KVEmbeddedRef {
public:
    // The data identity is the nil UUID.
    KVEmbeddedData(int type, long value, long userData);
    explicit KVEmbeddedData(TextEngine::MemoryRef record);
    explicit KVEmbeddedData(const TextEngine::EmbedObject& record);

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    const KVUUID& GetDataID() const { return mDataID; }
    void SetDataID(const KVUUID& id) { mDataID = id; }

private:
    KVUUID mDataID;
};
