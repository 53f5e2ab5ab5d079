/*
 * Fills a header with the values of one document kind and judges a header that was read against
 * them.
 */
#include "script/Document/KVNativeDocumentHeader.h"

KVNativeDocumentHeader::KVNativeDocumentHeader(std::int32_t kind, bool isTemplate)
    : KVDocumentHeader(isTemplate), mNativeKind(kind) {
    // Within a constructor this call reaches this class's version, which needs mNativeKind already
    // set.
    SetDefaults();
}

void KVNativeDocumentHeader::SetDefaults() {
    SetValues(kProductLine, mNativeKind, kFormatVersion, kOldestReaderVersion);
}

bool KVNativeDocumentHeader::IsReadable() const {
    // With the right kind, format 510 with oldest reader 500 is readable; with oldest reader 505
    // it is not.
    return GetKind() == mNativeKind && GetFormatVersion() >= kFormatVersion && !IsFromNewerFormat();
}

bool KVNativeDocumentHeader::IsFromNewerFormat() const {
    return GetOldestReaderVersion() > kOldestReaderVersion;
}
