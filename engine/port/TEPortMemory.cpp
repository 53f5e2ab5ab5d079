/*
 * Hands out memory blocks behind handles, through a table of three functions that can be exchanged
 * at run time. A block is two allocations, the Handle and the bytes it points to, so a resize may
 * move the bytes while the Handle keeps its address. Resizing and freeing use the table current at
 * that moment, not the one that made the block.
 */
#include "engine/port/detail/TEPortMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace TextEngine {

namespace {

void* Allocate(std::size_t size) {
    return std::malloc(size);
}

void* Reallocate(void* block, std::size_t size) {
    return std::realloc(block, size);
}

void Release(void* block) {
    std::free(block);
}

PortAllocator& CurrentAllocator() {
    static PortAllocator allocator = DefaultPortAllocator();
    return allocator;
}

// The C library may answer null for 0 bytes; every block gets at least one byte.
std::size_t BytesToAsk(std::int64_t size) {
    return size > 0 ? static_cast<std::size_t>(size) : 1;
}

}  // namespace

PortAllocator DefaultPortAllocator() {
    PortAllocator allocator;
    allocator.allocate = Allocate;
    allocator.reallocate = Reallocate;
    allocator.release = Release;
    return allocator;
}

// Answers the table it replaces, so that a caller can put it back. Blocks already given out stay
// as they are, so the new table must be able to resize and release them.
PortAllocator SetPortAllocator(const PortAllocator& allocator) {
    PortAllocator previous = CurrentAllocator();
    CurrentAllocator() = allocator;
    return previous;
}

Handle* PortNewBlock(std::int64_t size, ClearMode clear) {
    if (size < 0) return nullptr;
    const PortAllocator& allocator = CurrentAllocator();
    void* handleBytes = allocator.allocate(sizeof(Handle));
    if (!handleBytes) return nullptr;
    void* block = allocator.allocate(BytesToAsk(size));
    if (!block) {
        allocator.release(handleBytes);
        return nullptr;
    }
    if (clear == ClearMode::kClear) std::memset(block, 0, BytesToAsk(size));
    Handle* handle = new (handleBytes) Handle;
    handle->block = block;
    handle->size = size;
    return handle;
}

bool PortResizeBlock(Handle* handle, std::int64_t size) {
    if (!handle || size < 0) return false;
    // On failure the handle is left untouched: realloc keeps the old block when it answers null,
    // so block and size still agree. Bytes gained by growing are not cleared.
    void* block = CurrentAllocator().reallocate(handle->block, BytesToAsk(size));
    if (!block) return false;
    handle->block = block;
    handle->size = size;
    return true;
}

void PortFreeBlock(Handle* handle) {
    if (!handle) return;
    const PortAllocator& allocator = CurrentAllocator();
    allocator.release(handle->block);
    // The Handle was built by placement new in raw bytes, so its destructor is run by hand before
    // those bytes go back.
    handle->~Handle();
    allocator.release(handle);
}

}  // namespace TextEngine
