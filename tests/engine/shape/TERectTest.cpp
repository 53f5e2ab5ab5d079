/*
 * Checks the rectangle, point and scaling arithmetic against worked numbers. A Rect lists top,
 * left, bottom, right and a Point lists v before h, while the offset and inset calls take h before
 * v, so the literals have to be read with care. The table-driven suites hand a case struct to one
 * TEST_P body. The other tests make their calls in sequence, and there a later expectation may
 * build on the value left by an earlier call.
 */
#include "engine/shape/TERect.h"

#include "engine/document/TEDocument.h"
#include "engine/text/TETextBlock.h"

#include "tests/engine/support/TEGeometryTestUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace TextEngine {

namespace {

using Testing::Ptr;

// One pair of rectangles, used for both SectRect and TouchRect. When meets is false, out is not
// compared, so those cases leave it as {}.
struct PairCase {
    const char* what;
    Rect a;
    Rect b;
    bool meets;
    Rect out;
};

// gtest finds this operator through the type's namespace and prints the description when a case
// fails; without it the struct would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const PairCase& c) {
    return os << c.what;
}

// No table entry expects this value, so a write to the output shows up where none should happen.
const Rect kUntouched{-1, -1, -1, -1};

class SectRectTest : public ::testing::TestWithParam<PairCase> {};

// When the answer is false the output has to stay as it was, which is why the second expectation
// switches to kUntouched.
TEST_P(SectRectTest, AnswersTheIntersection) {
    const PairCase& c = GetParam();
    Rect out = kUntouched;
    EXPECT_EQ(SectRect(&c.a, &c.b, &out), c.meets);
    EXPECT_EQ(out, c.meets ? c.out : kUntouched);
}

