/*
 * Checks how the screenplay text divides a page into header, continuation lines, body and footer,
 * and which of those bands it marks for redrawing. The fixture sets plain margins at a scale of
 * one unit to a point, fills pages with short lines and shows them on a surface that records each
 * invalidated rectangle. Tests set header heights and switches, then compare the metrics, the
 * areas or the recorded rectangles. Redraws are requested directly or left to the idle pass, which
 * the tests run by hand. The last tests translate between page labels and page indexes, with and
 * without locked pages.
 */
#include "FolioText/Paged/KVMultiPageData.h"
#include "script/Pages/KVSPPageAreas.h"
#include "script/Pages/KVSPPageMetrics.h"
#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/App/KVTimeHandler.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceImp.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVTextEventPosting.h"
#include "script/Pages/KVHeaderFooterTimeHandler.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Pages/KVPageRun.h"
#include "script/Pages/KVSPPageBands.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/FolioText/support/FTHeaderHeights.h"
#include "tests/script/support/SCRecordingSurface.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using Rect = KVGenericRect<int>;
using ScriptTesting::SCOpenScriptFixture;

using RecordingSurface = ScriptTesting::SCRecordingSurface;

// Every switch by its index in KVMoreContinued.
constexpr int kBottomOfPage = 1 << KVMoreContinued::kDialogueBottom;
constexpr int kTopOfNext = 1 << KVMoreContinued::kDialogueTop;
constexpr int kSceneBottomOfPage = 1 << KVMoreContinued::kSceneBottom;
constexpr int kSceneTopOfNext = 1 << KVMoreContinued::kSceneTop;
// The fake graphics' font height: ascent 9 and descent 3.
constexpr int kLineHeight = 12;

class KVSPTextPageAreasTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        // Starts with no continuation line on, so that a test's margins hold only the lines it
        // turns on itself.
        SetSwitches(0);
        // Surface units equal to points (the text's own zoom shows a point as 96/72 pixels), so
        // that the bands can be checked against the page settings in points.
        mText->SetDisplayZoom(1000);
        // On letter paper, as a new script is.
        mText->SetPageView();
        // With the header at 36 and the text at 72, header and continuation lines have 36 points
        // between them before they push the text down. The bottom has the same room.
        mText->SetTopMargin(72);
        mText->SetBottomMargin(72);
        mText->SetHeaderMargin(36);
        mText->SetFooterMargin(36);
    }

    // Writes every switch, also those missing from the mask, so a second call replaces the first
    // and does not add to it.
    void SetSwitches(int mask) {
        for (int which = 0; which < KVMoreContinued::kMarkCount; ++which)
            mScript->GetMoreContinued().SetBreakSwitch(which, (mask & (1 << which)) != 0);
    }
    void ShowHeaderAndFooter(bool header, bool footer) {
        mText->GetMultiPageData().headerMgr.headerVisible = header;
        mText->GetMultiPageData().headerMgr.footerVisible = footer;
    }
    // Enough one-line paragraphs for the pages.
    void FillPages(int lines) {
        std::string text;
        for (int i = 0; i < lines; ++i) text += "line\r";
        mText->SetText(KVString(text), KVRangeSpec(0, 0));
        // Asking for the count with kLayOut lays the pages out now, so page ranges and areas can
        // be read straight afterwards.
        mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    }
    void ShowOnSurface(const Rect& bounds) {
        mText->SetPaintSurface(KVPaintSurface(std::make_unique<RecordingSurface>(bounds, mInvalidated)));
        // Forgets what was recorded while the surface was being put in place, so that only the
        // redraws a test asks for remain.
        mInvalidated->clear();
    }
    // The rectangle's part inside the surface, as the text marks it.
    Rect Visible(const Rect& rect) const {
        // Expects a rectangle that meets the surface. For one wholly below it, bottom would come
        // out above top and the height negative, not zero.
        const Rect bounds = mText->GetSurfaceBounds();
        const int left = std::max(rect.x, bounds.x);
        const int top = std::max(rect.y, bounds.y);
        const int right = std::min(rect.Right(), bounds.Right());
        const int bottom = std::min(rect.Bottom(), bounds.Bottom());
        return {left, top, right - left, bottom - top};
    }

    kvtest::ScopedGraphicsFactory mGraphics;
    // Shared with the recording surface, which the text owns once it is set, so the test can still
    // read the list.
    std::shared_ptr<std::vector<Rect>> mInvalidated = std::make_shared<std::vector<Rect>>();
};

// ---- Metrics ----

