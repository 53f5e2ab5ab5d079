// The document extent after layout: its bottom follows the text, a page area that neither repeats
// nor is fixed lets its last rectangle follow the text (never less than one unit high), columns
// take the lowest block, the exclusion area joins the extent on request, and none of this lays
// the text out again.

#include "tests/engine/support/TEEditFixture.h"
#include "tests/engine/support/TELayoutTestFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/document/detail/TEDocumentExtent.h"
#include "engine/layout/TELineLayout.h"
#include "engine/shape/TEShape.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace TextEngine::Testing {
namespace {

Rect ShapeRecord(MemoryRef shape, std::int64_t index) {
    Rect rect{};
    GetRecord(shape, index, &rect);
    return rect;
}

// The tests start from one page rectangle, 100 high and 50 wide. The line-start counter is static
// and outlives a test, so SetUp sets it back to 0.
class ExtentTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        SetPageArea(Rect{0, 0, 100, 50});
        CopyPageBoundsToExtent(Doc());
        sLineInits = 0;
    }
    Rect PageBounds() { return ShapeRecord(Doc()->pageArea, 0); }
    // The record count includes the bounds, so the last rectangle is at the count minus one; with
    // a single rectangle that is record 1.
    Rect LastPageRect() { return ShapeRecord(Doc()->pageArea, GetRecordCount(Doc()->pageArea) - 1); }
    // The hook is a plain procedure pointer, so the lambda cannot capture the fixture and counts
    // in a static. Install it after the first layout, or the lines of that layout are counted too.
    void CountLineInits() {
        Doc()->hooks.lineInitProc = [](Document*, LayoutState*, std::int64_t, std::int64_t) { ++sLineInits; };
    }

    static inline int sLineInits = 0;
};

TEST_F(ExtentTest, LayoutBringsTheExtentDownToTheTextBottom) {
    SetText(u"a\rb\rc");
    Layout();
    // Each letter is a line of its own, 3 x 10 = 30, so the bottom is the text's and not the
    // page's 100, while the width stays 50.
    EXPECT_EQ(Doc()->extent, (Rect{0, 0, 30, 50}));
    EXPECT_EQ(Doc()->firstLineTop, 0);
    EXPECT_EQ(Doc()->textBottom, 30);
    EXPECT_EQ(GetDocumentHeight(DocRef(), HeightRecompute::kNo), 30);
}

TEST_F(ExtentTest, HeightWithRecomputeLaysOutTheLastBlockFirst) {
    SetText(u"a\rb");
    // The block is marked stale by hand and Layout is not called, so the height of 20 has to come
    // from lines that GetDocumentHeight computes itself.
    Block()->flags = kBlockEditedFlags;
    EXPECT_EQ(GetDocumentHeight(DocRef(), HeightRecompute::kYes), 20);
    EXPECT_EQ(Block()->flags & kBlockNeedsLayout, 0);
}

// The first layout shrinks the page rectangle from 100 to 30. Were that taken for a new page
// shape, a later height query would lay the block out again for no reason; the hook shows that no
// line is started.
TEST_F(ExtentTest, TheChangedPageAreaDoesNotLayTheTextOutAgain) {
    SetText(u"a\rb\rc");
    Layout();
    ASSERT_EQ(LastPageRect().bottom, 30);  // the page area followed the text
    CountLineInits();
    ComputeLines(Doc(), Block(), nullptr, false);
    EXPECT_EQ(GetDocumentHeight(DocRef(), HeightRecompute::kYes), 30);
    EXPECT_EQ(GetDocumentHeight(DocRef(), HeightRecompute::kYes), 30);
    EXPECT_EQ(sLineInits, 0);
    EXPECT_EQ(Block()->flags & (kBlockNeedsLayout | kBlockPaginate), 0);
}

