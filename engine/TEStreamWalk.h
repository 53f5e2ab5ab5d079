#pragma once
// Walks a whole engine document stream held in bytes through the record and item reader: the
// signature check, every record header, each record's data, the default handlers of the signature
// and status keys, and every item of every other record. Nothing is built from the contents; the
// walk only says whether the reader accepts the bytes, so that damaged streams can be exercised
// (the fuzz target, the corpus replay test) without a document layer.

#include "engine/TEMemory.h"

#include <cstddef>
#include <cstdint>

namespace TextEngine {

// Answers 0 when the bytes are a readable stream, else the status the reader stops with (769,
// -39, ...). Uses a memory manager and engine globals of its own; never throws for any input.
Status FuzzReadStream(const std::uint8_t* data, std::size_t size);

} // namespace TextEngine