struct MetricsCase {
    // The first five fields set the page up. The last three are the heights expected for the
    // continuation lines, 0 for a line that is off.
    bool header;
    bool footer;
    int headerHeight;
    int footerHeight;
    int switches;
    int dialogueTop;
    int sceneTop;
    int bottom;
};

class KVSPTextPageMetricsTest : public KVSPTextPageAreasTest,
                                public ::testing::WithParamInterface<MetricsCase> {};

TEST_P(KVSPTextPageMetricsTest, TheMarginsMakeRoomForTheHeaderFooterAndTheLinesThatAreOn) {
    const MetricsCase& c = GetParam();
    FolioTesting::SetHeaderFooterHeights(mText->GetMultiPageData().headerMgr, c.headerHeight, c.footerHeight);
    ShowHeaderAndFooter(c.header, c.footer);
    SetSwitches(c.switches);
    // The two heights travel in one dimension: width carries the header's and height the footer's.
    const KVGenericDimension<int> heights = mText->GetHeaderFooterHeights();
    const KVSPPageMetrics m = mText->GetPageBands().GetPageMetrics();
    EXPECT_EQ(heights.width, m.headerHeight);
    EXPECT_EQ(heights.height, m.footerHeight);
    EXPECT_EQ(c.dialogueTop, m.dialogueTopLine);
    EXPECT_EQ(c.sceneTop, m.sceneTopLine);
    // Both bottom switches share one line: with the two on, the last case expects 12 and not 24.
    // The two top lines are counted separately.
    EXPECT_EQ(c.bottom, m.bottomLine);
    EXPECT_EQ(std::max(72, 36 + m.headerHeight + c.dialogueTop + c.sceneTop), m.effectiveTopMargin);
    EXPECT_EQ(std::max(72, 36 + m.footerHeight + c.bottom), m.effectiveBottomMargin);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, KVSPTextPageMetricsTest,
    ::testing::Values(MetricsCase{false, false, 40, 40, 0, 0, 0, 0},
                      MetricsCase{true, true, 60, 50, 0, 0, 0, 0},
                      MetricsCase{true, false, 30, 30, kTopOfNext, kLineHeight, 0, 0},
                      MetricsCase{true, false, 30, 30, kTopOfNext | kSceneTopOfNext, kLineHeight, kLineHeight,
                                  0},
                      MetricsCase{false, true, 30, 40, kBottomOfPage, 0, 0, kLineHeight},
                      MetricsCase{false, true, 30, 40, kSceneBottomOfPage, 0, 0, kLineHeight},
                      MetricsCase{true, true, 40, 40, kBottomOfPage | kSceneBottomOfPage | kSceneTopOfNext, 0,
                                  kLineHeight, kLineHeight}));

TEST_F(KVSPTextPageAreasTest, WithoutHeaderFooterOrLinesTheMarginsAreTheTextsOwn) {
    ShowHeaderAndFooter(false, false);
    const KVSPPageMetrics m = mText->GetPageBands().GetPageMetrics();
    EXPECT_EQ(72, m.effectiveTopMargin);
    EXPECT_EQ(72, m.effectiveBottomMargin);
}

TEST_F(KVSPTextPageAreasTest, AHeaderTallerThanTheTopMarginPushesTheTextDown) {
    FolioTesting::SetHeaderFooterHeights(mText->GetMultiPageData().headerMgr, 60, 30);
    ShowHeaderAndFooter(true, false);
    const KVSPPageMetrics m = mText->GetPageBands().GetPageMetrics();
    // Makes sure the header really needs more than the margin. Otherwise 72 would win and the next
    // check would say nothing about pushing.
    ASSERT_GT(36 + m.headerHeight, 72);
    EXPECT_EQ(36 + m.headerHeight, m.effectiveTopMargin);
}

TEST_F(KVSPTextPageAreasTest, TheLineHeightFollowsAChangeOfTheMoreContinuedFont) {
    SetSwitches(kTopOfNext);
    EXPECT_EQ(kLineHeight, mText->GetPageBands().GetMoreContinuedLineHeight());
    // Asked again with the same font, nothing is measured: no graphics is made for it. (The
    // graphics of a measure is gone after it, so only whether one was made is looked at.)
    mGraphics->lastImp = nullptr;
    EXPECT_EQ(kLineHeight, mText->GetPageBands().GetMoreContinuedLineHeight());
    EXPECT_EQ(nullptr, mGraphics->lastImp);
    // A new font is measured anew: the margins never keep the room of the old one.
    KVFontSpec font = mScript->GetMoreContinued().GetFontSpec();
    font.SetSize(font.GetSize() + 6);
    // The font is changed in place through the reference, with no call that announces it, so the
    // line height has to notice the new font when it is next asked for.
    mScript->GetMoreContinued().GetFontSpec() = font;
    mGraphics->lastImp = nullptr;
    // The fake graphics give 12 for the larger font as well, so the height alone cannot show a new
    // measure. The graphics object made for it does.
    EXPECT_EQ(kLineHeight, mText->GetPageBands().GetMoreContinuedLineHeight());
    EXPECT_NE(nullptr, mGraphics->lastImp);
}

