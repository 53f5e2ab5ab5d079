// Scrolling over laid-out lines of the fixed-width fixture: 20 paragraphs of four units, each a
// line 10 high, in a page 100 wide; the view shows 5 lines.

#include "engine/draw/TEScroll.h"

#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDocumentExtent.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/support/TELayoutTestFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Scrolls a small laid-out document and checks the positions, the amounts really applied and the
// calls made to the refresh hooks. Positions grow downwards while amounts have the opposite sign,
// so an amount of -30 takes position 0 to 30. The fixture lays the text out, measures its extent
// and then installs two hooks that record into the vectors below. Tests that look at refreshes or
// the caret turn external drawing on; many others pass kDrawLayoutOnly and read the position.
constexpr std::int64_t kLines = 20;
constexpr std::int64_t kViewHeight = 50;
constexpr std::int64_t kViewWidth = 60;
// The last position at which the view is still full: 20 * 10 - 50 = 150.
constexpr std::int64_t kMaxV = kLines * kLineHeight - kViewHeight;

// One call of the refresh hook. The bounds are read out during the call, so the record does not
// depend on the shape afterwards, and the defaulted equality lets a test compare whole sequences.
struct RefreshCall {
    std::int64_t verb = 0;
    Rect bounds{};
    friend bool operator==(const RefreshCall&, const RefreshCall&) = default;
};

// At file level because the hooks are plain function pointers and cannot carry the fixture. They
// outlive a test, so SetUp has to clear them.
std::vector<RefreshCall> sRefreshes;
std::vector<std::pair<std::int64_t, std::int64_t>> sScrollBits;

void RecordRefresh(Document*, std::int64_t verb, MemoryRef shape) {
    Rect bounds{};
    GetShapeBounds(shape, &bounds);
    sRefreshes.push_back({verb, bounds});
}

void RecordScrollBits(Document*, std::int64_t dh, std::int64_t dv) {
    sScrollBits.emplace_back(dh, dv);
}

class ScrollTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        sRefreshes.clear();
        sScrollBits.clear();
        std::u16string text;
        // With its return each paragraph takes four units, so line n starts at offset 4n and at
        // height 10n. The last paragraph has no return.
        for (std::int64_t i = 0; i + 1 < kLines; ++i) text += u"abc\r";
        text += u"abc";
        SetText(text);
        SetPageArea(Rect{0, 0, 1000, 100});
        SetView(Rect{0, 0, kViewHeight, kViewWidth});
        Layout();
        // Comes after the layout it measures; the maximum scroll position is derived from this
        // extent.
        ComputeDocumentExtent(Doc(), LastBlockLayout::kKeep);
        Doc()->hooks.scrollRefreshProc = &RecordRefresh;
        Doc()->hooks.scrollBitsProc = &RecordScrollBits;
    }

    void SetView(const Rect& view) { SetShapeRect(Doc()->visibleArea, &view); }

    // Puts the document at a position directly, without clamping, refreshing or touching
    // previousScroll. Both fields are set because they agree in a view that does not scroll
    // itself.
    void ScrollTo(std::int64_t v) {
        Doc()->currentScroll.v = v;
        Doc()->visualOrigin.v = v;
    }

    // ScrollBy overwrites the amounts it is given with those it applied, and these are returned. A
    // request of -1000 from the top therefore comes back as -150.
    ScrollAxes Scroll(std::int64_t h, std::int64_t v, ScrollExact exact = ScrollExact::kRounded) {
        ScrollBy(Doc(), &h, &v, exact, exact, ScrollNotify::kYes, kDrawLayoutOnly);
        return {h, v};
    }

    std::int64_t V() const { return Doc()->currentScroll.v; }
};

