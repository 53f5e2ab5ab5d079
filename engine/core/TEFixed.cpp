/*
 * Does 16.16 arithmetic by widening to 128 bits, computing there and narrowing at the end;
 * FixedRatio goes through double instead. The plain product and quotient are held to 64 bits, and
 * the saturating forms call them and hold the answer again to 32. Point and device conversions
 * share one routine, whose numerator and denominator they swap, and the interpolations share one
 * that takes the weight's bit count. No state is kept between calls.
 */
#include "engine/core/TEFixed.h"

#include "engine/document/TEDocument.h"

#include <cmath>
#include <limits>

namespace TextEngine {

namespace {

using Wide = __int128;

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kPointsPerInch = 72;
constexpr std::int64_t kFixedWhole = 0x10000;

std::int64_t HoldTo64(Wide value) {
    if (value > kInt64Max) return kInt64Max;
    if (value < kInt64Min) return kInt64Min;
    return static_cast<std::int64_t>(value);
}

Fixed HoldTo32(Wide value) {
    if (value > kFixedMax) return kFixedMax;
    if (value < kFixedMin) return kFixedMin;
    return static_cast<Fixed>(value);
}

// Arithmetic shift right (floor), which is what >> does on a signed 128-bit value.
Wide ShiftDown(Wide value, int bits) {
    return value >> bits;
}

// (dividend + divisor / 2) / divisor, the division truncating towards zero.
Wide DivideRounded(Wide dividend, Wide divisor) {
    return (dividend + divisor / 2) / divisor;
}

// value x numerator / denominator rounded to a whole 16.16 number, halves away from zero.
std::int64_t ConvertToWhole(std::int64_t value, std::int64_t numerator, std::int64_t denominator) {
    const Wide scaled = static_cast<Wide>(value) * numerator;
    const Wide unit = static_cast<Wide>(denominator) * kFixedWhole;
    // Rounds the magnitude and puts the sign back later, so both signs round alike: at resolution
    // 72, 1.5 becomes 2.0 and -1.5 becomes -2.0.
    const Wide magnitude = scaled < 0 ? -scaled : scaled;
    Wide whole = (magnitude + unit / 2) / unit;
    // Held at the largest whole number that has a 16.16 form in 64 bits.
    constexpr Wide kLargestWhole = (static_cast<Wide>(1) << 47) - 1;
    if (whole > kLargestWhole) whole = kLargestWhole;
    if (scaled < 0) whole = -whole;
    return static_cast<std::int64_t>(whole * kFixedWhole);
}

std::int64_t PortResolution(const Document* doc) {
    const std::int64_t resolution = doc ? doc->port.resolutionV : kPointsPerInch;
    return resolution > 0 ? resolution : kPointsPerInch;
}

}  // namespace

Fixed FixedRatio(std::int64_t a, std::int64_t b) {
    if ((b & 0xFFFF) == 0) b = 1;
    // With a = 1 and b = 3 this is 21845.83, answered as 21845. The limits are tested before the
    // cast because converting an out-of-range double is undefined.
    const double ratio = static_cast<double>(a) / static_cast<double>(b) * 65536.0 + 0.5;
    if (ratio >= static_cast<double>(kFixedMax)) return kFixedMax;
    if (ratio <= static_cast<double>(kFixedMin)) return kFixedMin;
    return static_cast<Fixed>(ratio);  // truncation towards zero
}

std::int64_t FixedMultiply(std::int64_t a, std::int64_t b) {
    // Adding half before a floor shift sends halves upward: a raw product of 0x8000 gives 1, and
    // -0x8000 gives 0.
    return HoldTo64(ShiftDown(static_cast<Wide>(a) * b + 0x8000, 16));
}

std::int64_t FixedDivide(std::int64_t a, std::int64_t b) {
    if (b == 0) return a < 0 ? static_cast<std::int64_t>(kFixedMin) : static_cast<std::int64_t>(kFixedMax);
    return HoldTo64(DivideRounded(static_cast<Wide>(a) * kFixedWhole, b));
}

Fixed SaturatingAdd(Fixed a, Fixed b) {
    return HoldTo32(static_cast<Wide>(a) + b);
}

Fixed FixedMultiplySaturated(Fixed a, Fixed b) {
    return HoldTo32(FixedMultiply(a, b));
}

Fixed FixedDivideSaturated(Fixed a, Fixed b) {
    return HoldTo32(FixedDivide(a, b));
}

namespace {

std::int32_t Interpolate(std::int32_t a, std::int32_t b, std::uint64_t w, int bits) {
    const Wide one = static_cast<Wide>(1) << bits;
    // A larger weight would make one - weight negative and carry the result outside the range from
    // a to b. With 8 bits, 10 and 20 at weight 128 give 3840 >> 8 = 15.
    const Wide weight = w > static_cast<std::uint64_t>(one) ? one : static_cast<Wide>(w);
    const Wide sum = static_cast<Wide>(a) * (one - weight) + static_cast<Wide>(b) * weight;
    return static_cast<std::int32_t>(ShiftDown(sum, bits));  // lies between a and b
}

}  // namespace

std::int32_t Interpolate8(std::int32_t a, std::int32_t b, std::uint32_t w) {
    return Interpolate(a, b, w, 8);
}

std::int32_t Interpolate16(std::int32_t a, std::int32_t b, std::uint32_t w) {
    return Interpolate(a, b, w, 16);
}

std::int32_t Interpolate32(std::int32_t a, std::int32_t b, std::uint64_t w) {
    return Interpolate(a, b, w, 32);
}

std::int64_t PointsToDevice(const Document* doc, std::int64_t value) {
    return ConvertToWhole(value, PortResolution(doc), kPointsPerInch);
}

std::int64_t DeviceToPoints(const Document* doc, std::int64_t value) {
    // Rounding to whole numbers means a round trip can change a value: at resolution 144, device
    // 1.0 is 0.5 points, rounded to 1.0, which converts back to 2.0.
    return ConvertToWhole(value, kPointsPerInch, PortResolution(doc));
}

}  // namespace TextEngine
