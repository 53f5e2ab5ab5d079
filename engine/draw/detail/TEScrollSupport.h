#pragma once
// Steps the scrolling operations share: the visible bounds in document units, the limits before
// rounding, and moving the scroll position without refreshing the view.

#include "engine/core/TEGeometry.h"
#include "engine/draw/TEScroll.h"

#include <cstdint>

namespace TextEngine {

struct Document;

namespace detail {

// The visible area's bounds in view coordinates, converted to document units unless the view is
// scaled (attribute 0x80000).
Rect VisibleScrollBounds(const Document* doc);

// The largest positions before the rounding masks.
ScrollAxes UnroundedMaxScroll(Document* doc);

// Moves the scroll position by the amounts (clamped and rounded as ScrollBy does) and answers
// the amounts applied; the caret is hidden first, and the visual origin follows unless the view
// scrolls itself. Neither the previous position nor the view is touched.
ScrollAxes MoveScrollPosition(Document* doc, ScrollAxes amounts, ScrollExact hExact, ScrollExact vExact);

// The draw mode scrolling passes on: the preferred mode 1 as 9.
inline std::int64_t ScrollDrawMode(std::int64_t drawMode) {
    return drawMode == 1 ? 9 : drawMode;
}

}  // namespace detail
}  // namespace TextEngine