// ---- Areas ----

TEST_F(KVSPTextPageAreasTest, NoAreasWithoutAValidSurface) {
    // The pages are laid out, so the missing surface is the only reason left for having no areas.
    FillPages(10);
    EXPECT_FALSE(mText->GetPageBands().GetPageAreas(0).has_value());
}

// Bands are checked from the page's edges inward. The surface is tall enough to hold the second
// page as well, whose bands must sit exactly one page step lower.
TEST_F(KVSPTextPageAreasTest, EachPageHasItsBandsAtItsOwnPlace) {
    ShowHeaderAndFooter(true, true);
    SetSwitches(kTopOfNext | kSceneTopOfNext | kBottomOfPage);
    FillPages(200);
    ShowOnSurface({0, 0, 700, 3000});
    const std::optional<KVSPPageAreas> first = mText->GetPageBands().GetPageAreas(0);
    const std::optional<KVSPPageAreas> second = mText->GetPageBands().GetPageAreas(1);
    ASSERT_TRUE(first && second);
    const KVSPPageMetrics m = mText->GetPageBands().GetPageMetrics();
    const Rect view = mText->GetViewRect();
    EXPECT_EQ((Rect{view.x, 36, view.width, m.headerHeight}), first->header);
    EXPECT_EQ((Rect{view.x, 36 + m.headerHeight, view.width, kLineHeight}), first->sceneTop);
    // This line is placed up from the text, while the scene line is placed down from the header.
    // They touch when the header is 12 or taller; with a header of 10 the margin stays 72, the
    // scene line ends at 58 and this one starts at 60.
    EXPECT_EQ((Rect{view.x, m.effectiveTopMargin - kLineHeight, view.width, kLineHeight}),
              first->dialogueTop);
    // The footer band runs down to the page's edge, so it holds the footer margin as well as the
    // footer.
    EXPECT_EQ((Rect{view.x, view.height - 36 - m.footerHeight, view.width, 36 + m.footerHeight}),
              first->footer);
    EXPECT_EQ(first->footer.y, first->bottomMarkers.Bottom());
    EXPECT_GT(first->bottomMarkers.y, first->body.y);
    const int pageStep = view.height + mText->GetDocumentOption();
    EXPECT_EQ(first->header.y + pageStep, second->header.y);
    EXPECT_EQ(first->footer.y + pageStep, second->footer.y);
}

// ---- Refresh ----

