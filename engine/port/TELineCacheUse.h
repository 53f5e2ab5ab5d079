#pragma once

// What code above the engine may ask of the process's line cache: its byte budget, what it
// holds and how many lines it has shaped (benchmarks and tests that print under a budget).

#include <cstddef>
#include <cstdint>

namespace TextEngine {

std::size_t LineCacheBudget();
// A lowered budget applies from the next line stored or the next sweep.
void SetLineCacheBudget(std::size_t bytes);
std::size_t LineCacheHeldBytes();
std::uint64_t LineCacheShapeCount();
// How many lines the drawn pieces' cache shaped: runs drawn in a decoration's font.
std::uint64_t DrawnPieceShapeCount();
// Lets every stored line go (the drawn pieces' too); they are shaped again on demand, with the same result.
void ClearLineCache();

}  // namespace TextEngine
