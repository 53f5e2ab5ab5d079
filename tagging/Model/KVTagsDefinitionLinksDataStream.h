#pragma once
// KVTagsDefinitionLinksDataStream: the record of one link of a tag.

#include <cstdint>

#include "Common/Core/KVUUID.h"
#include "Common/Streams/KVStructuredStream.h"

class KVTagDefinition;

// Stream id "pDLi", one field 0: the linked id's text. Made over a tag to read (the id read joins
// the tag's links) or over an id to write.
class KVTagsDefinitionLinksDataStream : public KVStructuredStream {
public:
    // The four characters packed with the first in the high byte: written big-endian, the record
    // begins with the bytes of "pDLi".
    static constexpr std::int32_t kStreamID = ('p' << 24) | ('D' << 16) | ('L' << 8) | 'i';
    static constexpr std::int32_t kLinkedIdField = 0;

    // Reading: the linked id read is inserted into the definition's links (not owned).
    explicit KVTagsDefinitionLinksDataStream(KVTagDefinition& definition);
    // Writing the id.
    explicit KVTagsDefinitionLinksDataStream(const KVUUID& linkedId);
    ~KVTagsDefinitionLinksDataStream() override = default;

    ReadFunctors GetReadFunctors() override;
    WriteFunctors GetWriteFunctors() const override;

private:
    KVTagDefinition* mDefinition = nullptr;
    KVUUID mLinkedId;
};
