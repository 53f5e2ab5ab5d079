#pragma once
// The platform half of the engine's memory manager: handles ({block address, size in bytes}) over
// the C library's allocator. The three C library calls are replaceable so that tests can make
// allocations fail and watch the manager spend its reserve, purge and report -108.

#include "engine/memory/TEMemory.h"

#include <cstddef>

namespace TextEngine {

// A new handle and a block of size bytes, zeroed when clear is kClear; null when either cannot be
// allocated (or the size is negative).
Handle* PortNewBlock(std::int64_t size, ClearMode clear);
// Resizes the block. On success the handle holds the new address and size; on failure (answer
// false) the handle and its block are left as they were.
bool PortResizeBlock(Handle* handle, std::int64_t size);
// Frees the block and the handle; null is allowed.
void PortFreeBlock(Handle* handle);

// The allocator behind the three procedures; each call may answer null to report failure.
struct PortAllocator {
    void* (*allocate)(std::size_t size) = nullptr;
    void* (*reallocate)(void* block, std::size_t size) = nullptr;
    void (*release)(void* block) = nullptr;
};

// malloc, realloc and free.
PortAllocator DefaultPortAllocator();
// Installs an allocator (for tests) and answers the one it replaces. Main thread only.
PortAllocator SetPortAllocator(const PortAllocator& allocator);

}  // namespace TextEngine
