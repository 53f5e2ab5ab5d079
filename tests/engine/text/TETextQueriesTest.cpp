/*
 * Checks the answers of the text queries on small documents whose offsets can be counted by hand.
 * A test sets its text, then the style runs, line records or selection points laid over it, and
 * compares the offsets or the list that the query gives back. The line tests share four hand-made
 * records and the selection tests a text of 40 letters, which some replace. Lock counts have a
 * test of their own, because a query that kept a lock could still answer correctly.
 */
#include "engine/text/TETextQueries.h"

#include "engine/format/detail/TERuns.h"
#include "engine/layout/detail/TECharGeometry.h"
#include "engine/select/TESelectionPoint.h"
#include "tests/engine/support/TETextFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Copies the list record by record and then disposes of it, so the handle must not be used after
// the call. A null handle becomes an empty vector, which is why tests that expect no list at all
// compare the handle itself with nullptr.
std::vector<OffsetRange> RangesOf(MemoryRef ref) {
    std::vector<OffsetRange> ranges;
    if (!ref) return ranges;
    ranges.resize(static_cast<std::size_t>(GetRecordCount(ref)));
    for (std::size_t i = 0; i < ranges.size(); ++i) GetRecord(ref, static_cast<std::int64_t>(i), &ranges[i]);
    DisposeMemory(ref);
    return ranges;
}

// ---- Words and class ranges ------------------------------------------------------------------

struct WordCase {
    std::int64_t position;
    SearchSide side;
    TrailingSpaces spaces;
    OffsetRange expected;
};

// The words lie at 0 to 5, 6 to 11 and 13 to 18, the comma at 11 and the spaces at 5 and 12. An
// offset at the end of a word, such as 5 or 11, still finds that word going forward. Offset 12 has
// a separator on both sides, so the side decides: forward gives the space, backward the comma.
// Offsets outside the text count as its nearest end.
TEST_F(TextFixture, FindWordFindsTheWordBetweenSeparators) {
    SetText(u"hello world, again");
    const WordCase cases[] = {
        {2, SearchSide::kForward, TrailingSpaces::kExclude, {0, 5}},
        {2, SearchSide::kForward, TrailingSpaces::kInclude, {0, 6}},
        {0, SearchSide::kForward, TrailingSpaces::kExclude, {0, 5}},
        {5, SearchSide::kForward, TrailingSpaces::kExclude, {0, 5}},
        {6, SearchSide::kForward, TrailingSpaces::kExclude, {6, 11}},
        {11, SearchSide::kForward, TrailingSpaces::kExclude, {6, 11}},
        {12, SearchSide::kForward, TrailingSpaces::kExclude, {12, 13}},
        {12, SearchSide::kBackward, TrailingSpaces::kExclude, {11, 12}},
        {18, SearchSide::kForward, TrailingSpaces::kExclude, {13, 18}},
        {99, SearchSide::kForward, TrailingSpaces::kExclude, {13, 18}},
        {-7, SearchSide::kForward, TrailingSpaces::kExclude, {0, 5}},
    };
    for (const WordCase& c : cases) {
        // Starts at -1 so that a call that writes nothing cannot match an expected range.
        OffsetRange found{-1, -1};
        FindWord(DocRef(), c.position, &found.start, &found.end, c.side, c.spaces);
        EXPECT_EQ(found, c.expected) << "position " << c.position;
    }
}

// Offset 4 falls between the e and its mark. The mark belongs to the word, which therefore ends at
// 5, where the space is.
TEST_F(TextFixture, FindWordKeepsCombiningMarksWithTheirLetter) {
    SetText(u"cafe\u0301 bar");
    OffsetRange found;
    FindWord(DocRef(), 4, &found.start, &found.end, SearchSide::kForward, TrailingSpaces::kExclude);
    EXPECT_EQ(found, (OffsetRange{0, 5}));
}

// Units 2 to 8 are in cells of 2 + 1 = 3 units, counted from the start of the run: {2, 5} and {5,
// 8}. Offset 6 is in the second cell, and the digits before it do not widen the answer.
TEST_F(TextFixture, FindWordInAStyleOfSeveralUnitsIsTheCharacterCell) {
    SetText(u"ab123456cd");
    StyleRecord wide = BaseStyle();
    wide.charUnitsMinusOne = 2;
    StartStyleRun(2, AddTestStyle(wide));
    StartStyleRun(8, 0);
    OffsetRange found;
    FindWord(DocRef(), 6, &found.start, &found.end, SearchSide::kForward, TrailingSpaces::kExclude);
    EXPECT_EQ(found, (OffsetRange{5, 8}));
}

