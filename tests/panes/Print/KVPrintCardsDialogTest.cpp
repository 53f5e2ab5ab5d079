// The print-cards dialog's layout choice: which controls each layout enables, the values it opens
// with, and what a number that is no layout does.

#include "panes/Print/KVPrintCardsDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/panes/support/PNCardsDialog.h"

namespace {

using PanesTesting::PNCardsDialog;
using States = KVPrintCardsDialog::ControlStates;

// Card size, cards across, cards down, frame card, grey background.
struct LayoutCase {
    int layout;
    States enabled;
};

// Both table-driven tests loop over these rows, so a layout without a row here goes untested.
const LayoutCase kLayouts[] = {
    {KVPrintCardsDialog::kOneCardPerSheet, {true, false, false, false, false}},
    {KVPrintCardsDialog::kThreePerPage, {false, false, false, false, false}},
    {KVPrintCardsDialog::kGrid, {false, true, true, true, true}},
};

TEST(KVPrintCardsDialogTest, EachLayoutEnablesItsControlsAndIsStored) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(c.enabled, KVPrintCardsDialog::ControlsFor(c.layout));
        // From every other layout, so that each control is seen to change.
        for (const LayoutCase& from : kLayouts) {
            // A fresh dialog for each of the 3 x 3 pairs, a layout chosen twice running included,
            // keeps one pair's recorded states out of the next.
            PNCardsDialog dialog;
            dialog.Choose(from.layout);
            dialog.Choose(c.layout);
            EXPECT_EQ(c.enabled, dialog.Enabled()) << "from layout " << from.layout;
            EXPECT_EQ(c.layout, dialog.GetLayout());
            // Enabled() reports false for a control that was never set, so the map's size is what
            // proves that every control was addressed.
            EXPECT_EQ(static_cast<std::size_t>(KVPrintCardsDialog::kControlCount),
                      dialog.enabledControls.size());
        }
    }
}

TEST(KVPrintCardsDialogTest, TheDialogOpensOnOneCardPerSheetWithThreeAcrossAndFiveDown) {
    PNCardsDialog dialog;
    dialog.Initialize();
    EXPECT_EQ(KVPrintCardsDialog::kOneCardPerSheet, dialog.GetLayout());
    EXPECT_EQ(KVPrintCardsDialog::ControlsFor(KVPrintCardsDialog::kOneCardPerSheet), dialog.Enabled());
    EXPECT_EQ("3", dialog.acrossTitle);
    EXPECT_EQ("5", dialog.downTitle);
    // The whole sequence is compared, so count and order both matter: one enable for each of the
    // five controls, then the layout message, then the two titles.
    const std::vector<std::string> calls = {"enable", "enable",           "enable",   "enable",
                                            "enable", "layout changed 0", "across 3", "down 5"};
    EXPECT_EQ(calls, dialog.calls);
}

TEST(KVPrintCardsDialogTest, OnlyTheOneCardLayoutTellsThatTheLayoutChanged) {
    for (const LayoutCase& c : kLayouts) {
        PNCardsDialog dialog;
        dialog.Choose(c.layout);
        // The message is expected after the enable calls, hence the look at the last entry; the
        // empty check keeps back() valid.
        const bool told = !dialog.calls.empty() && dialog.calls.back() == "layout changed 0";
        EXPECT_EQ(c.layout == KVPrintCardsDialog::kOneCardPerSheet, told) << c.layout;
    }
}

TEST(KVPrintCardsDialogTest, ANumberThatIsNoLayoutChangesNothing) {
    for (int layout : {-1, 3, 99}) {
        PNCardsDialog dialog;
        // Starting from the grid, not the layout the dialog opens on, makes a fallback to that
        // layout visible.
        dialog.Choose(KVPrintCardsDialog::kGrid);
        // Drops the calls made by choosing the grid, so whatever is recorded afterwards comes from
        // the invalid number.
        dialog.calls.clear();
        dialog.Choose(layout);
        EXPECT_TRUE(dialog.calls.empty()) << layout;
        EXPECT_EQ(KVPrintCardsDialog::kGrid, dialog.GetLayout());
        // All false is also the answer for kThreePerPage, so this result alone does not mark a
        // number as invalid.
        EXPECT_EQ((States{false, false, false, false, false}), KVPrintCardsDialog::ControlsFor(layout));
    }
}

}  // namespace