// At five units a line the twelve letters take three lines and "b" a fourth, so the rectangle ends
// at 40 when the second layout starts. That layout has to fit the same four lines into it.
TEST_F(ExtentTest, AForcedLayoutAfterTheAreaFollowedTheTextBreaksTheSameLines) {
    SetText(u"aaaaaaaaaaaa\rb");
    Layout();
    const std::vector<std::uint16_t> offsets = LineOffsets();
    const Rect bounds = Block()->bounds;
    Layout();
    EXPECT_EQ(LineOffsets(), offsets);
    EXPECT_EQ(Block()->bounds, bounds);
    EXPECT_EQ(Doc()->extent.bottom, bounds.bottom);
}

TEST_F(ExtentTest, NoExtentUpdateWhileAStyledInsertionHandlerIsActive) {
    Doc()->styledInsertHandler = [](Document*, const char16_t*, std::int64_t, std::int64_t, std::int64_t,
                                    std::int64_t, std::int64_t) -> std::int16_t { return 0; };
    EXPECT_TRUE(StyledInsertionActive(Doc()));
    SetText(u"a\rb");
    Layout();
    // Layout has run, yet the extent bottom is 0 and the page rectangle keeps its 100. The height
    // query below brings the height to 20 once the handler is gone.
    EXPECT_EQ(Doc()->extent.bottom, 0);
    EXPECT_EQ(LastPageRect().bottom, 100);
    Doc()->styledInsertHandler = nullptr;
    EXPECT_EQ(GetDocumentHeight(DocRef(), HeightRecompute::kYes), 20);
}

TEST_F(ExtentTest, TheExclusionAreaJoinsTheExtentOnlyWithAttribute0x100) {
    SetText(u"a\rb\rc");
    Layout();
    const Rect exclusion{10, 40, 200, 90};
    ASSERT_NE(Doc()->exclusionArea, nullptr);
    SetShapeRect(Doc()->exclusionArea, &exclusion);
    ComputeDocumentExtent(Doc(), LastBlockLayout::kKeep);
    EXPECT_EQ(Doc()->extent, (Rect{0, 0, 30, 50}));
    Doc()->attributes |= 0x100;
    ComputeDocumentExtent(Doc(), LastBlockLayout::kKeep);
    // This is the union of {0, 0, 30, 50} and {10, 40, 200, 90}: the smallest top and left, the
    // largest bottom and right.
    EXPECT_EQ(Doc()->extent, (Rect{0, 0, 200, 90}));
    // An exclusion that went away leaves the extent again.
    SetShapeRect(Doc()->exclusionArea, nullptr);
    ComputeDocumentExtent(Doc(), LastBlockLayout::kKeep);
    EXPECT_EQ(Doc()->extent, (Rect{0, 0, 30, 50}));
}

TEST_F(ExtentTest, MovingThePageAreaMovesTheWholeExtent) {
    SetText(u"a\rb\rc");
    Layout();
    // The offsets go across first and then down, unlike the fields of a Rect: 5 is added to left
    // and right, 7 to top and bottom. The height is 37 - 7, so still 30.
    OffsetAreas(DocRef(), 5, 7, kAreaPage);
    EXPECT_EQ(Doc()->extent, (Rect{7, 5, 37, 55}));
    EXPECT_EQ(GetDocumentHeight(DocRef(), HeightRecompute::kNo), 30);
}