// Sharing an edge does not count as meeting: {0, 0, 10, 10} and {0, 10, 10, 20} would give left 10
// and right 10, a strip without width.
INSTANTIATE_TEST_SUITE_P(
    Cases, SectRectTest,
    ::testing::Values(PairCase{"overlap", {0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}},
                      PairCase{"contained", {0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
                      PairCase{"shared vertical edge", {0, 0, 10, 10}, {0, 10, 10, 20}, false, {}},
                      PairCase{"shared horizontal edge", {0, 0, 10, 10}, {10, 0, 20, 10}, false, {}},
                      PairCase{"apart", {0, 0, 10, 10}, {30, 30, 40, 40}, false, {}}));

// A null input sets no limit, so the other rectangle is the answer. With both null the result is
// still true but nothing is written, so a caller can't take true to mean that the output was
// filled.
TEST(SectRectNullTest, CopiesTheOtherRectangle) {
    const Rect a{1, 2, 3, 4};
    Rect out{};
    EXPECT_TRUE(SectRect(&a, nullptr, &out));
    EXPECT_EQ(out, a);
    out = {};
    EXPECT_TRUE(SectRect(nullptr, &a, &out));
    EXPECT_EQ(out, a);
    out = kUntouched;
    EXPECT_TRUE(SectRect(nullptr, nullptr, &out));
    EXPECT_EQ(out, kUntouched);
}

// The result goes into the first operand itself, so an edge of a may not be overwritten while it
// is still needed.
TEST(SectRectNullTest, OutMayBeAnInput) {
    Rect a{0, 0, 10, 10};
    const Rect b{5, 5, 20, 20};
    EXPECT_TRUE(SectRect(&a, &b, &a));
    EXPECT_EQ(a, (Rect{5, 5, 10, 10}));
}

class TouchRectTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(TouchRectTest, AnswersTheTouchingPart) {
    const PairCase& c = GetParam();
    Rect out = kUntouched;
    EXPECT_EQ(TouchRect(&c.a, &c.b, &out), c.meets);
    EXPECT_EQ(out, c.meets ? c.out : kUntouched);
}

// Touching is judged sideways. With a's right edge and b's left edge both at 10, the result is the
// zero-width strip {2, 10, 8, 10} over the rows they share. Rectangles stacked at v 10 answer
// false, and so does a gap of one unit, from 10 to 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchRectTest,
    ::testing::Values(PairCase{"overlap", {0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}},
                      PairCase{"b right of a", {0, 0, 10, 10}, {2, 10, 8, 20}, true, {2, 10, 8, 10}},
                      PairCase{"b left of a", {0, 10, 10, 20}, {2, 0, 8, 10}, true, {2, 10, 8, 10}},
                      PairCase{"stacked do not touch", {0, 0, 10, 10}, {10, 0, 20, 10}, false, {}},
                      PairCase{"gap between", {0, 0, 10, 10}, {0, 11, 10, 20}, false, {}}));

// Holds two expected results for one pair, because UnionRect and UnionExtent differ in which
// operands they ignore.
struct UnionCase {
    const char* what;
    Rect a;
    Rect b;
    Rect rect;    // UnionRect
    Rect extent;  // UnionExtent
};

std::ostream& operator<<(std::ostream& os, const UnionCase& c) {
    return os << c.what;
}

class UnionTest : public ::testing::TestWithParam<UnionCase> {};

TEST_P(UnionTest, FollowsTheEmptinessRules) {
    const UnionCase& c = GetParam();
    Rect out{};
    UnionRect(&c.a, &c.b, &out);
    EXPECT_EQ(out, c.rect);
    UnionExtent(&c.a, &c.b, &out);
    EXPECT_EQ(out, c.extent);
}

// UnionRect ignores an operand without area, while UnionExtent ignores just a point. The line {20,
// 0, 20, 30} has no height, so UnionRect stays at {0, 0, 10, 10} and UnionExtent grows to {0, 0,
// 20, 30}. If a is a point, both give b, even when b has no area itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnionTest,
    ::testing::Values(
        UnionCase{
            "zero rectangle and a rectangle", {0, 0, 0, 0}, {5, 5, 10, 10}, {5, 5, 10, 10}, {5, 5, 10, 10}},
        UnionCase{"rectangle and zero-height line",
                  {0, 0, 10, 10},
                  {20, 0, 20, 30},
                  {0, 0, 10, 10},
                  {0, 0, 20, 30}},
        UnionCase{"rectangle and a point", {0, 0, 10, 10}, {50, 50, 50, 50}, {0, 0, 10, 10}, {0, 0, 10, 10}},
        UnionCase{"two rectangles", {0, 0, 10, 10}, {5, 20, 30, 40}, {0, 0, 30, 40}, {0, 0, 30, 40}},
        UnionCase{
            "point a gives b even when empty", {3, 3, 3, 3}, {1, 1, 1, 9}, {1, 1, 1, 9}, {1, 1, 1, 9}}));

TEST(UnionRectTest, OutMayBeAnInput) {
    Rect a{0, 0, 10, 10};
    const Rect b{5, 5, 20, 20};
    UnionRect(&a, &b, &a);
    EXPECT_EQ(a, (Rect{0, 0, 20, 20}));
}

TEST(RectPredicateTest, EmptinessPointAndContainment) {
    const Rect r{0, 0, 10, 10};
    EXPECT_FALSE(IsEmptyRect(&r));
    EXPECT_TRUE(IsEmptyRect(Ptr(Rect{5, 0, 5, 10})));
    EXPECT_TRUE(IsEmptyRect(Ptr(Rect{0, 5, 10, 5})));
    // Bottom 0 lies above top 10, so emptiness depends on the order of the edges and not on their
    // being equal.
    EXPECT_TRUE(IsEmptyRect(Ptr(Rect{10, 0, 0, 10}))) << "an inverted rectangle has no area";
    EXPECT_TRUE(IsPointRect(Ptr(Rect{4, 4, 4, 4})));
    EXPECT_FALSE(IsPointRect(Ptr(Rect{4, 4, 4, 5})));
    EXPECT_TRUE(RectContainsRect(&r, &r));
    // Containment allows shared edges: bottom 10 and right 10 coincide with those of r, while a
    // bottom of 11 is already outside.
    EXPECT_TRUE(RectContainsRect(&r, Ptr(Rect{2, 2, 10, 10})));
    EXPECT_FALSE(RectContainsRect(&r, Ptr(Rect{2, 2, 11, 10})));
}

