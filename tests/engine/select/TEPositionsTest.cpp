// Positions and hit tests over hand-built lines of the fixed-pitch fixture (every unit 10 wide).

#include "engine/select/TEPositions.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/layout/detail/TECharGeometry.h"
#include "engine/memory/TEMemory.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/support/TELayoutTestFixture.h"
#include "tests/engine/support/TETextFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace TextEngine::Testing {
namespace {

LineRecord Line(std::uint16_t offset, std::uint16_t flags, Rect rect) {
    LineRecord line;
    line.offset = offset;
    line.flags = flags;
    line.rect = rect;
    line.descent = 3;
    return line;
}

// The record at index has to exist already: the value is written straight through the locked
// pointer, with no growth of the memory and no check of the index. The lock ends with the
// function, so callers may pass the same ref to engine calls right after.
template <typename T>
void PutRecord(MemoryRef ref, std::int64_t index, const T& value) {
    MemoryLock lock(ref);
    lock.As<T>()[index] = value;
}

// A line made of one segment is both the first and the last segment of its line, so it carries
// both flags.
constexpr std::uint16_t kWholeLine = kLineFirstSegment | kLineLastSegment;

// "abcd " wraps onto "efgh\r" (a paragraph break) and the last paragraph "ijkl": three lines
// 12 high on a page 200 wide.
class PositionsTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        SetThreeLineText(3);
    }

    // The flags are a request as well as a result. They tell LocateSelectionPoint which side of a
    // wrap is meant, and the returned point shows which of them are left once line and x have been
    // filled in from the offset.
    SelectionPoint Located(std::int64_t offset, std::uint16_t flags = 0) {
        SelectionPoint point{};
        point.offset = offset;
        point.flags = flags;
        LocateSelectionPoint(Doc(), &point);
        return point;
    }

    // Takes v before h, like Point, and gives back the whole point, so that a test can check the
    // line, x and the kept hit position as well as the offset.
    SelectionPoint Hit(std::int64_t v, std::int64_t h, std::int64_t flags = 0) {
        const Point point{v, h};
        SelectionPoint out{};
        DefaultPointToChar(Doc(), &point, flags, &out);
        return out;
    }
};

TEST_F(PositionsTest, LocatesOffsetsOnTheirSegments) {
    struct Case {
        std::int64_t offset;
        std::int16_t lineIndex;
        std::int64_t x;
    };
    // Each row is offset, line, x. Offset 5 is the wrap and without a flag belongs to the lower
    // line at x 0; offset 9 is the break itself, four units into its line at x 40. Offsets outside
    // the text are clamped: 99 is placed like 14, and -4 like 0.
    const std::vector<Case> cases{{0, 0, 0},  {3, 0, 30},  {5, 1, 0},   {9, 1, 40},
                                  {10, 2, 0}, {14, 2, 40}, {99, 2, 40}, {-4, 0, 0}};
    for (const Case& c : cases) {
        const SelectionPoint point = Located(c.offset);
        EXPECT_EQ(point.lineIndex, c.lineIndex) << c.offset;
        EXPECT_EQ(point.x, c.x) << c.offset;
        EXPECT_EQ(point.xAlternate, c.x) << c.offset;
    }
}

TEST_F(PositionsTest, WrapOffsetAsEndOfPreviousLineStaysOnTheUpperLine) {
    // Offset 5 has two places on screen: x 50 after "abcd " and x 0 before "efgh". The
    // end-of-previous-line flag picks the first. Locating uses up the stale flag but keeps the
    // unit selection flag, since that one describes the selection and not the position.
    const SelectionPoint upper = Located(5, kPointEndOfPreviousLine | kPointStale | kPointUnitSelection);
    EXPECT_EQ(upper.lineIndex, 0);
    EXPECT_EQ(upper.x, 50);
    EXPECT_EQ(upper.flags, kPointEndOfPreviousLine | kPointUnitSelection);

    // Without the end-of-previous-line flag the same offset goes to the lower line. The snap
    // request is dropped together with the stale flag, which leaves no flags at all.
    const SelectionPoint lower = Located(5, kPointStale | kPointSnapBackwards);
    EXPECT_EQ(lower.lineIndex, 1);
    EXPECT_EQ(lower.x, 0);
    EXPECT_EQ(lower.flags, 0);
}

