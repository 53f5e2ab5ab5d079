#pragma once
// KVZoomSteps: the nine zoom levels a text view steps through.

#include <array>

// Levels in thousandths of the text's zoom, from the smallest step to the largest.
class KVZoomSteps {
public:
    static constexpr std::array<int, 9> kLevels = {714, 857, 1000, 1285, 1571, 1857, 2000, 2429, 2857};

    // The step after the step equal to the level; the level itself at the last step or when it
    // is not a step.
    static int NextLevel(int level);
    // The step before the step equal to the level; the level itself at the first step or when it
    // is not a step.
    static int PreviousLevel(int level);
};