TEST_F(KVSPTextPageAreasTest, HeaderRefreshMarksTheHeadersOfTheVisiblePagesOnly) {
    ShowHeaderAndFooter(true, true);
    FillPages(200);
    // A third page has to exist for the test to show that pages out of view are left alone.
    ASSERT_GE(mText->GetPageCount(KVFolioText::PageLayout::kAsLaidOut), 3);
    // The first page and the top of the second are shown.
    ShowOnSurface({0, 0, 700, 900});
    mText->GetPageBands().Refresh(KVSPPageAreaSet::kHeaders, 0);
    const std::optional<KVSPPageAreas> first = mText->GetPageBands().GetPageAreas(0);
    const std::optional<KVSPPageAreas> second = mText->GetPageBands().GetPageAreas(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ((std::vector<Rect>{Visible(first->header), Visible(second->header)}), *mInvalidated);
}

TEST_F(KVSPTextPageAreasTest, FooterRefreshAlsoMarksTheVisibleFooters) {
    ShowHeaderAndFooter(true, true);
    FillPages(200);
    ShowOnSurface({0, 0, 700, 900});
    mText->GetPageBands().Refresh(KVSPPageAreaSet::kHeadersAndFooters, 0);
    const std::optional<KVSPPageAreas> first = mText->GetPageBands().GetPageAreas(0);
    const std::optional<KVSPPageAreas> second = mText->GetPageBands().GetPageAreas(1);
    // Rectangles are expected page by page, the header before the footer, and not all headers
    // first.
    ASSERT_TRUE(first && second);
    // The second page's footer lies below the surface: the walk ends there.
    EXPECT_EQ((std::vector<Rect>{Visible(first->header), Visible(first->footer), Visible(second->header)}),
              *mInvalidated);
}

// The surface shows more than one page here, so the single rectangle comes from the kind of
// refresh and not from a lack of visible pages.
TEST_F(KVSPTextPageAreasTest, ABottomMarkerRefreshTouchesOnlyTheFirstVisiblePage) {
    ShowHeaderAndFooter(true, true);
    FillPages(200);
    ShowOnSurface({0, 0, 700, 3000});
    mText->GetPageBands().Refresh(KVSPPageAreaSet::kBottomMarkers, 0);
    const std::optional<KVSPPageAreas> first = mText->GetPageBands().GetPageAreas(0);
    ASSERT_TRUE(first);
    EXPECT_EQ((std::vector<Rect>{Visible(first->bottomMarkers)}), *mInvalidated);
}

// Covers two reasons for doing nothing. First there is no text; then the change is at the end of
// the text, many pages below the 400 points shown.
TEST_F(KVSPTextPageAreasTest, NothingIsRedrawnForAnEmptyTextOrAChangeBelowTheVisiblePages) {
    ShowOnSurface({0, 0, 700, 400});
    mText->GetPageBands().Refresh(KVSPPageAreaSet::kHeadersAndFooters, 0);
    EXPECT_TRUE(mInvalidated->empty());
    FillPages(200);
    ShowOnSurface({0, 0, 700, 400});
    mText->GetPageBands().Refresh(KVSPPageAreaSet::kHeadersAndFooters, mText->GetTextLength());
    EXPECT_TRUE(mInvalidated->empty());
}

// ---- The idle-pass refresh ----

TEST_F(KVSPTextPageAreasTest, ManyChangesBeforeTheIdlePassRedrawOnce) {
    ShowHeaderAndFooter(true, false);
    FillPages(20);
    // Runs whatever filling the pages left waiting, so the redraw counted below can come only from
    // the five changes.
    KVTimeHandler::ProcessAll();
    ShowOnSurface({0, 0, 700, 400});
    mText->SetActive(true);
    mInvalidated->clear();
    for (int i = 0; i < 5; ++i) {
        // The offset tells the idle pass where the header's redraw starts, and the held event asks
        // for the pass. Five rounds must still leave one refresh.
        mText->GetHeaderFooterRefresh().SetHeaderRedrawOffset(0);
        mText->PostTextEvent(KVSPText::kEventContent, KVFolioText::EventPosting::kHold);
    }
    KVTimeHandler::ProcessAll();
    const std::optional<KVSPPageAreas> first = mText->GetPageBands().GetPageAreas(0);
    ASSERT_TRUE(first);
    EXPECT_EQ((std::vector<Rect>{Visible(first->header)}), *mInvalidated);
    // An offset of -1 means that no redraw is waiting. The pass puts it back once the header is
    // marked.
    EXPECT_EQ(-1, mText->GetHeaderFooterRefresh().GetHeaderRedrawOffset());
    EXPECT_FALSE(mText->IsPageAreaRefreshPending());
}

// A pass over an inactive text redraws nothing and keeps both offsets at 0, yet it stops being
// pending. Activating the text and posting a new event then starts another pass, which uses the
// kept offsets.
TEST_F(KVSPTextPageAreasTest, AnInactiveTextKeepsItsOffsetsForTheNextRun) {
    ShowHeaderAndFooter(true, true);
    FillPages(20);
    KVTimeHandler::ProcessAll();
    ShowOnSurface({0, 0, 700, 900});
    mText->SetActive(false);
    mText->GetHeaderFooterRefresh().SetHeaderRedrawOffset(0);
    mText->GetHeaderFooterRefresh().SetFooterRedrawOffset(0);
    mText->PostTextEvent(KVSPText::kEventLayout, KVFolioText::EventPosting::kHold);
    KVTimeHandler::ProcessAll();
    EXPECT_TRUE(mInvalidated->empty());
    EXPECT_EQ(0, mText->GetHeaderFooterRefresh().GetHeaderRedrawOffset());
    EXPECT_EQ(0, mText->GetHeaderFooterRefresh().GetFooterRedrawOffset());
    EXPECT_FALSE(mText->IsPageAreaRefreshPending());

    mText->SetActive(true);
    // Drops anything activation itself may have marked, so that the rectangles found below come
    // from the pass.
    mInvalidated->clear();
    mText->PostTextEvent(KVSPText::kEventLayout, KVFolioText::EventPosting::kHold);
    EXPECT_TRUE(mText->IsPageAreaRefreshPending());
    KVTimeHandler::ProcessAll();
    EXPECT_FALSE(mInvalidated->empty());
    EXPECT_EQ(-1, mText->GetHeaderFooterRefresh().GetHeaderRedrawOffset());
    EXPECT_EQ(-1, mText->GetHeaderFooterRefresh().GetFooterRedrawOffset());
}

// ---- Page labels ----

struct LabelCase {
    // The label as a user might type it, the header's starting page, and the zero-based page index
    // expected, with -1 where the label names no page.
    const char* label;
    int startingPage;
    int index;
};

class KVSPTextLabelIndexTest : public KVSPTextPageAreasTest,
                               public ::testing::WithParamInterface<LabelCase> {};

TEST_P(KVSPTextLabelIndexTest, ALabelNamesThePageOfItsNumber) {
    FillPages(900);
    // Keeps the cases meaningful: label 12 must name an existing page, and with fewer than 100
    // pages label 100, which is index 99, must not.
    ASSERT_GE(mText->GetPageCount(KVFolioText::PageLayout::kLayOut), 13);
    ASSERT_LT(mText->GetPageCount(KVFolioText::PageLayout::kLayOut), 100);
    mText->GetMultiPageData().headerMgr.startingPage = GetParam().startingPage;
    EXPECT_EQ(GetParam().index, mText->GetPageIndexForLabel(KVString(GetParam().label)));
}

// The index is the number less the starting page less one: 12 gives 11, or 8 when the starting
// page is 3. Results below zero become 0, as for 2 with a starting page of 3, and so does text
// without a number. Spaces around the number are ignored, but anything else after it, as in 12A,
// gives -1. Numbers too long for an integer behave as very large or very small ones.
INSTANTIATE_TEST_SUITE_P(Labels, KVSPTextLabelIndexTest,
                         ::testing::Values(LabelCase{"12", 0, 11}, LabelCase{"12A", 0, -1},
                                           LabelCase{"12 A", 0, -1}, LabelCase{"0", 0, 0},
                                           LabelCase{"none", 0, 0}, LabelCase{"", 0, 0},
                                           LabelCase{"  3 ", 0, 2}, LabelCase{"-4", 0, 0},
                                           LabelCase{"+5", 0, 4}, LabelCase{"100", 0, -1},
                                           LabelCase{"99999999999999999999999", 0, -1},
                                           LabelCase{"-99999999999999999999999", 0, 0}, LabelCase{"12", 3, 8},
                                           LabelCase{"2", 3, 0}));

TEST_F(KVSPTextPageAreasTest, LockedPagesAnswerTheLabelsTheirRunsKeep) {
    FillPages(200);
    const int secondPage = mText->GetPageRange(1).start;
    const int thirdPage = mText->GetPageRange(2).start;
    ASSERT_GT(thirdPage, secondPage);
    // The runs start exactly where the laid-out pages do, so each page finds the run that holds
    // its label.
    mText->GetTextData().GetLockedPageMgr().SetPageRuns(
        {KVPageRun(0, 0, 0, "1"), KVPageRun(secondPage, 1, 0, "2"), KVPageRun(thirdPage, 0, 1, "2A")});
    EXPECT_EQ(KVString("2"), mText->GetPageLabel(1));
    EXPECT_EQ(KVString("2A"), mText->GetPageLabel(2));
    EXPECT_EQ(KVString("2A"),
              mText->GetPageLabelAt(KVRangeSpec(thirdPage + 2), KVFolioText::PageLayout::kLayOut));
    // Locked labels are matched without regard to case, and a letter suffix is part of the label
    // here, unlike in the plain numbering above.
    EXPECT_EQ(2, mText->GetPageIndexForLabel(KVString("2a")));
    EXPECT_EQ(1, mText->GetPageIndexForLabel(KVString("2")));
    // A label that no run keeps gives the page count, one past the last index, where plain
    // numbering answers -1.
    EXPECT_EQ(mText->GetPageCount(KVFolioText::PageLayout::kLayOut),
              mText->GetPageIndexForLabel(KVString("7B")));
}

TEST_F(KVSPTextPageAreasTest, WithoutLockedPagesLabelsArePageNumbers) {
    FillPages(200);
    mText->GetMultiPageData().headerMgr.startingPage = 4;
    // The label is the index plus one plus the starting page: 1 + 1 + 4 = 6, and 5 for the first
    // page.
    EXPECT_EQ(KVString("6"), mText->GetPageLabel(1));
    EXPECT_EQ(KVString("5"), mText->GetPageLabelAt(KVRangeSpec(0), KVFolioText::PageLayout::kLayOut));
}

}  // namespace
