/*
 * Runs the shape functions that turn rectangles into text ranges, erase calls and page clip lists.
 * Each fixture builds a small document state, sets shapes on it and replaces engine hooks with
 * stubs, which the function under test then calls back. The drawing stubs write to file-level
 * vectors, so that fixture clears them before each test. Engine rectangles read top, left, bottom,
 * right, while the platform rectangles in the page tests read x, y, width, height.
 */
#include "engine/shape/TEShape.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/port/detail/TEPortRectList.h"
#include "engine/select/TESelectionPoint.h"
#include "tests/engine/support/TEGeometryTestUtil.h"
#include "tests/engine/support/TETextFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace TextEngine {
namespace {

using Testing::Ptr;

constexpr std::int64_t kLineStarts[] = {0, 10, 21};
constexpr std::int64_t kLineHeight = 12;

// Hit test of the test lines: 12 high, every unit 10 wide from h = 0.
std::int64_t TenWideHit(Document*, const Point* point, std::int64_t, SelectionPoint* out) {
    // The row index is not checked, so v must lie in 0 to 35. A point at v 24, h 40 gives row 2
    // and 21 + 4 = 25.
    out->offset = kLineStarts[point->v / kLineHeight] + point->h / 10;
    return out->offset;
}

// The text is 30 units in three lines starting at 0, 10 and 21. The line records are set by hand
// instead of laid out, so their rectangles agree with TenWideHit by construction.
class VisibleTextTest : public Testing::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        Doc()->hooks.pointToCharProc = TenWideHit;
        SetText(u"aaaaaaaaa\rbbbbbbbbbb\rccccccccc");
        std::vector<LineRecord> lines(3);
        for (int i = 0; i < 3; ++i) {
            lines[i].offset = static_cast<std::uint16_t>(kLineStarts[i]);
            // Both flags together make each line a single segment.
            lines[i].flags = kLineFirstSegment | kLineLastSegment;
            lines[i].rect = {i * kLineHeight, 0, (i + 1) * kLineHeight, 110};
        }
        SetLines(lines);
        Block()->bounds = {0, 0, 36, 110};
        mShape = NewShape(Memory(), nullptr);
        mRanges = NewMemory(Memory(), sizeof(OffsetRange), 0, 4, ClearMode::kClear);
    }

    // Copies the records while the lock is held, so the result does not depend on the memory
    // afterwards.
    std::vector<OffsetRange> Ranges() {
        MemoryLock lock(mRanges);
        const OffsetRange* records = lock.As<OffsetRange>();
        return std::vector<OffsetRange>(records, records + GetRecordCount(mRanges));
    }

    Shape mShape = nullptr;
    MemoryRef mRanges = nullptr;
};

TEST_F(VisibleTextTest, WholeLinesJoinIntoOneRange) {
    // Covers the second and third lines in full: 10 to 21 and 21 to 30 meet at 21 and come back as
    // one range.
    SetShapeRect(mShape, Ptr(Rect{12, 0, 36, 200}));
    VisibleTextRanges(DocRef(), mShape, mRanges);
    EXPECT_EQ(Ranges(), (std::vector<OffsetRange>{{10, 30}}));
}

TEST_F(VisibleTextTest, PartlyCoveredSegmentsAreHitTested) {
    // Left edge 50 hits unit 5 of the first line. Right edge 40 below hits unit 4 of the third
    // line, which is offset 25.
    SetShapeRect(mShape, Ptr(Rect{0, 50, 12, 200}));
    AddRectToShape(mShape, Ptr(Rect{24, 0, 36, 40}));
    VisibleTextRanges(DocRef(), mShape, mRanges);
    EXPECT_EQ(Ranges(), (std::vector<OffsetRange>{{5, 10}, {21, 25}}))
        << "parts that begin or end inside a segment take the hit-tested offset there";
}

TEST_F(VisibleTextTest, AShapeTouchingOnlyALineEdgeShowsNothing) {
    // The last line spans 24 to 36, so this shape overlaps it by one unit, which the shrinking
    // takes away.
    SetShapeRect(mShape, Ptr(Rect{35, 0, 60, 200}));
    VisibleTextRanges(DocRef(), mShape, mRanges);
    EXPECT_TRUE(Ranges().empty()) << "segments are shrunk by 1 before the test";
    SetShapeRect(mShape, nullptr);
    VisibleTextRanges(DocRef(), mShape, mRanges);
    EXPECT_TRUE(Ranges().empty());
}

struct EraseCall {
    std::int64_t verb = 0;
    Rect bounds{};
    friend bool operator==(const EraseCall&, const EraseCall&) = default;
};

// gtest finds this printer by argument-dependent lookup, so it has to stay in the namespace of
// EraseCall.
void PrintTo(const EraseCall& c, std::ostream* os) {
    *os << "verb " << c.verb << " ";
    PrintTo(c.bounds, os);
}

std::vector<EraseCall> sErases;
std::vector<std::int64_t> sBrackets;

