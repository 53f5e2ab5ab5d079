/*
 * Calls the default procedures for tab positions, line adjustment, paragraph ranges, insertion
 * style and page breaks directly, on small texts and hand-made records. The procedures answer
 * partly by return value and partly by what they change: the tab index, the segment and line
 * rectangles, the range, or the document's pendingBreak and overflowCount. The spacing switch and
 * the pending break outlive a call, so the fixtures reset them between tests.
 */
#include "engine/document/detail/TEDefaultProcs.h"

#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineState.h"
#include "tests/engine/support/TETextFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// ---- Tab positions ---------------------------------------------------------------------------

struct TabCase {
    const char* name;
    // The first number of a stop is its kind (1 left, 2 centre, 3 right, 4 decimal) and the third
    // is its position.
    std::vector<TabStop> stops;
    std::int64_t spacing;
    std::int64_t leftIndent;
    std::int64_t x;
    std::u16string after;  // the text after the tab
    std::int64_t expected;
    // Holds 0x8000 plus the stop's index when a stop was used, so 0x8001 is the second one, and 0
    // when a default position or the indent was.
    std::int64_t expectedIndex;
};

class TabPositionTest : public TextFixture {
protected:
    // Puts the case into a copy of the base paragraph and points an open walker at that copy. The
    // copy has to stay alive while the walker is in use.
    std::int64_t TabAt(const TabCase& c, std::int64_t* index) {
        ParagraphRecord paragraph = BaseParagraph();
        paragraph.defaultTabSpacing = c.spacing;
        paragraph.leftIndent = c.leftIndent;
        paragraph.tabCount = static_cast<std::int16_t>(c.stops.size());
        // The tabs array holds kMaxTabStops entries, so a case must not list more stops than that.
        for (std::size_t i = 0; i < c.stops.size(); ++i) paragraph.tabs[i] = c.stops[i];
        RunWalker walker;
        OpenRunWalker(DocRef(), 0, &walker, WalkerParagraphs::kWith);
        walker.paragraph = &paragraph;
        std::vector<float> positions(c.after.size() + 1, 0.0f);
        // Makes each character 10 units wide: positions[i] is the distance to character i, and the
        // extra last entry is the whole width, 50 for five letters.
        for (std::size_t i = 1; i < positions.size(); ++i) positions[i] = positions[i - 1] + 10.0f;
        const std::int64_t answer =
            DefaultTabPosition(Doc(), &walker, c.x, 0, c.after.data(),
                               static_cast<std::int64_t>(c.after.size()), positions.data(), index);
        CloseRunWalker(&walker);
        return answer;
    }
};

TEST_F(TabPositionTest, AnswersTheNextStopOrDefaultPosition) {
    // With x at 10, a right stop at 200 puts the 50 units of abcde at 200 - 50 = 150. A centre
    // stop takes off half, giving 175, and a decimal stop only the 20 units before the point,
    // giving 180. Eight letters at a right stop of 40 would start at -40, so the lowest position,
    // x + 1 = 11, is used. A left indent beyond x acts as a stop and wins over a later one.
    const TabCase cases[] = {
        {"default spacing", {}, 36, 0, 10, u"", 36, 0},
        {"next default multiple", {}, 36, 0, 36, u"", 72, 0},
        {"right stop after 50 units", {{3, 0, 200, 0}}, 36, 0, 10, u"abcde", 150, 0x8000},
        {"right stop ends at a tab", {{3, 0, 200, 0}}, 36, 0, 10, u"ab\tcde", 180, 0x8000},
        {"centre stop", {{2, 0, 200, 0}}, 36, 0, 10, u"abcde", 175, 0x8000},
        {"decimal stop", {{4, 0, 200, 0}}, 36, 0, 10, u"12.50", 180, 0x8000},
        {"left stop", {{1, 0, 100, 0}}, 36, 0, 10, u"abc", 100, 0x8000},
        {"nearest of two stops", {{1, 0, 300, 0}, {1, 0, 100, 0}}, 36, 0, 10, u"", 100, 0x8001},
        {"stop not beyond x + 1", {{1, 0, 11, 0}}, 36, 0, 10, u"", 36, 0},
        {"right stop never before x + 1", {{3, 0, 40, 0}}, 36, 0, 10, u"abcdefgh", 11, 0x8000},
        {"hanging indent before the stop", {{1, 0, 100, 0}}, 36, 50, 10, u"", 50, 0},
        {"hanging indent without stops", {}, 36, 50, 10, u"", 50, 0},
        {"zero spacing counts as one", {}, 0, 0, 10, u"", 11, 0},
    };
    for (const TabCase& c : cases) {
        std::int64_t index = -1;
        EXPECT_EQ(TabAt(c, &index), c.expected) << c.name;
        EXPECT_EQ(index, c.expectedIndex) << c.name;
    }
}

