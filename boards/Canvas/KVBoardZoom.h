#pragma once
// KVBoardZoom: the zoom steps of the boards, in percent.

#include <array>

// One table for the boards' zoom range, their zoom in and out, and the zoom command.
namespace KVBoardZoom {

inline constexpr std::array<double, 9> kSteps = {5, 25, 50, 75, 100, 150, 200, 250, 300};
inline constexpr double kMinimum = kSteps.front();
inline constexpr double kMaximum = kSteps.back();
inline constexpr double kDefault = 100;

// The first step above the level; the level itself when there is none.
double StepAbove(double level);
// The greatest step below the level; the level itself when there is none.
double StepBelow(double level);

}  // namespace KVBoardZoom
