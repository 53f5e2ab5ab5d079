#pragma once
// KVWindowPlacement: where a window restored from a saved frame goes among the screens.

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

}  // namespace KVWindowPlacement