TEST_F(TabPositionTest, ADamagedStopCountReadsOnlyTheStopsThereAre) {
    ParagraphRecord paragraph = BaseParagraph();
    paragraph.defaultTabSpacing = 36;
    paragraph.tabCount = 999;
    // The only stop added sits in the last entry, so finding it shows that 999 is cut to the
    // array's size and no further. A negative count means no stops and leaves the default spacing.
    paragraph.tabs[kMaxTabStops - 1] = {1, 0, 100, 0};
    RunWalker walker;
    OpenRunWalker(DocRef(), 0, &walker, WalkerParagraphs::kWith);
    walker.paragraph = &paragraph;
    std::int64_t index = -1;
    EXPECT_EQ(DefaultTabPosition(Doc(), &walker, 10, 0, nullptr, 0, nullptr, &index), 100);
    EXPECT_EQ(index, 0x8000 | (kMaxTabStops - 1));
    paragraph.tabCount = -4;
    EXPECT_EQ(DefaultTabPosition(Doc(), &walker, 10, 0, nullptr, 0, nullptr, &index), 36);
    CloseRunWalker(&walker);
}

TEST_F(TabPositionTest, IgnoresStopsWhenTheDocumentSaysSo) {
    Doc()->attributes |= kAttrIgnoreTabStops;
    std::int64_t index = -1;
    // The spacing is now added to x itself, 10 + 36 = 46, and the stop at 100 is passed over.
    EXPECT_EQ(TabAt({"", {{1, 0, 100, 0}}, 36, 0, 10, u"", 0, 0}, &index), 46);
    EXPECT_EQ(index, 0);
}

TEST_F(TabPositionTest, CountsFromTheLineOriginWhenTheTabOriginSaysSo) {
    Doc()->tabOrigin = -2;
    ParagraphRecord paragraph = BaseParagraph();
    paragraph.defaultTabSpacing = 36;
    RunWalker walker;
    OpenRunWalker(DocRef(), 0, &walker, WalkerParagraphs::kWith);
    walker.paragraph = &paragraph;
    std::int64_t index = -1;
    // Steps of 36 counted from the line's origin 100 give 136; counted from 0 the answer would be
    // 144.
    EXPECT_EQ(DefaultTabPosition(Doc(), &walker, 110, 100, nullptr, 0, nullptr, &index), 136);
    CloseRunWalker(&walker);
}

// ---- Line adjustment -------------------------------------------------------------------------

LineRecord Segment(std::uint16_t offset, std::uint16_t flags, std::int64_t left, std::int64_t right) {
    LineRecord segment;
    segment.offset = offset;
    segment.flags = flags;
    segment.rect = {100, left, 112, right};
    segment.descent = 3;
    return segment;
}

class AdjustLineTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        SetText(std::u16string(40, u'a'));
        state.block = Block();
        state.offset = 20;  // the line ends before the text's end
        paragraph = BaseParagraph();
    }
    void TearDown() override {
        // The switch belongs to no document, so one left on would change tests that run later.
        SetSpacingSwitch(false);
        TextFixture::TearDown();
    }
    void Adjust(std::vector<LineRecord>& segments) {
        DefaultAdjustLine(Doc(), &state, segments.data(), static_cast<std::int64_t>(segments.size()), &line,
                          &paragraph);
    }

    LayoutState state;
    ParagraphRecord paragraph;
    Rect line{100, 0, 112, 200};
};

constexpr std::uint16_t kMiddleLine = kLineFirstSegment | kLineLastSegment;
constexpr std::uint16_t kParagraphFirstLine = kMiddleLine | kLineFirstOfParagraph;

struct AlignCase {
    const char* name;
    std::int16_t alignment;
    std::uint16_t flags;
    std::int64_t right;  // of the only segment
    std::int64_t expectedLeft;
    std::int64_t expectedRight;
    std::uint16_t expectedExtra;
};