// The return at 2 ends the range on the left and is left out of it, while the space at 5 is passed
// over, so the range runs on to the end of the text.
TEST_F(TextFixture, FindClassRangeStopsAtClass40Only) {
    SetText(u"ab\rcd ef");
    OffsetRange found;
    FindClassRange(DocRef(), 4, &found.start, &found.end, SearchSide::kForward);
    EXPECT_EQ(found, (OffsetRange{3, 8}));
}

TEST_F(TextFixture, SkipIgnorableStepsOverCombiningMarks) {
    const std::u16string text = u"e\u0301\u0301x";
    SetText(text);
    RunWalker walker;
    OpenRunWalker(DocRef(), 0, &walker, WalkerParagraphs::kWithout);
    EXPECT_EQ(SkipIgnorable(Doc(), &walker, text.data(), 0, 4, 1), 3);
    EXPECT_EQ(SkipIgnorable(Doc(), &walker, text.data(), 0, 4, 3), 3);
    CloseRunWalker(&walker);
}

TEST_F(TextFixture, GetParagraphRangeAsksTheParagraphProcedure) {
    SetText(u"ab\rcd\ref");
    std::int64_t start = -1;
    std::int64_t end = -1;
    EXPECT_EQ(GetParagraphRange(DocRef(), 4, &start, &end), 0);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 6);
}

// ---- Lines -----------------------------------------------------------------------------------

class LineQueryTest : public TextFixture {
protected:
    // A record holds only where its segment starts; the end of a line comes from the next record,
    // or from the text length, 30, for the last one.
    void SetUp() override {
        TextFixture::SetUp();
        SetText(std::u16string(30, u'a'));
        // A line of two segments (0 and 5), then lines at 10 and 20.
        LineRecord first;
        first.offset = 0;
        first.flags = kLineFirstSegment;
        first.rect = {0, 0, 12, 50};
        first.descent = 2;
        LineRecord second;
        second.offset = 5;
        second.flags = kLineLastSegment;
        second.rect = {0, 60, 14, 110};
        second.descent = 3;
        LineRecord third;
        third.offset = 10;
        third.flags = kLineFirstSegment | kLineLastSegment;
        third.rect = {14, 0, 26, 100};
        // Copied for its flags: a record that is both first and last segment is a whole line by
        // itself.
        LineRecord fourth = third;
        fourth.offset = 20;
        fourth.rect = {26, 0, 38, 90};
        SetLines({first, second, third, fourth});
    }
};

// Offset 7 is in the second segment but gets the whole line, {0, 10}. Offset 10 belongs to the
// line it starts, not the one it ends, and offsets at or past the end of the text get the last
// line.
TEST_F(LineQueryTest, GetLineRangeAtAnswersTheLineHoldingTheOffset) {
    struct Case {
        std::int64_t position;
        OffsetRange expected;
    };
    for (const Case& c : {Case{0, {0, 10}}, Case{7, {0, 10}}, Case{10, {10, 20}}, Case{25, {20, 30}},
                          Case{30, {20, 30}}, Case{99, {20, 30}}}) {
        OffsetRange found;
        GetLineRangeAt(DocRef(), c.position, &found.start, &found.end);
        EXPECT_EQ(found, c.expected) << "position " << c.position;
    }
}

// The index is read and written: given the second segment, it comes back as 0, the first one. The
// result, 2, is the number of segments in the line, and next is the offset at which the following
// line starts.
TEST_F(LineQueryTest, LineGroupMovesToTheFirstSegmentAndCountsTheLine) {
    std::int64_t index = 1;
    std::int64_t first = -1;
    std::int64_t next = -1;
    EXPECT_EQ(LineGroup(Doc(), Block(), &index, &first, &next), 2);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(next, 10);
    index = 4;  // the end record
    EXPECT_EQ(LineGroup(Doc(), Block(), &index, &first, &next), 1);
    EXPECT_EQ(index, 4);
}

TEST_F(LineQueryTest, ALineListWithoutItsEndRecordIsReadOnlyAsFarAsItGoes) {
    SetRecordCount(Block()->lines, 2);  // the two segments of the first line, no end record
    std::int64_t index = 7;
    std::int64_t first = -1;
    std::int64_t next = -1;
    // Index 7 is past the two records left, so the search falls back to the line they form. With
    // no record after it, next is the text length.
    EXPECT_EQ(LineGroup(Doc(), Block(), &index, &first, &next), 2);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(next, 30);
}

// The point's x counts from the left edge of its segment: 60 + 7 = 67. The rectangle and the
// descent cover both segments, so the bottom is 14 and the descent 3, the larger of each.
TEST_F(LineQueryTest, LinePositionSpansTheLineGroup) {
    SelectionPoint point;
    point.lineIndex = 1;
    point.x = 7;
    Rect rect;
    std::int64_t descent = 0;
    EXPECT_EQ(LinePosition(Doc(), Block(), &point, &rect, &descent), 67);
    EXPECT_EQ(rect, (Rect{0, 0, 14, 110}));
    EXPECT_EQ(descent, 3);
}