TEST_F(PositionsTest, StyleAskingForTheLineEndMovesTheWrapCaretUp) {
    StyleRecord style = BaseStyle();
    // This style value alone puts the wrap caret on the upper line: Located(5) passes no flags,
    // yet the point comes back with the end-of-previous-line flag set. The run starts at 5 and is
    // not ended, so it covers offset 10 too; the second check therefore shows that the break
    // before 10, and not a missing style, keeps that caret down.
    style.styleReserved1 = 1;
    StartStyleRun(5, AddTestStyle(style));
    const SelectionPoint point = Located(5);
    EXPECT_EQ(point.lineIndex, 0);
    EXPECT_EQ(point.flags, kPointEndOfPreviousLine);
    // A line that starts a paragraph keeps its caret.
    EXPECT_EQ(Located(10).lineIndex, 2);
}

TEST_F(PositionsTest, HitTestTable) {
    struct Case {
        std::int64_t v, h, flags;
        std::int64_t offset;
        std::int64_t x;
    };
    // Columns are v, h, flags, then the expected offset and x. Character 1 spans 10..20, so its
    // middle is 15: h 14 gives boundary 1 and h 15 gives boundary 2. With kHitBoundaryBefore the
    // middle doesn't count, and h 10 to 19 would give 1, while 20 already belongs to the next
    // character.
    const std::vector<Case> cases{
        {5, 0, 0, 0, 0},
        {5, 14, 0, 1, 10},
        {5, 15, 0, 2, 20},                   // halfway: the later boundary
        {5, 15, kHitBoundaryBefore, 1, 10},  // the boundary before the character
        {5, 19, kHitBoundaryBefore, 1, 10},
        {5, 20, kHitBoundaryBefore, 2, 20},
        {17, 200, 0, 9, 40},  // right of a line with a break: before the break
        {30, 24, 0, 12, 20},
        {30, 25, 0, 13, 30},  // a tie goes to the later boundary
        {50, 0, 0, 14, 40},   // below the last line: the text length
        {-5, 100, 0, 0, 0},   // above the text: its start
        {100, 45, 0, 14, 40},
    };
    for (const Case& c : cases) {
        const SelectionPoint point = Hit(c.v, c.h, c.flags);
        EXPECT_EQ(point.offset, c.offset) << c.v << "," << c.h;
        EXPECT_EQ(point.x, c.x) << c.v << "," << c.h;
    }
}

// The end of the upper line and the start of the lower one are both offset 5. The line index has
// to stay 0, or a click to the right of "abcd " would put the caret a line below the click.
TEST_F(PositionsTest, HitRightOfAWrappedLineIsTheEndOfThatLine) {
    const SelectionPoint point = Hit(5, 180);
    EXPECT_EQ(point.offset, 5);
    EXPECT_EQ(point.lineIndex, 0);
    EXPECT_EQ(point.x, 50);
    // The hit position keeps the h that was asked for, 180, not the x of the boundary that was
    // found.
    EXPECT_EQ(point.hitV, 5);
    EXPECT_EQ(point.hitH, 180);
}

TEST_F(PositionsTest, HitBelowTheTextKeepsTheClampedPoint) {
    // The three lines end at v 36 and the page at h 200, so the clamped point is the last position
    // inside both, 35 and 199. A point below the text counts as its end, which is why h goes to
    // the right edge even though -30 lies to the left.
    const SelectionPoint point = Hit(500, -30);
    EXPECT_EQ(point.hitV, 35);
    EXPECT_EQ(point.hitH, 199);
}

