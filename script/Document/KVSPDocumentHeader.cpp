/*
 * Fills in a screenplay header's standard values and tests whether it can be read; a document of a
 * newer format still passes while its oldest-reader version does not exceed this build's.
 */
#include "script/Document/KVSPDocumentHeader.h"

KVSPDocumentHeader::KVSPDocumentHeader(bool isTemplate) : KVDocumentHeader(isTemplate) {
    SetDefaults();
}

void KVSPDocumentHeader::SetDefaults() {
    SetValues(kProductLine, kScreenplayKind, kFormatVersion, kOldestReaderVersion);
}

bool KVSPDocumentHeader::IsReadableScreenplay() const {
    return GetKind() == kScreenplayKind && GetFormatVersion() >= kFormatVersion && !IsFromNewerFormat();
}

bool KVSPDocumentHeader::IsFromNewerFormat() const {
    return GetOldestReaderVersion() > kOldestReaderVersion;
}
