#pragma once
// Rounding of layout measures to whole points, inline: the line builder rounds several times per
// segment, and the library call cost more than the arithmetic.

#include <cmath>
#include <cstdint>

namespace TextEngine {

// value rounded to the nearest whole number, halves away from zero: the answer of std::llround
// for every value (values beyond the 64-bit range and those that are not a number go to it).
inline std::int64_t RoundHalfAway(double value) {
    constexpr double kAllWhole = 4503599627370496.0;  // 2^52: from here on every double is whole
    if (!(value > -kAllWhole && value < kAllWhole)) return std::llround(value);
    const auto whole = static_cast<std::int64_t>(value);         // toward zero
    const double fraction = value - static_cast<double>(whole);  // exact below 2^52
    if (fraction >= 0.5) return whole + 1;
    if (fraction <= -0.5) return whole - 1;
    return whole;
}

}  // namespace TextEngine
