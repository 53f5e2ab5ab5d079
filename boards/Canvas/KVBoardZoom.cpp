/*
 * Finds the neighbouring zoom step by scanning the ascending table: from 120, 150 lies above and
 * 100 below.
 */
#include "boards/Canvas/KVBoardZoom.h"

namespace KVBoardZoom {

double StepAbove(double level) {
    for (double step : kSteps)
        if (step > level) return step;
    return level;
}

double StepBelow(double level) {
    double below = level;
    for (double step : kSteps)
        if (step < level) below = step;
    return below;
}

}  // namespace KVBoardZoom