// The top and left edges belong to the rectangle, the bottom and right edges do not, so neighbours
// that share an edge never both claim a point on it.
TEST(RectPredicateTest, PointTestIsHalfOpen) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(PointInRect(Ptr(Point{0, 0}), &r));
    EXPECT_TRUE(PointInRect(Ptr(Point{9, 9}), &r));
    EXPECT_FALSE(PointInRect(Ptr(Point{10, 5}), &r));
    EXPECT_FALSE(PointInRect(Ptr(Point{5, 10}), &r));
}

TEST(RectPredicateTest, ScaledPointTestScalesThenInsets) {
    const Rect r{0, 0, 10, 10};
    // The ratio is 2/1 about the origin 0, so r reaches from 0 to 20. A point at v 21 misses the
    // bottom edge, and an inset of -2 moves that edge past it.
    const ScalingRecord twice{0, 0, 0x00020001};
    const Point inset{-2, -2};
    EXPECT_TRUE(PointInRectScaled(Ptr(Point{15, 15}), &r, nullptr, &twice));
    EXPECT_FALSE(PointInRectScaled(Ptr(Point{21, 5}), &r, nullptr, &twice));
    EXPECT_TRUE(PointInRectScaled(Ptr(Point{21, 5}), &r, &inset, &twice)) << "slop grows the rectangle";
    EXPECT_FALSE(PointInRectScaled(Ptr(Point{15, 15}), &r, nullptr, nullptr));
}

TEST(RectMoveTest, OffsetInsetAndDistance) {
    Rect r{0, 0, 10, 20};
    OffsetRect(&r, 5, 3);
    EXPECT_EQ(r, (Rect{3, 5, 13, 25}));
    // The first amount moves left and right, the second top and bottom. The same amounts negated
    // restore the rectangle, which the distance checks below rely on.
    InsetRect(&r, 2, 1);
    EXPECT_EQ(r, (Rect{4, 7, 12, 23}));
    InsetRect(&r, -2, -1);
    EXPECT_EQ(r, (Rect{3, 5, 13, 25}));
    Point distance{};
    // The distance is unsigned and taken on each axis to the nearer edge, inside as well as
    // outside. From {3, 5, 13, 25}, v 4 is 1 from the top and h 24 is 1 from the right; v -7 is 10
    // from the top and h 0 is 5 from the left.
    DistanceToRect(Ptr(Point{4, 24}), &r, &distance);
    EXPECT_EQ(distance, (Point{1, 1}));
    DistanceToRect(Ptr(Point{-7, 0}), &r, &distance);
    EXPECT_EQ(distance, (Point{10, 5}));
}

// Adding 10 to kMax - 1 would overflow a signed integer, which is undefined. The far edges stop at
// kMax while the near ones move the full 10, so the rectangle shrinks.
TEST(RectMoveTest, OffsetHoldsAtTheLimits) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    Rect r{0, 0, kMax - 1, kMax - 1};
    OffsetRect(&r, 10, 10);
    EXPECT_EQ(r, (Rect{10, 10, kMax, kMax}));
}

struct PiecesCase {
    const char* what;
    Rect rect;
    Rect cut;
    std::vector<Rect> pieces;
};

std::ostream& operator<<(std::ostream& os, const PiecesCase& c) {
    return os << c.what;
}

