// The SmartType list's rows, selection, keys, width and placement, apart from a platform window.

#include "aids/smarttype/KVSmartTypeWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Text/KVTextProcessor.h"

namespace {

using Items = KVSmartTypeWindow::Items;

// Turns plain names into list items in the given order, with duplicates kept, so a test sees the
// sorting and comparing done by the window itself.
Items Rows(const std::vector<std::string>& names) {
    Items items;
    for (const std::string& name : names) items.emplace_back(name);
    return items;
}

TEST(SmartTypeWindowTest, UpAndDownWrapRoundTheRows) {
    KVSmartTypeWindow window;
    window.SetItems(Rows({"A", "B", "C"}));
    window.SelectFirstRow();
    // Up from row 0 wraps to row 2, the last of three. Down then wraps 2 to 0, and the next Down
    // goes to row 1, which holds "B".
    window.HandleKey(KVKey(KVKey::kUpArrow));
    EXPECT_EQ(window.GetSelectedRow(), 2);
    window.HandleKey(KVKey(KVKey::kDownArrow));
    EXPECT_EQ(window.GetSelectedRow(), 0);
    window.HandleKey(KVKey(KVKey::kDownArrow));
    EXPECT_EQ(window.GetSelectedItem().GetName(), "B");
}

TEST(SmartTypeWindowTest, TheSameRowsNeitherReloadNorMoveTheSelection) {
    KVSmartTypeWindow window;
    window.SetItems(Rows({"BOB", "BARBARA"}));
    window.SelectRow(1);
    const int reloads = window.GetReloadCount();
    // The names differ from the held ones in case alone, so the list counts as unchanged: SetItems
    // returns false, and the reload count and the selected row stay put. The one-row list further
    // down is a real change and returns true.
    EXPECT_FALSE(window.SetItems(Rows({"Bob", "barbara"})));
    EXPECT_EQ(window.GetReloadCount(), reloads);
    EXPECT_EQ(window.GetSelectedRow(), 1);
    EXPECT_TRUE(window.SetItems(Rows({"BOB"})));
}

TEST(SmartTypeWindowTest, AlphabeticalRowsIgnoreCaseAndKeepEqualNamesInOrder) {
    KVSmartTypeWindow window;
    window.SetAlphabetical(true);
    window.SetItems(Rows({"zed", "Anna", "bob", "ANNA"}));
    // "Anna" and "ANNA" compare as equal, so they must keep their input order, which takes a
    // stable sort.
    EXPECT_EQ(window.GetRowTexts(), (std::vector<std::string>{"Anna", "ANNA", "bob", "zed"}));
}

TEST(SmartTypeWindowTest, AShortcutLetterInEitherCaseChoosesItsRow) {
    KVSmartTypeWindow window;
    int chosen = 0;
    // The two weights let one total show which kind of call came: 1 for a reported choice, 100 for
    // the other. The shortcut brings the total to 1 and the click then makes it 101, which also
    // proves that the unmatched 'x' chose nothing.
    window.SetChooser([&chosen](bool reported) { chosen += reported ? 1 : 100; });
    window.SetItems({KVSmartTypeListItem("Scene Heading", 'S'), KVSmartTypeListItem("Action", 'A')});
    // The shortcut letter is part of the row's text, while GetName still gives the bare name.
    EXPECT_EQ(window.GetRowTexts().front(), "[S] Scene Heading");
    // Not shown: a letter is typed as usual.
    EXPECT_FALSE(window.HandleShortcutKey(KVKey(U'a', 0)));
    window.ShowWithTitle("Elements", true, {});
    EXPECT_TRUE(window.HandleShortcutKey(KVKey(U'a', 0)));
    EXPECT_EQ(window.GetSelectedItem().GetName(), "Action");
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(window.HandleShortcutKey(KVKey(U'x', 0)));
    window.ClickRow(0);
    EXPECT_EQ(chosen, 101);
    window.HideAndReset();
}

TEST(SmartTypeWindowTest, TheWidthFollowsTheWidestRow) {
    EXPECT_EQ(KVSmartTypeWindow::RowsWidth({}), 147);
    // The widest row counts as at least 119 before 28 is added, so a widest row of 50 gives 147,
    // the same as an empty list, and one of 250 gives 278.
    EXPECT_EQ(KVSmartTypeWindow::RowsWidth({30, 50}), 28 + 119);
    EXPECT_EQ(KVSmartTypeWindow::RowsWidth({30, 250}), 28 + 250);
}

TEST(SmartTypeWindowTest, AWindowThatWouldPassTheScreensBottomOpensAboveTheLine) {
    KVSmartTypeWindow::Placement placement;
    placement.saved = {0, 0, 200, 150};
    placement.screen = {0, 0, 1000, 800};
    placement.below = {100, 300};
    placement.lineTop = 280;
    // The bottom would be 300 + 150 = 450, well inside the screen's 800, so the window opens at
    // the point below the line. The height comes from the saved rectangle, the width from the
    // fitted 147.
    EXPECT_EQ(KVSmartTypeWindow::Place(placement, 147, 60, true), (KVGenericRect<int>{100, 300, 147, 150}));
    placement.below = {100, 700};
    placement.lineTop = 680;
    // Here 700 + 150 = 850 passes 800, so the window's bottom is put 8 above the top of the line:
    // 680 - 150 - 8 = 522.
    EXPECT_EQ(KVSmartTypeWindow::Place(placement, 147, 60, true),
              (KVGenericRect<int>{100, 680 - 150 - 8, 147, 150}));
    // Not fitted, the saved width; never below the minimum.
    EXPECT_EQ(KVSmartTypeWindow::Place(placement, 147, 60, false).width, 200);
    EXPECT_EQ(KVSmartTypeWindow::Place(placement, 40, 66, true).width, 66);
}

TEST(SmartTypeWindowTest, TheTextProcessorsPauseWhileItShowsAndAfterItGoes) {
    {
        // The inner block ends with the window still shown, so its destructor has to lift the
        // pause. The pause is read through a static call and outlasts the window if nobody lifts
        // it.
        KVSmartTypeWindow window;
        window.SetItems(Rows({"A"}));
        window.ShowWithTitle("SmartType", true, {});
        EXPECT_FALSE(KVTextProcessor::AreAllEnabled());
        window.HideAndReset();
        EXPECT_TRUE(KVTextProcessor::AreAllEnabled());
        window.ShowWithTitle("SmartType", true, {});
    }
    // Before, a window destroyed while shown left every processor paused.
    EXPECT_TRUE(KVTextProcessor::AreAllEnabled());
}

}  // namespace
