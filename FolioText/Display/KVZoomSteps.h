#pragma once
// KVZoomSteps: the nine zoom levels a text view steps through.

#include <array>
#include <cstdint>
#include <string>

// The steps of the zoom menu, pop-up and slider: levels in thousandths of the text's zoom (1000 is
// the text's natural size), their labels and the zoom command ids of the menu. The thresholds of
// the lookups lie between neighbouring steps, so a level between steps shows as its nearer step.
class KVZoomSteps {
public:
    static constexpr int kStepCount = 9;
    static constexpr std::array<int, kStepCount> kLevels = {714,  857,  1000, 1285, 1571,
                                                            1857, 2000, 2429, 2857};
    // The level of the "100%" step.
    static constexpr int kDefaultLevel = 1000;

    // The menu commands: zoom in and out one step, and one command per step, in step order.
    static constexpr std::int32_t kZoomInCommand = 13119;
    static constexpr std::int32_t kZoomOutCommand = 13120;
    static constexpr std::int32_t kFirstStepCommand = 13121;
    static constexpr std::int32_t kLastStepCommand = kFirstStepCommand + kStepCount - 1;

    // The step after the level: the next step when the level is a step, the smallest step above
    // it otherwise; the level itself when no step lies above it.
    static int NextLevel(int level);
    // The step before the level: the previous step when the level is a step, the largest step
    // below it otherwise; the level itself when no step lies below it.
    static int PreviousLevel(int level);

    // The slider position of a level: the step whose thresholds hold it (0 to 8).
    static int IndexOfLevel(int level);
    // The percentage of the label of the step whose thresholds hold the level (75 to 300).
    static int LevelToPercent(int level);
    // The level of the step nearest to a percentage.
    static int PercentToLevel(int percent);
    // The level of a step; an index outside 0 to 8 gives the "100%" step.
    static int IndexToLevel(int index);
    // The index of the step exactly equal to the level, or kStepCount when none is.
    static int StepIndexOf(int level);
    // The label of a step ("75%" ... "300%"); empty outside 0 to 8.
    static std::string IndexToLabel(int index);

    // The label and level of a step's command id; empty and 0 for any other id.
    static std::string CommandLabel(std::int32_t commandID);
    static int CommandLevel(std::int32_t commandID);

    KVZoomSteps() = delete;
};