TEST_F(PositionsTest, HitAtExtremeCoordinatesLandsOnTheText) {
    // Adding to or subtracting from these limits would overflow a signed integer, which C++ leaves
    // undefined, so coordinates have to be limited before any arithmetic. The results must match
    // those of ordinary points far outside the text: its end, its start, and the end of the first
    // line.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(Hit(kMax, kMax).offset, 14);
    EXPECT_EQ(Hit(kMin, kMin).offset, 0);
    EXPECT_EQ(Hit(5, kMax).offset, 5);
    // One extreme point serves as both point arguments, so a plain sum of the two would overflow
    // as well. The result 0 stands for no page.
    const Point window{kMax, kMin};
    EXPECT_EQ(PageShapeIndexAtPoint(Doc(), &window, &window, nullptr), 0);
}

TEST_F(PositionsTest, HitInAnEmptyTextIsZero) {
    SetText(u"");
    // Even an empty text has a line record, 12 high and zero wide, which gives the caret a place.
    // The block and the extent are set to match it, since the lines left by SetUp would otherwise
    // still describe 14 units.
    SetLines({Line(0, kWholeLine | kLineFirstOfParagraph, {0, 0, 12, 0})});
    Block()->bounds = {0, 0, 12, 0};
    Doc()->extent = {0, 0, 12, 200};
    // One point on the line, one below and to the right of it, one above and to the left: each
    // must give offset 0 at x 0.
    for (const Point& p : {Point{5, 5}, Point{50, 300}, Point{-5, -5}}) {
        const SelectionPoint point = Hit(p.v, p.h);
        EXPECT_EQ(point.offset, 0);
        EXPECT_EQ(point.x, 0);
    }
    // Offset 3 lies beyond the empty text and is clamped to 0 before it is placed.
    EXPECT_EQ(Located(3).x, 0);
}

TEST_F(PositionsTest, HitAndSnapKeepCombiningSequencesWhole) {
    // The new text is also 14 units long with its break at 9, so the three line records from SetUp
    // still fit it. The e at 1 and the acute at 2 form one character that ends at x 20; a hit
    // there must give 3, since 2 would split the pair.
    SetText(u"ae\u0301c efgh\rijkl");  // the acute (2) is 0 wide: 2 and 3 share a position
    EXPECT_EQ(Hit(5, 20).offset, 3);
    EXPECT_EQ(Hit(5, 20, kHitBoundaryBefore).offset, 3);
    // Offset 2 lies between the e and its accent. With the backwards flag the snap goes to 1, the
    // start of the sequence; without it, to 3, its end. The return value tells whether the point
    // moved, so offset 3, already a boundary, gives 0.
    SelectionPoint inside{};
    inside.offset = 2;
    inside.flags = kPointSnapBackwards;
    EXPECT_EQ(SnapToCharacterBoundary(Doc(), &inside), 1);
    EXPECT_EQ(inside.offset, 1);
    inside.offset = 2;
    inside.flags = 0;
    EXPECT_EQ(SnapToCharacterBoundary(Doc(), &inside), 1);
    EXPECT_EQ(inside.offset, 3);
    inside.offset = 3;
    EXPECT_EQ(SnapToCharacterBoundary(Doc(), &inside), 0);
}

TEST_F(PositionsTest, SnapLeavesHiddenTextWhenTheDocumentHidesIt) {
    StyleRecord hidden = BaseStyle();
    // Slots are numbered from 1 while the array starts at 0, hence the minus one.
    hidden.styleValues[kSlotHidden - 1] = 1;
    StartStyleRun(2, AddTestStyle(hidden));
    // Going back to style 0 at 4 limits the hidden run to 2..4. Without this the run would reach
    // the end of the text and the snap could not stop at 4.
    StartStyleRun(4, 0);
    // Hidden text is skipped only while the document hides it. With the attribute set, offset 2
    // moves to 4, the end of the run; once it is cleared, the same offset is an ordinary boundary
    // and the call reports no move.
    Doc()->attributes |= kAttrHideHidden;
    SelectionPoint point{};
    point.offset = 2;
    EXPECT_EQ(SnapToCharacterBoundary(Doc(), &point), 1);
    EXPECT_EQ(point.offset, 4);
    Doc()->attributes &= ~kAttrHideHidden;
    point.offset = 2;
    EXPECT_EQ(SnapToCharacterBoundary(Doc(), &point), 0);
}

