#pragma once
// Putting embedded objects into a document: at the selection as a two-unit character, over a
// range as one object character, or with an explicit font and style.

#include "engine/core/TEGlobals.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

// Inserts the object at the selection (selected text is deleted first) with a style holding it;
// offset places the caret first (-1: the insertion offset). An object flagged kEmbedShared that
// equals one the document already holds is disposed of and the held one used again. callback
// may be null (the default). Answers the insertion's result (InsertText).
std::int16_t InsertEmbedObject(MemoryRef document, MemoryRef object, std::int64_t offset,
                               std::int64_t styleValue, EmbedProc callback, std::int64_t userValue,
                               std::int64_t drawMode);

// Gives range (null: the selection) the object's style so that the whole range forms one object
// character.
void SetEmbedOverRange(MemoryRef document, MemoryRef object, const OffsetRange* range,
                       std::int64_t styleValue, EmbedProc callback, std::int64_t userValue,
                       std::int64_t drawMode);

// Inserts the object at the insertion point with the given font and style (each may be null: the
// insertion format's) as the insertion format. Answers InsertEmbedObject's result. While an
// insertion stream is open the object goes into the stream instead, in a style built from the
// given one (the engine's default style without one), and lands in the text when the stream ends.
std::int16_t InsertEmbeddedObject(MemoryRef document, MemoryRef object, std::int64_t styleValue,
                                  EmbedProc callback, std::int64_t userValue, const FontRecord* font,
                                  const StyleRecord* style, std::int64_t drawMode);

}  // namespace TextEngine
