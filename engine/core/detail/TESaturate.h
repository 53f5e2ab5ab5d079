#pragma once
// 64-bit addition and subtraction held at the limits of the range, for coordinate arithmetic that
// must not wrap (coordinates come from stored documents and user input), and narrowing held to
// the range of a 16-bit record field.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace TextEngine {

inline std::int64_t AddHeld(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

inline std::int64_t SubtractHeld(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// value held to the range of a 16-bit record field (descents, shifts, short coordinates).
inline std::int16_t ClampToShort(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

}  // namespace TextEngine
