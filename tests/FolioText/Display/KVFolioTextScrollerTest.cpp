#include "FolioText/Display/KVFolioTextScroller.h"

#include <gtest/gtest.h>

#include <string>

#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEScroll.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

class KVFolioTextScrollerTest : public FolioTesting::FTTextFixture {
protected:
    // A text of many short paragraphs behind a view 60 points high.
    static void FillTall(KVFolioText& text) {
        std::string lines;
        for (int i = 0; i < 60; ++i) lines += "line\r";
        FolioTesting::InsertText(text.GetEngineRef(), lines);
        text.SetVisibleRect({0, 0, 100, 60});
    }
};

TEST(KVFolioTextScrollerCodes, StepCodesBecomeEngineVerbs) {
    const struct {
        int code;
        std::int64_t verb;
    } cases[] = {{0, 0}, {1, -1}, {2, 1}, {3, -2}, {4, 2}, {5, 3}, {6, 4}, {7, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(c.verb, KVFolioTextScroller::VerbForCode(c.code)) << c.code;
}

TEST_F(KVFolioTextScrollerTest, AutoScrollLivesInTheDocumentsSecondAttributes) {
    KVFolioText text;
    EXPECT_TRUE(text.IsHorizontalAutoScroll());
    text.SetHorizontalAutoScroll(false);
    EXPECT_FALSE(text.IsHorizontalAutoScroll());
    EXPECT_TRUE(text.IsVerticalAutoScroll());
    EXPECT_TRUE(TextEngine::GetAttributes2(text.GetEngineRef()) & TextEngine::kAttr2NoHorizontalAutoScroll);
    text.SetVerticalAutoScroll(false);
    text.SetHorizontalAutoScroll(true);
    EXPECT_TRUE(text.IsHorizontalAutoScroll());
    EXPECT_FALSE(text.IsVerticalAutoScroll());
}

TEST_F(KVFolioTextScrollerTest, EndAndHomeCodesReachTheLimits) {
    KVFolioText text;
    FillTall(text);
    const KVGenericPoint<int> max = text.GetMaxScrollPosition();
    ASSERT_GT(max.y, 0);
    text.ScrollByVerbs(0, 6);
    EXPECT_EQ(max.y, text.GetScrollPosition().y);
    text.ScrollByVerbs(0, 5);
    EXPECT_EQ(0, text.GetScrollPosition().y);
    text.ScrollByVerbs(0, 1);
    EXPECT_GT(text.GetScrollPosition().y, 0);
}

TEST_F(KVFolioTextScrollerTest, PositionsAreSetAndClamped) {
    KVFolioText text;
    FillTall(text);
    text.SetScrollPositionRaw({0, 40});
    EXPECT_EQ(40, text.GetScrollPosition().y);
    text.SetScrollPosition({0, 1000000});
    EXPECT_EQ(text.GetMaxScrollPosition().y, text.GetScrollPosition().y);
}

TEST_F(KVFolioTextScrollerTest, TheSelectionIsScrolledIntoView) {
    KVFolioText text;
    FillTall(text);
    text.SetSelection(KVRangeSpec(text.GetTextSize()), KVFolioText::CaretDisplay::kHidden);
    text.ScrollToSelection();
    EXPECT_GT(text.GetScrollPosition().y, 0);
    text.SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
    text.TrackCaret();
    EXPECT_EQ(0, text.GetScrollPosition().y);
}

// A panel over the lower third of a surface 60 points high.
constexpr KVGenericRect<int> kLowerPanel{0, 40, 100, 20};

TEST_F(KVFolioTextScrollerTest, AStartClearOfThePanelStaysPut) {
    KVFolioText text;
    FillTall(text);
    text.SetPaintSurface(
        KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(KVGenericRect<int>{0, 0, 100, 60})));
    text.KeepRangeClearOfRect(kLowerPanel, KVRangeSpec(0));
    EXPECT_EQ(0, text.GetScrollPosition().y);
}

TEST_F(KVFolioTextScrollerTest, AStartOutOfViewMovesIntoTheLargerFreeBand) {
    KVFolioText text;
    FillTall(text);
    text.SetPaintSurface(
        KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(KVGenericRect<int>{0, 0, 100, 60})));
    const KVRangeSpec lineThirty(30 * 5);
    ASSERT_GT(text.GetCharacterRect(lineThirty).y, 60);
    text.KeepRangeClearOfRect(kLowerPanel, lineThirty);
    // The band above the panel is 40 high: the start lands a sixth of it below the top.
    EXPECT_EQ(40 / 6, text.GetCharacterRect(lineThirty).y);
}

}  // namespace
