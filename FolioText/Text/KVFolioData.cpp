#include "FolioText/Text/KVFolioData.h"

#include "FolioText/Utils/KVStreamFieldTransfer.h"

void KVCarriedRecord::Read(KVIStream& stream) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.GetBytesLeft()));
    const int read = stream.ReadBytes(bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(read));
    mBytes = std::move(bytes);
}

void KVCarriedRecord::Write(KVOStream& stream) {
    stream.WriteBytes(mBytes.data(), static_cast<int>(mBytes.size()));
}

using KVStreamFieldTransfer::Transfer;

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
