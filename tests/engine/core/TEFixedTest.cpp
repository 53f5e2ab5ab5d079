/*
 * Checks 16.16 fixed-point arithmetic, where 0x10000 stands for one, mostly through tables of
 * operands and expected results. FixedMultiply and FixedDivide can return more than 32 bits, while
 * the saturated operations hold at kFixedMin and kFixedMax. Rounding differs between operations,
 * so the tables include halves of both signs. The last test converts between points and device
 * units through a document's vertical resolution.
 */
#include "engine/core/TEFixed.h"

#include "engine/document/TEDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace TextEngine {
namespace {

struct BinaryCase {
    const char* what;
    std::int64_t a;
    std::int64_t b;
    std::int64_t expected;
};

std::ostream& operator<<(std::ostream& os, const BinaryCase& c) {
    return os << c.what;
}

class FixedRatioTest : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(FixedRatioTest, RoundsHalfUpAndTruncates) {
    const BinaryCase& c = GetParam();
    EXPECT_EQ(FixedRatio(c.a, c.b), c.expected);
}

// Half the divisor is added before a division that truncates towards zero. For 3 over 2 that gives
// (0x30000 + 1) / 2 = 0x18000, but for -3 over 2 (-0x30000 + 1) / 2 = -0x17FFF. A divisor whose
// low 16 bits are 0 counts as 1, so 5 over 0x20000 is 5.0.
INSTANTIATE_TEST_SUITE_P(Cases, FixedRatioTest,
                         ::testing::Values(BinaryCase{"three halves", 3, 2, 0x18000},
                                           BinaryCase{"denominator 0 counts as 1", 1, 0, 0x10000},
                                           BinaryCase{"low half 0 counts as 1", 5, 0x20000, 0x50000},
                                           BinaryCase{"one third rounds", 1, 3, 0x5555},
                                           BinaryCase{"two thirds rounds up", 2, 3, 0xAAAB},
                                           BinaryCase{"negative truncates towards zero", -3, 2, -0x17FFF},
                                           BinaryCase{"zero", 0, 7, 0},
                                           BinaryCase{"too large holds at the limit", 40000, 1, 0x7FFFFFFF},
                                           BinaryCase{"too small holds at the limit", -40000, 1,
                                                      static_cast<std::int32_t>(0x80000000u)}));

class FixedMultiplyTest : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(FixedMultiplyTest, RoundsToNearest) {
    const BinaryCase& c = GetParam();
    EXPECT_EQ(FixedMultiply(c.a, c.b), c.expected);
}

// Halves round up, not away from zero: 3 times 0.5 gives 2, but -3 times 0.5 gives -1. The last
// product is too large for 64 bits and comes back as the largest value.
INSTANTIATE_TEST_SUITE_P(Cases, FixedMultiplyTest,
                         ::testing::Values(BinaryCase{"whole times two", 5, 0x20000, 10},
                                           BinaryCase{"negative times two", -5, 0x20000, -10},
                                           BinaryCase{"half rounds up", 3, 0x8000, 2},
                                           BinaryCase{"negative half rounds up", -3, 0x8000, -1},
                                           BinaryCase{"fixed times fixed", 0x18000, 0x18000, 0x24000},
                                           BinaryCase{"64-bit product does not wrap",
                                                      std::numeric_limits<std::int64_t>::max(), 0x40000,
                                                      std::numeric_limits<std::int64_t>::max()}));

class FixedDivideTest : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(FixedDivideTest, RoundsByHalfTheDivisor) {
    const BinaryCase& c = GetParam();
    EXPECT_EQ(FixedDivide(c.a, c.b), c.expected);
}

// The quotient keeps 16 fraction bits: 0x30000 by 2 is 0x300000000 / 2 = 0x180000000, wider than
// 32 bits and not clamped. Division by zero does answer with a 32-bit limit, chosen by the sign of
// the dividend, and 0 counts as positive.
INSTANTIATE_TEST_SUITE_P(Cases, FixedDivideTest,
                         ::testing::Values(BinaryCase{"by two", 10, 0x20000, 5},
                                           BinaryCase{"by one and a half", 3, 0x18000, 2},
                                           BinaryCase{"fixed by whole", 0x30000, 2, 0x180000000},
                                           BinaryCase{"by zero", 7, 0, 0x7FFFFFFF},
                                           BinaryCase{"zero by zero", 0, 0, 0x7FFFFFFF},
                                           BinaryCase{"negative by zero", -7, 0, -0x80000000LL}));

struct SaturatedCase {
    const char* what;
    // A plain function pointer lets one table drive the add, the multiply and the divide.
    Fixed (*op)(Fixed, Fixed);
    Fixed a;
    Fixed b;
    Fixed expected;
};

std::ostream& operator<<(std::ostream& os, const SaturatedCase& c) {
    return os << c.what;
}

class SaturatedTest : public ::testing::TestWithParam<SaturatedCase> {};

TEST_P(SaturatedTest, HoldsAtTheLimits) {
    const SaturatedCase& c = GetParam();
    EXPECT_EQ(c.op(c.a, c.b), c.expected);
}

// Multiplying 32767.0 by 2 or dividing it by 0.5 would give 65534.0, beyond the 16.16 range, so
// both hold at kFixedMax.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaturatedTest,
    ::testing::Values(
        SaturatedCase{"add in range", SaturatingAdd, 5, -7, -2},
        SaturatedCase{"add at the top", SaturatingAdd, kFixedMax, 0, kFixedMax},
        SaturatedCase{"add past the top", SaturatingAdd, kFixedMax, 1, kFixedMax},
        SaturatedCase{"add past the bottom", SaturatingAdd, kFixedMin, -1, kFixedMin},
        SaturatedCase{"multiply in range", FixedMultiplySaturated, 0x20000, 0x30000, 0x60000},
        SaturatedCase{"multiply past the top", FixedMultiplySaturated, 0x7FFF0000, 0x20000, kFixedMax},
        SaturatedCase{"multiply past the bottom", FixedMultiplySaturated, 0x7FFF0000, -0x20000, kFixedMin},
        SaturatedCase{"divide in range", FixedDivideSaturated, 0x60000, 0x20000, 0x30000},
        SaturatedCase{"divide past the top", FixedDivideSaturated, 0x7FFF0000, 0x8000, kFixedMax},
        SaturatedCase{"divide by zero", FixedDivideSaturated, 5, 0, kFixedMax},
        SaturatedCase{"negative divide by zero", FixedDivideSaturated, -5, 0, kFixedMin}));

