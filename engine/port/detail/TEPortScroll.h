#pragma once
// The drawing port's part of scrolling: moving the pixels already drawn, so that a scroll redraws
// only the strip it exposes. No platform header here: the engine core calls it.

#include "engine/core/TEGeometry.h"

#include <cstdint>

namespace TextEngine {

struct Document;

// Moves the pixels of bounds (port coordinates) by dh and dv in the current port record's
// context and paints the strip the move exposed in the document's page colour; answers that
// strip. Where the pixels cannot be read back (a painter on a window, or a move as large as the
// bounds) the whole of bounds counts as exposed. Nothing is moved outside a drawing bracket;
// an empty move exposes nothing.
Rect PortScrollPixels(Document* doc, const Rect& bounds, std::int64_t dh, std::int64_t dv);

}  // namespace TextEngine
