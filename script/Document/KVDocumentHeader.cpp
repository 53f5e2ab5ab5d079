/*
 * Reads and writes the fixed sequence of fields that starts a native document. SetDefaults is the
 * point where a derived header supplies its own values, and Write goes through it, so values taken
 * in by Read are not written out again, apart from the template flag.
 */
#include "script/Document/KVDocumentHeader.h"

#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

KVDocumentHeader::KVDocumentHeader(bool isTemplate) : mTemplate(isTemplate) {}

void KVDocumentHeader::SetDefaults() {
    SetValues(std::string(), 0, 0, 0);
}

void KVDocumentHeader::SetValues(const std::string& productLine, std::int32_t kind,
                                 std::int32_t formatVersion, std::int32_t oldestReaderVersion) {
    mCompanyLine = kCompanyLine;
    mProductLine = productLine;
    mKind = kind;
    mFormatVersion = formatVersion;
    mOldestReaderVersion = oldestReaderVersion;
}

// The fields carry no names in the stream, so the order and types here must match Write exactly.
void KVDocumentHeader::Read(KVIStream& stream) {
    stream >> mCompanyLine >> mProductLine >> mTemplate >> mKind >> mFormatVersion >> mOldestReaderVersion;
}

void KVDocumentHeader::Write(KVOStream& stream) {
    // A virtual call: a derived header's kind and versions are filled in here. SetValues leaves
    // mTemplate alone, which is how the flag survives.
    SetDefaults();
    stream << mCompanyLine << mProductLine << mTemplate << mKind << mFormatVersion << mOldestReaderVersion;
}

bool KVDocumentHeader::ReadAfterDataFileHeader(KVIDataStream& stream) {
    // The data-file header has to be opened first, because this record lies behind it.
    if (!stream.OpenHeader()) return false;
    stream.ReadObject(*this);
    return true;
}
