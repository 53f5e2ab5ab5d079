/*
 * Carries one linked id per record: the object made over a tag adds the id it reads to that tag's
 * links, the one made over an id writes it.
 */
#include "tagging/Model/KVTagsDefinitionLinksDataStream.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Embedded/KVUUIDStream.h"
#include "tagging/Model/KVTagDefinition.h"

KVTagsDefinitionLinksDataStream::KVTagsDefinitionLinksDataStream(KVTagDefinition& definition)
    : mDefinition(&definition) {
    SetStreamID(kStreamID);
}

KVTagsDefinitionLinksDataStream::KVTagsDefinitionLinksDataStream(const KVUUID& linkedId)
    : mLinkedId(linkedId) {
    SetStreamID(kStreamID);
}

KVStructuredStream::ReadFunctors KVTagsDefinitionLinksDataStream::GetReadFunctors() {
    ReadFunctors readers;
    readers.emplace_back(kLinkedIdField, [this](KVIStream& stream) {
        KVUUID linked;
        stream >> linked;
        // A record made over an id has no tag and drops what it reads; the links are a set, so an
        // id read twice stays one link.
        if (mDefinition) mDefinition->GetLinks().insert(linked);
    });
    return readers;
}

KVStructuredStream::WriteFunctors KVTagsDefinitionLinksDataStream::GetWriteFunctors() const {
    WriteFunctors writers;
    writers.emplace_back(kLinkedIdField, [this](KVOStream& stream) { stream << mLinkedId; });
    return writers;
}