TEST_F(PositionsTest, ClickStepsOverACarriageReturnOnlyWellRightOfItsLeftEdge) {
    struct Case {
        std::int64_t v, h;
        std::int64_t offset;
        std::uint16_t flags;
    };
    // The break at 9 spans 40..50 on the line from 12 to 24.
    const std::vector<Case> cases{{17, 46, 10, kPointStale},
                                  {17, 45, 9, kPointEndOfPreviousLine},
                                  {30, 46, 9, kPointEndOfPreviousLine}};
    for (const Case& c : cases) {
        SelectionPoint point{};
        point.offset = 9;
        point.flags = kPointEndOfPreviousLine;
        StepOverSpecialCharacter(Doc(), &point, c.v, c.h);
        EXPECT_EQ(point.offset, c.offset) << c.h;
        EXPECT_EQ(point.flags, c.flags) << c.h;
    }
    // Not a carriage return: nothing moves.
    SelectionPoint letter{};
    letter.offset = 6;
    // Offset 6 is a letter at x 10..20; even a click far to its right, at 49, leaves it alone.
    StepOverSpecialCharacter(Doc(), &letter, 17, 49);
    EXPECT_EQ(letter.offset, 6);
}

TEST_F(PositionsTest, CaretRectangleIsOneUnitWide) {
    // A nonzero origin shows that the rectangle is moved out of document coordinates. Offset 7 is
    // two units into the second line, {12, 20, 24, 21} in the document; taking off 2 vertically
    // and 3 horizontally gives {10, 17, 22, 18}.
    Doc()->visualOrigin = {2, 3};
    for (std::int64_t offset : {0, 7, 14}) {
        Rect rect{};
        EXPECT_EQ(GetCaretRect(DocRef(), offset, &rect), 1);
        EXPECT_EQ(rect.right - rect.left, 1) << offset;
    }
    Rect rect{};
    GetCaretRect(DocRef(), 7, &rect);
    EXPECT_EQ(rect, (Rect{10, 17, 22, 18}));
    SetSelectionRanges({{1, 3}});
    {
        MemoryLock selection(Doc()->selection);
        // A stale first point makes the call work out the position from the offset instead of
        // relying on a line and x already held in the point.
        selection.As<SelectionPoint>()[0].flags = kPointStale;
    }
    // Offset -1 asks for the selection instead of a given offset. The rectangle is that of the
    // range's start, offset 1: x 10 less 3 is 7, and the top 0 less 2 is -2. The result is 0 here,
    // though the rectangle is filled in.
    EXPECT_EQ(GetCaretRect(DocRef(), -1, &rect), 0);
    EXPECT_EQ(rect, (Rect{-2, 7, 10, 8}));
}

TEST_F(PositionsTest, CharRectCoversOneCharacterAndIsEmptyAtTheEnd) {
    Rect rect{};
    EXPECT_EQ(CharRect(DocRef(), 6, false, false, &rect), 3);
    EXPECT_EQ(rect, (Rect{12, 10, 24, 20}));
    // Offset 14 has no character to cover, so the rectangle keeps the height of the last line but
    // has no width, with left and right both 40.
    CharRect(DocRef(), 14, false, false, &rect);
    EXPECT_EQ(rect, (Rect{24, 40, 36, 40}));
}

