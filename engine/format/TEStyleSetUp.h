#pragma once
// The check that a document's style records are set up as their init procedures set them up.

#include <cstdint>

#include "engine/memory/TEMemory.h"

namespace TextEngine {

// The style records of the document whose set-up (metrics, drawing bits, the port's font) differs
// from what their init procedure makes of them afresh; 0 for a sound table. Records without an init
// procedure (the document's own first record) are not counted. A set-up copied from another record
// (a style retagged in bulk) must leave none.
std::int64_t CountStylesSetUpOtherwise(MemoryRef document);

}  // namespace TextEngine