TEST_F(AdjustLineTest, AlignsOneSegmentLines) {
    // The line is 200 wide. A segment of 160 leaves 40, so centring moves it by 20 and right
    // alignment by 40. Justifying stretches 170 to 200 and records the 30 in tabInfo. A segment of
    // 230 is too wide and isn't moved; justifying squeezes it to 200 and stores the 30 with the
    // bit 0x4000, which marks a reduction.
    const AlignCase cases[] = {
        {"left", 0, kMiddleLine, 160, 0, 160, 0},
        {"centre", 1, kMiddleLine, 160, 20, 180, 0},
        {"right", 2, kMiddleLine, 160, 40, 200, 0},
        {"4 acts as left", 4, kMiddleLine, 160, 0, 160, 0},
        {"justified", 3, kMiddleLine, 170, 0, 200, 30},
        {"justified last line of a paragraph", 3, kMiddleLine | kLineEndsParagraph, 170, 0, 170, 0},
        {"justified line ending with a line break", 3, kMiddleLine | kLineEndsWithBreak, 170, 0, 170, 0},
        {"centre with negative slack", 1, kMiddleLine, 230, 0, 230, 0},
        {"right with negative slack", 2, kMiddleLine, 230, 0, 230, 0},
        {"justified with negative slack", 3, kMiddleLine, 230, 0, 200, 0x4000 | 30},
    };
    for (const AlignCase& c : cases) {
        paragraph.alignment = c.alignment;
        std::vector<LineRecord> segments = {Segment(10, c.flags, 0, c.right)};
        Adjust(segments);
        EXPECT_EQ(segments[0].rect.left, c.expectedLeft) << c.name;
        EXPECT_EQ(segments[0].rect.right, c.expectedRight) << c.name;
        EXPECT_EQ(segments[0].tabInfo, c.expectedExtra) << c.name;
    }
}

TEST_F(AdjustLineTest, TheTextsLastLineIsNotJustified) {
    paragraph.alignment = 3;
    // The line now ends at 40, the end of the text, and stays unjustified though its flags mark no
    // paragraph end.
    state.offset = 40;
    std::vector<LineRecord> segments = {Segment(30, kMiddleLine, 0, 170)};
    Adjust(segments);
    EXPECT_EQ(segments[0].rect.right, 170);
}

TEST_F(AdjustLineTest, JustificationIsSharedAfterTheLastTabInProportionToWidths) {
    paragraph.alignment = 3;
    std::vector<LineRecord> segments = {Segment(10, kLineFirstSegment | kLineEndsAtTab, 0, 40),
                                        Segment(14, 0, 50, 110), Segment(20, kLineLastSegment, 110, 150)};
    // In a segment that ends at a tab, tabInfo describes the tab and not extra width, so
    // justification must leave it alone.
    segments[0].tabInfo = 0x8000;
    Adjust(segments);  // slack 50 over widths 60 and 40
    EXPECT_EQ(segments[0].rect.right, 40);
    EXPECT_EQ(segments[0].tabInfo, 0x8000);
    // The first share is 50 * 60 / 100 = 30 and the second 20. The last segment also shifts right
    // by the 30 given to the one before it.
    EXPECT_EQ(segments[1].rect.left, 50);
    EXPECT_EQ(segments[1].rect.right, 140);
    EXPECT_EQ(segments[1].tabInfo, 30);
    EXPECT_EQ(segments[2].rect.left, 140);
    EXPECT_EQ(segments[2].rect.right, 200);
    EXPECT_EQ(segments[2].tabInfo, 20);
}

struct SpacingCase {
    const char* name;
    std::uint16_t flags;
    std::uint16_t firstOffset;
    std::int64_t lineSpacing;
    bool spacingSwitch;
    std::int64_t expectedBottom;
    std::int16_t expectedDescent;
};