TEST_F(PositionsTest, RangeBoundsUniteTheLinesBetweenTheEnds) {
    // Room for one record is enough, since each case below overwrites record 0.
    MemoryRef ranges = NewMemory(Memory(), sizeof(OffsetRange), 1, 1, ClearMode::kClear);
    const OffsetRange oneLine{1, 3};
    PutRecord(ranges, 0, oneLine);
    Rect rect{};
    EXPECT_EQ(GetOffsetRangeBounds(DocRef(), ranges, false, false, &rect), 3);
    EXPECT_EQ(rect, (Rect{0, 10, 12, 30}));
    // From offset 2 the first line runs over 20..50, and up to offset 7 the second over 0..20. The
    // union spans 0..50, wider than either end alone would suggest.
    const OffsetRange twoLines{2, 7};
    PutRecord(ranges, 0, twoLines);
    GetOffsetRangeBounds(DocRef(), ranges, false, false, &rect);
    EXPECT_EQ(rect, (Rect{0, 0, 24, 50}));
    // An end where the line wraps stays on the upper line.
    const OffsetRange toWrap{1, 5};
    PutRecord(ranges, 0, toWrap);
    GetOffsetRangeBounds(DocRef(), ranges, false, false, &rect);
    EXPECT_EQ(rect, (Rect{0, 10, 12, 50}));
    DisposeMemory(ranges);
}

// One page 100 high repeating downwards with gaps of 20.
class PagePositionsTest : public TextFixture {
protected:
    // A page of 100 and a gap of 20 repeat every 120, so the extent of 340 holds three pages, at
    // 0..100, 120..220 and 240..340, with gaps at 100..120 and 220..240. The numbers in the tests
    // below rest on this.
    void SetUp() override {
        TextFixture::SetUp();
        Doc()->docInfo.flags |= kPagesRepeatDown;
        Doc()->docInfo.verticalGap = 20;
        const Rect page{0, 0, 100, 200};
        SetShapeRect(Doc()->pageArea, &page);
        Doc()->extent = {0, 0, 340, 200};
    }
};

TEST_F(PagePositionsTest, GapBetweenPagesIsReportedWithoutAPage) {
    struct Case {
        std::int64_t v;
        std::int64_t page;
        bool gap;
    };
    // The page column is the index of the rectangle in the page shape, which holds one, so the
    // second and third repeats at 130 and 250 give 1 again. In a gap the index is 0, and the mask
    // bit tells the gap apart from other points without a page.
    const std::vector<Case> cases{
        {50, 1, false}, {110, 0, true}, {130, 1, false}, {235, 0, true}, {250, 1, false}};
    for (const Case& c : cases) {
        const Point window{c.v, 50};
        std::uint16_t mask = 0;
        EXPECT_EQ(PageShapeIndexAtPoint(Doc(), &window, nullptr, &mask), c.page) << c.v;
        EXPECT_EQ((mask & kPointInPageGap) != 0, c.gap) << c.v;
        EXPECT_EQ((ClassifyPoint(Doc(), &window, nullptr) & kPointInPageGap) != 0, c.gap) << c.v;
    }
}

TEST_F(PagePositionsTest, ClassifiesAroundTheExtent) {
    const Point below{400, 50};
    const std::uint16_t mask = ClassifyPoint(Doc(), &below, nullptr);
    // Both bits are masked together to show that a point below the extent is not also reported as
    // above it.
    EXPECT_EQ(mask & (kPointBelowExtent | kPointAboveExtent), kPointBelowExtent);
    const Point inside{50, 50};
    EXPECT_EQ(ClassifyPoint(Doc(), &inside, nullptr) & (kPointInPage | kPointInPageText),
              kPointInPage | kPointInPageText);
    const Point left{50, -5};
    EXPECT_NE(ClassifyPoint(Doc(), &left, nullptr) & kPointLeftOfExtent, 0);
}

