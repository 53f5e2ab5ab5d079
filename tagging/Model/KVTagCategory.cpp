#include "tagging/Model/KVTagCategory.h"

#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Embedded/KVUUIDStream.h"

KVTagCategory::KVTagCategory(std::string name, const KVUUID& id, const KVFontDesc& format, std::int32_t order)
    : mName(std::move(name)), mId(id), mFormat(std::make_unique<KVFontDesc>(format)), mOrder(order) {}

KVTagCategory::KVTagCategory(const KVTagCategory& other)
    : KVStructuredStream(other),
      mName(other.mName),
      mId(other.mId),
      mFormat(other.mFormat ? std::make_unique<KVFontDesc>(*other.mFormat) : nullptr),
      mOrder(other.mOrder) {}

KVTagCategory& KVTagCategory::operator=(const KVTagCategory& other) {
    if (this == &other) return *this;
    KVStructuredStream::operator=(other);
    mName = other.mName;
    mId = other.mId;
    mFormat = other.mFormat ? std::make_unique<KVFontDesc>(*other.mFormat) : nullptr;
    mOrder = other.mOrder;
    return *this;
}

KVStructuredStream::ReadFunctors KVTagCategory::GetReadFunctors() {
    ReadFunctors readers;
    readers.emplace_back(kIdField, [this](KVIStream& stream) { stream >> mId; });
    readers.emplace_back(kNameField, [this](KVIStream& stream) { stream >> mName; });
    readers.emplace_back(kFormatField, [this](KVIStream& stream) {
        if (!mFormat) mFormat = std::make_unique<KVFontDesc>();
        stream.ReadObject(*mFormat);
    });
    return readers;
}

KVStructuredStream::WriteFunctors KVTagCategory::GetWriteFunctors() const {
    WriteFunctors writers;
    writers.emplace_back(kIdField, [this](KVOStream& stream) { stream << mId; });
    writers.emplace_back(kNameField, [this](KVOStream& stream) { stream << mName; });
    writers.emplace_back(kFormatField, [this](KVOStream& stream) {
        if (mFormat) stream.WriteObject(*mFormat);
    });
    return writers;
}
