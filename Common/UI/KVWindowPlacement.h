#pragma once
// KVWindowPlacement: where the program's windows and popovers go on the screens: a window
// restored from a saved frame, and every window or popover the program places, kept wholly inside
// the usable area of the screen of the window it belongs to.

#include <span>

#include "Common/Graphics/KVGeometry.h"

namespace KVWindowPlacement {

// The frame (screen points) a saved window frame is restored to, given the usable areas of the
// screens, the main screen first. A frame that shares area with any screen keeps its place, also
// on a screen left of or above the main one (negative coordinates) and across two screens. A
// frame off every screen keeps its size and moves to the top left of the main screen. Either way
// the frame is no wider or higher than all the screens together. Without screens the frame stays.
KVGenericRect<int> PlaceOnScreens(const KVGenericRect<int>& frame,
                                  std::span<const KVGenericRect<int>> screens);

// The frame moved (and, when larger than the area, shrunk) to lie wholly inside the area. An
// empty area leaves the frame as it is.
KVGenericRect<int> KeepInside(const KVGenericRect<int>& frame, const KVGenericRect<int>& area);

// A popover of the size beside the anchor (both in screen points): its left edge at x, its top
// the gap below the anchor, or its bottom the gap above the anchor when the area has no room
// below; then kept inside the area.
KVGenericRect<int> PlaceBesideAnchor(const KVGenericRect<int>& anchor, int x, int width, int height,
                                     const KVGenericRect<int>& area, int gap);

}  // namespace KVWindowPlacement