TEST_F(ScrollTest, MaximumIsTheExtentBelowTheViewPlusTheSlop) {
    // Horizontally 100 - 60 = 40, vertically 150; the slop of 5 and 7 then raises these to 45 and
    // 157.
    EXPECT_EQ(GetMaxScroll(Doc()), (ScrollAxes{100 - kViewWidth, kMaxV}));
    SetScrollParams(DocRef(), 0, 0, 5, 7);
    EXPECT_EQ(GetMaxScroll(Doc()), (ScrollAxes{100 - kViewWidth + 5, kMaxV + 7}));
}

TEST_F(ScrollTest, AmountsAreClampedToTheLimits) {
    EXPECT_EQ(Scroll(3, 4), (ScrollAxes{0, 0})) << "towards the start at 0 does nothing";
    EXPECT_EQ(Scroll(0, -1000), (ScrollAxes{0, -kMaxV}));
    EXPECT_EQ(V(), kMaxV);
    EXPECT_EQ(Doc()->visualOrigin.v, kMaxV);
    std::int64_t h = 0;
    std::int64_t v = 0;
    // The change carries the sign of an amount, so going from 0 to 150 reads as -150.
    GetScrollChange(DocRef(), &h, &v);
    EXPECT_EQ(v, -kMaxV);
}

TEST_F(ScrollTest, ViewThatScrollsItselfKeepsTheVisualOrigin) {
    // With this attribute currentScroll still moves, but the drawing origin is left where it was.
    Doc()->attributes |= kAttrViewScrollsItself;
    Scroll(0, -30);
    EXPECT_EQ(V(), 30);
    EXPECT_EQ(Doc()->visualOrigin.v, 0);
}

TEST_F(ScrollTest, RoundingMaskRoundsAmountsUpAndTheMaximumDown) {
    // A rounding of 4 gives steps of 8: 5 goes up to 8 and 155 down to 152. Those two would fit
    // steps of 4 as well; the test of huge amounts tells them apart, where 150 comes down to 144.
    // An unset rounding reads back as 1.
    SetScrollRounding(DocRef(), 0, 4);
    std::int64_t hN = 0;
    std::int64_t vN = 0;
    GetScrollRounding(DocRef(), &hN, &vN);
    EXPECT_EQ(hN, 1);
    EXPECT_EQ(vN, 4);
    EXPECT_EQ(Scroll(0, -5).v, -8);
    SetView(Rect{0, 0, 45, kViewWidth});  // a maximum of 155, not a multiple of 8
    EXPECT_EQ(GetMaxScroll(Doc()).v, 152);
    Scroll(0, -1000);
    EXPECT_EQ(V(), 152);
    // From 152 only 3 remain, less than a step, so a rounded scroll could not get there.
    Scroll(0, -1000, ScrollExact::kExact);
    EXPECT_EQ(V(), 155) << "an exact step reaches the maximum";
}

TEST_F(ScrollTest, VerbAmounts) {
    struct Case {
        const char* what;
        std::int64_t start;
        std::int64_t verb;
        std::int64_t end;
    };
    const std::vector<Case> cases{
        {"a unit up from a cut line goes to its top", 15, kScrollUnit, 10},
        {"a unit down goes to the bottom of the line cut by the bottom edge", 15, -kScrollUnit, 20},
        {"a page down keeps the cut line in view", 16, -kScrollPage, 60},
        {"a page down with the cut line well above the edge goes a full page", 17, -kScrollPage, 67},
        {"a page up keeps the line cut at the top in view", 74, kScrollPage, 30},
        {"end goes to the maximum", 20, -kScrollEnd, kMaxV},
        {"end as a positive verb goes there too", 20, kScrollEnd, kMaxV},
        {"home goes to 0", 70, kScrollHome, 0},
        {"home as a negative verb goes to 0", 70, -kScrollHome, 0},
    };
    for (const Case& c : cases) {
        ScrollTo(c.start);
        ScrollByUnits(DocRef(), 0, c.verb, kDrawLayoutOnly);
        EXPECT_EQ(V(), c.end) << c.what;
    }
}

