// The collection view's selection: the list's order (anchor first, current last), clicks with
// and without Shift and Ctrl, the release after a press, and the movement keys at the edges.
#include "panes/Collection/KVCollectionSelection.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

using Sel = KVCollectionSelection;
constexpr int kNone = Sel::kNoIndex;
constexpr unsigned kPlain = Sel::kNoModifiers;
constexpr unsigned kShift = Sel::kShift;
constexpr unsigned kCtrl = Sel::kCommand;

Sel Cells(int count) {
    Sel selection;
    selection.SetCellCount(count);
    selection.SetAllowsMultipleSelection(true);
    return selection;
}

std::vector<int> Sorted(std::vector<int> list) {
    std::sort(list.begin(), list.end());
    return list;
}

TEST(KVCollectionSelectionTest, ClicksBuildTheListInTheOrderOfTheTable) {
    struct Step {
        int index;
        unsigned modifiers;
        std::vector<int> list;
        Sel::Press press = Sel::Press::kNone;
    };
    const Step steps[] = {
        // Shift-click without an earlier selection selects the cell alone.
        {4, kShift, {4}},
        // A second Shift-click: the cells between, the first staying the anchor.
        {7, kShift, {4, 5, 6, 7}},
        {2, kShift, {4, 3, 2}},
        {9, kCtrl, {4, 3, 2, 9}},
        // Ctrl on a selected cell takes it out of the selection and the list.
        {3, kCtrl, {4, 2, 9}},
        // Shift with Ctrl selects the clicked cell alone.
        {6, kShift | kCtrl, {6}},
        {8, kCtrl, {6, 8}},
        // A plain press on a selected cell keeps the selection (a drag may take it).
        {6, kPlain, {6, 8}, Sel::Press::kOnSelectedCell},
        {1, kPlain, {1}},
        // Control alone is the context menu's; the selection stays.
        {5, Sel::kControl, {1}, Sel::Press::kContextMenu},
        // Outside every cell nothing changes.
        {kNone, kPlain, {1}},
        {12, kShift, {1}},
        {12, kCtrl, {1}},
    };
    Sel selection = Cells(12);
    for (const Step& step : steps) {
        EXPECT_EQ(step.press, selection.PressAt(step.index, step.modifiers)) << step.index;
        EXPECT_EQ(step.list, selection.GetList()) << step.index;
        EXPECT_EQ(Sorted(step.list), selection.GetSelected()) << step.index;
    }
    EXPECT_EQ(1, selection.GetCurrent());
    EXPECT_EQ(1, selection.GetAnchor());
}

TEST(KVCollectionSelectionTest, APlainClickOnACellOfASelectionLeavesItAloneOnRelease) {
    Sel selection = Cells(6);
    selection.PressAt(1, kPlain);
    selection.PressAt(2, kCtrl);
    selection.PressAt(3, kCtrl);
    ASSERT_EQ((std::vector<int>{1, 2, 3}), selection.GetList());
    // While the button is down all three stay selected.
    EXPECT_EQ(Sel::Press::kOnSelectedCell, selection.PressAt(2, kPlain));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), selection.GetSelected());
    EXPECT_TRUE(selection.ReleaseAt(2, kPlain));
    EXPECT_EQ((std::vector<int>{2}), selection.GetList());
    // A release after a press with a modifier changes nothing.
    selection.PressAt(4, kCtrl);
    EXPECT_FALSE(selection.ReleaseAt(4, kCtrl));
    EXPECT_EQ((std::vector<int>{2, 4}), selection.GetList());
    // With the view's unselect-on-release, every release clears first.
    selection.SetUnselectOnRelease(true);
    EXPECT_TRUE(selection.ReleaseAt(4, kCtrl));
    EXPECT_TRUE(selection.GetList().empty());
}

TEST(KVCollectionSelectionTest, ThePrimitivesKeepTheListAndTheSetInStep) {
    Sel selection = Cells(10);
    EXPECT_TRUE(selection.SelectRun(6, 3, Sel::Mode::kReplace));
    EXPECT_EQ((std::vector<int>{6, 5, 4, 3}), selection.GetList());
    EXPECT_EQ(3, selection.GetCurrent());
    EXPECT_EQ(6, selection.GetAnchor());
    // Added again, an index moves to the end of the list and becomes current.
    EXPECT_FALSE(selection.Select(5, Sel::Mode::kAdd));
    EXPECT_EQ((std::vector<int>{6, 4, 3, 5}), selection.GetList());
    EXPECT_TRUE(selection.SelectRun(8, 12, Sel::Mode::kAdd));
    EXPECT_EQ((std::vector<int>{6, 4, 3, 5, 8, 9}), selection.GetList());
    EXPECT_TRUE(selection.Extend(4));
    EXPECT_EQ((std::vector<int>{6, 5, 4}), selection.GetList());
    EXPECT_FALSE(selection.Deselect(0));
    EXPECT_TRUE(selection.DeselectAll());
    EXPECT_EQ(kNone, selection.GetCurrent());
    EXPECT_FALSE(selection.DeselectAll());
    // Without multiple selection an added cell stands alone; runs and extensions do nothing.
    Sel single = Cells(10);
    single.SetAllowsMultipleSelection(false);
    single.Select(2, Sel::Mode::kReplace);
    single.Select(4, Sel::Mode::kAdd);
    EXPECT_EQ((std::vector<int>{4}), single.GetSelected());
    EXPECT_FALSE(single.SelectRun(0, 3, Sel::Mode::kReplace));
    EXPECT_FALSE(single.Extend(7));
    // Without selection nothing is selected at all.
    single.SetAllowsSelection(false);
    EXPECT_FALSE(single.Select(1, Sel::Mode::kReplace));
}

