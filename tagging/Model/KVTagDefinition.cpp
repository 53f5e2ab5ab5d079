/*
 * Compares tag definitions and maps them to and from their stream record, adding the category and
 * the links to the base class's id and name. The readers and the category writer work on this
 * object through its pointer, so it must outlive them.
 */
#include "tagging/Model/KVTagDefinition.h"

#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Embedded/KVUUIDStream.h"
#include "tagging/Model/KVTagsDefinitionLinksDataStream.h"

KVTagDefinition::KVTagDefinition(std::string name, const KVUUID& id, const KVUUID& categoryId,
                                 std::int32_t number)
    : KVTagRecord(std::move(name), id), mCategoryId(categoryId), mNumber(number) {}

bool KVTagDefinition::operator==(const KVTagDefinition& other) const {
    // The number counts although the record has no field for it, so a definition read back equals
    // its source only if the numbers agree too.
    return GetName() == other.GetName() && GetId() == other.GetId() && mCategoryId == other.mCategoryId &&
           mNumber == other.mNumber && mLinks == other.mLinks;
}

KVStructuredStream::ReadFunctors KVTagDefinition::GetReadFunctors() {
    ReadFunctors readers = GetIdAndNameReaders();
    readers.emplace_back(kCategoryField, [this](KVIStream& stream) { stream >> mCategoryId; });
    readers.emplace_back(kLinkField, [this](KVIStream& stream) {
        KVTagsDefinitionLinksDataStream link(*this);
        stream.ReadObject(link);
    });
    return readers;
}

// Field 3 occurs once per link, between the name and the category.
KVStructuredStream::WriteFunctors KVTagDefinition::GetWriteFunctors() const {
    WriteFunctors writers = GetIdAndNameWriters();
    for (const KVUUID& linked : mLinks) {
        // The id is captured by value, so the writer keeps its own copy. Two links give id, name,
        // link, link, category.
        writers.emplace_back(kLinkField, [linked](KVOStream& stream) {
            KVTagsDefinitionLinksDataStream link(linked);
            stream.WriteObject(link);
        });
    }
    writers.emplace_back(kCategoryField, [this](KVOStream& stream) { stream << mCategoryId; });
    return writers;
}
