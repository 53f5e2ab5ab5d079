#include "Common/Graphics/KVRegion.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

using IntRect = KVGenericRect<int>;
using Rect = KVRectArray::Rect;
using Rects = std::vector<Rect>;

TEST(KVRegionTest, AddRectGivesThePartsInOrder) {
    KVRegion region;
    EXPECT_TRUE(region.IsEmpty());
    region.AddRect(IntRect(0, 0, 100, 100));
    EXPECT_EQ((Rects{{0, 0, 100, 100}}), region.GetRects().GetRects());
    region.AddRect(IntRect(50, 50, 100, 100));
    EXPECT_EQ((Rects{{0, 0, 100, 50}, {0, 50, 50, 50}, {50, 50, 100, 100}}), region.GetRects().GetRects());
    const KVRegion before = region;
    region.AddRect(IntRect(60, 60, 10, 10));
    EXPECT_EQ(before, region);
}

TEST(KVRegionTest, SubtractRectOfTheCentreGivesAboveBelowLeftRight) {
    KVRegion region(IntRect(0, 0, 100, 100));
    region.SubtractRect(IntRect(25, 25, 50, 50));
    EXPECT_EQ((Rects{{0, 0, 100, 25}, {0, 75, 100, 25}, {0, 25, 25, 50}, {75, 25, 25, 50}}),
              region.GetRects().GetRects());
    EXPECT_FALSE(region.Contains({50, 50}));
    EXPECT_TRUE(region.Contains({10, 50}));
}

TEST(KVRegionTest, SubtractingWhatCoversTheRegionEmptiesIt) {
    KVRegion single(IntRect(0, 0, 100, 100));
    single.SubtractRect(IntRect(0, 0, 100, 100));
    EXPECT_TRUE(single.IsEmpty());

    KVRegion several(IntRect(0, 0, 10, 10));
    several.AddRect(IntRect(20, 20, 5, 5));
    several.SubtractRect(IntRect(-1, -1, 30, 30));
    EXPECT_TRUE(several.IsEmpty());
    EXPECT_EQ(IntRect(0, 0, 0, 0), several.GetBounds());
}

// Regression: subtracting a region of several rectangles gave back the parts that one of them
// removed and another did not.
TEST(KVRegionTest, SubtractRegionRemovesEveryRectangleOfTheOther) {
    KVRegion region(IntRect(0, 0, 100, 100));
    KVRegion cut(IntRect(0, 0, 60, 100));
    cut.AddRect(IntRect(40, 0, 60, 100));
    region.Subtract(cut);
    EXPECT_TRUE(region.IsEmpty());

    KVRegion window(IntRect(0, 0, 100, 100));
    KVRegion bars(IntRect(0, 20, 100, 10));
    bars.AddRect(IntRect(0, 60, 100, 10));
    window.Subtract(bars);
    EXPECT_EQ((Rects{{0, 0, 100, 20}, {0, 30, 100, 30}, {0, 70, 100, 30}}), window.GetRects().GetRects());
    EXPECT_FALSE(window.Contains({50, 25}));
    EXPECT_FALSE(window.Contains({50, 65}));

    KVRegion self(IntRect(0, 0, 10, 10));
    self.Subtract(self);
    EXPECT_TRUE(self.IsEmpty());
}

TEST(KVRegionTest, Bounds) {
    EXPECT_EQ(IntRect(0, 0, 0, 0), KVRegion().GetBounds());
    KVRegion region(IntRect(0, 0, 10, 10));
    region.AddRect(IntRect(20, 20, 5, 5));
    EXPECT_EQ(IntRect(0, 0, 25, 25), region.GetBounds());
    // Bounds wider than the int range are clamped, not wrapped.
    KVRegion huge(IntRect(INT_MIN, 0, INT_MAX, 1));
    huge.AddRect(IntRect(INT_MAX - 1, 0, 1, 1));
    EXPECT_EQ(IntRect(INT_MIN, 0, INT_MAX, 1), huge.GetBounds());
}

TEST(KVRegionTest, ContainsLeftAndTopEdgesButNotRightAndBottom) {
    const KVRegion region(IntRect(10, 20, 30, 40));
    EXPECT_TRUE(region.Contains({10, 20}));
    EXPECT_TRUE(region.Contains({39, 59}));
    EXPECT_FALSE(region.Contains({40, 30}));
    EXPECT_FALSE(region.Contains({20, 60}));
    EXPECT_FALSE(KVRegion().Contains({0, 0}));
}

TEST(KVRegionTest, CopiesAreIndependent) {
    KVRegion original(IntRect(0, 0, 10, 10));
    KVRegion copy = original;
    copy.AddRect(IntRect(50, 50, 10, 10));
    EXPECT_EQ(1, original.GetRects().GetCount());
    EXPECT_EQ(2, copy.GetRects().GetCount());

    KVRegion assigned;
    assigned = original;
    original.SubtractRect(IntRect(0, 0, 10, 10));
    EXPECT_TRUE(original.IsEmpty());
    EXPECT_FALSE(assigned.IsEmpty());
}

TEST(KVRegionTest, AddPolygonLeavesTheRegionAsItIs) {
    KVRegion region(IntRect(0, 0, 10, 10));
    const KVRegion before = region;
    region.AddPolygon({{0, 5}, {5, 0}, {10, 5}, {5, 10}}, KVRegion::PolygonClosure::kClosed);
    EXPECT_EQ(before, region);
}
