// The index-card settings and the outline pane's visibility flags.

#include "script/Panes/KVIndexCardPrefs.h"

#include <gtest/gtest.h>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Fonts/KVFontTable.h"
#include "script/Panes/KVOutlinePane.h"

TEST(KVIndexCardPrefsTest, CardsAcrossKeepsOneToNineAndOtherwiseIsTwo) {
    KVIndexCardPrefs prefs;
    EXPECT_EQ(prefs.GetCardsAcross(), 2);
    const struct {
        int count;
        int kept;
    } cases[] = {{1, 1}, {9, 9}, {4, 4}, {0, 2}, {10, 2}, {-1, 2}};
    for (const auto& c : cases) {
        prefs.SetCardsAcross(c.count);
        EXPECT_EQ(prefs.GetCardsAcross(), c.kept) << c.count;
    }
}

namespace {

class CountingOutlinePane : public KVOutlinePane {
public:
    CountingOutlinePane() : KVOutlinePane(nullptr) {}
    void SelectScene(int) override {}
    void ScrollSceneToTop(int) override {}
    int changes = 0;

protected:
    void VisibilityChanged() override { ++changes; }
};

}  // namespace

TEST(KVOutlinePaneTest, EveryPartShowsAtFirstAndAChangeIsAnnounced) {
    CountingOutlinePane pane;
    EXPECT_TRUE(pane.GetTitleVisible());
    EXPECT_TRUE(pane.GetSummaryVisible());
    EXPECT_TRUE(pane.GetActionVisible());
    pane.SetSummaryVisible(false);
    pane.SetSummaryVisible(false);
    pane.SetActionVisible(false);
    pane.SetTitleVisible(true);
    EXPECT_FALSE(pane.GetSummaryVisible());
    EXPECT_FALSE(pane.GetActionVisible());
    EXPECT_TRUE(pane.GetTitleVisible());
    EXPECT_EQ(pane.changes, 2);
}

TEST(KVIndexCardPrefsTest, AFamilyKnownNotToBeInstalledGivesWayToCourierKorvelNine) {
    const KVFontSpec arial("Arial", 14, 1, KVColor::Black, KVColor::White);
    const KVFontSpec kept = KVIndexCardPrefs::WithInstalledFamily(arial, KVFontTable({"Arial"}));
    EXPECT_EQ(kept.GetName(), "Arial");
    EXPECT_EQ(kept.GetSize(), 14);
    const KVFontSpec replaced = KVIndexCardPrefs::WithInstalledFamily(arial, KVFontTable({"Helvetica"}));
    EXPECT_EQ(replaced.GetName(), "Courier Korvel");
    EXPECT_EQ(replaced.GetSize(), 9);
    EXPECT_EQ(replaced.GetStyle(), 1);
}
