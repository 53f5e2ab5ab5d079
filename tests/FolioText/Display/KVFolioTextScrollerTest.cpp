#include "FolioText/Display/KVFolioTextScroller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEScroll.h"
#include "tests/FolioText/support/FTNotificationCounter.h"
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

// A text whose zoom level is reported against a base scale of its own (as a script's is against the
// screen's resolution): the engine's scale is what converts the view's distances.
class KVBaseScaledText : public KVFolioText {
public:
    int GetZoomLevel() const override { return kDefaultZoom; }
};

// Zoomed, the view's rectangles are larger than the document's: the scroll still lands the start
// where the mode puts it.
TEST_F(KVFolioTextScrollerTest, ModesPlaceTheStartAtAnyScale) {
    constexpr int kView = 60;
    constexpr int kEighth = kView / 8;
    // Scaled rectangles and whole document units each round: a couple of pixels either way.
    constexpr int kRounding = 2;
    const auto top = [](KVFolioText& text, int line) {
        return text.GetCharacterRect(KVRangeSpec(line * 5)).y;
    };
    for (const int scale : {750, 1333, 2000}) {
        KVBaseScaledText text;
        FillTall(text);
        text.KVFolioText::SetZoomLevel(scale);
        text.SetVisibleRect({0, 0, 100, kView});
        text.GetScroller().ScrollRangeIntoView(KVScrollable::kRangeAtTop, KVRangeSpec(30 * 5));
        EXPECT_NEAR(0, top(text, 30), kRounding) << scale;
        text.SetScrollPositionRaw({0, 0});
        text.GetScroller().ScrollRangeIntoView(KVScrollable::kRangeBelowTop, KVRangeSpec(40 * 5));
        EXPECT_NEAR(kEighth, top(text, 40), kRounding) << scale;
        text.SetScrollPositionRaw({0, 0});
        text.GetScroller().ScrollRangeIntoView(KVScrollable::kRangeIntoMiddle, KVRangeSpec(50 * 5));
        EXPECT_NEAR(kView - kEighth, text.GetCharacterRect(KVRangeSpec(50 * 5)).Bottom(), kRounding) << scale;
    }
}

}  // namespace

namespace {

class KVFolioTextScrollerModesTest : public KVFolioTextScrollerTest {
protected:
    void SetUp() override {
        KVFolioTextScrollerTest::SetUp();
        mText = std::make_unique<KVFolioText>();
        FillTall(*mText);
        mLineHeight = Top(1) - Top(0);
        ASSERT_GT(mLineHeight, 0);
    }
    void TearDown() override {
        mText.reset();
        KVFolioTextScrollerTest::TearDown();
    }

    KVFolioText& Text() { return *mText; }
    // The top of a line's first character in the view, as the engine is scrolled now.
    int Top(int line) { return mText->GetCharacterRect(KVRangeSpec(line * 5)).y; }
    int Bottom(int line) { return mText->GetCharacterRect(KVRangeSpec(line * 5)).Bottom(); }
    const void* Sender() { return mText->GetSubjectSender(); }

