#pragma once
// Which of the document's own keys the default handlers leave out of a read or a save, decided
// by one table for both directions (TEKeyExclusions.cpp), so that where reading and writing
// differ it shows, row by row.

#include <cstdint>

namespace TextEngine {

struct Document;

namespace detail {

enum class StreamDirection : bool { kRead = false, kWrite = true };

// Whether the default handler leaves key out for the document: read, nothing of the record goes
// into the document; written, no record. Keys without a row are never left out.
bool KeyLeftOut(const Document* doc, std::int16_t key, StreamDirection direction);

}  // namespace detail
}  // namespace TextEngine