TEST_F(AdjustLineTest, AddsSpaceBeforeAfterAndLineSpacing) {
    paragraph.spaceBefore = 6;
    paragraph.paragraphReserved8 = 4;  // space after
    // The line starts 12 high. Space before adds 6 to the height only, which lowers the baseline;
    // space after adds 4 to both height and descent, so the baseline stays put. Spacing of 1.5
    // turns 12 into 18. The text's first line, at offset 0, gets no space before.
    const SpacingCase cases[] = {
        {"middle line", kMiddleLine, 10, 0, false, 112, 3},
        {"first line of a paragraph", kParagraphFirstLine, 10, 0, false, 118, 3},
        {"first line of the text", kParagraphFirstLine, 0, 0, false, 112, 3},
        {"last line of a paragraph", kMiddleLine | kLineEndsParagraph, 10, 0, false, 116, 7},
        {"one and a half spacing", kMiddleLine, 10, 0x18000, false, 118, 3},
        {"spacing on a hidden line", kMiddleLine | kLineHidden, 10, 0x18000, false, 118, 3},
        {"spacing switch on a hidden line", kMiddleLine | kLineHidden, 10, 0x18000, true, 112, 3},
    };
    for (const SpacingCase& c : cases) {
        paragraph.lineSpacing = c.lineSpacing;
        SetSpacingSwitch(c.spacingSwitch);
        // An adjustment can move line.bottom, so the line is set back or the additions would pile
        // up.
        line = {100, 0, 112, 200};
        std::vector<LineRecord> segments = {Segment(c.firstOffset, c.flags, 0, 200)};
        Adjust(segments);
        EXPECT_EQ(line.bottom, c.expectedBottom) << c.name;
        EXPECT_EQ(segments[0].rect.bottom, c.expectedBottom) << c.name;
        EXPECT_EQ(segments[0].descent, c.expectedDescent) << c.name;
    }
}

TEST(SpacingSwitch, IsOffUnlessSet) {
    EXPECT_FALSE(GetSpacingSwitch());
    SetSpacingSwitch(true);
    EXPECT_TRUE(GetSpacingSwitch());
    SetSpacingSwitch(false);
}

// ---- Paragraph range -------------------------------------------------------------------------

class ParagraphRangeTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        // The breaks lie at offsets 2 and 5 and belong to the paragraphs they end, which gives the
        // ranges 0 to 3, 3 to 6 and 6 to 8.
        SetText(u"ab\rcd\ref");
    }
};

TEST_F(ParagraphRangeTest, FindsTheParagraphRoundTheStart) {
    struct Case {
        std::int64_t start;
        OffsetRange expected;
        std::int64_t answer;
    };
    // The answer is 1 when the start is a paragraph's first offset. Offset 3 therefore belongs to
    // the second paragraph, and 8, the end of the text, to the last.
    const Case cases[] = {{0, {0, 3}, 1}, {1, {0, 3}, 0}, {2, {0, 3}, 0}, {3, {3, 6}, 1},
                          {4, {3, 6}, 0}, {7, {6, 8}, 0}, {8, {6, 8}, 0}};
    for (const Case& c : cases) {
        OffsetRange range{c.start, c.start};
        EXPECT_EQ(DefaultParagraphRange(Doc(), &range), c.answer) << c.start;
        EXPECT_EQ(range, c.expected) << c.start;
    }
}

TEST_F(ParagraphRangeTest, ANegativeStartGivesAnEmptyRange) {
    OffsetRange range{-5, 3};
    EXPECT_EQ(DefaultParagraphRange(Doc(), &range), 0);
    EXPECT_EQ(range, (OffsetRange{0, 0}));
}

TEST_F(ParagraphRangeTest, AHiddenParagraphBreakDoesNotEndAParagraph) {
    StyleRecord hidden = BaseStyle();
    hidden.SetSlot(kSlotHidden, 1);
    // The hidden run covers just the break at 2, so the first two paragraphs count as one.
    StartStyleRun(2, AddTestStyle(hidden));
    StartStyleRun(3, 0);
    OffsetRange range{4, 4};
    DefaultParagraphRange(Doc(), &range);
    EXPECT_EQ(range, (OffsetRange{0, 6}));
}

TEST_F(ParagraphRangeTest, ABreakOfAStyleThatEndsNoParagraphDoesNotCount) {
    StyleRecord style = BaseStyle();
    style.classFlags |= kClassNotParagraphBreak;
    // Here the break at 5 is passed over, and with no later break the range runs to the end at 8.
    StartStyleRun(5, AddTestStyle(style));
    StartStyleRun(6, 0);
    OffsetRange range{4, 4};
    DefaultParagraphRange(Doc(), &range);
    EXPECT_EQ(range, (OffsetRange{3, 8}));
}