TEST(KVCollectionSelectionTest, TheMovementKeysStopAtTheEdges) {
    using Move = Sel::Move;
    using Extent = Sel::Extent;
    using Scroll = Sel::Scroll;
    struct Step {
        int start;  // the cell selected alone first; kNone for none
        Move move;
        Extent extent;
        std::vector<int> list;
        Sel::MoveResult result;
    };
    // Twelve cells in three columns: rows 0-2, 3-5, 6-8, 9-11.
    const Step steps[] = {
        {4, Move::kLeft, Extent::kMove, {3}, {true, Scroll::kNone, kNone}},
        {0, Move::kLeft, Extent::kMove, {0}, {}},
        {4, Move::kRight, Extent::kMove, {5}, {true, Scroll::kNone, kNone}},
        {11, Move::kRight, Extent::kMove, {11}, {}},
        {4, Move::kUp, Extent::kMove, {1}, {true, Scroll::kToCell, 1}},
        {2, Move::kUp, Extent::kMove, {2}, {}},
        {7, Move::kDown, Extent::kMove, {10}, {true, Scroll::kToCell, 10}},
        {9, Move::kDown, Extent::kMove, {9}, {}},
        {8, Move::kDown, Extent::kMove, {11}, {true, Scroll::kToCell, 11}},
        {4, Move::kLeft, Extent::kModifySelection, {4, 3}, {true, Scroll::kNone, kNone}},
        {4, Move::kDown, Extent::kModifySelection, {4, 5, 6, 7}, {true, Scroll::kToCell, 7}},
        {4, Move::kUp, Extent::kModifySelection, {4, 3, 2, 1}, {true, Scroll::kToCell, 1}},
        {4, Move::kToBeginning, Extent::kMove, {4}, {false, Scroll::kToBeginning, kNone}},
        {4, Move::kToEnd, Extent::kMove, {4}, {false, Scroll::kToEnd, kNone}},
        {4, Move::kToBeginning, Extent::kModifySelection, {0}, {true, Scroll::kToCell, 0}},
        {4, Move::kToEnd, Extent::kModifySelection, {11}, {true, Scroll::kToCell, 11}},
        // With nothing selected the keys do nothing.
        {kNone, Move::kRight, Extent::kMove, {}, {}},
        {kNone, Move::kToEnd, Extent::kModifySelection, {}, {}},
    };
    for (const Step& step : steps) {
        Sel selection = Cells(12);
        selection.Select(step.start, Sel::Mode::kReplace);
        EXPECT_EQ(step.result, selection.MoveBy(step.move, step.extent, 3))
            << step.start << " " << static_cast<int>(step.move);
        EXPECT_EQ(step.list, selection.GetList()) << step.start << " " << static_cast<int>(step.move);
    }
}

// "Script Changed" keeps the selection by position: 4 and 9 of 10 become 4 and 8 of 9; none is
// left without cells.
TEST(KVCollectionSelectionTest, ClampingKeepsTheSelectionByPosition) {
    Sel selection = Cells(10);
    selection.Select(9, Sel::Mode::kReplace);
    selection.Select(4, Sel::Mode::kAdd);
    selection.Select(8, Sel::Mode::kAdd);
    selection.ClampTo(9);
    EXPECT_EQ((std::vector<int>{4, 8}), selection.GetList());
    EXPECT_EQ((std::vector<int>{4, 8}), selection.GetSelected());
    selection.ClampTo(0);
    EXPECT_TRUE(selection.GetList().empty());
    EXPECT_TRUE(selection.GetSelected().empty());
}

// Over random clicks and keys the list never repeats an index, holds the set's indexes exactly,
// and keeps within the cells.
TEST(KVCollectionSelectionTest, TheListAndTheSetAgreeOverRandomClicksAndKeys) {
    std::mt19937 random(1457);
    const unsigned modifiers[] = {kPlain, kShift, kCtrl, kShift | kCtrl};
    for (int round = 0; round < 50; ++round) {
        Sel selection = Cells(std::uniform_int_distribution<int>(1, 30)(random));
        for (int step = 0; step < 60; ++step) {
            const int index = std::uniform_int_distribution<int>(-2, selection.GetCellCount() + 2)(random);
            switch (std::uniform_int_distribution<int>(0, 3)(random)) {
                case 0:
                    selection.PressAt(index, modifiers[std::uniform_int_distribution<int>(0, 3)(random)]);
                    break;
                case 1:
                    selection.ReleaseAt(index, modifiers[std::uniform_int_distribution<int>(0, 3)(random)]);
                    break;
                case 2:
                    selection.MoveBy(static_cast<Sel::Move>(std::uniform_int_distribution<int>(0, 5)(random)),
                                     random() % 2 ? Sel::Extent::kMove : Sel::Extent::kModifySelection, 4);
                    break;
                default:
                    selection.ClampTo(std::max(1, selection.GetCellCount() - 1));
                    break;
            }
            const std::vector<int>& list = selection.GetList();
            const std::set<int> unique(list.begin(), list.end());
            ASSERT_EQ(unique.size(), list.size()) << round << " " << step;
            ASSERT_EQ(std::vector<int>(unique.begin(), unique.end()), selection.GetSelected())
                << round << " " << step;
            for (const int cell : list) ASSERT_TRUE(cell >= 0 && cell < selection.GetCellCount());
        }
    }
}

}  // namespace
