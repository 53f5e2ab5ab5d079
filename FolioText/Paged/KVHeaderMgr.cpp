#include "FolioText/Paged/KVHeaderMgr.h"

#include "FolioText/Utils/KVStreamFieldTransfer.h"

using KVStreamFieldTransfer::Transfer;

template <class Stream, class Data>
void KVHeaderMgr::TransferFields(Stream& stream, Data& data) {
    Transfer(stream, data.headerShown);
    Transfer(stream, data.footerShown);
    Transfer(stream, data.headerOnFirstPage);
    Transfer(stream, data.footerOnFirstPage);
    Transfer(stream, data.pageNumberOffset);
}

void KVHeaderMgr::Read(KVIStream& stream) {
    TransferFields(stream, *this);
}

void KVHeaderMgr::Write(KVOStream& stream) {
    TransferFields(stream, *this);
}

void KVHeaderMgr::SetLaidOutHeights(int header, int footer) {
    mHeaderHeight = header;
    mFooterHeight = footer;
}
