#include "FolioText/Text/KVFolioData.h"

#include "FolioText/Utils/KVStreamFieldTransfer.h"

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