TEST_F(PagePositionsTest, RepeatedPageIndexGivesTheCycleAndItsOffset) {
    // Two pages side by side per cycle.
    SetRecordCount(Doc()->pageArea, 3);
    const Rect rects[3] = {{0, 0, 100, 190}, {0, 0, 100, 90}, {0, 100, 100, 190}};
    for (int i = 0; i < 3; ++i) PutRecord(Doc()->pageArea, i, rects[i]);
    Point offset{};
    // Pages count from 0 across the repeats. With two per cycle, page 3 is page 1 of the second
    // cycle, moved down by 120, and page 4 is page 0 of the third, moved down by 240.
    EXPECT_EQ(RepeatedPageIndex(Doc(), 3, &offset), 1);
    EXPECT_EQ(offset, (Point{120, 0}));
    EXPECT_EQ(RepeatedPageIndex(Doc(), 4, &offset), 0);
    EXPECT_EQ(offset, (Point{240, 0}));
    Rect page{};
    ASSERT_TRUE(GetPageRect(Doc(), 3, &page));
    EXPECT_EQ(page, (Rect{120, 100, 220, 190}));
    std::int64_t number = 0;
    const Rect onThird{130, 110, 140, 120};
    // The result is the page within its cycle, while number counts across the repeats: v 130 lies
    // in the second cycle and h 110 on its right page, which makes 1 and 3.
    EXPECT_EQ(PageIndexOfRect(Doc(), &onThird, &number, nullptr), 1);
    EXPECT_EQ(number, 3);

    // When pages don't repeat there is no cycle to reduce by: the index comes back unchanged,
    // although 3 is beyond the two pages, and the offset is reset to zero.
    Doc()->docInfo.flags &= ~kPagesRepeatDown;
    EXPECT_EQ(RepeatedPageIndex(Doc(), 3, &offset), 3);
    EXPECT_EQ(offset, (Point{0, 0}));
}

TEST_F(PagePositionsTest, PageIndexAtPointLimitsToTheLastPage) {
    Point repeat{};
    std::int64_t periodV = 0;
    std::int64_t lastBottom = 0;
    const Point far{5000, 10};
    // At 120 per page, v 5000 would be page 41, but the extent ends on page 2 and limits the
    // result. The last bottom of 359 is the final position of that page's period, 240 + 120 - 1,
    // so it includes the gap below the page.
    EXPECT_EQ(PageIndexAtPoint(Doc(), &far, &repeat, nullptr, &periodV, &lastBottom, false), 2);
    EXPECT_EQ(periodV, 120);
    EXPECT_EQ(lastBottom, 359);
    EXPECT_EQ(repeat, (Point{240, 0}));
    const Point second{130, 10};
    // Outputs that the caller doesn't want may be null.
    EXPECT_EQ(PageIndexAtPoint(Doc(), &second, &repeat, nullptr, nullptr, nullptr, false), 1);
    EXPECT_EQ(repeat, (Point{120, 0}));
}

TEST_F(PagePositionsTest, WindowPointsTakeTheOriginsAndScaling) {
    Doc()->visualOrigin = {100, 10};
    Doc()->port.originV = 5;
    Doc()->port.originH = 1;
    const Point window{20, 30};
    const Point extra{1, 2};
    Point out{};
    WindowToDocumentPoint(Doc(), &window, &extra, &out);
    // Window point plus extra point plus visual origin, less the port origin: 20 + 1 + 100 - 5 =
    // 116 and 30 + 2 + 10 - 1 = 41.
    EXPECT_EQ(out, (Point{116, 41}));
    // The scale is divided out of the window point before the origins apply, which are not scaled
    // themselves: 20 / 2 - 5 + 100 = 105 and 30 / 2 - 1 + 10 = 24. Dividing after the port origin
    // would give another v.
    Doc()->scaling.factor = 0x00020001;  // twice the size
    WindowToDocumentPoint(Doc(), &window, nullptr, &out);
    EXPECT_EQ(out, (Point{105, 24}));
}

TEST(PositionsDirection, SegmentRunExtentStopsAtTheLineEnd) {
    std::vector<LineRecord> lines(3);
    lines[0].rect = {0, 10, 12, 30};
    lines[1].rect = {0, 30, 12, 60};
    lines[1].flags = kLineLastSegment;
    lines[2].rect = {12, 0, 24, 90};
    std::int64_t left = 0;
    std::int64_t right = 0;
    // The second argument is a number of segments, with 0 meaning up to the end of the line, and
    // the third is how many records there are. Here the run ends at the segment flagged as last;
    // reading on would widen it to 0..90.
    SegmentRunExtent(lines.data(), 0, 3, &left, &right);
    EXPECT_EQ(left, 10);
    EXPECT_EQ(right, 60);
    SegmentRunExtent(lines.data(), 1, 3, &left, &right);
    EXPECT_EQ(right, 30);
    // A count beyond the records reads only as far as they go.
    SegmentRunExtent(lines.data(), 9, 1, &left, &right);
    EXPECT_EQ(right, 30);
}

