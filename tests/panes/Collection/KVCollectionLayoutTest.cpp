// The collection view's geometry: columns and rows for a width and a cell size, the cells' and
// items' rectangles, the cell under a point and the whole rows a band of the view shows.
#include "panes/Collection/KVCollectionLayout.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Range = KVCollectionLayout::Range;
using Rect = KVGenericRect<int>;
constexpr int kNone = KVCollectionLayout::kNoIndex;

KVCollectionLayout Grid(int count, int width, int height, int viewWidth,
                        int columns = KVCollectionLayout::kAutomaticColumns) {
    KVCollectionLayout layout;
    layout.SetCellSize(width, height);
    layout.SetViewWidth(viewWidth);
    layout.SetDesiredColumns(columns);
    layout.SetCellCount(count);
    return layout;
}

TEST(KVCollectionLayoutTest, ColumnsRowsAndContentFollowTheWidthOrTheSetCount) {
    struct Case {
        int count, viewWidth, columns;
        int wantColumns, wantRows, wantWidth, wantHeight;
    };
    const Case cases[] = {
        // 500 points hold three 150-point cells; seven cells take three rows.
        {7, 500, KVCollectionLayout::kAutomaticColumns, 3, 3, 500, 3 * 100},
        {6, 500, KVCollectionLayout::kAutomaticColumns, 3, 2, 500, 2 * 100},
        {0, 500, KVCollectionLayout::kAutomaticColumns, 3, 0, 500, 0},
        {1, 500, KVCollectionLayout::kAutomaticColumns, 3, 1, 500, 100},
        // Narrower than one cell: no columns, nothing shows.
        {7, 149, KVCollectionLayout::kAutomaticColumns, 0, 0, 149, 0},
        // A set count makes the content as wide as its cells, whatever the view's width.
        {7, 500, 2, 2, 4, 300, 4 * 100},
        {7, 100, 5, 5, 2, 750, 2 * 100},
    };
    for (const Case& c : cases) {
        const KVCollectionLayout layout = Grid(c.count, 150, 100, c.viewWidth, c.columns);
        EXPECT_EQ(c.wantColumns, layout.GetColumns()) << c.count << " " << c.viewWidth << " " << c.columns;
        EXPECT_EQ(c.wantRows, layout.GetRows()) << c.count << " " << c.viewWidth << " " << c.columns;
        EXPECT_EQ(c.wantWidth, layout.GetContentWidth()) << c.count << " " << c.viewWidth;
        EXPECT_EQ(c.wantHeight, layout.GetContentHeight()) << c.count << " " << c.viewWidth;
    }
}

TEST(KVCollectionLayoutTest, ACellLiesInItsColumnAndRowAndItsItemInsideItsInset) {
    KVCollectionLayout layout = Grid(7, 150, 100, 500);
    layout.SetPadding(5);
    layout.SetItemInset(4);
    struct Case {
        int index;
        KVGenericPoint<int> position;
        Rect cell, item;
    };
    const Case cases[] = {
        {0, {0, 0}, {5, 5, 150, 100}, {9, 9, 142, 92}},
        {2, {2, 0}, {305, 5, 150, 100}, {309, 9, 142, 92}},
        {4, {1, 1}, {155, 105, 150, 100}, {159, 109, 142, 92}},
        {6, {0, 2}, {5, 205, 150, 100}, {9, 209, 142, 92}},
        // Out of range: the zero rectangle and point.
        {7, {0, 0}, {}, {}},
        {-1, {0, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.position, layout.GetPosition(c.index)) << c.index;
        EXPECT_EQ(c.cell, layout.GetCellRect(c.index)) << c.index;
        EXPECT_EQ(c.item, layout.GetItemRect(c.index)) << c.index;
    }
    // Padding on both sides of the grid.
    EXPECT_EQ(5 + 3 * 100 + 5, layout.GetContentHeight());
}

TEST(KVCollectionLayoutTest, ThePointNamesItsSlotAndOnlyAnItemsOwnPointsNameTheItem) {
    KVCollectionLayout layout = Grid(7, 150, 100, 500);
    layout.SetPadding(5);
    layout.SetItemInset(4);
    struct Case {
        KVGenericPoint<int> point;
        int slot, item;
    };
    const Case cases[] = {
        {{5, 5}, 0, kNone},          // the cell's corner, in its inset
        {{9, 9}, 0, 0},              // the item's corner
        {{150, 100}, 0, 0},          // the item's last point
        {{151, 101}, 0, kNone},      // past the item, still the cell
        {{155, 5}, 1, kNone},        // the next cell's corner
        {{200, 150}, 4, 4},          //
        {{160, 250}, 7, kNone},      // an empty slot of the last row: past the count
        {{454, 250}, 8, kNone},      // the last slot of the last row
        {{4, 50}, kNone, kNone},     // the padding left of the grid
        {{455, 50}, kNone, kNone},   // right of the three columns
        {{50, 4}, kNone, kNone},     // above the grid
        {{50, 305}, kNone, kNone},   // below the last row
        {{-20, -20}, kNone, kNone},  // outside the view
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.slot, layout.GetSlotAt(c.point)) << c.point.x << "," << c.point.y;
        EXPECT_EQ(c.item, layout.GetItemAt(c.point)) << c.point.x << "," << c.point.y;
    }
}

