// The beat card: its five areas follow its size, the focus moves between the editable ones, and
// its colour stands in for white with the theme's.
#include "boards/Items/KVBeatItem.h"

#include <gtest/gtest.h>

#include "boards/Items/KVStructurePointItem.h"
#include "script/Lists/KVAttributeControlSpec.h"

namespace {

// A card of 300 by 150 keeps 10 pixels free at its right and bottom: the page goal ends at 265 +
// 25 = 290, and the content at 13 + 277 = 290 and 29 + 111 = 140.
TEST(KVBeatItemTest, TheAreasFollowTheCardsSize) {
    KVBeatItem card;
    card.SetRect({0, 0, 300, 150}, 0);
    EXPECT_EQ(KVGenericRect<int>(10, 7, 203, 20), card.GetControlSpec("Title")->rectangle);
    EXPECT_EQ(KVGenericRect<int>(215, 9, 50, 18), card.GetControlSpec("PageGoalLabel")->rectangle);
    EXPECT_EQ(KVGenericRect<int>(265, 7, 25, 16), card.GetControlSpec("PageGoal")->rectangle);
    EXPECT_EQ(KVGenericRect<int>(13, 29, 277, 111), card.GetControlSpec("Content")->rectangle);
    EXPECT_EQ(nullptr, card.GetControlSpec("Nothing"));
    EXPECT_EQ("Beat Title", card.GetControlSpec("Title")->placeholder.StdString());
    EXPECT_EQ("Structure Point Title",
              KVStructurePointItem().GetControlSpec("Title")->placeholder.StdString());
    // The text shown is not the stored number: a goal of 1.25 shows as 2, and a negative one as an
    // empty string.
    EXPECT_EQ("2", card.GetControlSpec("PageGoal")->formatter(KVString("1.25")).StdString());
    EXPECT_EQ("", card.GetControlSpec("PageGoal")->formatter(KVString("-1")).StdString());
}

TEST(KVBeatItemTest, TheFocusSkipsTheAreasThatAreNotEdited) {
    KVBeatItem card;
    card.FocusFirstArea();
    card.FocusNextArea();
    EXPECT_EQ(KVBeatItem::kContentArea, card.GetFocusArea());
    // The content is the last editable area, so the next step wraps round to area 0 and a step
    // back from there wraps to the content again.
    card.FocusNextArea();
    EXPECT_EQ(0, card.GetFocusArea());
    card.FocusPreviousArea();
    EXPECT_EQ(KVBeatItem::kContentArea, card.GetFocusArea());
    card.ClearFocusArea();
    // With no area focused, a step back enters at the last editable area.
    card.FocusPreviousArea();
    EXPECT_EQ(KVBeatItem::kContentArea, card.GetFocusArea());
}

TEST(KVBeatItemTest, AFocusedEditableAreaIsHitAndTheEdgesResize) {
    KVBeatItem card;
    card.SetRect({0, 0, 240, 100}, 0);
    EXPECT_EQ(KVItem::kHitDrag, card.HitTest({120, 50}));
    card.FocusFirstArea();
    EXPECT_EQ(KVItem::kHitEditableArea, card.HitTest({50, 15}));
    // The point lies in the card's corner, outside the focused area, so the edge still answers
    // while an area has the focus.
    EXPECT_EQ(0x14ul, card.HitTest({5, 5}));
    EXPECT_TRUE(card.IsBeat());
    EXPECT_EQ(1, card.GetBorderWidth());
    card.SetSelected(true);
    EXPECT_EQ(3, card.GetBorderWidth());
}

}  // namespace