TEST_F(LineQueryTest, TextBoundsIsTheUnionOfTheLines) {
    Rect bounds;
    TextBounds(DocRef(), &bounds, LayoutFirst::kNo);
    EXPECT_EQ(bounds, (Rect{0, 0, 38, 110}));
    // A hidden block gives an empty rectangle even though its line records are still there.
    Block()->flags |= kBlockHidden;
    TextBounds(DocRef(), &bounds, LayoutFirst::kNo);
    EXPECT_EQ(bounds, (Rect{}));
}

TEST_F(LineQueryTest, LineDescentLeadingIsTheLargestOfTheLinesStyles) {
    StyleRecord deep = BaseStyle();
    deep.descent = 40;  // deeper than any font the port gives style 0
    deep.leading = 2;
    // Gives the deep style to units 5 to 10, exactly the second segment, so its answer is 40 + 2 =
    // 42 and not the descent of 3 stored in the line record.
    StartStyleRun(5, AddTestStyle(deep));
    StartStyleRun(10, 0);
    MemoryLock lines(Block()->lines);
    RunWalker walker;
    OpenRunWalker(DocRef(), 0, &walker, WalkerParagraphs::kWithout);
    EXPECT_EQ(LineDescentLeading(0, lines.As<LineRecord>(), 5, 1, &walker), 42);
    CloseRunWalker(&walker);
}

// ---- Selected ranges -------------------------------------------------------------------------

class SelectionRangesTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        SetText(std::u16string(40, u'a'));
    }
};

// Sorting puts {10, 20} first; the second range then starts where the first ends, at 20 instead of
// 15, so no unit is listed twice.
TEST_F(SelectionRangesTest, OverlappingRangesComeBackSortedAndDisjoint) {
    SetSelectionRanges({{15, 30}, {10, 20}});
    const std::vector<OffsetRange> expected = {{10, 20}, {20, 30}};
    EXPECT_EQ(RangesOf(GetSelectionRanges(DocRef(), nullptr, WholeParagraphs::kNo, TrimSpaces::kNo)),
              expected);
}

// The inner range has its start and its end moved up to 30. It stays in the list as an empty
// range, so callers have to expect empty entries.
TEST_F(SelectionRangesTest, ARangeInsideAnotherBecomesEmpty) {
    SetSelectionRanges({{10, 30}, {12, 20}});
    const std::vector<OffsetRange> expected = {{10, 30}, {30, 30}};
    EXPECT_EQ(RangesOf(GetSelectionRanges(DocRef(), nullptr, WholeParagraphs::kNo, TrimSpaces::kNo)),
              expected);
}

TEST_F(SelectionRangesTest, ACaretWithoutParagraphsListsNothing) {
    SetSelectionRanges({}, 5);
    EXPECT_EQ(GetSelectionRanges(DocRef(), nullptr, WholeParagraphs::kNo, TrimSpaces::kNo), nullptr);
    const OffsetRange empty{7, 7};
    EXPECT_EQ(GetSelectionRanges(DocRef(), &empty, WholeParagraphs::kNo, TrimSpaces::kNo), nullptr);
}

TEST_F(SelectionRangesTest, AGivenRangeIsOrderedAndClamped) {
    const OffsetRange given{50, 5};
    const std::vector<OffsetRange> expected = {{5, 40}};
    EXPECT_EQ(RangesOf(GetSelectionRanges(DocRef(), &given, WholeParagraphs::kNo, TrimSpaces::kNo)),
              expected);
}

TEST_F(SelectionRangesTest, WholeParagraphsWidenRangesAndTheCaret) {
    SetText(u"ab\rcd\ref");
    SetSelectionRanges({}, 4);
    EXPECT_EQ(RangesOf(GetSelectionRanges(DocRef(), nullptr, WholeParagraphs::kYes, TrimSpaces::kNo)),
              (std::vector<OffsetRange>{{3, 6}}));
    SetSelectionRanges({{1, 4}});
    EXPECT_EQ(RangesOf(GetSelectionRanges(DocRef(), nullptr, WholeParagraphs::kYes, TrimSpaces::kNo)),
              (std::vector<OffsetRange>{{0, 6}}));
    // The range ends at 3, where the second paragraph starts, without taking any of it, so that
    // paragraph is not added. The range to 4 above does reach into it.
    SetSelectionRanges({{1, 3}});
    EXPECT_EQ(RangesOf(GetSelectionRanges(DocRef(), nullptr, WholeParagraphs::kYes, TrimSpaces::kNo)),
              (std::vector<OffsetRange>{{0, 3}}));
}

