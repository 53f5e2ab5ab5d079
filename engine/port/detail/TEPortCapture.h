#pragma once
// The drawing port's part of capturing the view: a bitmap painted in a colour to draw the visible
// area into, and that bitmap's pixels as a pixel map. No platform header here: the engine core
// calls it.

#include "engine/core/TEGeometry.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct PortGraphics;
struct PortRecord;

// A bitmap context of the rectangle's width and height painted in the colour; null where
// NewBitmapContext gives none. Released with ReleaseBitmapContext.
PortGraphics* NewFilledBitmapContext(const Rect& rect, const Color& color);

// The bitmap's pixels inside bounds (bitmap coordinates) in a new pixel map (owned by the caller)
// of bitsPerPixel: 32 keeps each pixel's alpha, red, green and blue bytes in that order
// (premultiplied, as the bitmap holds them), 8 its grey level. The map's bounds are bounds and
// its resolution the state's. Null for another depth, for a context without a bitmap, or for
// bounds that are empty or not inside the bitmap.
MemoryRef PixelMapOfBitmap(const PortGraphics& context, const PortRecord& state, const Rect& bounds,
                           std::int64_t bitsPerPixel, MemoryGlobals* memory);

}  // namespace TextEngine
