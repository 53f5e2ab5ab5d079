/*
 * Converts between zoom levels, percentages, step indexes and menu command ids. A lookup finds a
 * step index, by binary search or by subtracting the first command id, and then reads a table at
 * that index. The tables must therefore stay ascending and share one step order.
 */
#include "FolioText/Display/KVZoomSteps.h"

#include <algorithm>

namespace {

// Runs parallel to kLevels: index 3 is level 1285 there and 125 here.
constexpr std::array<int, KVZoomSteps::kStepCount> kPercents = {75, 90, 100, 125, 150, 175, 200, 250, 300};
// A level below the n-th threshold belongs to step n; at or above the last, to the last step.
constexpr std::array<int, KVZoomSteps::kStepCount - 1> kLevelThresholds = {785,  928,  1142, 1428,
                                                                           1661, 1875, 2250, 2625};
// A percentage up to the n-th bound belongs to step n; above the last, to the last step.
constexpr std::array<int, KVZoomSteps::kStepCount - 1> kPercentBounds = {79,  93,  114, 142,
                                                                         166, 188, 225, 263};

bool IsIndex(int index) {
    return index >= 0 && index < KVZoomSteps::kStepCount;
}

}  // namespace

int KVZoomSteps::NextLevel(int level) {
    // upper_bound passes over an equal step: 1000 gives 1285, 900 gives 1000, and 2857 finds
    // nothing above and comes back unchanged.
    const auto above = std::upper_bound(kLevels.begin(), kLevels.end(), level);
    return above == kLevels.end() ? level : *above;
}

int KVZoomSteps::PreviousLevel(int level) {
    // lower_bound stops at an equal step, so the element before it is strictly smaller: both 1000
    // and 900 give 857, and 714 comes back unchanged.
    const auto atOrAbove = std::lower_bound(kLevels.begin(), kLevels.end(), level);
    return atOrAbove == kLevels.begin() ? level : *(atOrAbove - 1);
}

int KVZoomSteps::IndexOfLevel(int level) {
    // Counts the thresholds at or below the level: 927 gives 1 and 928 gives 2. Eight thresholds
    // keep the result within 0 to 8, so callers can index with it unchecked.
    return static_cast<int>(std::upper_bound(kLevelThresholds.begin(), kLevelThresholds.end(), level) -
                            kLevelThresholds.begin());
}

int KVZoomSteps::LevelToPercent(int level) {
    return kPercents[IndexOfLevel(level)];
}

int KVZoomSteps::PercentToLevel(int percent) {
    // lower_bound keeps a bound in the lower step: 114 gives index 2 (level 1000), 115 gives index
    // 3 (level 1285).
    const auto index =
        std::lower_bound(kPercentBounds.begin(), kPercentBounds.end(), percent) - kPercentBounds.begin();
    return kLevels[index];
}

int KVZoomSteps::IndexToLevel(int index) {
    return IsIndex(index) ? kLevels[index] : kDefaultLevel;
}

int KVZoomSteps::StepIndexOf(int level) {
    // A miss yields the end position, 9, which IsIndex rejects.
    return static_cast<int>(std::find(kLevels.begin(), kLevels.end(), level) - kLevels.begin());
}

std::string KVZoomSteps::IndexToLabel(int index) {
    return IsIndex(index) ? std::to_string(kPercents[index]) + "%" : std::string();
}

std::string KVZoomSteps::CommandLabel(std::int32_t commandID) {
    // Ids below the first step become -1, which IsIndex rejects, without a subtraction that could
    // overflow. Id 13123 gives index 2, "100%".
    return IndexToLabel(commandID >= kFirstStepCommand ? commandID - kFirstStepCommand : -1);
}

int KVZoomSteps::CommandLevel(std::int32_t commandID) {
    if (commandID < kFirstStepCommand) return 0;
    const int index = commandID - kFirstStepCommand;
    return IsIndex(index) ? kLevels[index] : 0;
}
