// The default line builder on the fixed-width fixture: where lines break, the flags they carry,
// hanging spaces, tabs, segments at style runs and line heights.

#include "tests/engine/support/TELayoutTestFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/layout/TELineLayout.h"

namespace TextEngine::Testing {
namespace {

// Lays out short texts in a column 50 wide, where a character takes 10, and compares the line
// records with positions worked out by hand. A test sets its text, then lays style or paragraph
// runs over it if it needs them, and only then calls Layout. Results are read as line offsets, as
// one record a line, or through Records, where a line cut by a tab or a style run shows its
// separate segments. Tests that need other room replace the page area before Layout. The last test
// lays nothing out and reads a record it fills itself.
class BuildLineTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        SetPageArea(Rect{0, 0, 1000, 50});  // five units a line
    }
};

struct BreakCase {
    const char16_t* text;
    // The offset of each expected line's first character, so the first entry is 0 and the number
    // of entries is the number of lines.
    std::vector<std::uint16_t> lineOffsets;
};

TEST_F(BuildLineTest, LinesBreakAfterSpacesOrInsideWordsTooLongForTheLine) {
    const BreakCase cases[] = {
        {u"abc defgh", {0, 4}},         // the space ends the first line
        {u"abcdefghijkl", {0, 5, 10}},  // a word longer than the line is cut where it overflows
        {u"ab cd ef gh", {0, 6}},       // "ab cd" fits exactly, its space hangs
        {u"abcde", {0}},                // exactly full
    };
    for (const BreakCase& c : cases) {
        SetText(c.text);
        Block()->flags = kBlockEditedFlags;  // new text: no old line stands
        Layout();
        EXPECT_EQ(LineOffsets(), c.lineOffsets) << std::u16string(c.text).size();
    }
}

TEST_F(BuildLineTest, AWordCutInsideCarriesTheSplitFlag) {
    SetText(u"abcdefghijkl");
    Layout();
    const std::vector<LineRecord> lines = LineStarts();
    ASSERT_EQ(lines.size(), 3u);
    // The cuts at 5 and 10 both fall inside the word; the third line holds "kl" and ends with the
    // text, so nothing is split there.
    EXPECT_EQ(lines[0].flags & kLineSplitInWord, kLineSplitInWord);
    EXPECT_EQ(lines[1].flags & kLineSplitInWord, kLineSplitInWord);
    EXPECT_EQ(lines[2].flags & kLineSplitInWord, 0);
}

TEST_F(BuildLineTest, TrailingSpacesHangPastTheRightEdgeWithoutMovingTheBreak) {
    SetText(u"aaa   bbb");
    Layout();
    const std::vector<LineRecord> lines = LineStarts();
    ASSERT_EQ(lines.size(), 2u);
    // The letters leave room for two spaces, yet the third one, ending at 60, does not start a
    // line: the next line begins with "bbb".
    EXPECT_EQ(lines[1].offset, 6);
    EXPECT_EQ(lines[0].rect.left, 0);
    EXPECT_EQ(lines[0].rect.right, 60);  // three letters and three spaces, past the edge at 50
    EXPECT_EQ(lines[0].flags & kLineSplitInWord, 0);
}

TEST_F(BuildLineTest, HardBreaksEndLinesWithTheirFlags) {
    SetPageArea(Rect{0, 0, 1000, 500});
    SetText(u"ab\rcd\nef");
    Layout();
    const std::vector<LineRecord> lines = LineStarts();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(LineOffsets(), (std::vector<std::uint16_t>{0, 3, 6}));
    // Masking with both bits shows that a line carries the one and not the other; the last line
    // ends with the text and has neither.
    const std::uint16_t ends = kLineEndsParagraph | kLineEndsWithBreak;
    EXPECT_EQ(lines[0].flags & ends, kLineEndsParagraph);
    EXPECT_EQ(lines[1].flags & ends, kLineEndsWithBreak);
    EXPECT_EQ(lines[2].flags & ends, 0);
    // The line after a paragraph break starts a paragraph; the one after a line break does not.
    EXPECT_EQ(lines[0].flags & kLineFirstOfParagraph, kLineFirstOfParagraph);
    EXPECT_EQ(lines[1].flags & kLineFirstOfParagraph, kLineFirstOfParagraph);
    EXPECT_EQ(lines[2].flags & kLineFirstOfParagraph, 0);
    for (const LineRecord& line : lines) {
        // Nothing cuts these lines into parts, so the one record of a line is its first segment
        // and its last.
        EXPECT_EQ(line.flags & (kLineFirstSegment | kLineLaidOut | kLineLastSegment),
                  kLineFirstSegment | kLineLaidOut | kLineLastSegment);
    }
}