// Only the addresses of these two matter: RecordErase checks that both pointers arrive unchanged.
int sTarget = 0;
const Point sOffset{7, 9};

void RecordErase(Document*, std::int64_t, const Rect* rect, void* target, const Point* offset,
                 std::int64_t verb, void*) {
    EXPECT_EQ(target, &sTarget);
    EXPECT_EQ(offset, &sOffset);
    sErases.push_back({verb, *rect});
}

void RecordBracket(Document*, std::int64_t verb, PortRecord*) {
    sBrackets.push_back(verb);
}

class DrawShapeTest : public Testing::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        sErases.clear();
        sBrackets.clear();
        Doc()->hooks.eraseProc = RecordErase;
        Doc()->hooks.drawingBracketProc = RecordBracket;
        mShape = NewShape(Memory(), nullptr);
        AddRectToShape(mShape, Ptr(Rect{0, 0, 10, 10}));
        AddRectToShape(mShape, Ptr(Rect{20, 0, 30, 10}));
    }
    Shape mShape = nullptr;
};

TEST_F(DrawShapeTest, PaintsEveryComponentWithinTheClip) {
    // The clip cuts the components to h 5 to 10 and 20 to 25. Verb 0 comes first with the clipped
    // bounds, verb 2 once for each component, and verb 1 last with the unclipped bounds of the
    // whole shape.
    DrawShapeRects(DocRef(), mShape, &sTarget, &sOffset, Ptr(Rect{5, 0, 25, 10}));
    EXPECT_EQ(sBrackets, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(sErases,
              (std::vector<EraseCall>{
                  {0, {5, 0, 25, 10}}, {2, {5, 0, 10, 10}}, {2, {20, 0, 25, 10}}, {1, {0, 0, 30, 10}}}));
}

TEST_F(DrawShapeTest, NothingOutsideTheClipOrForAnEmptyShape) {
    // The first call has components but none inside the clip; the second has no clip but also no
    // components. Neither may even open the drawing bracket.
    DrawShapeRects(DocRef(), mShape, &sTarget, &sOffset, Ptr(Rect{100, 0, 200, 10}));
    SetShapeRect(mShape, nullptr);
    DrawShapeRects(DocRef(), mShape, &sTarget, &sOffset, nullptr);
    EXPECT_TRUE(sErases.empty());
    EXPECT_TRUE(sBrackets.empty());
}

// Page margins that reach 5 above every page.
bool MarginAbove(Document*, std::int64_t, Rect* insets, std::int64_t) {
    *insets = {-5, 0, 0, 0};
    return true;
}

class PageClipTest : public Testing::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        mList = NewRectList();
        // With all origins at zero, document and port coordinates coincide, so expected rectangles
        // can be read off the page area.
        Doc()->port.originV = 0;
        Doc()->port.originH = 0;
        Doc()->visualOrigin = {};
    }
    void TearDown() override {
        DisposeRectList(mList);
        TextFixture::TearDown();
    }
    RectList* mList = nullptr;
};

TEST_F(PageClipTest, WithoutRepeatsThePageAreaIsListed) {
    SetShapeRect(Doc()->pageArea, Ptr(Rect{0, 0, 100, 50}));
    AddRectToShape(Doc()->pageArea, Ptr(Rect{0, 60, 100, 110}));
    Doc()->docInfo.flags &= ~(kPagesRepeatDown | kPagesRepeatRight);
    // Shifts x alone: left edges 0 and 60 become 7 and 67.
    Doc()->port.originH = 7;
    PageClipRects(Doc(), nullptr, mList);
    EXPECT_EQ(mList->GetRects(), (std::vector<PlatformRect>{{7, 0, 50, 100}, {67, 0, 50, 100}}));
}

TEST_F(PageClipTest, RepeatsFromTheVisibleTopWhileTheyBeginInView) {
    SetShapeRect(Doc()->pageArea, Ptr(Rect{0, 0, 100, 50}));
    SetShapeRect(Doc()->visibleArea, Ptr(Rect{150, 0, 400, 50}));
    Doc()->docInfo.flags |= kPagesRepeatDown;
    // Pages 100 high with a gap of 10 start every 110. The page at 110 reaches to 210 and so into
    // the view from 150; the one at 440 would begin below 400 and is left out.
    Doc()->docInfo.verticalGap = 10;
    Doc()->extent = {0, 0, 10000, 50};
    PageClipRects(Doc(), nullptr, mList);
    EXPECT_EQ(mList->GetRects(),
              (std::vector<PlatformRect>{{0, 110, 50, 100}, {0, 220, 50, 100}, {0, 330, 50, 100}}));

    Doc()->hooks.pageMarginsProc = MarginAbove;
    PageClipRects(Doc(), nullptr, mList);
    // The top moves from 110 to 105 and the last page ends at 330 + 100 = 430, hence the height of
    // 325.
    EXPECT_EQ(RectListBounds(mList), (PlatformRect{0, 105, 50, 325}))
        << "the rectangles within the margins too";
}

}  // namespace
}  // namespace TextEngine
