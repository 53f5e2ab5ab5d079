// Page painting through eraseProc and drawing into another rectangle, on the fixed-width layout
// fixture (units 10 wide, lines 10 high).

#include "engine/draw/TEPagePainting.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/support/TELayoutTestFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Target and data are kept as flags for whether a pointer was given, so expectations need no
// addresses. Offsets are compared by value.
struct EraseCall {
    std::int64_t page = 0;
    Rect rect{};
    bool target = false;
    Point offset{};
    std::int64_t verb = 0;
    bool data = false;
    friend bool operator==(const EraseCall&, const EraseCall&) = default;
    // Lets googletest print a readable call when a comparison fails, instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const EraseCall& c) {
        return out << "{page " << c.page << " verb " << c.verb << " rect " << c.rect.top << "," << c.rect.left
                   << "," << c.rect.bottom << "," << c.rect.right << " offset " << c.offset.v << ","
                   << c.offset.h << (c.target ? " target" : "") << (c.data ? " data" : "") << "}";
    }
};

std::vector<EraseCall>& Calls() {
    static std::vector<EraseCall> calls;
    return calls;
}

// A missing offset is recorded as a zero point, while the rectangle has to be there with each
// call.
void RecordErase(Document*, std::int64_t page, const Rect* rect, void* target, const Point* offset,
                 std::int64_t verb, void* data) {
    Calls().push_back({page, *rect, target != nullptr, offset ? *offset : Point{}, verb, data != nullptr});
}

// Just its address is used, as a target that isn't null.
int gTarget = 0;

// Two pages a cycle side by side (each 100 high), repeating downwards with gaps of 20.
class PagePaintingTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        // The two pages stand side by side with 10 between them. With the gap of 20 set below, the
        // next pair starts at 120.
        SetPageArea({0, 0, 100, 210}, {{0, 0, 100, 100}, {0, 110, 100, 210}});
        RepeatPages(20);
        Doc()->hooks.eraseProc = &RecordErase;
        Calls().clear();
    }
};

TEST_F(PagePaintingTest, WithoutLimitsOnePageCycleIsPaintedThenFinished) {
    const Point offset{3, 4};
    PaintPages(Doc(), &gTarget, &offset, nullptr, nullptr);
    const Rect left{0, 0, 100, 100};
    const Rect right{0, 110, 100, 210};
    // Each page gets a begin and a paint call. One end call closes the run, with the last page's
    // rectangle but no target.
    EXPECT_EQ(Calls(), (std::vector<EraseCall>{{1, left, true, offset, kEraseBegin, true},
                                               {1, left, true, offset, kErasePaintArea, false},
                                               {2, right, true, offset, kEraseBegin, true},
                                               {2, right, true, offset, kErasePaintArea, false},
                                               {2, right, false, offset, kEraseEnd, true}}));
}

TEST_F(PagePaintingTest, ARangeOnOnePagePaintsThatPageBetweenItsEdges) {
    // Edges count pages from 0, so page 2 is the left page of the second pair, from 120 to 220.
    // The hook is told 3 for it, counting from 1, while the end call carries the 2 of the last
    // edge.
    const PageEdge first{2, 140};
    const PageEdge last{2, 170};
    PaintPages(Doc(), &gTarget, nullptr, &first, &last);
    const Rect band{140, 0, 170, 100};
    EXPECT_EQ(Calls(), (std::vector<EraseCall>{{3, band, true, {}, kEraseBegin, true},
                                               {3, band, true, {}, kErasePaintArea, false},
                                               {2, band, false, {}, kEraseEnd, true}}));
}

TEST_F(PagePaintingTest, PagesWithoutHeightAreNotPainted) {
    const PageEdge first{1, 100};  // the top of page 2 moved to its bottom
    const PageEdge last{2, 120};   // the bottom of page 3 at its top
    PaintPages(Doc(), &gTarget, nullptr, &first, &last);
    // Both pages at the edges shrink to nothing, and then there isn't even a begin or end call.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(PagePaintingTest, EveryPageCanTakeTheVisibleBounds) {
    const Rect visible{5, 5, 50, 60};
    SetShapeRect(Doc()->visibleArea, &visible);
    Doc()->docInfo.flags |= kPagesPaintVisibleBounds;
    // Cuts the visible rectangle, which reaches down to 50, at 40; left, top and right still come
    // from the visible area.
    const PageEdge last{0, 40};
    PaintPages(Doc(), &gTarget, nullptr, nullptr, &last);
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls()[0].rect, (Rect{5, 5, 40, 60}));
    // The end call carries the last edge's page, 0, not the 1 that the hook would be told for
    // painting it.
    EXPECT_EQ(Calls()[2].page, 0);
}

TEST_F(PagePaintingTest, PaintPageHandsTheCycleRectangleAndTheRepeatOffset) {
    const Point offset{1, 2};
    int data = 0;
    // Page 3, counted from 0, is the right page of the second pair. Its rectangle is handed over
    // unmoved, and the repeat goes into the offset: 1 + 120 = 121 down, 2 across.
    PaintPage(Doc(), 3, &offset, kEraseContainer, &gTarget, &data);
    EXPECT_EQ(Calls(),
              (std::vector<EraseCall>{{4, {0, 110, 100, 210}, true, {121, 2}, kEraseContainer, true}}));
    Doc()->docInfo.flags &= ~kPagesRepeatDown;
    PaintPage(Doc(), 3, &offset, kEraseContainer, &gTarget, &data);
    EXPECT_EQ(Calls().size(), 1u);  // no fourth rectangle without repeating pages
}

// Lays out a real text in a page 50 wide, which holds five units of width 10 on a line.
class DrawInRectTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        SetPageArea({0, 0, 1000, 50});
        SetText(u"abcd efgh\rijkl");
        Layout();
    }
};

TEST_F(DrawInRectTest, EverythingChangedForTheDrawingIsPutBack) {
    const Rect visible{0, 0, 300, 200};
    SetShapeRect(Doc()->visibleArea, &visible);
    Doc()->visualOrigin = {7, 9};
    Doc()->attributes |= kAttrCaretShown;
    // Read after the caret flag is set, so that flag is among the attributes that have to survive.
    const std::int64_t attributes = Doc()->attributes;
    const std::vector<std::uint16_t> lines = LineOffsets();
    // Three units fit in this width instead of five, so the text breaks differently while it is
    // drawn.
    const Rect narrow{0, 0, 1000, 30};
    Shape page = NewShape(Memory(), &narrow);
    const Rect destination{400, 500, 600, 700};
    DrawInRect(DocRef(), nullptr, &destination, page, kDrawLayoutOnly);
    DisposeShape(page);
    Rect bounds{};
    GetShapeBounds(Doc()->visibleArea, &bounds);
    EXPECT_EQ(bounds, visible);
    GetShapeBounds(Doc()->pageArea, &bounds);
    // The right edge tells the two pages apart: it is 50 for the document's own and 30 for the one
    // passed in, and both are 1000 high.
    EXPECT_EQ(bounds.right, 50);
    EXPECT_EQ(Doc()->visualOrigin, (Point{7, 9}));
    // Laying the text out again marks the selection changed; nothing else differs.
    EXPECT_EQ(Doc()->attributes & ~kAttrSelectionChanged, attributes);
    // Back at zero, the depth shows that the drawing no longer counts as running.
    EXPECT_EQ(Doc()->drawInRectDepth, 0);
    // Laid out in the narrow page for the drawing, the text is laid out for its own page again.
    Layout(false);
    EXPECT_EQ(LineOffsets(), lines);
}

}  // namespace
}  // namespace TextEngine::Testing
