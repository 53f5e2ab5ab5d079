/*
 * Walks a chain of objects in data that opens with a signature word and a first-link word. Rewind
 * and ReadHeaderAt load the first link into mNextLink, and FindObject follows link words from
 * there until a stream id matches. mNextLink and mLinkOrigin have to change together, because the
 * test that the chain runs forward compares the two.
 */
#include "Common/Streams/KVIDataStream.h"

#include "Common/Core/KVException.h"
#include "Common/Streams/KVODataStream.h"

namespace {

constexpr int kHeaderSize = 8;
constexpr int kPrefixSize = 128;

}  // namespace

KVIDataStream::KVIDataStream(KVFileStream& file) : KVIStream(file) {
    // The base constructor runs only its own Rewind, so the header has to be read here.
    KVIDataStream::Rewind();
}

KVIDataStream::KVIDataStream(KVMemObject& block) : KVIStream(block) {
    KVIDataStream::Rewind();
}

KVIDataStream::KVIDataStream(KVStreamIMP* imp) : KVIStream(imp) {
    KVIDataStream::Rewind();
}

bool KVIDataStream::IsSignature(std::uint32_t word) const {
    return word == KVODataStream::GetFileSignature() || word == KVODataStream::GetLegacySignature();
}

void KVIDataStream::Rewind() {
    KVIStream::Rewind();
    std::int32_t signature = 0;
    ReadCount(signature);
    // A failed ReadCount keeps its target, so data too short for a link word counts as an empty
    // chain.
    mNextLink = -1;
    ReadCount(mNextLink);
    mLinkOrigin = 4;
}

void KVIDataStream::ReadObject(KVStreamObject& object) {
    std::int32_t link = -1;
    std::int32_t id = -1;
    ReadCount(link);
    ReadCount(id);
    ReadRecord(object);
}

bool KVIDataStream::HasFileSignature() {
    // The plain rewind is needed to see the signature: this class's Rewind would already have
    // moved past it.
    KVIStream::Rewind();
    std::int32_t word = 0;
    const bool read = ReadCount(word);
    Rewind();
    return read && IsSignature(static_cast<std::uint32_t>(word));
}

bool KVIDataStream::HasLegacySignature() {
    KVIStream::Rewind();
    std::int32_t word = 0;
    const bool read = ReadCount(word);
    Rewind();
    return read && static_cast<std::uint32_t>(word) == KVODataStream::GetLegacySignature();
}

// Reads a header at `position`: true, with the stream after it, when it carries a signature.
bool KVIDataStream::ReadHeaderAt(int position) {
    SetPosition(position);
    std::int32_t word = 0;
    if (!ReadCount(word) || !IsSignature(static_cast<std::uint32_t>(word))) return false;
    mNextLink = -1;
    ReadCount(mNextLink);
    // Links are absolute positions even after a prefix: a header at 128 has its link word at 132,
    // so the first link must be above 132.
    mLinkOrigin = position + 4;
    return true;
}

bool KVIDataStream::OpenHeader() {
    KVIStream::Rewind();
    if (ReadHeaderAt(0)) return true;
    if (GetSize() > kPrefixSize && ReadHeaderAt(kPrefixSize)) return true;
    Rewind();
    return false;
}

bool KVIDataStream::FindObject(KVStreamObject& object, std::int32_t id) {
    Rewind();
    for (;;) {
        if (mNextLink == -1) return false;
        // Each link must lead strictly forward to a link word and stream id inside the data, so
        // that a damaged chain can neither loop nor read outside the data.
        if (mNextLink <= mLinkOrigin || std::int64_t{mNextLink} + kHeaderSize > GetSize()) {
            throw KVException("Corrupted file", 0);
        }
        SetPosition(mNextLink);
        // Must come before the next ReadCount, which overwrites mNextLink with the following link.
        mLinkOrigin = mNextLink;
        std::int32_t streamID = -1;
        ReadCount(mNextLink);
        ReadCount(streamID);
        if (streamID == id) break;
    }
    ReadRecord(object);
    return true;
}
