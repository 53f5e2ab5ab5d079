/*
 * Compares RoundHalfAway with std::llround, which rounds halves away from zero, over values where
 * a simpler method goes wrong.
 */
#include "engine/core/TERound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace TextEngine {
namespace {

// Halves, the doubles just beside them, the edge of the whole doubles and the 64-bit range.
std::vector<double> RoundingCases() {
    // The value 0.49999999999999994 is the largest double below 0.5. Adding 0.5 to it gives
    // exactly 1.0, so taking the floor of that sum would answer 1, not 0. From 4503599627370496
    // on, doubles have no fraction.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  -0.5,
                                  1.5,
                                  -1.5,
                                  2.5,
                                  -2.5,
                                  0.49999999999999994,
                                  -0.49999999999999994,
                                  1e15 + 0.5,
                                  -1e15 - 0.5,
                                  4503599627370495.5,
                                  -4503599627370495.5,
                                  4503599627370496.0,
                                  -4503599627370496.0,
                                  9007199254740993.0,
                                  1e18,
                                  -1e18};
    // A step of 0.25 is exact in binary, so the halves are hit exactly, along with the nearest
    // double on either side.
    for (double base = -40.0; base <= 40.0; base += 0.25) {
        values.push_back(base);
        values.push_back(std::nextafter(base, -1e9));
        values.push_back(std::nextafter(base, 1e9));
    }
    return values;
}

TEST(RoundHalfAway, AnswersAsTheLibraryDoes) {
    for (const double value : RoundingCases()) EXPECT_EQ(RoundHalfAway(value), std::llround(value)) << value;
}

}  // namespace
}  // namespace TextEngine
