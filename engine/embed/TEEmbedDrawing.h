#pragma once
// The default drawing of embedded objects by type: outlines, regions and element lists drawn (or
// recorded as edges), labels and pixel maps through procedures that draw nothing in this engine,
// and the object's frame last.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct PortRecord;

// Draws the object into rect (may be null: nothing) through the document's drawing state.
void DrawEmbedDefault(Document* doc, MemoryRef object, const Rect* rect);
// Draws the object's frame around rect.
void DrawEmbedFrame(Document* doc, PortRecord* state, MemoryRef object, const Rect& rect);

// The frame of a picture: four 16-bit values (top, left, bottom, right) at byte 2; the zero
// rectangle when the picture is too short.
Rect PictureFrame(MemoryRef picture);

// The label procedures: the width answers 0 and drawing does nothing, as does pixel-map drawing.
std::int64_t EmbedLabelWidth(Document* doc, const char16_t* label, std::int64_t length);
void DrawEmbedLabel(Document* doc, const char16_t* label, std::int64_t length, const Point& at);
void DrawEmbedPixelMap(Document* doc, MemoryRef map, const Rect& rect);

}  // namespace TextEngine
