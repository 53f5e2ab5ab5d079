#pragma once
// Reading a block's characters on demand from the document's source file (documents whose text
// stays in the stream they were read from): UTF-16 blocks are read with their byte-order mark,
// 8-bit blocks are converted run by run through each style's bytes-to-characters procedure.

#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"

namespace TextEngine {
struct Document;
}

namespace TextEngine::detail {

// A new text reference (the document's tag) of the block's length, filled from the source file.
// A read that fails leaves the units cleared rather than unset. Out of memory raises -108.
MemoryRef ReadStoredBlockText(Document* doc, const TextBlock& block);

}  // namespace TextEngine::detail