TEST(FixedInterpolateTest, WeightsRunFromFirstToSecond) {
    // A weight of one is 256 here, 0x10000 for Interpolate16 and 0x100000000 for Interpolate32.
    EXPECT_EQ(Interpolate8(100, 200, 0), 100);
    EXPECT_EQ(Interpolate8(100, 200, 128), 150);
    EXPECT_EQ(Interpolate8(100, 200, 256), 200);
    EXPECT_EQ(Interpolate16(-100, 100, 0x4000), -50);
    EXPECT_EQ(Interpolate16(0, 10, 0x20000), 10) << "a weight above one counts as one";
    // The exact midpoint is -0.5 and comes out as -1. The distance between the two limits doesn't
    // fit in a Fixed, so the calculation needs a wider type.
    EXPECT_EQ(Interpolate32(kFixedMin, kFixedMax, 0x80000000u), -1);
    EXPECT_EQ(Interpolate32(kFixedMin, kFixedMax, 0x100000000ull), kFixedMax);
}

TEST(FixedDeviceTest, ConvertsAgainstThePortResolutionAndRoundsToWhole) {
    Document doc;
    // At 144 units to the inch, a point of 1/72 inch is two device units, so 10.0 becomes 20.0 and
    // back.
    doc.port.resolutionV = 144;
    EXPECT_EQ(PointsToDevice(&doc, 0x0A0000), 0x140000);
    EXPECT_EQ(DeviceToPoints(&doc, 0x140000), 0x0A0000);
    EXPECT_EQ(PointsToDevice(&doc, 0x0A4000), 0x150000) << "10.25 points are 20.5 device units, rounded up";
    EXPECT_EQ(PointsToDevice(&doc, -0x0A4000), -0x150000) << "negative halves round away from zero";
    EXPECT_EQ(DeviceToPoints(&doc, 0x30000), 0x20000) << "1.5 points round to 2";
    doc.port.resolutionV = 0;
    EXPECT_EQ(PointsToDevice(&doc, 0x0A8000), 0x0B0000) << "a resolution of 0 counts as 72";
}

}  // namespace
}  // namespace TextEngine
