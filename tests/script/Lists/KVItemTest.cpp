// Board item geometry: the rectangle rules per board type, the edge and hit bits, the popup rule.
#include "script/Lists/KVItem.h"

#include <gtest/gtest.h>

#include <climits>

#include "Common/Core/KVCheckedInt.h"

namespace {

struct RectCase {
    const char* name;
    KVGenericRect<int> current;
    KVGenericRect<int> request;
    int boardType;
    KVGenericRect<int> rect;
    KVGenericRect<int> displayRect;
};

class KVItemRectTest : public testing::TestWithParam<RectCase> {};

TEST_P(KVItemRectTest, FollowsTheRulesOfTheBoardType) {
    const RectCase& c = GetParam();
    KVItem item;
    item.SetRect(c.current, -1);
    item.SetRect(c.request, c.boardType);
    EXPECT_EQ(c.rect, item.GetRect());
    EXPECT_EQ(c.displayRect, item.GetDisplayRect());
}

INSTANTIATE_TEST_SUITE_P(
    Table, KVItemRectTest,
    testing::Values(
        // A card asked left of the canvas stays on it (the left-edge rule alone would give x -50).
        RectCase{"cut at the left edge",
                 {30, 10, 200, 50},
                 {-20, 10, 150, 50},
                 0,
                 {0, 10, 180, 50},
                 {0, 10, 180, 50}},
        RectCase{"same origin only clamps",
                 {30, 10, 200, 50},
                 {30, 10, 2000, 10},
                 0,
                 {30, 10, 1000, 36},
                 {30, 10, 1000, 36}},
        RectCase{"a narrower card keeps its right edge",
                 {30, 10, 200, 50},
                 {150, 10, 100, 50},
                 0,
                 {70, 10, 180, 50},
                 {70, 10, 180, 50}},
        RectCase{"story map shows a square",
                 {0, 0, 0, 0},
                 {100, 20, 30, 12},
                 2,
                 {100, 20, 30, 12},
                 {100, 20, 30, 30}},
        // Values a file or a clipboard may hold: the sums are made wide and the start is kept in
        // the range of values from outside (before, the first and the third overflowed an int).
        RectCase{"a start and a size near the int's end",
                 {0, 0, 0, 0},
                 {2147483000, 10, 2147483000, 50},
                 0,
                 {KVCheckedInt::kOutsideLimit, 10, 1000, 50},
                 {KVCheckedInt::kOutsideLimit, 10, 1000, 50}},
        RectCase{"the int's least start and greatest size",
                 {5, 5, 200, 50},
                 {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                 0,
                 {0, 0, 1000, 1000},
                 {0, 0, 1000, 1000}},
        RectCase{"negative sizes near the int's end",
                 {0, 0, 0, 0},
                 {100, 100, -2147483600, -5},
                 0,
                 {0, 59, 180, 36},
                 {0, 59, 180, 36}},
        RectCase{"no board stores the request",
                 {0, 0, 0, 0},
                 {-5, -6, 10, 10},
                 -1,
                 {-5, -6, 10, 10},
                 {-5, -6, 10, 10}}));

struct HitCase {
    KVGenericPoint<int> local;
    unsigned long edges;
};

class KVItemHitTest : public testing::TestWithParam<HitCase> {};

TEST_P(KVItemHitTest, EdgeBitsOfADefaultSizedItem) {
    KVItem item;
    item.SetRect({0, 0, 240, 100}, 0);
    EXPECT_EQ(GetParam().edges, item.HitTestEdges(GetParam().local));
}

INSTANTIATE_TEST_SUITE_P(Table, KVItemHitTest,
                         testing::Values(HitCase{{5, 5}, 0x14}, HitCase{{235, 95}, 0x28},
                                         HitCase{{120, 50}, 0}, HitCase{{240, 50}, 0}, HitCase{{-1, 50}, 0}));

// Before, the move was summed in an int and overflowed.
TEST(KVItemTest, AMoveByTheIntsGreatestStepStopsAtTheRangeOfValuesFromOutside) {
    KVItem item;
    item.SetRect({10, 10, 240, 100}, 0);
    item.Offset(INT_MAX, INT_MIN, {INT_MAX, INT_MIN}, 0);
    EXPECT_EQ(KVGenericRect<int>(KVCheckedInt::kOutsideLimit, 0, 240, 100), item.GetRect());
}

TEST(KVItemTest, TheCentreOfAnItemIsDraggedAndNoPopupOfNoSizeShows) {
    // Before, an empty popup rectangle counted as a popup.
    KVItem item;
    EXPECT_EQ(KVItem::kHitDrag, item.HitTest({120, 50}));
    EXPECT_FALSE(item.ShowsPopup());
}

TEST(KVItemTest, SelectionKeepsThePreviousValueAndMovesAreRuled) {
    KVItem item;
    EXPECT_TRUE(item.IsActive());
    item.SetSelected(true);
    EXPECT_FALSE(item.WasSelected());
    item.SetSelected(true);
    EXPECT_TRUE(item.WasSelected());
    item.SetRect({10, 10, 240, 100}, 0);
    item.Offset(-30, 5, {0, 0}, 0);
    EXPECT_EQ(KVGenericRect<int>(0, 15, 240, 100), item.GetRect());
    EXPECT_EQ(KVGenericPoint<int>(30, 25), item.GetDraggedPosition({50, 60}, {20, 50}));
}

}  // namespace
