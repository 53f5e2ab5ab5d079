#pragma once
// Finding the engine's embedded objects around a position or inside a range of a document.
// The text object wraps the answered engine object in its own reference.

#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace KVFolioUtils {

enum class SearchDirection { kForward, kBackward };

// The engine object found and its UTF-16 offset; a null object and offset -1 when none.
struct FoundEmbed {
    TextEngine::MemoryRef object = nullptr;
    std::int64_t offset = -1;
};

// Backward: the last object in [0, position); forward: the first in [position, text length).
FoundEmbed FindEmbedAround(TextEngine::MemoryRef document, SearchDirection direction, std::int64_t position);
// The same inside [start, end): the last object backward, the first forward.
FoundEmbed FindEmbedInRange(TextEngine::MemoryRef document, SearchDirection direction, std::int64_t start,
                            std::int64_t end);

}  // namespace KVFolioUtils
