/*
 * Checks lists of disjoint rectangles and the conversions between them and the engine's shapes.
 * Two layouts meet here: a PlatformRect is x, y, width, height with fractions, while an engine
 * Rect is top, left, bottom, right in whole units. The first tests build lists with MakeList and
 * combine them. The later ones work on shapes, which are made from the memory manager that
 * ClipBoundsTest starts for each test.
 */
#include "engine/port/detail/TEPortRectList.h"

#include "engine/document/TEDocument.h"
#include "engine/memory/TEMemory.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/support/TEGeometryTestUtil.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TextEngine {
namespace {

using Testing::Ptr;

// Owns a list made by NewRectList.
struct ListDeleter {
    void operator()(RectList* list) const { DisposeRectList(list); }
};
using ListPtr = std::unique_ptr<RectList, ListDeleter>;

ListPtr MakeList(const std::vector<PlatformRect>& rects) {
    ListPtr list(NewRectList());
    for (const PlatformRect& r : rects) AddRectToRectList(list.get(), r);
    return list;
}

TEST(PortRectListTest, NewListIsEmptyAndTakesRectangles) {
    ListPtr list(NewRectList());
    EXPECT_TRUE(RectListIsEmpty(list.get()));
    SetRectList(list.get(), {10, 20, 30, 40});
    EXPECT_FALSE(RectListIsEmpty(list.get()));
    EXPECT_EQ(RectListBounds(list.get()), (PlatformRect{10, 20, 30, 40}));
    SetRectList(list.get(), {0, 0, 5, 5});
    EXPECT_EQ(list->GetCount(), 1) << "setting empties the list first";
    ClearRectList(list.get());
    EXPECT_TRUE(RectListIsEmpty(list.get()));
    EXPECT_EQ(RectListBounds(list.get()), PlatformRect{});
    EXPECT_TRUE(RectListIsEmpty(nullptr));
}

TEST(PortRectListTest, AddingKeepsRectanglesDisjoint) {
    ListPtr list = MakeList({{0, 0, 10, 10}});
    AddRectToRectList(list.get(), {2, 2, 3, 3});
    EXPECT_EQ(list->GetCount(), 1) << "a contained rectangle adds nothing";
    // Overlaps the first rectangle from x 5 to 10. How the list cuts up the sum is left open: the
    // test asks that no two pieces overlap and that the bounds reach from 0 to 15.
    AddRectToRectList(list.get(), {5, 0, 10, 10});
    const auto& rects = list->GetRects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_TRUE(KVRectArray::IsEmptyRect(KVRectArray::Intersection(rects[i], rects[j])));
        }
    }
    EXPECT_EQ(RectListBounds(list.get()), (PlatformRect{0, 0, 15, 10}));
}

TEST(PortRectListTest, SetOperationsMayWriteIntoAnInput) {
    ListPtr a = MakeList({{0, 0, 10, 10}});
    ListPtr b = MakeList({{5, 0, 10, 10}});
    ListPtr out(NewRectList());
    IntersectRectLists(a.get(), b.get(), out.get());
    EXPECT_EQ(RectListBounds(out.get()), (PlatformRect{5, 0, 5, 10}));
    // The output list still holds the intersection, x 5 to 10. Bounds of x 0 to 5 show that the
    // result replaces old contents instead of joining them.
    SubtractRectLists(a.get(), b.get(), out.get());
    EXPECT_EQ(RectListBounds(out.get()), (PlatformRect{0, 0, 5, 10}));
    AppendRectList(a.get(), b.get(), a.get());
    EXPECT_EQ(RectListBounds(a.get()), (PlatformRect{0, 0, 15, 10}));
    CopyRectList(b.get(), out.get());
    EXPECT_EQ(*out, *b);
}

TEST(PortRectListTest, OffsetsInBothArgumentOrders) {
    ListPtr list = MakeList({{0, 0, 10, 10}});
    OffsetRectList(list.get(), 5, 7);
    EXPECT_EQ(RectListBounds(list.get()), (PlatformRect{5, 7, 10, 10}));
    // The vertical distance comes first here: 7 down and 5 across take (5, 7) to (10, 14).
    OffsetRectListVH(list.get(), 7, 5);
    EXPECT_EQ(RectListBounds(list.get()), (PlatformRect{10, 14, 10, 10}));
}

TEST(PortRectListTest, EngineRectanglesConvertBothWays) {
    const Rect r{10, 20, 40, 70};
    EXPECT_EQ(EngineRectToCGRect(&r, nullptr), (PlatformRect{20, 10, 50, 30}));
    EXPECT_EQ(EngineRectToCGRect(&r, Ptr(Point{1, 2})), (PlatformRect{22, 11, 50, 30}));
    Rect out{};
    RoundCGRect({1.4, 2.5, 10.2, 3.4}, &out);
    EXPECT_EQ(out, (Rect{3, 1, 6, 12})) << "top 2.5 rounds to 3, bottom 5.9 to 6, right 11.6 to 12";
    // The edges are rounded, not the size: top -2.5 gives -3, left -1.5 gives -2, bottom -1.5
    // gives -2 and right -0.5 gives -1.
    RoundCGRect({-1.5, -2.5, 1.0, 1.0}, &out);
    EXPECT_EQ(out, (Rect{-3, -2, -2, -1})) << "halves round away from zero";
}

