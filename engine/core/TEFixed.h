#pragma once
// 16.16 fixed-point arithmetic of the engine: ratios, products and quotients with the rounding the
// layout depends on, their saturating forms, interpolation, and the conversion of 16.16 values
// between points and the resolution of a document's port.
//
// The plain forms work on 64-bit values (coordinates are 64-bit) with a 128-bit intermediate, so
// they never overflow: a result beyond the 64-bit range is held at the nearest 64-bit limit. The
// saturating forms hold their results to the 32-bit range.

#include "engine/core/TEGeometry.h"

#include <cstdint>

namespace TextEngine {

struct Document;

inline constexpr Fixed kFixedMax = 0x7FFFFFFF;
inline constexpr Fixed kFixedMin = static_cast<Fixed>(0x80000000u);

// (a / b) x 65536 + 0.5, truncated towards zero; b counts as 1 when its low 16 bits are 0 (so a
// denominator of 0 means "no denominator"). Results beyond the 32-bit range are held at the limit.
Fixed FixedRatio(std::int64_t a, std::int64_t b);

// (a x b + 0x8000) >> 16: a whole or 16.16 value times a 16.16 factor, rounded.
std::int64_t FixedMultiply(std::int64_t a, std::int64_t b);

// ((a << 16) + b / 2) / b: a value divided by a 16.16 divisor, rounded. A divisor of 0 answers
// 0x7FFFFFFF, or -0x80000000 for a negative dividend, as the saturating form does.
std::int64_t FixedDivide(std::int64_t a, std::int64_t b);

// a + b held to the 32-bit range.
Fixed SaturatingAdd(Fixed a, Fixed b);
// FixedMultiply held to the 32-bit range.
Fixed FixedMultiplySaturated(Fixed a, Fixed b);
// FixedDivide held to the 32-bit range; division by 0 gives 0x7FFFFFFF, or 0x80000000 for a
// negative dividend.
Fixed FixedDivideSaturated(Fixed a, Fixed b);

// a x (1 - w) + b x w, with w a fraction of 8, 16 or 32 bits (0 gives a, "one" gives b; a weight
// above one counts as one). The result is rounded down to a whole value.
std::int32_t Interpolate8(std::int32_t a, std::int32_t b, std::uint32_t w);
std::int32_t Interpolate16(std::int32_t a, std::int32_t b, std::uint32_t w);
std::int32_t Interpolate32(std::int32_t a, std::int32_t b, std::uint64_t w);

// Converts a 16.16 value from points to the vertical resolution of the document's port (points to
// device) or back, rounding the result to a whole 16.16 number (halves away from zero). A port
// resolution of 0 or less counts as 72. Results beyond 2^47 whole units are held there.
std::int64_t PointsToDevice(const Document* doc, std::int64_t value);
std::int64_t DeviceToPoints(const Document* doc, std::int64_t value);

}  // namespace TextEngine
