#pragma once
// Reads a whole engine document stream held in bytes into a fresh document, through the same code
// as ReadDocument, and disposes the document again, so that damaged streams can be exercised (the
// fuzz target, the corpus replay test) with every key's reader.

#include "engine/memory/TEMemory.h"

#include <cstddef>
#include <cstdint>

namespace TextEngine {

// Answers 0 when the bytes are a readable stream, else the status the reader stops with (769,
// -39, ...). Starts an engine of its own for the call; never throws for any input.
Status FuzzReadStream(const std::uint8_t* data, std::size_t size);

}  // namespace TextEngine