// A page-break procedure that lays its block out again inside itself (as a speech split at a
// sentence does) moves the text bottom where no change is told. Before, that inner extent update
// took the new bottom as told, so the pages below the text's old end were never repainted.
TEST_F(ExtentTest, ATextBottomMovedInsideAPageBreakProcedureIsToldWhenItEnds) {
    SetText(u"a\rb\rc");
    Layout();
    ASSERT_EQ(Doc()->textBottom, 30);
    // The hook lambdas cannot capture, so both variables are static; they outlive a run, hence the
    // reset below.
    static std::vector<std::pair<std::int64_t, std::int64_t>> told;
    static bool nested;
    told.clear();
    nested = false;
    Doc()->hooks.linesChangedProc = [](Document*, std::int64_t top, std::int64_t bottom, std::int64_t,
                                       std::int64_t) { told.emplace_back(top, bottom); };
    Doc()->hooks.pageBreakProc = [](Document* doc, TextBlock* block, void*, std::int64_t, std::int64_t,
                                    std::int64_t) -> std::int64_t {
        // The nested ComputeLines reaches this procedure again; without the guard the two would
        // call each other without end.
        if (nested) return 0;
        nested = true;
        ComputeLines(doc, block, nullptr, true);
        return 0;
    };
    LayOutNewText(u"a");
    EXPECT_EQ(Doc()->textBottom, 10);
    const std::pair<std::int64_t, std::int64_t> toEnd{10, kLinesChangedToEnd};
    // The text bottom moves from 30 to 10, so the change runs from 10 to the end. It has to be
    // told exactly once: the nested layout must neither swallow the message nor double it.
    EXPECT_EQ(1, std::count(told.begin(), told.end(), toEnd)) << ::testing::PrintToString(told);
}

// The last page rectangle after an extent update, for a text whose bottom is textBottom.
struct FitCase {
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::int64_t docInfoFlags;
    Rect bounds;
    Rect rect;
    std::int64_t textBottom;
    Rect rectAfter;
    Rect boundsAfter;
};

class ExtentFitTest : public ExtentTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ExtentFitTest, TheLastPageRectangleFollowsTheTextUnlessFixedOrRepeating) {
    const FitCase& c = GetParam();
    SetPageArea(c.bounds, {c.rect});
    CopyPageBoundsToExtent(Doc());
    Doc()->docInfo.flags = c.docInfoFlags;
    // The block bounds are written directly, so a text bottom such as 330 needs no real text. The
    // kKeep below leaves them as they are, where a layout would replace them.
    Block()->bounds = Rect{c.rect.top, c.rect.left, c.textBottom, c.rect.right};
    ComputeDocumentExtent(Doc(), LastBlockLayout::kKeep);
    EXPECT_EQ(LastPageRect(), c.rectAfter);
    EXPECT_EQ(PageBounds(), c.boundsAfter);
    // The extent follows the text even where the page rectangle stays: with pages repeating down
    // it ends at 330 while the rectangle still ends at 100.
    EXPECT_EQ(Doc()->extent.bottom, c.textBottom);
    EXPECT_EQ(Doc()->extent.top, c.boundsAfter.top);
    EXPECT_EQ(Doc()->extent.left, c.boundsAfter.left);
    EXPECT_EQ(Doc()->extent.right, c.boundsAfter.right);
}

constexpr Rect kPage{0, 0, 100, 50};