TEST_F(PositionsTest, DirectionCheckCountsTheFirstCallAsAChange) {
    // The flag is set beforehand so that its removal below is the work of the check.
    Block()->flags |= kBlockLinesValid;
    EXPECT_EQ(CheckSystemDirection(Doc()), 1);
    EXPECT_NE(Block()->flags & kBlockNeedsLayout, 0);
    // Lines placed for the other direction are not kept by a partial layout.
    EXPECT_EQ(Block()->flags & kBlockLinesValid, 0);
    EXPECT_EQ(CheckSystemDirection(Doc()), 0);
}

}  // namespace
}  // namespace TextEngine::Testing

namespace TextEngine::Testing {
namespace {

// The same text laid out by the line computation on a page 50 wide: "abcd " wraps, "efgh\r"
// ends its paragraph, "ijkl" is the last line; lines are 10 high.
class LaidOutPositionsTest : public LayoutFixture {
protected:
    // The page width of 50 holds five units, which makes the computed breaks fall where the
    // hand-built lines had them. A failed assertion here keeps the test bodies from running on
    // lines with other offsets.
    void SetUp() override {
        LayoutFixture::SetUp();
        SetPageArea({0, 0, 1000, 50});
        SetText(u"abcd efgh\rijkl");
        Layout();
        ASSERT_EQ(LineOffsets(), (std::vector<std::uint16_t>{0, 5, 10}));
    }

    // Uses the returned offset, where Hit above reads the filled-in point, so both ways of getting
    // the result are covered.
    std::int64_t HitOffset(std::int64_t v, std::int64_t h, std::int64_t flags = 0) {
        const Point point{v, h};
        SelectionPoint out{};
        return DefaultPointToChar(Doc(), &point, flags, &out);
    }
};

TEST_F(LaidOutPositionsTest, HitTestsOnComputedLines) {
    struct Case {
        std::int64_t v, h, flags, offset;
    };
    // Below the extent (the laid-out text) a click goes to the end of the text.
    const std::vector<Case> cases{{5, 15, 0, 2},   {5, 15, kHitBoundaryBefore, 1},
                                  {15, 49, 0, 9},  {15, 0, 0, 5},
                                  {25, 49, 0, 14}, {900, 49, 0, 14},
                                  {900, 0, 0, 14}};
    for (const Case& c : cases) EXPECT_EQ(HitOffset(c.v, c.h, c.flags), c.offset) << c.v << "," << c.h;
}

TEST_F(LaidOutPositionsTest, CaretAndWrapOnComputedLines) {
    Rect rect{};
    GetCaretRect(DocRef(), 7, &rect);
    EXPECT_EQ(rect, (Rect{10, 20, 20, 21}));
    SelectionPoint wrap{};
    wrap.offset = 5;
    wrap.flags = kPointEndOfPreviousLine;
    LocateSelectionPoint(Doc(), &wrap);
    EXPECT_EQ(wrap.lineIndex, 0);
    EXPECT_EQ(wrap.x, 50);
}

}  // namespace
}  // namespace TextEngine::Testing

