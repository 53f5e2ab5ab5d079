#pragma once
// Entry functions of the framework's binary-stream fuzz targets, shared with the ordinary tests
// that replay each target's seed corpus. Each reads arbitrary bytes the way a damaged file or
// preference record would reach the reader; damaged data may end in a KVException (the readers'
// documented refusal), which the entries take as a normal end.

#include <cstddef>
#include <cstdint>

namespace kvfuzz {

// The primitives and records of KVIStream: the first byte is the number of reads (up to 15), the
// next bytes choose each read from the table of readers, the rest is the stream.
void ReadPrimitives(const std::uint8_t* data, std::size_t size);
// A data file through KVIDataStream: the header, the signatures, and the chain of identified
// objects searched for a few stream ids.
void ReadDataFile(const std::uint8_t* data, std::size_t size);
// One of the framework's stream objects, chosen by the first byte, read from the rest as a record
// (second byte even) or as its bare fields (odd), then written again.
void ReadStreamObject(const std::uint8_t* data, std::size_t size);

}  // namespace kvfuzz
