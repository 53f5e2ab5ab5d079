#pragma once
// Engine geometry values: points and half-open rectangles in 64-bit document coordinates, 16.16
// fixed-point numbers and the document's scaling record. Shapes (rectangle lists) are in TEShape.h.

#include <cstdint>

namespace TextEngine {

// 16.16 fixed-point value.
using Fixed = std::int32_t;
inline constexpr Fixed kFixedOne = 0x10000;

struct Point {
    std::int64_t v = 0;  // vertical
    std::int64_t h = 0;  // horizontal
    friend bool operator==(const Point&, const Point&) = default;
};

// Contains v with top <= v < bottom and h with left <= h < right.
struct Rect {
    std::int64_t top = 0;
    std::int64_t left = 0;
    std::int64_t bottom = 0;
    std::int64_t right = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A range of text offsets [start, end).
struct OffsetRange {
    std::int64_t start = 0;
    std::int64_t end = 0;
    friend bool operator==(const OffsetRange&, const OffsetRange&) = default;
};

// Origin and scale factor of a document: the factor's high 16 bits are a numerator, its low 16
// bits a denominator (both signed); 0 means no scaling; a negative factor divides by the ratio of
// the negated factor.
struct ScalingRecord {
    std::int64_t originV = 0;
    std::int64_t originH = 0;
    std::int64_t factor = 0;
};

// The 16-bit rectangle of older records and of platform calls that take short coordinates.
struct ShortRect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
    friend bool operator==(const ShortRect&, const ShortRect&) = default;
};

}  // namespace TextEngine