namespace TextEngine::Testing {
namespace {

// Builds the segments of one line in the order given. The layout must not be empty, since front
// and back of an empty vector are undefined. The line-end flags are added to the direction flag,
// not put in its place.
std::vector<LineRecord> Segments(const std::vector<std::pair<Rect, bool>>& layout) {
    std::vector<LineRecord> segments;
    for (const auto& [rect, rtl] : layout) {
        LineRecord segment;
        segment.rect = rect;
        segment.flags = rtl ? kLineRightToLeft : 0;
        segments.push_back(segment);
    }
    segments.front().flags |= kLineFirstSegment;
    segments.back().flags |= kLineLastSegment;
    return segments;
}

std::vector<std::int64_t> Lefts(const std::vector<LineRecord>& segments) {
    std::vector<std::int64_t> lefts;
    for (const LineRecord& segment : segments) lefts.push_back(segment.rect.left);
    return lefts;
}

TEST(RightToLeftPlacement, RunsOfTwoOrMoreAreReversedInPlace) {
    // a left-to-right segment, then a right-to-left run of widths 10, 20, 30.
    std::vector<LineRecord> line = Segments(
        {{{0, 0, 10, 5}, false}, {{0, 5, 10, 15}, true}, {{0, 15, 10, 35}, true}, {{0, 35, 10, 65}, true}});
    // The run fills 5..65 and is laid out again from its right edge: width 10 goes to 55, 20 to
    // 35, 30 to 5. Rectangles move while records keep their order, and the left-to-right segment
    // stays at 0.
    ReverseRightToLeftSegments(line.data(), 0, static_cast<std::int64_t>(line.size()));
    EXPECT_EQ(Lefts(line), (std::vector<std::int64_t>{0, 55, 35, 5}));
    EXPECT_EQ(line[1].rect.right - line[1].rect.left, 10);
}

TEST(RightToLeftPlacement, MirroringPlacesRunsFromTheRightInRightToLeftParagraphs) {
    std::vector<LineRecord> line = Segments({{{0, 0, 10, 20}, false}, {{0, 20, 10, 50}, true}});
    const LineSpan area{0, 100};
    // The first run covers 0..20; mirrored in an area of 0..100 its left edge lands at 100 - 20 =
    // 80, so it has to move by 80.
    EXPECT_EQ(RunMirrorShift(area, line.data(), 2, 0), 80);
    // Direction 1 leaves the line as it is. This call has to come first, because the one with -1
    // changes the same records: 0..20 goes to 80 and 20..50 to 50.
    MirrorLineRuns(area, line.data(), 1, 0, 2);
    EXPECT_EQ(Lefts(line), (std::vector<std::int64_t>{0, 20}));
    MirrorLineRuns(area, line.data(), -1, 0, 2);
    EXPECT_EQ(Lefts(line), (std::vector<std::int64_t>{80, 50}));
    EXPECT_EQ(MirrorPosition(area, 30), 70);
    // Mirroring swaps the ends, 10 to 90 and 30 to 70, so the span has to be put in order again to
    // keep its left below its right.
    EXPECT_EQ(MirrorSpan(area, {10, 30}), (LineSpan{70, 90}));
}

}  // namespace
}  // namespace TextEngine::Testing

namespace TextEngine::Testing {
namespace {

class LazyLayoutPositionsTest : public LayoutFixture {};

TEST_F(LazyLayoutPositionsTest, HitTestLaysTheBlockOutFirst) {
    SetPageArea({0, 0, 1000, 50});
    SetText(u"abcd efgh\r");
    // Assigning the flags marks the block as edited with no layout done, so the hit test must
    // compute the lines itself before it can search them. The cleared flag below proves that it
    // did.
    Block()->flags = kBlockEditedFlags;
    const Point belowText{900, 20};
    SelectionPoint out{};
    // Below the final break lies its empty line: the text length.
    EXPECT_EQ(DefaultPointToChar(Doc(), &belowText, 0, &out), 10);
    EXPECT_EQ(Block()->flags & kBlockNeedsLayout, 0);
    EXPECT_EQ(out.x, 0);
    const Point onSecondLine{12, 20};
    // v 12 falls on the second line, which starts at 5; h 20 is two units further on, hence 7.
    EXPECT_EQ(DefaultPointToChar(Doc(), &onSecondLine, 0, &out), 7);
}

}  // namespace
}  // namespace TextEngine::Testing