TEST_F(SelectionRangesTest, TrimmingDropsTheSpacesAfterASelectedWord) {
    SetText(u"hello  world");
    SetSelectionRanges({{0, 7}});
    {
        // The flag is written straight into the locked list, in a block of its own so that the
        // lock is released before the query runs.
        MemoryLock lock(Doc()->selection);
        lock.As<SelectionPoint>()[1].flags = kPointUnitSelection;
    }
    EXPECT_EQ(RangesOf(GetSelectionRanges(DocRef(), nullptr, WholeParagraphs::kNo, TrimSpaces::kYes)),
              (std::vector<OffsetRange>{{0, 5}}));
    EXPECT_EQ(RangesOf(GetSelectionRanges(DocRef(), nullptr, WholeParagraphs::kNo, TrimSpaces::kNo)),
              (std::vector<OffsetRange>{{0, 7}}));
    Doc()->attributes |= kAttrKeepTrailingSpaces;
    EXPECT_EQ(RangesOf(GetSelectionRanges(DocRef(), nullptr, WholeParagraphs::kNo, TrimSpaces::kYes)),
              (std::vector<OffsetRange>{{0, 7}}));
}

// The stored count is not taken at its word: 50 still gives the one range present, and a negative
// count gives no list.
TEST_F(SelectionRangesTest, ARangeCountBeyondTheListIsNotRead) {
    SetSelectionRanges({{1, 2}});
    Doc()->selectionRangeCount = 50;
    EXPECT_EQ(RangesOf(GetSelectionRanges(DocRef(), nullptr, WholeParagraphs::kNo, TrimSpaces::kNo)),
              (std::vector<OffsetRange>{{1, 2}}));
    Doc()->selectionRangeCount = -3;
    EXPECT_EQ(GetSelectionRanges(DocRef(), nullptr, WholeParagraphs::kNo, TrimSpaces::kNo), nullptr);
}

// ---- Lock balance ----------------------------------------------------------------------------

TEST_F(LineQueryTest, QueriesLeaveEveryRecordAsLockedAsTheyFoundIt) {
    // Reads the handles afresh on each call, in a fixed order, so the two vectors can be compared
    // place by place.
    auto locks = [&] {
        return std::vector<std::uint16_t>{GetLockCount(DocRef()),
                                          GetLockCount(Doc()->blocks),
                                          GetLockCount(Block()->text),
                                          GetLockCount(Block()->lines),
                                          GetLockCount(Doc()->styles),
                                          GetLockCount(Doc()->styleRuns),
                                          GetLockCount(Doc()->paragraphRuns)};
    };
    const std::vector<std::uint16_t> before = locks();
    std::int64_t start = 0;
    std::int64_t end = 0;
    FindWord(DocRef(), 3, &start, &end, SearchSide::kForward, TrailingSpaces::kInclude);
    FindClassRange(DocRef(), 3, &start, &end, SearchSide::kBackward);
    GetParagraphRange(DocRef(), 3, &start, &end);
    GetLineRangeAt(DocRef(), 12, &start, &end);
    SetSelectionRanges({{2, 4}});
    DisposeMemoryIfAny(GetSelectionRanges(DocRef(), nullptr, WholeParagraphs::kYes, TrimSpaces::kYes));
    Rect bounds;
    TextBounds(DocRef(), &bounds, LayoutFirst::kYes);
    EXPECT_EQ(locks(), before);
}

// ---- Character tests -------------------------------------------------------------------------

struct UnitCase {
    char16_t unit;
    bool space;
    bool graphic;
    bool punctuation;
};

// In these rows a space is not graphic, punctuation is graphic as well, and the control units
// 0x0007 and 0x007F are none of the three.
TEST(CharacterTests, ClassifyOneUnit) {
    const UnitCase cases[] = {
        {u' ', true, false, false},    {u'\t', true, false, false},   {u'a', false, true, false},
        {u'7', false, true, false},    {u'.', false, true, true},     {u'$', false, true, true},
        {0x0007, false, false, false}, {0x007F, false, false, false}, {0x2003, true, false, false},
        {0x00E9, false, true, false},  {0x00BF, false, true, true},   {0x2013, false, true, true},
        {0x2014, false, true, true},   {0x201C, false, true, true},   {0x2019, false, true, true},
    };
    for (const UnitCase& c : cases) {
        EXPECT_EQ(IsSpaceUnit(c.unit), c.space) << std::hex << static_cast<int>(c.unit);
        EXPECT_EQ(IsGraphicUnit(c.unit), c.graphic) << std::hex << static_cast<int>(c.unit);
        EXPECT_EQ(IsPunctuationUnit(c.unit), c.punctuation) << std::hex << static_cast<int>(c.unit);
    }
}

}  // namespace
}  // namespace TextEngine::Testing