TEST_F(ParagraphRangeTest, WithoutARangeAsksWhetherTheCaretStartsAParagraph) {
    struct Case {
        std::int64_t caret;
        std::int64_t answer;
    };
    for (const Case& c : {Case{0, 1}, Case{3, 1}, Case{4, 0}, Case{6, 1}, Case{8, 0}}) {
        SetSelectionRanges({}, c.caret);
        EXPECT_EQ(DefaultParagraphRange(Doc(), nullptr), c.answer) << c.caret;
    }
}

// ---- Insertion style, value procedure --------------------------------------------------------

TEST_F(TextFixture, CheckInsertionStyleClearsHiddenOnlyWhenTheDocumentHidesIt) {
    StyleRecord style = BaseStyle();
    style.SetSlot(kSlotHidden, 1);
    EXPECT_EQ(DefaultCheckInsertionStyle(Doc(), &style, 0), 0);
    EXPECT_EQ(style.Slot(kSlotHidden), 1);
    Doc()->attributes |= kAttrHideHidden;
    EXPECT_EQ(DefaultCheckInsertionStyle(Doc(), &style, 0), 1);
    EXPECT_EQ(style.Slot(kSlotHidden), 0);
    // The return value tells whether the style was changed, so this call, finding the slot already
    // clear, answers 0.
    EXPECT_EQ(DefaultCheckInsertionStyle(Doc(), &style, 0), 0);
}

TEST(ReturnZero, AnswersZero) {
    EXPECT_EQ(ReturnZero(nullptr, nullptr, 7, nullptr), 0);
}

// ---- Page breaks -----------------------------------------------------------------------------

// Ten-unit lines; each paragraph's lines are given with the page (container) each lies on.
struct FixtureLine {
    std::uint16_t offset;
    bool startsParagraph;
    std::int64_t page;
};

class PageBreakTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        SetText(std::u16string(100, u'a'));
        Doc()->docInfo.flags |= kPagesRepeatDown;
        // Here -1 means that no break is pending, since 0 is a valid offset.
        Doc()->pendingBreak = -1;
    }
    // Makes one record per line, marked as both first and last segment, so that a record counts as
    // a whole line.
    void Lay(const std::vector<FixtureLine>& lines) {
        std::vector<LineRecord> records;
        for (const FixtureLine& line : lines) {
            LineRecord record;
            record.offset = line.offset;
            record.flags = kLineFirstSegment | kLineLastSegment | kLineLaidOut |
                           (line.startsParagraph ? kLineFirstOfParagraph : 0);
            record.container = line.page;
            records.push_back(record);
        }
        SetLines(records);
    }
    std::int64_t Run() { return DefaultPageBreak(Doc(), Block(), nullptr, 0, 100, 1); }
};

// Paragraph A: lines 0, 10, 20 on page 0. Paragraph B: lines 30, 40 on page 0, 50 on page 1.
const std::vector<FixtureLine> kOneWidow = {{0, true, 0},  {10, false, 0}, {20, false, 0},
                                            {30, true, 0}, {40, false, 0}, {50, false, 1}};

TEST_F(PageBreakTest, WidowAndOrphanCountsMoveTheCrossingParagraph) {
    struct Case {
        const char* name;
        std::int64_t orphans;
        std::int64_t widows;
        std::int64_t answer;
        std::int64_t pending;
    };
    // Paragraph B has two lines at the foot of page 0 and one on page 1. Two widows or three
    // orphans can't be had that way, so the whole paragraph is to move and the pending break is
    // its first offset, 30.
    const Case cases[] = {
        {"no counts", 0, 0, 0, -1},           {"one widow, two needed", 0, 2, 1, 30},
        {"one widow allowed", 0, 1, 0, -1},   {"two orphans, three needed", 3, 0, 1, 30},
        {"two orphans allowed", 2, 0, 0, -1},
    };
    for (const Case& c : cases) {
        // Laid afresh for each case, since a new break marks the block's lines as no longer valid.
        Lay(kOneWidow);
        Doc()->pendingBreak = -1;
        Doc()->docInfo.orphanLines = c.orphans;
        Doc()->docInfo.widowLines = c.widows;
        EXPECT_EQ(Run(), c.answer) << c.name;
        EXPECT_EQ(Doc()->pendingBreak, c.pending) << c.name;
        if (c.answer) {
            EXPECT_EQ(Block()->flags & (kBlockNeedsLayout | kBlockLinesValid), kBlockNeedsLayout) << c.name;
        }
    }
}