class SubtractRectPiecesTest : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(SubtractRectPiecesTest, AppendsAboveBelowLeftRight) {
    const PiecesCase& c = GetParam();
    // Five slots hold the entry already present and up to four pieces. The count passed in says
    // where appending starts, and the returned count includes the earlier entry.
    std::array<Rect, 5> pieces{};
    pieces[0] = {7, 7, 7, 7};  // an earlier entry stays
    const std::int64_t count = SubtractRectPieces(&c.rect, &c.cut, pieces.data(), 1);
    ASSERT_EQ(count, 1 + static_cast<std::int64_t>(c.pieces.size()));
    EXPECT_EQ(pieces[0], (Rect{7, 7, 7, 7}));
    EXPECT_EQ(std::vector<Rect>(pieces.begin() + 1, pieces.begin() + count), c.pieces);
}

// The pieces above and below take the full width, and those beside the cut take just its rows, so
// they don't overlap. A cut may reach outside the rectangle, and one that covers it adds no
// pieces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubtractRectPiecesTest,
    ::testing::Values(PiecesCase{"cut in the middle",
                                 {0, 0, 30, 30},
                                 {10, 10, 20, 20},
                                 {{0, 0, 10, 30}, {20, 0, 30, 30}, {10, 0, 20, 10}, {10, 20, 20, 30}}},
                      PiecesCase{
                          "cut over the top half", {0, 0, 20, 10}, {-5, -5, 10, 15}, {{10, 0, 20, 10}}},
                      PiecesCase{"cut over all", {0, 0, 10, 10}, {0, 0, 10, 10}, {}},
                      PiecesCase{"cut on the left side", {0, 0, 10, 10}, {0, -5, 10, 4}, {{0, 4, 10, 10}}}));

TEST(VisualLineBoundsTest, UnitesTheSegmentsOfOneLine) {
    std::array<LineRecord, 4> lines{};
    lines[0].rect = {0, 0, 12, 40};
    lines[1].rect = {0, 50, 14, 90};
    // This flag ends the visual line. The next record would otherwise stretch the result to bottom
    // 26 and right 100.
    lines[1].flags = kLineLastSegment;
    lines[2].rect = {14, 0, 26, 100};
    lines[3].flags = kLineEndRecord;
    Rect out{1, 1, 1, 1};
    VisualLineBounds(lines.data(), &out);
    EXPECT_EQ(out, (Rect{0, 0, 14, 90}));
}

TEST(CoordinateTest, ClampOrderAndAbs) {
    EXPECT_EQ(ClampCoordinate(20000), 16380);
    EXPECT_EQ(ClampCoordinate(-20000), -16380);
    EXPECT_EQ(ClampCoordinate(123), 123);
    std::int64_t a = 9;
    std::int64_t b = -3;
    OrderPair(&a, &b);
    EXPECT_EQ(a, -3);
    EXPECT_EQ(b, 9);
    EXPECT_EQ(AbsValue(-5), 5);
    // The smallest 64-bit value has no positive counterpart, so the answer is held at the largest
    // one.
    EXPECT_EQ(AbsValue(std::numeric_limits<std::int64_t>::min()), std::numeric_limits<std::int64_t>::max());
}

struct ScaleCase {
    const char* what;
    // The numerator sits in the upper 16 bits and the denominator in the lower 16, so 0x00020001
    // is 2/1. A negated factor applies the inverse ratio.
    std::int64_t factor;
    std::int64_t origin;
    std::int64_t value;
    std::int64_t expected;
};

std::ostream& operator<<(std::ostream& os, const ScaleCase& c) {
    return os << c.what;
}

class ScaleValueTest : public ::testing::TestWithParam<ScaleCase> {};

// The origin takes the sign of the value: 15 about 10 gives 10 + 5 * 2 = 20, and -15 about -10
// gives -20.
TEST_P(ScaleValueTest, ScalesAroundTheSignedOrigin) {
    const ScaleCase& c = GetParam();
    std::int64_t value = c.value;
    ScaleValue(c.factor, c.origin, &value);
    EXPECT_EQ(value, c.expected);
}

