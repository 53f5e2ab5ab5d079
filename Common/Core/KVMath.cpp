#include "Common/Core/KVMath.h"

#include <climits>
#include <cmath>

namespace KVMath {

int Round(double x) {
    if (std::isnan(x)) return 0;
    double rounded;
    if (x >= 0.0) {
        rounded = std::trunc(x + 0.5);
    } else {
        // A negative half (-2.5) lands on a whole number after subtracting 0.5; step back up so
        // that halves go toward positive infinity, like the positive side.
        double shifted = x - 0.5;
        if (shifted == std::trunc(shifted)) shifted += 1.0;
        rounded = std::trunc(shifted);
    }
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(rounded);
}

}  // namespace KVMath