TEST(KVCollectionLayoutTest, TheVisibleRangeCoversWholeRows) {
    // 10 cells of 100 points in three columns: rows 0 to 3, the last holding one cell.
    const KVCollectionLayout layout = Grid(10, 150, 100, 500);
    struct Case {
        int top, height;
        Range range;
    };
    const Case cases[] = {
        {0, 100, {0, 3}},    // exactly row 0
        {0, 101, {0, 6}},    // one point of row 1
        {99, 2, {0, 6}},     // the last point of row 0 and the first of row 1
        {100, 100, {3, 3}},  // exactly row 1
        {150, 200, {3, 7}},  // rows 1 to 3, the last cut at the tenth cell
        {300, 500, {9, 1}},  // the last row alone
        {400, 100, {}},      // below every row
        {0, 0, {}},          // no height
    };
    for (const Case& c : cases) EXPECT_EQ(c.range, layout.GetVisibleRange(c.top, c.height)) << c.top;
    EXPECT_EQ(Range{}, Grid(10, 150, 100, 100).GetVisibleRange(0, 500)) << "no columns";
    EXPECT_EQ(Range{}, Grid(0, 150, 100, 500).GetVisibleRange(0, 500)) << "no cells";
}

TEST(KVCollectionLayoutTest, AListLaysRowsOfTheirOwnHeightsOneUnderAnother) {
    KVCollectionLayout layout;
    layout.SetViewWidth(300);
    layout.SetRowHeights({20, 35, 20, 50});
    EXPECT_EQ(1, layout.GetColumns());
    EXPECT_EQ(4, layout.GetRows());
    EXPECT_EQ(125, layout.GetContentHeight());
    EXPECT_EQ((Rect{0, 20, 300, 35}), layout.GetCellRect(1));
    EXPECT_EQ((Rect{0, 75, 300, 50}), layout.GetItemRect(3));
    struct Case {
        int y, item;
    };
    for (const Case& c : {Case{0, 0}, Case{19, 0}, Case{20, 1}, Case{54, 1}, Case{55, 2}, Case{124, 3},
                          Case{125, kNone}, Case{-1, kNone}})
        EXPECT_EQ(c.item, layout.GetItemAt({150, c.y})) << c.y;
    EXPECT_EQ((Range{1, 2}), layout.GetVisibleRange(30, 30));
    EXPECT_EQ((Range{2, 2}), layout.GetVisibleRange(55, 200));
}

// The geometry's answers agree with each other for random grids: every point of a cell's item
// names that item, and a band's range holds exactly the cells whose rectangles meet it, by whole rows.
TEST(KVCollectionLayoutTest, PointsRectanglesAndRangesAgreeOverRandomGrids) {
    std::mt19937 random(57);
    for (int round = 0; round < 200; ++round) {
        std::uniform_int_distribution<int> count(0, 40), size(1, 60), columns(0, 6), pad(0, 8);
        KVCollectionLayout layout = Grid(count(random), size(random) + 8, size(random) + 8,
                                         std::uniform_int_distribution<int>(0, 400)(random), columns(random));
        layout.SetPadding(pad(random));
        layout.SetItemInset(std::uniform_int_distribution<int>(0, 4)(random));
        const int top = std::uniform_int_distribution<int>(-20, 600)(random);
        const int height = std::uniform_int_distribution<int>(0, 300)(random);
        const Range range = layout.GetVisibleRange(top, height);
        for (int index = 0; index < layout.GetCellCount(); ++index) {
            const Rect cell = layout.GetCellRect(index);
            const bool rowMeets = cell.height > 0 && cell.y < top + height && cell.Bottom() > top;
            EXPECT_EQ(rowMeets && height > 0, range.Contains(index)) << round << " " << index;
            const Rect item = layout.GetItemRect(index);
            if (item.IsEmpty()) continue;
            for (const KVGenericPoint<int> p :
                 {KVGenericPoint<int>{item.x, item.y}, {item.Right() - 1, item.Bottom() - 1}}) {
                EXPECT_EQ(index, layout.GetItemAt(p)) << round << " " << index;
                EXPECT_EQ(index, layout.GetSlotAt(p)) << round << " " << index;
            }
            EXPECT_NE(index, layout.GetItemAt({item.x - 1, item.y})) << round << " " << index;
        }
    }
}

TEST(KVCollectionLayoutTest, TheCurrentCellIsNeverRecycled) {
    struct Case {
        std::vector<int> placed;
        Range visible;
        int current;
        std::vector<int> recycled;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5}, {3, 3}, 1, {0, 2}},
        {{0, 1, 2, 3, 4, 5}, {3, 3}, kNone, {0, 1, 2}},
        {{3, 4, 5}, {3, 3}, 4, {}},
        {{9, 3}, {0, 3}, 9, {3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.recycled, KVCollectionLayout::CellsToRecycle(c.placed, c.visible, c.current))
            << c.current;
}

}  // namespace
