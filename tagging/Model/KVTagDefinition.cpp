#include "tagging/Model/KVTagDefinition.h"

#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Embedded/KVUUIDStream.h"
#include "tagging/Model/KVTagsDefinitionLinksDataStream.h"

KVTagDefinition::KVTagDefinition(std::string name, const KVUUID& id, const KVUUID& categoryId,
                                 std::int32_t number)
    : mName(std::move(name)), mId(id), mCategoryId(categoryId), mNumber(number) {}

bool KVTagDefinition::operator==(const KVTagDefinition& other) const {
    return mName == other.mName && mId == other.mId && mCategoryId == other.mCategoryId &&
           mNumber == other.mNumber && mLinks == other.mLinks;
}

KVStructuredStream::ReadFunctors KVTagDefinition::GetReadFunctors() {
    ReadFunctors readers;
    readers.emplace_back(kIdField, [this](KVIStream& stream) { stream >> mId; });
    readers.emplace_back(kNameField, [this](KVIStream& stream) { stream >> mName; });
    readers.emplace_back(kCategoryField, [this](KVIStream& stream) { stream >> mCategoryId; });
    readers.emplace_back(kLinkField, [this](KVIStream& stream) {
        KVTagsDefinitionLinksDataStream link(*this);
        stream.ReadObject(link);
    });
    return readers;
}

// Field 3 occurs once per link, between the name and the category.
KVStructuredStream::WriteFunctors KVTagDefinition::GetWriteFunctors() const {
    WriteFunctors writers;
    writers.emplace_back(kIdField, [this](KVOStream& stream) { stream << mId; });
    writers.emplace_back(kNameField, [this](KVOStream& stream) { stream << mName; });
    for (const KVUUID& linked : mLinks) {
        writers.emplace_back(kLinkField, [linked](KVOStream& stream) {
            KVTagsDefinitionLinksDataStream link(linked);
            stream.WriteObject(link);
        });
    }
    writers.emplace_back(kCategoryField, [this](KVOStream& stream) { stream << mCategoryId; });
    return writers;
}
