#include "Common/UI/KVWindowPlacement.h"

#include <algorithm>

namespace KVWindowPlacement {

KVGenericRect<int> PlaceOnScreens(const KVGenericRect<int>& frame,
                                  std::span<const KVGenericRect<int>> screens) {
    if (screens.empty()) return frame;
    const bool onSomeScreen = std::ranges::any_of(
        screens, [&](const KVGenericRect<int>& screen) { return frame.Intersects(screen); });
    if (onSomeScreen) return frame;
    const KVGenericRect<int>& main = screens.front();
    return {main.x, main.y, frame.width, frame.height};
}

}  // namespace KVWindowPlacement
