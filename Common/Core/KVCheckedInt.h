#pragma once
// Whole numbers that come from outside the program (a file, the clipboard): a coordinate, size,
// offset or count read there is bounded before anything adds it to another, and the sums made of
// such values are made wide and brought back into an int, so that no value a file or a clipboard
// holds makes the arithmetic overflow.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Common/Graphics/KVGeometry.h"

namespace KVCheckedInt {

// The largest magnitude a value from outside keeps: thirty-one such values (or their halves)
// added or subtracted still fit in an int.
inline constexpr int kOutsideLimit = 1 << 26;

// The value from outside clamped into [-kOutsideLimit, kOutsideLimit]. Every reader of a
// rectangle, offset or count that a file or a clipboard holds takes it through here.
constexpr int Bounded(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, -kOutsideLimit, kOutsideLimit));
}

// The rectangle with each of its values bounded.
constexpr KVGenericRect<int> Bounded(const KVGenericRect<int>& rect) {
    return {Bounded(rect.x), Bounded(rect.y), Bounded(rect.width), Bounded(rect.height)};
}

// A sum made in 64 bits brought back into the int range.
constexpr int Clamped(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace KVCheckedInt