class ClipBoundsTest : public ::testing::Test {
protected:
    void SetUp() override { InitMemoryManager(mMemory.get(), 0); }
    void TearDown() override { ShutdownMemoryManager(mMemory.get()); }
    std::unique_ptr<MemoryGlobals> mMemory = std::make_unique<MemoryGlobals>();
};

Rect OnlyRect(Shape shape) {
    // A shape of one rectangle has two records; with that count its bounds describe it completely.
    // ASSERT_EQ cannot be used in a function that returns a value.
    EXPECT_EQ(GetRecordCount(shape), 2);
    Rect bounds{};
    GetShapeBounds(shape, &bounds);
    return bounds;
}

TEST_F(ClipBoundsTest, IntersectsWithTheContextClipAndRounds) {
    QImage image(100, 80, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Shape shape = NewShape(mMemory.get(), nullptr);

    ClipBoundsToShape({-10.4, 5.6, 200, 20}, shape, &painter);
    EXPECT_EQ(OnlyRect(shape), (Rect{6, 0, 26, 100})) << "no clip set: the device bounds";

    painter.setClipRect(QRectF(10, 10, 30, 30));
    // Against the clip of 10 to 40 both ways, x 10 to 25.5 and y 10 to 40 remain, and the right
    // edge rounds to 26.
    ClipBoundsToShape({0, 0, 25.5, 100}, shape, &painter);
    EXPECT_EQ(OnlyRect(shape), (Rect{10, 10, 40, 26}));

    ClipBoundsToShape({60, 60, 5, 5}, shape, &painter);
    EXPECT_TRUE(IsEmptyShape(shape)) << "outside the clip";

    ClipBoundsToShape({1.5, 2.5, 3, 3}, shape, nullptr);
    EXPECT_EQ(OnlyRect(shape), (Rect{3, 2, 6, 5})) << "no context: the rectangle alone";
    painter.end();
}

class ShapeListTest : public ClipBoundsTest {};

TEST_F(ShapeListTest, ShapeToRectListMovesScalesInsetsAndClips) {
    Shape shape = NewShape(mMemory.get(), nullptr);
    AddRectToShape(shape, Ptr(Rect{0, 0, 10, 10}));
    AddRectToShape(shape, Ptr(Rect{100, 0, 110, 10}));
    ListPtr list(NewRectList());
    const Rect clip{0, 0, 50, 50};
    // Moved 5 across and 1 down, the first rectangle spans x 5 to 15 and y 1 to 11; the inset of 1
    // leaves 8 by 8 at (6, 2). The second starts near y 100, below the clip, and drops out.
    ShapeToRectList(shape, 5, 1, nullptr, 1, &clip, list.get());
    EXPECT_EQ(list->GetRects(), (std::vector<PlatformRect>{{6, 2, 8, 8}}));

    ClearRectList(list.get());
    // The last field holds 2 in its high half and 1 in its low half, a ratio of two to one: the
    // second rectangle's top goes from 100 to 200 and the sides from 10 to 20.
    const ScalingRecord twice{0, 0, 0x00020001};
    ShapeToRectList(shape, 0, 0, &twice, 0, nullptr, list.get());
    EXPECT_EQ(list->GetRects(), (std::vector<PlatformRect>{{0, 0, 20, 20}, {0, 200, 20, 20}}));
}

TEST_F(ShapeListTest, ExclusionClipRectsListsTheAreaWhenVisible) {
    Document doc;
    doc.visibleArea = NewShape(mMemory.get(), Ptr(Rect{0, 0, 100, 100}));
    doc.exclusionArea = NewShape(mMemory.get(), Ptr(Rect{10, 10, 20, 20}));
    doc.port.originH = 50;
    doc.visualOrigin = {0, 20};
    ListPtr list = MakeList({{500, 500, 1, 1}});
    // False means there is an area to exclude. Its left edge 10 becomes 10 + 50 - 20 = 40 by the
    // port's origin and the visual origin, and the rectangle already in the list is gone.
    EXPECT_FALSE(ExclusionClipRects(&doc, nullptr, list.get()));
    EXPECT_EQ(list->GetRects(), (std::vector<PlatformRect>{{40, 10, 10, 10}}));

    SetShapeRect(doc.exclusionArea, Ptr(Rect{200, 200, 300, 300}));
    EXPECT_TRUE(ExclusionClipRects(&doc, nullptr, list.get()));
    EXPECT_TRUE(RectListIsEmpty(list.get()));
}

}  // namespace
}  // namespace TextEngine
