#pragma once
// The port procedures embedded objects draw with: outlines and filled rectangles in the text
// colour, and clipping the context to a rectangle.

#include "engine/core/TEGeometry.h"

#include <cstdint>

namespace TextEngine {

struct Document;

// Strokes the rectangle's outline (port coordinates) pen units wide inside it; nothing without a
// painter or for an empty rectangle.
void PortFrameRect(Document* doc, const Rect& rect, std::int64_t penWidth);
// Fills the rectangle (port coordinates) in black.
void PortPaintRect(Document* doc, const Rect& rect);

// A platform rectangle list (opaque here) that the caller releases with ReleaseClipBounds.
struct ClipBounds;
void ReleaseClipBounds(ClipBounds* bounds);

enum class ClipIntersect : bool { kNo = false, kYes = true };
enum class ClipKeepOld : bool { kNo = false, kYes = true };
// Clips the current context to rect (intersected with the current clip with kYes); answers the
// old clip bounds with ClipKeepOld::kYes (else null). Nothing happens without a painter.
ClipBounds* ClipToRect(Document* doc, const Rect& rect, ClipIntersect intersect, ClipKeepOld keepOld);
// The clip bounds as an engine rectangle (port coordinates); the zero rectangle for none.
Rect ClipBoundsRect(const ClipBounds* bounds);

}  // namespace TextEngine
