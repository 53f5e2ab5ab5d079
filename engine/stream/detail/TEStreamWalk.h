#pragma once
// Reads a whole engine document stream held in bytes into a fresh document, through the same code
// as ReadDocument, and disposes the document again, so that damaged streams can be exercised (the
// fuzz target, the corpus replay test) with every key's reader. A stream read whole is saved, read
// again and saved again, so that the same walk checks that what was read saves to stable bytes.

#include "engine/memory/TEMemory.h"

#include <cstddef>
#include <cstdint>

namespace TextEngine {

// What became of saving a stream read whole, reading the saved bytes and saving those again.
enum class Resave {
    kNotTried,   // the stream did not read whole
    kSameBytes,  // both saves gave the same bytes
    kDifferent,  // the saves differ, or saving or reading the saved bytes failed
};

struct StreamWalk {
    // 0 when the bytes are a readable stream, else the status the reader stops with.
    Status status = 0;
    Resave resave = Resave::kNotTried;
};

// Reads the bytes and, when they read whole, saves, reads and saves again. Starts an engine of its
// own for the call; never throws for any input.
StreamWalk WalkStream(const std::uint8_t* data, std::size_t size);

// Answers 0 when the bytes are a readable stream, else the status the reader stops with (769,
// -39, ...): WalkStream's status.
Status FuzzReadStream(const std::uint8_t* data, std::size_t size);

}  // namespace TextEngine
