#pragma once
// KVIDataStream: reads a data file: its 8-byte header and its chain of identified objects.

#include <cstdint>

#include "Common/Streams/KVIStream.h"

// An input stream over data that starts with the data-file header (signature, first link) and
// holds objects each preceded by a link word and a stream id. The chain of identified objects
// is followed by FindObject; a link that does not lead strictly forward inside the data throws
// KVException "Corrupted file".
class KVIDataStream : public KVIStream {
public:
    // Over a buffered file or memory block (not owned); the header is read at once.
    explicit KVIDataStream(KVFileStream& file);
    explicit KVIDataStream(KVMemObject& block);
    explicit KVIDataStream(KVStreamIMP* imp);
    ~KVIDataStream() override = default;

    // The plain rewind, then the header: position 8, next link from the header.
    void Rewind() override;
    // Skips the object's link word and stream id, then reads its record.
    void ReadObject(KVStreamObject& object) override;
    // Whether the data starts with either file signature; rewinds.
    virtual bool HasFileSignature();
    // Whether the data starts with the legacy signature; rewinds.
    virtual bool HasLegacySignature();
    // Finds the header at the start or after a 128-byte prefix and leaves the stream after it;
    // false (and rewound) when the data carries neither signature in either place.
    virtual bool OpenHeader();

    // Reads the identified object with stream id `id` into `object`; false when the chain holds
    // no such object.
    bool FindObject(KVStreamObject& object, std::int32_t id);

    // The position of the next link word of the chain; -1 at its end.
    std::int32_t GetNextLink() const { return mNextLink; }

private:
    bool IsSignature(std::uint32_t word) const;
    bool ReadHeaderAt(int position);

    std::int32_t mNextLink = -1;
    // Where the last link word read lies: the chain must move strictly forward from it.
    std::int32_t mLinkOrigin = 4;
};