// In NeverShorterThanOneUnit the rectangle starts at 20 and the text ends there too, which would
// leave it empty, so it ends at 21. Old bounds are not merged in: {0, 0, 200, 60} becomes {10, 5,
// 40, 50}, the one rectangle there is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtentFitTest,
    ::testing::Values(FitCase{"GrowsWithTheText", 0x40, kPage, kPage, 130, {0, 0, 130, 50}, {0, 0, 130, 50}},
                      FitCase{"ShrinksWithTheText", 0x40, kPage, kPage, 30, {0, 0, 30, 50}, {0, 0, 30, 50}},
                      FitCase{"NeverShorterThanOneUnit",
                              0,
                              {20, 0, 100, 50},
                              {20, 0, 100, 50},
                              20,
                              {20, 0, 21, 50},
                              {20, 0, 21, 50}},
                      FitCase{"BoundsAreRecomputedFromTheRectangles",
                              0,
                              {0, 0, 200, 60},
                              {10, 5, 100, 50},
                              40,
                              {10, 5, 40, 50},
                              {10, 5, 40, 50}},
                      FitCase{"FixedPagesStay", 0x4, kPage, kPage, 30, kPage, kPage},
                      // Pages repeat with the rectangle's height: the text bottom lies pages
                      // further down and must not stretch the first page.
                      FitCase{"RepeatingPagesStay", 0x41, kPage, kPage, 330, kPage, kPage},
                      FitCase{"PagesRepeatingAcrossStay", 0x42, kPage, kPage, 30, kPage, kPage}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// Several blocks in a page area of two columns.
class ExtentBlocksTest : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        // Has to come before Put, so that the limit of 16 splits the 40 units over several blocks.
        // SetBlockBottoms needs at least two, or the last block would overwrite the first.
        Globals()->largestBlock = 16;
        Put(std::u16string(40, u'x'));
        ASSERT_GE(BlockLengths().size(), 2u);
    }
    void SetPageRects(const Rect& bounds, const std::vector<Rect>& rects) {
        // One record more than there are rectangles, for the bounds. The count is set before the
        // lock, so the pointer covers the records written; the bounds are stored as given, so the
        // caller passes the union.
        SetRecordCount(Doc()->pageArea, static_cast<std::int64_t>(rects.size()) + 1);
        MemoryLock lock(Doc()->pageArea);
        lock.As<Rect>()[0] = bounds;
        for (std::size_t i = 0; i < rects.size(); ++i) lock.As<Rect>()[i + 1] = rects[i];
    }
    // The first block reaches lowest; the last one ends higher, in the next column.
    void SetBlockBottoms() {
        MemoryLock lock(Doc()->blocks);
        TextBlock* blocks = lock.As<TextBlock>();
        const std::int64_t count = GetRecordCount(Doc()->blocks);
        for (std::int64_t i = 0; i < count; ++i) blocks[i].bounds = Rect{5, 0, 90, 50};
        blocks[count - 1].bounds = Rect{0, 60, 40, 110};
    }
};

TEST_F(ExtentBlocksTest, ColumnsTakeTheLowestBlockAndStoreTheLastBlocksBottom) {
    SetPageRects(Rect{0, 0, 100, 110}, {Rect{0, 0, 100, 50}, Rect{0, 60, 100, 110}});
    // The second column starts at 0, above the first one's bottom of 100. That sets this bit, and
    // the lowest block then counts instead of the last.
    ASSERT_NE(ClassifyShape(Doc()->pageArea) & kShapeStartsAbovePrevious, 0u);
    SetBlockBottoms();
    ComputeDocumentExtent(Doc(), LastBlockLayout::kKeep);
    EXPECT_EQ(Doc()->extent.bottom, 90);
    EXPECT_EQ(Doc()->textBottom, 40);
    EXPECT_EQ(Doc()->firstLineTop, 5);
    // The last rectangle ends at the lowest block's 90, although the text in that column ends at
    // 40.
    EXPECT_EQ(ShapeRecord(Doc()->pageArea, 2), (Rect{0, 60, 90, 110}));
}

TEST_F(ExtentBlocksTest, StackedEqualRectanglesTakeTheLastBlock) {
    SetPageRects(Rect{0, 0, 200, 50}, {Rect{0, 0, 100, 50}, Rect{100, 0, 200, 50}});
    ASSERT_EQ(ClassifyShape(Doc()->pageArea) & 0x1E, 0u);
    SetBlockBottoms();
    ComputeDocumentExtent(Doc(), LastBlockLayout::kKeep);
    // The first block's 90 is ignored here: in stacked rectangles the last block gives the bottom.
    EXPECT_EQ(Doc()->extent.bottom, 40);
    EXPECT_EQ(Doc()->textBottom, 40);
    // The text bottom of 40 lies above this rectangle's top of 100, so the one-unit minimum
    // applies and it ends at 101.
    EXPECT_EQ(ShapeRecord(Doc()->pageArea, 2), (Rect{100, 0, 101, 50}));
}

}  // namespace
}  // namespace TextEngine::Testing