TEST_F(PageBreakTest, AParagraphThatDoesNotCrossThePageEndIsLeftAlone) {
    Lay({{0, true, 0}, {10, false, 0}, {20, true, 1}, {30, false, 1}});
    // Both paragraphs are shorter than five lines, but the counts matter only where a page end
    // splits a paragraph.
    Doc()->docInfo.orphanLines = 5;
    Doc()->docInfo.widowLines = 5;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Doc()->pendingBreak, -1);
}

TEST_F(PageBreakTest, AParagraphAtTheTopOfAPageOrTheTextIsNotMovedAgain) {
    // Paragraph B already starts page 1 and still leaves a widow on page 2.
    Lay({{0, true, 0}, {10, false, 0}, {20, true, 1}, {30, false, 1}, {40, false, 2}});
    // One line on page 2 is fewer than the two needed, yet a break at 20 would change nothing,
    // because page 1 already starts there.
    Doc()->docInfo.widowLines = 2;
    EXPECT_EQ(Run(), 0);
    // The text's first paragraph never moves.
    Lay({{0, true, 0}, {10, false, 1}});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Doc()->pendingBreak, -1);
}

TEST_F(PageBreakTest, AKeepTogetherRunOnTwoPagesMovesToTheNextPage) {
    ParagraphRecord keep = BaseParagraph();
    keep.paragraphFlags = 0x0001;
    const std::int64_t keepIndex = AddTestParagraph(keep);
    StartParagraphRun(30, keepIndex);
    StartParagraphRun(50, 0);
    // Paragraphs at 30 and 40 keep together; 40 lies on page 1.
    Lay({{0, true, 0}, {10, false, 0}, {20, false, 0}, {30, true, 0}, {40, true, 1}, {50, true, 1}});
    // The two paragraphs have one line each, so widows and orphans don't come into it. The break
    // falls at the start of the kept run, not at 40 where page 1 begins.
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Doc()->pendingBreak, 30);
}

TEST_F(PageBreakTest, NothingHappensWhileABreakIsPendingOrNothingChanged) {
    Lay(kOneWidow);
    Doc()->docInfo.widowLines = 2;
    // This layout would call for a break at 30, so the answers of 0 come from the equal bounds
    // here and then from the break already pending, which stays at 70.
    EXPECT_EQ(DefaultPageBreak(Doc(), Block(), nullptr, 10, 10, 1), 0);
    Doc()->pendingBreak = 70;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Doc()->pendingBreak, 70);
}

TEST_F(PageBreakTest, WithoutRepeatingPagesCountsTheOverflow) {
    // Replaces the flags from SetUp, so pages no longer repeat and text past the areas is counted,
    // not moved.
    Doc()->docInfo.flags = kBreakAtBreakChars;
    Doc()->attributes2 |= 0x2000;
    const Rect bounds{0, 0, 30, 100};
    SetRecordCount(Doc()->pageArea, 2);
    {
        // The record is given room for two entries before both are written, and the braces end the
        // lock before the document is used again.
        MemoryLock lock(Doc()->pageArea);
        lock.As<Rect>()[0] = bounds;
        lock.As<Rect>()[1] = bounds;
    }
    std::vector<LineRecord> lines(3);
    for (int i = 0; i < 3; ++i) {
        lines[i].offset = static_cast<std::uint16_t>(i * 40);
        lines[i].flags = kMiddleLine;
        // The lines end at 12, 24 and 36 and the areas at 30. Only the third line is over, and it
        // holds offsets 80 to 100, hence the count of 20.
        lines[i].rect = {i * 12, 0, i * 12 + 12, 100};
    }
    SetLines(lines);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Doc()->overflowCount, 20);  // the line at 80 ends below 30
    // Without the third line the lowest bottom is 24, and the old count of 20 has to be cleared.
    lines.resize(2);
    SetLines(lines);
    Run();
    EXPECT_EQ(Doc()->overflowCount, 0);
}

}  // namespace
}  // namespace TextEngine::Testing
