#include "Common/Graphics/KVRectArray.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using Rect = KVRectArray::Rect;
using Rects = std::vector<Rect>;

namespace {

KVRectArray ArrayOf(const Rects& rects) {
    KVRectArray array;
    for (const Rect& r : rects) array.AddRect(r);
    return array;
}

}  // namespace

TEST(KVRectArrayTest, SubtractRectFromRectGivesPartsAboveBelowLeftRight) {
    struct Case {
        std::string name;
        Rect outer, cut;
        Rects parts;
    };
    const std::vector<Case> cases = {
        {"centre",
         {0, 0, 100, 100},
         {25, 25, 50, 50},
         {{0, 0, 100, 25}, {0, 75, 100, 25}, {0, 25, 25, 50}, {75, 25, 25, 50}}},
        {"disjoint", {0, 0, 10, 10}, {20, 20, 5, 5}, {{0, 0, 10, 10}}},
        {"touching edge", {0, 0, 10, 10}, {10, 0, 10, 10}, {{0, 0, 10, 10}}},
        {"covered", {10, 10, 10, 10}, {0, 0, 50, 50}, {}},
        {"empty outer", {0, 0, 0, 10}, {0, 0, 5, 5}, {}},
        {"top strip", {0, 0, 100, 100}, {-10, -10, 200, 30}, {{0, 20, 100, 80}}},
        {"right corner", {0, 0, 100, 100}, {50, 50, 100, 100}, {{0, 0, 100, 50}, {0, 50, 50, 50}}},
        {"negative size cut",
         {0, 0, 100, 100},
         {75, 75, -50, -50},
         {{0, 0, 100, 25}, {0, 75, 100, 25}, {0, 25, 25, 50}, {75, 25, 25, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.parts, KVRectArray::SubtractRectFromRect(c.outer, c.cut).GetRects());
    }
}

TEST(KVRectArrayTest, AddRectKeepsTheNewRectangleWholeAtTheEnd) {
    struct Case {
        std::string name;
        Rects added;
        Rects result;
    };
    const std::vector<Case> cases = {
        {"first", {{0, 0, 100, 100}}, {{0, 0, 100, 100}}},
        {"overlapping",
         {{0, 0, 100, 100}, {50, 50, 100, 100}},
         {{0, 0, 100, 50}, {0, 50, 50, 50}, {50, 50, 100, 100}}},
        {"already covered", {{0, 0, 100, 100}, {10, 10, 20, 20}}, {{0, 0, 100, 100}}},
        {"covering", {{0, 0, 10, 10}, {20, 0, 10, 10}, {-5, -5, 50, 50}}, {{-5, -5, 50, 50}}},
        {"disjoint", {{0, 0, 10, 10}, {20, 20, 5, 5}}, {{0, 0, 10, 10}, {20, 20, 5, 5}}},
        {"empty ignored", {{0, 0, 10, 10}, {3, 3, 0, 5}, {30, 30, 5, 0}}, {{0, 0, 10, 10}}},
        {"standardized", {{10, 10, -10, -10}}, {{0, 0, 10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, ArrayOf(c.added).GetRects());
    }
}

TEST(KVRectArrayTest, SubtractRect) {
    struct Case {
        std::string name;
        Rects start;
        Rect cut;
        Rects result;
    };
    const std::vector<Case> cases = {
        {"centre",
         {{0, 0, 100, 100}},
         {25, 25, 50, 50},
         {{0, 0, 100, 25}, {0, 75, 100, 25}, {0, 25, 25, 50}, {75, 25, 25, 50}}},
        {"the only rectangle", {{0, 0, 100, 100}}, {0, 0, 100, 100}, {}},
        {"bounds of several", {{0, 0, 10, 10}, {20, 20, 5, 5}}, {0, 0, 25, 25}, {}},
        {"one of several", {{0, 0, 10, 10}, {20, 20, 5, 5}}, {20, 20, 5, 5}, {{0, 0, 10, 10}}},
        {"outside", {{0, 0, 10, 10}}, {50, 50, 5, 5}, {{0, 0, 10, 10}}},
        {"empty region", {}, {0, 0, 5, 5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KVRectArray array = ArrayOf(c.start);
        array.SubtractRect(c.cut);
        EXPECT_EQ(c.result, array.GetRects());
    }
}

// Regression: the difference used to be the union of per-rectangle differences, so a part
// removed by one rectangle of b came back from the difference with another.
TEST(KVRectArrayTest, SubtractIsATrueSetDifference) {
    const KVRectArray a = ArrayOf({{0, 0, 100, 100}});
    const KVRectArray halves = ArrayOf({{0, 0, 50, 100}, {50, 0, 50, 100}});
    EXPECT_TRUE(KVRectArray::Subtract(a, halves).IsEmpty());

    const KVRectArray corners = ArrayOf({{0, 0, 10, 10}, {90, 90, 10, 10}});
    const KVRectArray rest = KVRectArray::Subtract(a, corners);
    EXPECT_EQ((Rects{{0, 10, 100, 80}, {0, 90, 90, 10}, {10, 0, 90, 10}}), rest.GetRects());
    EXPECT_FALSE(rest.ContainsPoint(5, 5));
    EXPECT_FALSE(rest.ContainsPoint(95, 95));
    EXPECT_TRUE(rest.ContainsPoint(50, 50));

    EXPECT_EQ(a, KVRectArray::Subtract(a, KVRectArray()));
}

TEST(KVRectArrayTest, UnionAndIntersect) {
    const KVRectArray a = ArrayOf({{0, 0, 100, 100}});
    const KVRectArray b = ArrayOf({{50, 50, 100, 100}, {200, 0, 10, 10}});
    EXPECT_EQ((Rects{{0, 0, 100, 50}, {0, 50, 50, 50}, {50, 50, 100, 100}, {200, 0, 10, 10}}),
              KVRectArray::Union(a, b).GetRects());
    EXPECT_EQ((Rects{{50, 50, 50, 50}}), KVRectArray::Intersect(a, b).GetRects());
    // Rectangles that only touch share no area.
    EXPECT_TRUE(KVRectArray::Intersect(a, ArrayOf({{100, 0, 10, 10}})).IsEmpty());
}

TEST(KVRectArrayTest, BoundsOffsetInsetAndPoints) {
    KVRectArray array = ArrayOf({{0, 0, 10, 10}, {20, 20, 5, 5}});
    EXPECT_EQ(Rect(0, 0, 25, 25), array.GetBounds());
    EXPECT_EQ(Rect(), KVRectArray().GetBounds());
    EXPECT_EQ(Rect(), array.GetRectAt(2));
    EXPECT_EQ(Rect(), array.GetRectAt(-1));

    array.Offset(1.5, -2);
    EXPECT_EQ((Rects{{1.5, -2, 10, 10}, {21.5, 18, 5, 5}}), array.GetRects());

    array.Inset(3, 3);  // the small rectangle has no area left
    EXPECT_EQ((Rects{{4.5, 1, 4, 4}}), array.GetRects());

    EXPECT_TRUE(array.ContainsPoint(4.5, 1));
    EXPECT_FALSE(array.ContainsPoint(8.5, 3));
    EXPECT_FALSE(array.ContainsPoint(5, 5));
}

TEST(KVRectArrayTest, EnlargingInsetKeepsRectanglesApart) {
    KVRectArray array = ArrayOf({{0, 0, 10, 10}, {10, 0, 10, 10}});
    array.Inset(-2, -2);
    EXPECT_EQ((Rects{{-2, -2, 10, 14}, {8, -2, 14, 14}}), array.GetRects());
}
