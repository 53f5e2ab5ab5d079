#include "FolioText/Display/KVZoomSteps.h"

#include <algorithm>

namespace {

// The index of the step equal to the level, or -1.
int IndexOf(int level) {
    const auto found = std::find(KVZoomSteps::kLevels.begin(), KVZoomSteps::kLevels.end(), level);
    return found == KVZoomSteps::kLevels.end() ? -1 : static_cast<int>(found - KVZoomSteps::kLevels.begin());
}

}  // namespace

int KVZoomSteps::NextLevel(int level) {
    const int index = IndexOf(level);
    if (index < 0 || index + 1 >= static_cast<int>(kLevels.size())) return level;
    return kLevels[index + 1];
}

int KVZoomSteps::PreviousLevel(int level) {
    const int index = IndexOf(level);
    if (index <= 0) return level;
    return kLevels[index - 1];
}
