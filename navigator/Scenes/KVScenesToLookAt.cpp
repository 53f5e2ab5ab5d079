#include "navigator/Scenes/KVScenesToLookAt.h"

#include <algorithm>

namespace KVScenesToLookAt {

std::vector<std::pair<int, bool>> Gather(const std::vector<int>& touched, const std::vector<int>& entries,
                                         int count) {
    std::vector<std::pair<int, bool>> looked;
    for (const int scene : touched)
        if (scene >= 0 && scene < count) looked.emplace_back(scene, true);
    for (const int entry : entries)
        if (entry >= 1 && entry <= count) looked.emplace_back(entry - 1, false);
    // By scene, a changed text first, so that the one kept of each scene says so. The order is
    // strict: a scene named twice as changed compares equal to itself, as a sort requires.
    std::sort(looked.begin(), looked.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second && !b.second;
    });
    looked.erase(std::unique(looked.begin(), looked.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 looked.end());
    return looked;
}

}  // namespace KVScenesToLookAt
