/*
 * Copies tag categories and maps them to and from their stream record. The base class supplies the
 * id and name fields, and the format is added after them. Each category owns its format, so
 * copying duplicates it, and a category without one yields a copy without one.
 */
#include "tagging/Model/KVTagCategory.h"

#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Embedded/KVUUIDStream.h"

KVTagCategory::KVTagCategory(std::string name, const KVUUID& id, const KVFontDesc& format, std::int32_t order)
    : KVTagRecord(std::move(name), id), mFormat(std::make_unique<KVFontDesc>(format)), mOrder(order) {}

KVTagCategory::KVTagCategory(const KVTagCategory& other)
    : KVTagRecord(other),
      mFormat(other.mFormat ? std::make_unique<KVFontDesc>(*other.mFormat) : nullptr),
      mOrder(other.mOrder) {}

KVTagCategory& KVTagCategory::operator=(const KVTagCategory& other) {
    if (this == &other) return *this;
    KVTagRecord::operator=(other);
    mFormat = other.mFormat ? std::make_unique<KVFontDesc>(*other.mFormat) : nullptr;
    mOrder = other.mOrder;
    return *this;
}

KVStructuredStream::ReadFunctors KVTagCategory::GetReadFunctors() {
    ReadFunctors readers = GetIdAndNameReaders();
    readers.emplace_back(kFormatField, [this](KVIStream& stream) {
        // A default-built category has no format yet, so one is made here to read into.
        if (!mFormat) mFormat = std::make_unique<KVFontDesc>();
        stream.ReadObject(*mFormat);
    });
    return readers;
}

KVStructuredStream::WriteFunctors KVTagCategory::GetWriteFunctors() const {
    WriteFunctors writers = GetIdAndNameWriters();
    // The field is listed even without a format; its writer then puts nothing in it.
    writers.emplace_back(kFormatField, [this](KVOStream& stream) {
        if (mFormat) stream.WriteObject(*mFormat);
    });
    return writers;
}