// Before, the line steps were measured from the drawing origin, which such a view never moves.
TEST_F(ScrollTest, AViewThatScrollsItselfStepsByLinesFromItsScrollPosition) {
    Doc()->attributes |= kAttrViewScrollsItself;
    struct Case {
        std::int64_t start;
        std::int64_t verb;
        std::int64_t end;
    };
    const std::vector<Case> cases{
        {15, kScrollUnit, 10}, {15, -kScrollUnit, 20}, {16, -kScrollPage, 60}, {74, kScrollPage, 30}};
    for (const Case& c : cases) {
        // Sets the scroll position alone, as ScrollTo would also move the drawing origin, which
        // has to stay 0 here.
        Doc()->currentScroll.v = c.start;
        ScrollByUnits(DocRef(), 0, c.verb, kDrawLayoutOnly);
        EXPECT_EQ(V(), c.end) << c.start << " by " << c.verb;
        EXPECT_EQ(Doc()->visualOrigin.v, 0);
    }
}

TEST_F(ScrollTest, LineStepFallsBackTo16WithoutLines) {
    SetText(u"");
    Layout();
    ComputeDocumentExtent(Doc(), LastBlockLayout::kKeep);
    // An empty text has no height to scroll over, so the extent is stretched by hand. The missing
    // lines then leave the fallback step as the answer, or 0 where the caller asks for that.
    Doc()->extent.bottom = 1000;
    EXPECT_EQ(VerticalScrollAmount(Doc(), -kScrollUnit), -kFallbackLineStep);
    EXPECT_EQ(LineScrollDown(Doc(), LineStepFallback::kZero), 0);
}

TEST_F(ScrollTest, HorizontalUnitIsAnEighthOfTheViewOrTheParameter) {
    // Integer division makes this 60 / 8 = 7. A view 7 wide would give 0, so the unit is held to
    // at least 1.
    EXPECT_EQ(HorizontalScrollAmount(Doc(), -kScrollUnit), -kViewWidth / 8);
    EXPECT_EQ(HorizontalScrollAmount(Doc(), -kScrollPage), -kViewWidth);
    SetView(Rect{0, 0, kViewHeight, 7});
    EXPECT_EQ(HorizontalScrollAmount(Doc(), kScrollUnit), 1);
    // A unit set by parameter replaces both the eighth of the view and the vertical line step.
    SetScrollParams(DocRef(), 32, 32, 0, 0);
    EXPECT_EQ(HorizontalScrollAmount(Doc(), kScrollUnit), 32);
    EXPECT_EQ(VerticalScrollAmount(Doc(), -kScrollUnit), -32);
}

TEST_F(ScrollTest, PreviewKeepsTheViewAndOnlyOptionallyThePosition) {
    std::int64_t h = 0;
    std::int64_t v = 0;
    // The amounts are answered in both calls. With kNo the position is put back; with kYes it
    // stays at the new value, yet the drawing origin does not follow.
    PreviewScroll(DocRef(), 0, -kScrollEnd, KeepScroll::kNo, UpdateLayout::kNo, &h, &v);
    EXPECT_EQ(v, -kMaxV);
    EXPECT_EQ(V(), 0);
    PreviewScroll(DocRef(), 0, -kScrollEnd, KeepScroll::kYes, UpdateLayout::kYes, &h, &v);
    EXPECT_EQ(V(), kMaxV);
    EXPECT_EQ(Doc()->visualOrigin.v, 0);
}

TEST_F(ScrollTest, ClampLowersAPositionBeyondTheMaximum) {
    ScrollTo(kMaxV);
    // Doubling the view's height to 100 lowers the maximum to 100, so position 150 is now too far.
    // The result tells whether the position had to move, hence 0 the second time.
    SetView(Rect{0, 0, 100, kViewWidth});
    EXPECT_EQ(ClampScrollPosition(DocRef(), kDrawLayoutOnly), 1);
    EXPECT_EQ(V(), kMaxV - 50);
    EXPECT_EQ(ClampScrollPosition(DocRef(), kDrawLayoutOnly), 0);
}

