#pragma once
// The engine's memory reference and status code, apart from the memory manager (TEMemory.h), so
// that the text objects' faces name them without its operations.

#include <cstdint>

namespace TextEngine {

// The platform handle behind a reference: the block's address and its size in bytes.
struct Handle {
    void* block = nullptr;
    std::int64_t size = 0;
};

// A memory reference: a pointer to its handle. Null means "none".
using MemoryRef = Handle*;

// Engine status codes (see TEFailure.h for their meaning).
using Status = std::int64_t;

}  // namespace TextEngine
