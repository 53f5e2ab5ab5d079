/*
 * One template moves the header settings and margins in both directions, so the two orders cannot
 * differ; the view mode stays outside it because three modes are stored as one flag.
 */
#include "FolioText/Paged/KVMultiPageData.h"

#include "FolioText/Utils/KVStreamFieldTransfer.h"

using KVStreamFieldTransfer::Transfer;

template <class Stream>
void KVMultiPageData::TransferAfterViewFlag(Stream& stream) {
    Transfer(stream, headerMgr);
    Transfer(stream, topMargin);
    Transfer(stream, bottomMargin);
    Transfer(stream, headerMargin);
    Transfer(stream, footerMargin);
}

void KVMultiPageData::Read(KVIStream& stream) {
    bool pageView = false;
    stream >> pageView;
    viewMode = pageView ? ViewMode::kPage : ViewMode::kNormal;
    TransferAfterViewFlag(stream);
}

void KVMultiPageData::Write(KVOStream& stream) {
    stream << (viewMode == ViewMode::kPage);
    TransferAfterViewFlag(stream);
}
