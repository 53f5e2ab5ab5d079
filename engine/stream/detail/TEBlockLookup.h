#pragma once
// Finding a text block by where its text begins, for the records the stream keeps per block.

#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine::detail {

// The index of the first of `blocks` (TextBlock records; may be null) whose text begins at
// `begin` (a UTF-16 offset), or -1 when none does. The blocks tile the text in order, each
// beginning where the one before ends, so their begins never fall and a binary search finds the
// block without copying any record.
std::int64_t FirstBlockStartingAt(MemoryRef blocks, std::int64_t begin);

}  // namespace TextEngine::detail