TEST_F(BuildLineTest, WithoutWrapLinesBreakOnlyAtHardBreaks) {
    Doc()->attributes |= kAttrNoWrap;
    SetText(u"one two three four five\rsix seven eight");
    Layout();
    // The first paragraph is 23 characters and its break, so the next line starts at 24. The break
    // takes a width too, which puts the right edge at 24 * 10 = 240, far past the column's 50.
    EXPECT_EQ(LineOffsets(), (std::vector<std::uint16_t>{0, 24}));
    EXPECT_EQ(LineStarts()[0].rect.right, 240);
}

TEST_F(BuildLineTest, LinesStackAtTheStyleHeight) {
    // A word and its space fill the 50 exactly, so each word gets a line of its own.
    SetText(u"aaaa bbbb cccc");
    Layout();
    const std::vector<LineRecord> lines = LineStarts();
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rect.top, static_cast<std::int64_t>(i) * kLineHeight);
        EXPECT_EQ(lines[i].rect.bottom - lines[i].rect.top, kLineHeight);
        EXPECT_EQ(lines[i].descent, kDescent);
        EXPECT_EQ(lines[i].container, 0);
    }
}

TEST_F(BuildLineTest, ATabEndsItsSegmentAtTheNextTabStop) {
    SetPageArea(Rect{0, 0, 1000, 500});
    SetText(u"a\tb");
    Layout();
    const std::vector<LineRecord> records = Records();
    ASSERT_EQ(records.size(), 2u);
    // Default tab spacing 24: the tab after "a" (x = 10) goes to 24.
    EXPECT_EQ(records[0].flags & kLineEndsAtTab, kLineEndsAtTab);
    EXPECT_EQ(records[0].rect.right, 24);
    // The tab belongs to the segment it ends, so "b" opens the second segment of the same line at
    // offset 2.
    EXPECT_EQ(records[1].offset, 2);
    EXPECT_EQ(records[1].rect.left, 24);
    EXPECT_EQ(records[1].rect.right, 34);
    EXPECT_EQ(records[1].flags & kLineLastSegment, kLineLastSegment);
    EXPECT_EQ(records[0].flags & kLineLastSegment, 0);
}

TEST_F(BuildLineTest, StyleRunsCutSegmentsAndTheTallestStyleSetsTheLine) {
    SetPageArea(Rect{0, 0, 1000, 500});
    StyleRecord tall = BaseStyle();
    tall.ascent = 20;
    tall.descent = 5;
    tall.classFlags |= kClassLineSegmentA;
    SetText(u"abcdef");
    StartStyleRun(3, AddTestStyle(tall));
    Layout();
    const std::vector<LineRecord> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].offset, 3);
    EXPECT_EQ(records[1].flags & kLineSegmentClassA, kLineSegmentClassA);
    for (const LineRecord& r : records) {
        // The first segment has only base style text, yet it takes the height and descent of the
        // taller one, as the segments of a line share them.
        EXPECT_EQ(r.rect.bottom, 25);  // ascent 20 + descent 5
        EXPECT_EQ(r.descent, 5);       // one baseline for the line
    }
    EXPECT_EQ(records[0].rect.right, 30);
    EXPECT_EQ(records[1].rect.left, 30);
}

TEST_F(BuildLineTest, IndentsNarrowTheLineAndTheFirstLineIndentOnlyTheFirst) {
    ParagraphRecord indented = BaseParagraph();
    indented.leftIndent = 10;
    indented.firstIndent = 10;
    indented.rightIndent = 0;
    // The first line starts at 10 + 10 = 20 and has 50 left, enough for "aaaa "; the second starts
    // at 10 and has 60, enough for the 50 of "bbbbb".
    SetPageArea(Rect{0, 0, 1000, 70});
    SetText(u"aaaa bbbbb");
    StartParagraphRun(0, AddTestParagraph(indented));
    Layout();
    const std::vector<LineRecord> lines = LineStarts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rect.left, 20);
    EXPECT_EQ(lines[1].rect.left, 10);
    EXPECT_EQ(lines[1].offset, 5);
}

TEST_F(BuildLineTest, LineExtraWidthReadsTheSecondWord) {
    struct Case {
        std::uint16_t word;
        std::int64_t extra;
    };
    // In these words 0x4000 makes the extra negative, and 0x8000 or 0x2000 makes it zero although
    // low bits are set; 0x1FFF comes back whole.
    const Case cases[] = {{0x0005, 5}, {0x4005, -5}, {0x8003, 0}, {0x2005, 0}, {0x1FFF, 0x1FFF}};
    for (const Case& c : cases) {
        LineRecord segment;
        segment.tabInfo = c.word;
        EXPECT_EQ(LineExtraWidth(&segment), c.extra) << c.word;
    }
    // A null segment is accepted and counts as no extra width.
    EXPECT_EQ(LineExtraWidth(nullptr), 0);
}

}  // namespace
}  // namespace TextEngine::Testing
