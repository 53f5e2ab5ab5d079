/*
 * Streams the type code as the leading field; Read and Write stay symmetric, so derived scraps
 * call them before handling their own fields.
 */
#include "FolioText/Display/KVFolioScrapBase.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

KVFolioScrapBase::KVFolioScrapBase() : KVFolioScrapBase(kPlainTextScrap) {}

KVFolioScrapBase::KVFolioScrapBase(std::int32_t typeCode) : mTypeCode(typeCode) {}

KVFolioScrapBase::~KVFolioScrapBase() = default;

void KVFolioScrapBase::Read(KVIStream& stream) {
    stream >> mTypeCode;
}

void KVFolioScrapBase::Write(KVOStream& stream) {
    stream << mTypeCode;
}