// A negated 0/1 would mean dividing by zero, so 30 comes back unchanged. Doubling a value just
// above half the 64-bit range is held at the maximum.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleValueTest,
    ::testing::Values(ScaleCase{"twice, positive", 0x00020001, 10, 15, 20},
                      ScaleCase{"twice, negative value takes the negated origin", 0x00020001, 10, -15, -20},
                      ScaleCase{"no scaling", 0, 10, 15, 15},
                      ScaleCase{"three halves", 0x00030002, 0, 10, 15},
                      ScaleCase{"negative factor divides", -0x00020001LL, 0, 30, 15},
                      ScaleCase{"only the low 32 bits count", 0x700000000LL | 0x00020001, 0, 4, 8},
                      ScaleCase{"zero ratio to divide by leaves the value", -0x00000001LL, 0, 30, 30},
                      ScaleCase{"no wrap at the top", 0x00020001, 0,
                                std::numeric_limits<std::int64_t>::max() / 2 + 5,
                                std::numeric_limits<std::int64_t>::max()}));

TEST(ScaleTest, FloatShortPointAndRect) {
    float f = -15.0f;
    ScaleFloat(0x00020001, &f, 10.0f);
    EXPECT_FLOAT_EQ(f, -20.0f);
    std::int16_t s = 20000;
    ScaleShort(0x00020001, 0, &s);
    EXPECT_EQ(s, 32767) << "held to the 16-bit range";

    const ScalingRecord scaling{100, 10, 0x00020001};
    Point p{110, 20};
    ScalePoint(&scaling, nullptr, &p);
    EXPECT_EQ(p, (Point{120, 30}));
    p = {110, 20};
    const Point offset{5, 5};
    // Without the offset, v is 105 and scales to 100 + 5 * 2 = 110; the offset scales to 10, which
    // gives 120 again.
    ScalePoint(&scaling, &offset, &p);
    EXPECT_EQ(p, (Point{120, 30})) << "the offset is taken off, and added back scaled";

    Rect r{100, 10, 110, 20};
    ScaleRect(&scaling, nullptr, &r);
    EXPECT_EQ(r, (Rect{100, 10, 120, 30}));

    Rect out{};
    // With null scaling the size stays as it is and only the offset, v 3 and h 4, is applied.
    OffsetScaleRect(nullptr, Ptr(Rect{0, 0, 10, 10}), &out, Ptr(Point{3, 4}));
    EXPECT_EQ(out, (Rect{3, 4, 13, 14}));
}

TEST(ScaleTest, ByFactorUsesThePortOrigin) {
    Document doc;
    doc.port.originV = 10;
    doc.port.originH = 20;
    Rect r{20, 30, 30, 40};
    // Top 20 lies 10 below the origin at v 10 and moves to 30; left 30 lies 10 right of the origin
    // at h 20 and moves to 40.
    ScaleRectByFactor(&doc, &r, 2, 1);
    EXPECT_EQ(r, (Rect{30, 40, 50, 60}));
    EXPECT_EQ(MakeScaleFactor(3, 2), 0x00030002);
}

TEST(ScaleTest, WholePointsAndDeviceUnits) {
    Document doc;
    // At 144 units to the inch a point, 1/72 inch, is two units, so 36 points give 72.
    doc.port.resolutionV = 144;
    EXPECT_EQ(WholePointsToDevice(&doc, 36), 72);
    EXPECT_EQ(WholeDeviceToPoints(&doc, 73), 37) << "36.5 rounds up";
    EXPECT_EQ(WholePointsToDevice(&doc, std::numeric_limits<std::int64_t>::max()),
              (std::int64_t{1} << 47) - 1)
        << "held at the largest whole value with a 16.16 form";
}

}  // namespace
}  // namespace TextEngine
