#include "FolioText/Text/KVFolioData.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

void KVCarriedRecord::Read(KVIStream& stream) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.GetBytesLeft()));
    const int read = stream.ReadBytes(bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(read));
    mBytes = std::move(bytes);
}

void KVCarriedRecord::Write(KVOStream& stream) {
    stream.WriteBytes(mBytes.data(), static_cast<int>(mBytes.size()));
}

namespace {

// One field in either direction: values through the stream operators, records as records.
template <class Value>
void Transfer(KVOStream& stream, const Value& value) {
    stream << value;
}
template <class Value>
void Transfer(KVIStream& stream, Value& value) {
    stream >> value;
}
void Transfer(KVOStream& stream, KVCarriedRecord& record) {
    stream.WriteObject(record);
}
void Transfer(KVIStream& stream, KVCarriedRecord& record) {
    stream.ReadObject(record);
}

}  // namespace

template <class Stream, class Data>
void KVFolioData::TransferFields(Stream& stream, Data& data) {
    Transfer(stream, data.foregroundColor);
    Transfer(stream, data.invisiblesColor);
    Transfer(stream, data.viewFollowsSurface);
    Transfer(stream, data.centerHorizontally);
    Transfer(stream, data.reservedInt);
    Transfer(stream, data.spellingData);
    Transfer(stream, data.reservedFlag);
}

void KVFolioData::Read(KVIStream& stream) {
    TransferFields(stream, *this);
}

void KVFolioData::Write(KVOStream& stream) {
    TransferFields(stream, *this);
}
