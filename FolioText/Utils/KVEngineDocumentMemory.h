#pragma once
// Engine documents carried whole in engine memory blocks of one-byte records (the screenplay
// document's engine-level copies): the document stream, its embedded objects and the end record.

#include "engine/memory/TEMemory.h"

namespace KVFolioUtils {

// Writes the document from the block's start; answers 0 or the engine status that stopped it.
TextEngine::Status SaveDocumentToMemory(TextEngine::MemoryRef document, TextEngine::MemoryRef target);
// Reads a document from the block's start; answers 0 or the engine status that ended the read.
// A block that does not start with an engine stream signature answers 769 and changes nothing.
TextEngine::Status LoadDocumentFromMemory(TextEngine::MemoryRef document, TextEngine::MemoryRef source);

}  // namespace KVFolioUtils
