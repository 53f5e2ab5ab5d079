#pragma once
// KVEmbeddedRefCallback: the engine callback of every program-defined embedded object.

#include <cstdint>

#include "Common/Graphics/KVGeometry.h"
#include "engine/memory/TEMemory.h"

namespace TextEngine {
struct Document;
}

// Routes the engine's calls for an object of the program-defined kind (12) to the handler of the
// text that owns the document, when that handler serves the object's type; every other call goes
// to the engine's default procedure unchanged. Installed on each reference a text inserts.
std::int64_t KVEmbeddedRefCallback(TextEngine::Document* doc, TextEngine::MemoryRef record, std::int64_t kind,
                                   std::int64_t command, std::int64_t userValue, void* argument, void* extra);

namespace KVEmbeddedRefDrawing {

// An engine rectangle, in engine coordinates, brought into the units of a graphics at the zoom
// (thousandths): coordinates times 1000 over the zoom, rounded; a negative extent is turned
// positive.
KVGenericRect<int> ScaleToGraphics(const KVGenericRect<int>& rect, int zoom);

}  // namespace KVEmbeddedRefDrawing
