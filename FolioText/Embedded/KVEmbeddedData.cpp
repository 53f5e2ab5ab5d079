/*
 * Adds a data UUID to an embedded reference and streams it after the base fields, in the same
 * order both ways.
 */
#include "FolioText/Embedded/KVEmbeddedData.h"

#include "FolioText/Embedded/KVUUIDStream.h"

KVEmbeddedData::KVEmbeddedData(int type, long value, long userData) : KVEmbeddedRef(type, value, userData) {}

KVEmbeddedData::KVEmbeddedData(TextEngine::MemoryRef record) : KVEmbeddedRef(kNoEmbeddedType, 0, 0) {
    // Called here and not from the base constructor, because virtual calls reach this class's Read
    // only once the base is built.
    LoadFromEngineRecord(record);
}

KVEmbeddedData::KVEmbeddedData(const TextEngine::EmbedObject& record) : KVEmbeddedRef(kNoEmbeddedType, 0, 0) {
    LoadFromEngineRecord(record);
}

void KVEmbeddedData::Read(KVIStream& stream) {
    KVEmbeddedRef::Read(stream);
    stream >> mDataID;
}

void KVEmbeddedData::Write(KVOStream& stream) {
    KVEmbeddedRef::Write(stream);
    stream << mDataID;
}
