/*
 * Stamps headers with the rich-text kind and versions, and judges by the same constants whether a
 * header is readable.
 */
#include "script/Document/KVRTDocumentHeader.h"

KVRTDocumentHeader::KVRTDocumentHeader(bool isTemplate) : KVDocumentHeader(isTemplate) {
    SetDefaults();
}

void KVRTDocumentHeader::SetDefaults() {
    SetValues(kProductLine, kRichTextKind, kFormatVersion, kOldestReaderVersion);
}

// A newer format still passes while its oldest-reader version is no higher than this one's.
bool KVRTDocumentHeader::IsReadableRichText() const {
    return GetKind() == kRichTextKind && GetFormatVersion() >= kFormatVersion &&
           GetOldestReaderVersion() <= kOldestReaderVersion;
}