TEST_F(ScrollTest, TallDocumentsKeepScrollBarValuesInRange) {
    // The true maximum, 1,999,999,950, is above the limit, so value and maximum are both halved.
    // Scaling them alike keeps the value equal to the maximum at the document's end.
    Doc()->extent.bottom = 2'000'000'000;
    ScrollTo(GetMaxScroll(Doc()).v);
    std::int64_t value = 0;
    std::int64_t maximum = 0;
    EXPECT_EQ(GetScrollValues(DocRef(), nullptr, &value, nullptr, &maximum), 1);
    EXPECT_LE(maximum, kScrollValueLimit);
    EXPECT_EQ(maximum, (2'000'000'000 - kViewHeight) / 2);
    EXPECT_EQ(value, maximum);
    // The result tells whether the values differ from those of the call before.
    EXPECT_EQ(GetScrollValues(DocRef(), nullptr, &value, nullptr, &maximum), 0) << "nothing changed";
}

TEST_F(ScrollTest, AScrollBarValueChangeByAMultipleOf65536IsReported) {
    Doc()->extent.bottom = 1'000'000;
    ScrollTo(1);
    std::int64_t value = 0;
    // Makes 1 the last reported value. 1 and 65,537 have the same low 16 bits, so a comparison of
    // 16-bit values would see no change.
    GetScrollValues(DocRef(), nullptr, &value, nullptr, nullptr);
    ScrollTo(1 + 65'536);
    EXPECT_EQ(GetScrollValues(DocRef(), nullptr, &value, nullptr, nullptr), 1);
    EXPECT_EQ(value, 65'537);
}

TEST_F(ScrollTest, HugeAmountsAreClampedToTheLimits) {
    // The smallest 64-bit integer has no positive counterpart, so it must be limited before
    // anything negates it. The next call starts at 150 and goes back to 0, hence an answer of 150.
    EXPECT_EQ(Scroll(0, std::numeric_limits<std::int64_t>::min()).v, -kMaxV);
    EXPECT_EQ(Scroll(0, std::numeric_limits<std::int64_t>::max()).v, kMaxV);
    SetScrollRounding(DocRef(), 0, 4);
    EXPECT_EQ(Scroll(0, std::numeric_limits<std::int64_t>::min()).v, -(kMaxV & -8));
    EXPECT_EQ(V(), kMaxV & -8);
}

TEST_F(ScrollTest, TheCaretKeepsItsPlaceInTheViewWhenAsked) {
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    Doc()->docInfo.flags |= kDocInfoCaretKeepsViewPlace;
    // Offset 9 is one unit into the line that starts at 8. Scrolling down by one line of 10 moves
    // the caret to the same place in the line that starts at 12, offset 13.
    SetSelection(Doc(), 9, 9, 0, SelectionRedraw::kNo);  // line 20..30, one unit in
    std::int64_t h = 0;
    std::int64_t v = -10;
    ScrollBy(Doc(), &h, &v, ScrollExact::kRounded, ScrollExact::kRounded, ScrollNotify::kYes, 1);
    SelectionPoint caret{};
    GetRecord(Doc()->selection, 0, &caret);
    EXPECT_EQ(caret.offset, 13) << "one line further down, where the caret was in the view";
}

TEST_F(ScrollTest, ScrollBarValuesScrollInProportion) {
    std::int64_t maximum = 0;
    GetScrollValues(DocRef(), nullptr, nullptr, nullptr, &maximum);
    SetScrollValues(DocRef(), 0, maximum, LineAlignment::kNone, kDrawLayoutOnly);
    EXPECT_EQ(V(), kMaxV);
    SetScrollValues(DocRef(), 0, maximum / 2, LineAlignment::kNone, kDrawLayoutOnly);
    EXPECT_EQ(V(), kMaxV / 2);
    SetScrollValues(DocRef(), 0, 27, LineAlignment::kAlign, kDrawLayoutOnly);
    EXPECT_EQ(V(), 20) << "moving up, aligned to the line cut by the top edge";
    SetScrollValues(DocRef(), 0, 33, LineAlignment::kAlign, kDrawLayoutOnly);
    EXPECT_EQ(V(), 40) << "moving down, aligned to the line cut by the bottom edge";
    SetScrollValues(DocRef(), 0, 0, LineAlignment::kNone, kDrawLayoutOnly);
    EXPECT_EQ(V(), 0);
}

TEST_F(ScrollTest, ProportionalTargetRoundsTheValue) {
    EXPECT_EQ(ProportionalScrollTarget(150, kFixedOne / 2, 1), 75);
    // Half of 151 is 75.5, which is rounded to 76 before the multiplication by the step of 4,
    // giving 304.
    EXPECT_EQ(ProportionalScrollTarget(151, kFixedOne / 2, 4), 76 * 4);
}

TEST_F(ScrollTest, ScrollToOffsetBringsTheCaretIntoViewWithTheMargin) {
    const std::int64_t offset = 15 * 4;   // the line 150..160
    SetView(Rect{0, 0, 60, kViewWidth});  // a caret lower than a quarter of the view keeps margins
    EXPECT_EQ(ScrollToOffset(DocRef(), offset, 0, 10, LineAlignment::kNone, kDrawLayoutOnly), 1);
    // The caret's bottom counts as 161, one below its line. With the margin of 10 it sits at the
    // bottom of a view 60 high, so the position is 111. Asking again moves nothing.
    EXPECT_EQ(V(), 161 + 10 - 60);
    EXPECT_EQ(ScrollToOffset(DocRef(), offset, 0, 10, LineAlignment::kNone, kDrawLayoutOnly), 0);
    EXPECT_EQ(ScrollToOffset(DocRef(), 0, 0, 10, LineAlignment::kNone, kDrawLayoutOnly), 1);
    EXPECT_EQ(V(), 0) << "upwards the margin is held to the top, clamped at 0";
}

TEST_F(ScrollTest, ScrollToOffsetInAViewLowerThanTheCaretUsesItsMiddle) {
    // A view 6 high cannot hold a line of 10, so the middle of 150..160 is brought to the bottom
    // edge: 155 - 6 = 149.
    SetView(Rect{0, 0, 6, kViewWidth});
    ScrollToOffset(DocRef(), 15 * 4, 0, 3, LineAlignment::kAlign, kDrawLayoutOnly);
    EXPECT_EQ(V(), 155 - 6) << "the caret's middle at the bottom edge, no margin";
}

TEST_F(ScrollTest, ScrollToOffsetLeavesAnAxisWhoseAutoScrollIsOff) {
    // The line at 150 is far below the view, so without this attribute the call would have to
    // scroll.
    Doc()->attributes2 |= kAttr2NoVerticalAutoScroll;
    EXPECT_EQ(ScrollToOffset(DocRef(), 15 * 4, 0, 0, LineAlignment::kNone, kDrawLayoutOnly), 0);
    EXPECT_EQ(V(), 0);
}

TEST_F(ScrollTest, RefreshRedrawsOnlyTheExposedStrip) {
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    std::int64_t h = 0;
    std::int64_t v = -8;
    ScrollBy(Doc(), &h, &v, ScrollExact::kRounded, ScrollExact::kRounded, ScrollNotify::kYes, 1);
    // The text moves up by 8, which uncovers rows 42 to 50. The refresh hook gets this same strip
    // twice, first with verb 0 and then with verb 1.
    const Rect strip{kViewHeight - 8, 0, kViewHeight, kViewWidth};
    EXPECT_EQ(sRefreshes, (std::vector<RefreshCall>{{0, strip}, {1, strip}}));
    // The second hook is called with the amounts and then once more with zeros.
    EXPECT_EQ(sScrollBits, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, -8}, {0, 0}}));
}

TEST_F(ScrollTest, RegionStripsLieAtTheEdgesTheAmountsExpose) {
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    // A positive amount moves the content down and exposes the top 6 rows; the -4 after it moves
    // the content left and exposes columns 56 to 60.
    ScrollRegion(Doc(), 0, 6, nullptr, nullptr, 1);
    ScrollRegion(Doc(), -4, 0, nullptr, nullptr, 1);
    EXPECT_EQ(sRefreshes, (std::vector<RefreshCall>{{0, Rect{0, 0, 6, kViewWidth}},
                                                    {1, Rect{0, 0, 6, kViewWidth}},
                                                    {0, Rect{0, kViewWidth - 4, kViewHeight, kViewWidth}},
                                                    {1, Rect{0, kViewWidth - 4, kViewHeight, kViewWidth}}}));
}

// The position a view scrolled to by itself is taken as a scroll would take it, and the strips
// are those of the amounts.
TEST_F(ScrollTest, ARegionsScrollOriginBecomesThePositionAsAScrollMakesIt) {
    struct Case {
        const char* name;
        Point origin;
        std::int64_t attributes;
        std::int64_t v;
        Point position;
        std::int64_t visualV;
    };
    // The origin sets the position and v alone sets the strips. An origin of 10,000 is clamped to
    // 150 but still refreshes rows 30 to 50, and a v of 0 takes the position without any refresh.
    const std::vector<Case> cases = {
        {"down 20", Point{20, 0}, 0, -20, Point{20, 0}, 20},
        {"past the end", Point{10'000, 0}, 0, -20, Point{kMaxV, 0}, kMaxV},
        {"the view scrolls itself", Point{20, 0}, kAttrViewScrollsItself, -20, Point{20, 0}, 0},
        {"taken without strips", Point{30, 0}, 0, 0, Point{30, 0}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollTo(0);
        // Without this reset GetScrollChange would measure from what the case before left behind.
        Doc()->previousScroll = Point{};
        // The flag is cleared first, so the case that sets it does not affect the one after it.
        Doc()->attributes = (Doc()->attributes & ~kAttrViewScrollsItself) | c.attributes;
        Doc()->attributes2 |= kAttr2ExternalDrawing;
        sRefreshes.clear();
        ScrollRegion(Doc(), 0, c.v, &c.origin, nullptr, 1);
        EXPECT_EQ(Doc()->currentScroll, c.position);
        EXPECT_EQ(Doc()->visualOrigin.v, c.visualV);
        std::int64_t h = 0;
        std::int64_t v = 0;
        GetScrollChange(DocRef(), &h, &v);
        EXPECT_EQ(v, -c.position.v);
        const Rect strip{kViewHeight + c.v, 0, kViewHeight, kViewWidth};
        EXPECT_EQ(sRefreshes,
                  c.v == 0 ? std::vector<RefreshCall>{} : (std::vector<RefreshCall>{{0, strip}, {1, strip}}));
    }
}

// Taking the position hides the caret; it is placed again, also when no strip is asked for.
TEST_F(ScrollTest, ARegionsScrollOriginPlacesTheCaretAgain) {
    Doc()->attributes2 |= kAttr2ExternalDrawing;
    Doc()->docInfo.flags |= kDocInfoCaretKeepsViewPlace;
    SetSelection(Doc(), 9, 9, 0, SelectionRedraw::kNo);  // line 20..30, one unit in
    // One line down, vertical part first. Both amounts passed below are 0, so the caret's move
    // from 9 to 13 comes from the origin alone.
    const Point origin{10, 0};
    ScrollRegion(Doc(), 0, 0, &origin, nullptr, 1);
    SelectionPoint caret{};
    GetRecord(Doc()->selection, 0, &caret);
    EXPECT_EQ(caret.offset, 13) << "one line further down, where the caret was in the view";
}

}  // namespace
}  // namespace TextEngine::Testing
