#pragma once
// KVODataStream: writes a data file: its 8-byte header and its chain of identified objects.

#include <cstdint>

#include "Common/Streams/KVOStream.h"

// An output stream that starts the data with the data-file header (the application's file
// signature, then the first link) and precedes every object with a link word and its stream
// id; objects that have a stream id are chained by their link words.
class KVODataStream : public KVOStream {
public:
    // Over a buffered file or a memory block (not owned): emptied, then the header is written.
    explicit KVODataStream(KVFileStream& file);
    explicit KVODataStream(KVMemObject& block);
    explicit KVODataStream(KVStreamIMP* imp);
    ~KVODataStream() override = default;

    // Empties the data and writes the header with the file signature.
    void Reset() override;
    // Empties the data and writes the header with the legacy signature.
    void Clear() override;
    // Link word (chained when the object has a stream id), stream id, then the record.
    void WriteObject(KVStreamObject& object) override;

    // The signatures: the application's when there is one, else 0xA7A7A7A7 and 0xA7999999.
    // Asked of the application once and kept for the rest of the run.
    static std::uint32_t GetFileSignature();
    static std::uint32_t GetLegacySignature();

private:
    void WriteHeader(std::uint32_t signature);

    std::int32_t mLastLinkPosition = 4;
};
