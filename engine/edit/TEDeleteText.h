#pragma once
// Deleting text from a document by range: the one entry a client of the engine deletes through.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

// Deletes the given range (may be null: every selected range) and leaves a caret at the first
// selection point, moved to a range's start when it lay inside it. With a draw mode the whole
// text is redrawn (1 stands for 5).
void DeleteRanges(MemoryRef document, const OffsetRange* range, std::int64_t drawMode);

}  // namespace TextEngine