    std::unique_ptr<KVFolioText> mText;
    int mLineHeight = 0;
};

// The view is 60 high: an eighth of it is 7, and the middle band runs from 7 to 53.
TEST_F(KVFolioTextScrollerModesTest, EachModePlacesTheRangesStart) {
    constexpr int kView = 60;
    constexpr int kEighth = kView / 8;
    const struct {
        int mode;
        int line;
        bool scrolls;
        // Where the line's top lands (-1: anywhere inside the view).
        int top;
    } cases[] = {
        {KVScrollable::kRangeAtTop, 2, true, 0},  // visible, and still put at the top
        {KVScrollable::kRangeAtTop, 30, true, 0},
        {KVScrollable::kRangeBelowTop, 30, true, kEighth},
        {KVScrollable::kRangeBelowTop, 2, true, kEighth},
        {KVScrollable::kRangeIntoMiddle, 2, false, -1},  // visible: left alone
        {KVScrollable::kRangeWithMargins, 30, true, -1},
        {7, 2, false, -1},  // other modes: only when outside the view, then to the top
        {7, 30, true, 0},
    };
    for (const auto& c : cases) {
        Text().SetScrollPositionRaw({0, 0});
        FolioTesting::FTNotificationCounter posts(KVFolioText::kScrollPositionChanged, Sender());
        const int before = Top(c.line);
        Text().GetScroller().ScrollRangeIntoView(c.mode, KVRangeSpec(c.line * 5));
        const int after = Top(c.line);
        EXPECT_EQ(c.scrolls ? 1 : 0, posts.count) << "mode " << c.mode << " line " << c.line;
        if (!c.scrolls) {
            EXPECT_EQ(before, after);
        }
        if (c.top >= 0) {
            EXPECT_EQ(c.top, after) << "mode " << c.mode << " line " << c.line;
        }
        if (c.scrolls) {
            EXPECT_GE(after, 0);
            EXPECT_LE(Bottom(c.line), kView);
            EXPECT_EQ(-after + before, Text().GetScrollPosition().y) << "mode " << c.mode;
        }
    }
    // The middle band takes a start below the view just inside its lower edge.
    Text().SetScrollPositionRaw({0, 0});
    Text().GetScroller().ScrollRangeIntoView(KVScrollable::kRangeIntoMiddle, KVRangeSpec(30 * 5));
    EXPECT_EQ(kView - kEighth, Bottom(30));
}

TEST_F(KVFolioTextScrollerModesTest, VerbsScrollOnlyTheirAxis) {
    const struct {
        int horizontal;
        int vertical;
        bool scrolls;
    } cases[] = {{0, 1, true}, {0, 3, true}, {0, 0, false}, {0, 7, false}, {7, 0, false}, {0, -1, false}};
    for (const auto& c : cases) {
        Text().SetScrollPositionRaw({0, 0});
        Text().GetScroller().ScrollByVerbs(c.horizontal, c.vertical);
        EXPECT_EQ(0, Text().GetScrollPosition().x);
        EXPECT_EQ(c.scrolls, Text().GetScrollPosition().y > 0) << c.horizontal << "," << c.vertical;
    }
    // Page down (3) goes further than a unit (1); page up (4) comes back.
    Text().SetScrollPositionRaw({0, 0});
    Text().GetScroller().ScrollByVerbs(0, 1);
    const int unit = Text().GetScrollPosition().y;
    Text().SetScrollPositionRaw({0, 0});
    Text().GetScroller().ScrollByVerbs(0, 3);
    EXPECT_GT(Text().GetScrollPosition().y, unit);
    Text().GetScroller().ScrollByVerbs(0, 4);
    EXPECT_EQ(0, Text().GetScrollPosition().y);
}

TEST_F(KVFolioTextScrollerModesTest, TrackingTheCaretScrollsOnlyWhenItIsOutOfView) {
    KVFolioTextScroller& scroller = Text().GetScroller();
    FolioTesting::FTNotificationCounter posts(KVFolioText::kScrollPositionChanged, Sender());
    Text().SetSelection(KVRangeSpec(5), KVFolioText::CaretDisplay::kHidden);
    scroller.TrackCaret();
    EXPECT_EQ(0, posts.count);
    EXPECT_EQ(0, Text().GetScrollPosition().y);

    Text().SetSelection(KVRangeSpec(40 * 5), KVFolioText::CaretDisplay::kHidden);
    scroller.SetVerticalAutoScroll(false);
    scroller.TrackCaret();
    EXPECT_EQ(0, Text().GetScrollPosition().y);
    EXPECT_EQ(0, posts.count);

    scroller.SetVerticalAutoScroll(true);
    scroller.TrackCaret();
    EXPECT_EQ(1, posts.count);
    EXPECT_GE(Top(40), 0);
    EXPECT_LE(Bottom(40), 60);
}

TEST_F(KVFolioTextScrollerModesTest, TheRangeMovesBelowAPanelOverTheUpperHalf) {
    Text().SetPaintSurface(
        KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(KVGenericRect<int>{0, 0, 100, 60})));
    Text().SetScrollPositionRaw({0, 20 * mLineHeight});
    const KVGenericRect<int> upperHalf{0, 0, 100, 30};
    ASSERT_EQ(mLineHeight, Top(21));
    Text().KeepRangeClearOfRect(upperHalf, KVRangeSpec(21 * 5));
    // One sixth into the free band below the panel: 30 + 30 / 6.
    EXPECT_EQ(30 + 30 / 6, Top(21));
}

TEST_F(KVFolioTextScrollerModesTest, TheScrollPositionIsClampedWhenTheTextShrinks) {
    Text().GetScroller().ScrollByVerbs(0, 6);
    const int bottom = Text().GetScrollPosition().y;
    ASSERT_GT(bottom, 0);
    FolioTesting::FTNotificationCounter posts(KVFolioText::kScrollPositionChanged, Sender());
    Text().DeleteText(KVRangeSpec(20 * 5, 60 * 5));
    EXPECT_LT(Text().GetScrollPosition().y, bottom);
    EXPECT_LE(Text().GetScrollPosition().y, Text().GetMaxScrollPosition().y);
    EXPECT_EQ(1, posts.count);
    // When the position stays, nothing is posted.
    KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kMaxScrollMayHaveChanged, Sender());
    EXPECT_EQ(1, posts.count);
}

// Edits made while the drawing is suspended clamp once, when it resumes, to where clamping after
// each edit leaves a twin text. Before, each deletion clamped and posted on its own.
TEST_F(KVFolioTextScrollerModesTest, ShrinkingWhileDrawingIsSuspendedClampsOnceOnResuming) {
    KVFolioText twin;
    FillTall(twin);
    for (KVFolioText* text : {&Text(), &twin}) text->GetScroller().ScrollByVerbs(0, 6);
    const int bottom = Text().GetScrollPosition().y;
    ASSERT_GT(bottom, 0);
    const auto shrink = [](KVFolioText& text) {
        for (int i = 0; i < 3; ++i) text.DeleteText(KVRangeSpec(40 * 5 - i * 5 * 5, 45 * 5 - i * 5 * 5));
        text.DeleteText(KVRangeSpec(25 * 5, text.GetTextLength()));
        // Laid out as a drawing would lay it out.
        text.GetCharacterRect(KVRangeSpec(text.GetTextLength()));
    };
    shrink(twin);
    FolioTesting::FTNotificationCounter posts(KVFolioText::kScrollPositionChanged, Sender());
    Text().SuspendDrawing();
    shrink(Text());
    EXPECT_EQ(0, posts.count);
    EXPECT_EQ(bottom, Text().GetScrollPosition().y);
    Text().ResumeDrawing(KVFolioText::Redraw::kNo);
    EXPECT_EQ(1, posts.count);
    EXPECT_LT(Text().GetScrollPosition().y, bottom);
    EXPECT_EQ(twin.GetScrollPosition().y, Text().GetScrollPosition().y);
    // Nothing asked for: resuming again neither clamps nor posts.
    Text().SuspendDrawing();
    Text().ResumeDrawing(KVFolioText::Redraw::kNo);
    EXPECT_EQ(1, posts.count);
}

}  // namespace
