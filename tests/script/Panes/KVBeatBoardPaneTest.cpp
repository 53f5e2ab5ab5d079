// The beat board's display pane: its type, its script and the selection ranges it keeps.
#include "script/Panes/KVBeatBoardPane.h"

#include <gtest/gtest.h>

#include "Common/Text/KVGenericRange.h"
#include "script/Script/KVScript.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

class KVBeatBoardPaneTest : public ScriptTesting::SCOpenScriptFixture {};

TEST_F(KVBeatBoardPaneTest, ThePaneKeepsTheRangesItIsGivenInTheirOrderAndSelectsNoScene) {
    KVBeatBoardPane pane;
    EXPECT_EQ(6, pane.GetPaneType());
    EXPECT_EQ(nullptr, pane.GetScript());
    EXPECT_TRUE(pane.GetSelectedRanges().empty());
    pane.SetScript(mScript.get());
    EXPECT_EQ(mScript.get(), pane.GetScript());
    const KVDisplayPane::RangeList ranges{{30, 40}, {2, 5}, {30, 40}};
    pane.SelectRanges(ranges);
    EXPECT_EQ(ranges, pane.GetSelectedRanges());
    pane.SelectRanges({});
    EXPECT_TRUE(pane.GetSelectedRanges().empty());
    EXPECT_TRUE(pane.GetSelectedScenes().empty());
    EXPECT_EQ(0, pane.GetSelectedScene().GetOffset());
    // Handing a text pane's selection to the board keeps it for the way back.
    KVBeatBoardPane other(mScript.get());
    other.SelectRanges({{7, 9}});
    KVDisplayPane::CopySelection(other, pane);
    EXPECT_EQ((KVDisplayPane::RangeList{{7, 9}}), pane.GetSelectedRanges());
}

}  // namespace
