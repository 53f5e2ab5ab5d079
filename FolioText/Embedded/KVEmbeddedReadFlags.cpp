/*
 * Holds the switches that loading references consult, and lets scope objects raise them and put
 * them back, also when reading ends in an exception.
 */
#include "FolioText/Embedded/KVEmbeddedReadFlags.h"

bool KVEmbeddedReadFlags::sReadingDocument = false;
std::vector<bool> KVEmbeddedReadFlags::sOldFormat;

int KVEmbeddedReadFlags::GetStreamFlags() {
    return sReadingDocument ? kReadingDocumentFlags : kDefaultFlags;
}

bool KVEmbeddedReadFlags::IsReadingDocument() {
    return sReadingDocument;
}

bool KVEmbeddedReadFlags::IsOldFormatForced() {
    return !sOldFormat.empty() && sOldFormat.back();
}

// The earlier value is kept so that the end of a nested scope does not switch off reading for the
// outer one.
KVEmbeddedReadFlags::ReadingDocumentScope::ReadingDocumentScope() : mWasReading(sReadingDocument) {
    sReadingDocument = true;
}

KVEmbeddedReadFlags::ReadingDocumentScope::~ReadingDocumentScope() {
    sReadingDocument = mWasReading;
}

KVEmbeddedReadFlags::FormatScope::FormatScope(Format format) {
    // Pushing false for kCurrent hides an outer kOld until this scope ends.
    sOldFormat.push_back(format == Format::kOld);
}

KVEmbeddedReadFlags::FormatScope::~FormatScope() {
    sOldFormat.pop_back();
}
