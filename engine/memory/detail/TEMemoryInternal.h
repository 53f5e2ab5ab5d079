#pragma once
// Internals shared by the memory manager's source files: the block layout, the master table and
// the recovery steps every allocation takes when the platform runs out of memory.

#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine::detail {

inline constexpr std::int64_t kHeaderBytes = static_cast<std::int64_t>(sizeof(BlockHeader));

inline BlockHeader* Header(MemoryRef ref) {
    return static_cast<BlockHeader*>(ref->block);
}

// The records behind the header.
inline std::uint8_t* Data(MemoryRef ref) {
    return static_cast<std::uint8_t*>(ref->block) + kHeaderBytes;
}

inline bool IsPurged(const BlockHeader* header) {
    return (header->purgeState & kPurgePurged) != 0;
}

// The master table's slots and their number.
MemoryRef* MasterSlots(MemoryGlobals* globals);
std::int64_t MasterSlotCount(MemoryGlobals* globals);

// Frees the reserve so that the next try can succeed; raises -108 (naming failing) when it is gone.
void SpendReserve(MemoryGlobals* globals, MemoryRef failing);
// Makes the reserve again when it is gone and memory allows.
void RemakeReserve(MemoryGlobals* globals);
// Purges the excess over the ceiling plus the slack, sparing one block; the outcome is not raised.
void PurgeExcess(MemoryGlobals* globals, MemoryRef spare);
// After a failed platform call: spends the reserve and purges bytesWanted plus the slack sparing
// spare; raises the purge's status, or -108 when the reserve is gone.
void RecoverMemory(MemoryGlobals* globals, std::int64_t bytesWanted, MemoryRef spare);

// Header plus records bytes for records of recordSize; false when it does not fit 64 bits.
bool BlockBytes(std::int16_t recordSize, std::int64_t records, std::int64_t* bytes);
// Resizes a record block to newSize bytes (header included) inside its own frame, recovering
// memory as an allocation does; a failure is raised naming ref, and the block is kept as it was.
void ResizeBlock(MemoryRef ref, std::int64_t newSize);

}  // namespace TextEngine::detail
