#include "Common/Graphics/KVShape.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using Rect = KVShape::Rect;
using Rects = std::vector<Rect>;

namespace {

KVShape ShapeOf(const Rects& rects) {
    KVShape shape;
    shape.AddRects(rects);
    return shape;
}

}  // namespace

TEST(KVShapeTest, EmptyShape) {
    const KVShape shape;
    EXPECT_EQ(Rect(0, 0, 0, 0), shape.GetBounds());
    EXPECT_TRUE(shape.GetRects().empty());
    EXPECT_TRUE(shape.IsStacked());
    EXPECT_FALSE(shape.Contains({0, 0}));
    EXPECT_FALSE(shape.Intersects(Rect(-10, -10, 100, 100)));
}

TEST(KVShapeTest, AddRectStacksEachRectangleDownToTheNext) {
    const KVShape shape = ShapeOf({{0, 0, 100, 10}, {0, 30, 100, 10}});
    EXPECT_EQ((Rects{{0, 0, 100, 30}, {0, 30, 100, 10}}), shape.GetRects());
    EXPECT_EQ(Rect(0, 0, 100, 40), shape.GetBounds());

    KVShape loose;
    loose.SetStacking(KVShape::Stacking::kUnstacked);
    loose.AddRects({{0, 0, 100, 10}, {0, 30, 100, 10}});
    EXPECT_EQ((Rects{{0, 0, 100, 10}, {0, 30, 100, 10}}), loose.GetRects());
    EXPECT_EQ(Rect(0, 0, 100, 40), loose.GetBounds());
}

TEST(KVShapeTest, StackAppliesTheRuleToAList) {
    Rects rects = {{0, 0, 50, 1}, {10, 20, 50, 1}, {0, 50, 40, 7}};
    KVShape::Stack(rects);
    EXPECT_EQ((Rects{{0, 0, 50, 20}, {10, 20, 50, 30}, {0, 50, 40, 7}}), rects);
}

TEST(KVShapeTest, SetHeight) {
    struct Case {
        std::string name;
        Rects start;
        int height;
        Rects rects;
        Rect bounds;
    };
    const std::vector<Case> cases = {
        {"shorter drops what ends above the cut",
         {{0, 0, 100, 10}, {0, 30, 100, 10}},
         25,
         {{0, 0, 100, 25}},
         {0, 0, 100, 25}},
        {"shorter keeps a rectangle cut to nothing",
         {{0, 0, 100, 10}, {0, 30, 100, 10}},
         30,
         {{0, 0, 100, 30}, {0, 30, 100, 0}},
         {0, 0, 100, 30}},
        {"taller sets the last height",
         {{0, 0, 100, 10}, {0, 30, 100, 10}},
         50,
         {{0, 0, 100, 30}, {0, 30, 100, 50}},
         {0, 0, 100, 80}},
        {"equal", {{5, 5, 10, 10}}, 10, {{5, 5, 10, 10}}, {5, 5, 10, 10}},
        {"taller without rectangles", {}, 10, {}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KVShape shape = ShapeOf(c.start);
        shape.SetHeight(c.height);
        EXPECT_EQ(c.rects, shape.GetRects());
        EXPECT_EQ(c.bounds, shape.GetBounds());
    }
}

TEST(KVShapeTest, OutsetGrowsTheRectanglesOnTheEdgesOfTheBounds) {
    KVShape single = ShapeOf({{10, 10, 20, 20}});
    single.Outset(5, 5);
    EXPECT_EQ((Rects{{5, 5, 30, 30}}), single.GetRects());
    EXPECT_EQ(Rect(5, 5, 30, 30), single.GetBounds());

    // A narrower middle rectangle touches neither the top, the bottom nor the side edges.
    KVShape column = ShapeOf({{0, 0, 100, 10}, {10, 10, 80, 10}, {0, 20, 100, 10}});
    column.Outset(2, 3);
    EXPECT_EQ((Rects{{-2, -3, 104, 13}, {10, 10, 80, 10}, {-2, 20, 104, 13}}), column.GetRects());
    EXPECT_EQ(Rect(-2, -3, 104, 36), column.GetBounds());
}

TEST(KVShapeTest, OffsetMovesRectanglesAndBounds) {
    KVShape shape = ShapeOf({{0, 0, 100, 10}, {0, 30, 100, 10}});
    shape.Offset(7, -3);
    EXPECT_EQ((Rects{{7, -3, 100, 30}, {7, 27, 100, 10}}), shape.GetRects());
    EXPECT_EQ(Rect(7, -3, 100, 40), shape.GetBounds());

    KVShape empty;
    empty.Offset(5, 5);
    EXPECT_EQ(Rect(0, 0, 0, 0), empty.GetBounds());
}

TEST(KVShapeTest, ContainsAndIntersectsAreHalfOpen) {
    const KVShape shape = ShapeOf({{10, 10, 20, 20}});
    EXPECT_TRUE(shape.Contains({10, 10}));
    EXPECT_TRUE(shape.Contains({29, 29}));
    EXPECT_FALSE(shape.Contains({30, 15}));
    EXPECT_FALSE(shape.Contains({15, 30}));
    EXPECT_TRUE(shape.Intersects(Rect(29, 29, 5, 5)));
    EXPECT_FALSE(shape.Intersects(Rect(30, 10, 5, 5)));
    EXPECT_FALSE(shape.Intersects(Rect(15, 15, 0, 5)));
}

TEST(KVShapeTest, EqualityComparesRectanglesInOrderAndBounds) {
    const KVShape a = ShapeOf({{0, 0, 10, 10}});
    KVShape b = ShapeOf({{0, 0, 10, 10}});
    EXPECT_EQ(a, b);
    b.AddRect(Rect(0, 10, 10, 10));
    EXPECT_FALSE(a == b);
    b.Clear();
    EXPECT_EQ(KVShape(), b);
}
