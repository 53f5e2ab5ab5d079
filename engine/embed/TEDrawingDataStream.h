#pragma once
// The document-stream forms of embedded objects' drawing data: regions, pixel maps (with their
// colour table) and drawing-element lists, as number items and data blocks. Readers check every
// size and count against the record before they allocate and raise 769 for damaged data.

#include "engine/memory/TEMemory.h"
#include "engine/stream/TEStreamItems.h"

#include <cstdint>

namespace TextEngine {

// The region's byte size as a 64-bit number (0 for none), then its header words and points.
void WriteRegion(ItemStream* stream, MemoryRef region);
MemoryRef ReadRegion(ItemStream* stream);

// The map's byte count and bytes as a block, then the colour table's count (0 for none) and bytes.
void WritePixelMap(ItemStream* stream, MemoryRef map, MemoryRef colourTable);
// The map read; *outColourTable (may be null: the table is dropped) gets the table, or null for
// an empty one.
MemoryRef ReadPixelMap(ItemStream* stream, MemoryRef* outColourTable);

// The list's byte size (0 for none), its header words, then each element's fields and payload.
void WriteElementList(ItemStream* stream, MemoryRef list);
MemoryRef ReadElementList(ItemStream* stream);

}  // namespace TextEngine
