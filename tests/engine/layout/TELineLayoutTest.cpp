// Laying out blocks on the fixed-width fixture: empty blocks and final breaks, pages and their
// margins, lines taller than a page, partial re-layout, page breaks, counts; and one block
// through the real port with the screenplay face.

#include "tests/engine/support/TELayoutTestFixture.h"

#include "engine/core/TEFailure.h"
#include "engine/document/TEDocument.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/port/detail/TECharInfo.h"
#include "tests/engine/port/TEPortTestFonts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Each test sets a page area, a text and often a few style or paragraph runs, lays the block out,
// and compares the line records with positions worked out by hand. Rectangles are given as top,
// left, bottom, right, so the default page is 100 high and 50 wide: ten lines of five units. Tests
// of partial layout change the text in place, clear the laid-out mark of one record and call
// Layout(false), which keeps the lines still marked. The port tests at the end use measured
// characters in place of the fixed widths.
class LineLayoutTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        SetPageArea(Rect{0, 0, 100, 50});
    }

    // The index counts records, not lines: a line cut by style runs has several. The block's flags
    // are set as well, because a block that does not ask for layout is passed over, whatever its
    // records say.
    void ClearLaidOutMark(std::size_t record) {
        MemoryLock lock(Block()->lines);
        lock.As<LineRecord>()[record].flags &= static_cast<std::uint16_t>(~kLineLaidOut);
        Block()->flags |= kBlockEditedFlags;
    }

    // The text keeps its length, so the offsets of lines and runs stay true. The cache has to be
    // dropped because it was made from the old unit. No line is marked here; callers do that with
    // ClearLaidOutMark.
    void ReplaceUnit(std::int64_t index, char16_t unit) {
        {
            MemoryLock lock(Block()->text);
            lock.As<char16_t>()[index] = unit;
        }
        InvalidateBlockCache(Doc(), Block());
    }

    static std::u16string Repeat(const std::u16string& piece, int times) {
        std::u16string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    }
};

TEST_F(LineLayoutTest, AnEmptyBlockHasOneLineOfTheStylesFullHeight) {
    SetStyleMetrics(0, 8, 2, 3);
    SetText(u"");
    Layout();
    const std::vector<LineRecord> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].flags, 0x8E00);
    // 13 is the sum of the three metrics, 8 + 2 + 3, and 50 is the page's width: an empty line
    // still spans the page.
    EXPECT_EQ(records[0].rect, (Rect{0, 0, 13, 50}));
    EXPECT_EQ(Block()->flags & kBlockLinesValid, kBlockLinesValid);
    EXPECT_EQ(Block()->flags & kBlockNeedsLayout, 0);
    EXPECT_EQ(Block()->bounds, (Rect{0, 0, 13, 50}));
}

TEST_F(LineLayoutTest, AFinalParagraphBreakAddsAnEmptyLine) {
    SetText(u"abc\r");
    Layout();
    const std::vector<LineRecord> lines = LineStarts();
    ASSERT_EQ(lines.size(), 2u);
    // Offset 4 is the text's end, so this line holds no characters; it exists to give the place
    // after the break a position.
    EXPECT_EQ(lines[1].offset, 4);
    EXPECT_EQ(lines[1].flags & kLineFirstOfParagraph, kLineFirstOfParagraph);
    EXPECT_EQ(lines[1].rect.top, kLineHeight);
    EXPECT_EQ(lines[1].rect.bottom, 2 * kLineHeight);
    EXPECT_EQ(Block()->endLine.rect.bottom, 2 * kLineHeight);
    // Without the final break there is no empty line.
    SetText(u"abc");
    // Assigned rather than added, so that the marks left by the first layout do not make the block
    // look finished.
    Block()->flags = kBlockEditedFlags;
    Layout();
    EXPECT_EQ(LineStarts().size(), 1u);
}

TEST_F(LineLayoutTest, RepeatingPagesHoldWholeLinesEachPage) {
    SetPageArea(Rect{0, 0, 100, 50});
    RepeatPages(20);
    SetText(Repeat(u"a\r", 25));
    Layout();
    const std::vector<LineRecord> lines = LineStarts();
    ASSERT_EQ(lines.size(), 26u);  // 25 paragraphs and the line after the last break
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto page = static_cast<std::int64_t>(i / 10);
        EXPECT_EQ(lines[i].container, page) << i;
        EXPECT_EQ(lines[i].rect.top, page * 120 + static_cast<std::int64_t>(i % 10) * kLineHeight) << i;
    }
}

TEST_F(LineLayoutTest, ALineTallerThanThePageHasAPageOfItsOwn) {
    RepeatPages(20);
    StyleRecord tall = BaseStyle();
    tall.ascent = 150;
    SetText(u"a\rb\rc");
    StartStyleRun(2, AddTestStyle(tall));
    // Style 0 returns at "c", so only the line of "b" is tall.
    StartStyleRun(4, 0);
    Layout();
    const std::vector<LineRecord> lines = LineStarts();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].container, 0);
    EXPECT_EQ(lines[1].container, 1);
    EXPECT_EQ(lines[1].rect.top, 120);
    EXPECT_EQ(lines[2].container, 2);
    // The line after the tall one starts at the next page's top, 2 * 120, however far the tall
    // line reaches.
    EXPECT_EQ(lines[2].rect.top, 240);
}

TEST_F(LineLayoutTest, LinesFillRectanglesInTurnAndTheLastOneHasNoBottom) {
    // Each rectangle is 30 high and takes three lines; the second starts 60 from the left.
    SetPageArea(Rect{0, 0, 30, 110}, {Rect{0, 0, 30, 50}, Rect{0, 60, 30, 110}});
    SetText(Repeat(u"a\r", 8));
    Layout();
    const std::vector<LineRecord> lines = LineStarts();
    ASSERT_EQ(lines.size(), 9u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i].container, 0) << i;
    EXPECT_EQ(lines[3].container, 1);
    EXPECT_EQ(lines[3].rect.top, 0);
    EXPECT_EQ(lines[3].rect.left, 60);
    // Text that does not repeat pages runs on below the last rectangle.
    EXPECT_EQ(lines[8].container, 1);
    EXPECT_EQ(lines[8].rect.top, 50);
}

TEST_F(LineLayoutTest, PageMarginsInsetEveryPage) {
    RepeatPages(0);
    // The procedure ignores its arguments and gives the same insets for every page.
    Doc()->hooks.pageMarginsProc = [](Document*, std::int64_t, Rect* insets, std::int64_t) {
        *insets = Rect{10, 5, 10, 5};
        return true;
    };
    SetText(Repeat(u"a\r", 10));
    Layout();
    const std::vector<LineRecord> lines = LineStarts();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0].rect.top, 10);
    EXPECT_EQ(lines[0].rect.left, 5);
    EXPECT_EQ(lines[7].rect.bottom, 90);  // 8 lines between the insets
    EXPECT_EQ(lines[8].container, 1);
    EXPECT_EQ(lines[8].rect.top, 110);
}

TEST_F(LineLayoutTest, APageBreakBeforeAParagraphStartsTheNextPage) {
    RepeatPages(20);
    ParagraphRecord breaking = BaseParagraph();
    breaking.paragraphFlags |= 0x0004;
    SetText(u"a\rb\rc");
    StartParagraphRun(2, AddTestParagraph(breaking));
    // Going back to paragraph 0 at 4 keeps the page break to "b" alone; "c" then simply follows it
    // on page 1.
    StartParagraphRun(4, 0);
    Layout();
    const std::vector<LineRecord> lines = LineStarts();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].container, 1);
    EXPECT_EQ(lines[1].rect.top, 120);
    EXPECT_EQ(lines[2].container, 1);
}

TEST_F(LineLayoutTest, ChangingOneLineRebuildsOnlyThatLine) {
    SetText(u"aaaa bbbb cccc dddd eeee ffff");
    Layout();
    ASSERT_EQ(LineOffsets(), (std::vector<std::uint16_t>{0, 5, 10, 15, 20, 25}));
    EXPECT_EQ(Result().builtLines, 6);

    // Offset 11 lies in the third line, 10 to 15. The new unit is as wide as the old one, so the
    // line still ends at 15, where the next kept line begins, and building can stop there.
    ReplaceUnit(11, u'x');
    ClearLaidOutMark(2);
    Layout(false);
    EXPECT_EQ(Result().builtLines, 1);
    EXPECT_EQ(Result().replacedLines, 1);
    EXPECT_EQ(Result().firstChanged, 10);
    EXPECT_EQ(Result().lastChanged, 15);
    EXPECT_EQ(LineOffsets(), (std::vector<std::uint16_t>{0, 5, 10, 15, 20, 25}));
    for (const LineRecord& line : LineStarts()) EXPECT_EQ(line.flags & kLineLaidOut, kLineLaidOut);
}

// Every record of a line cut into segments by style runs keeps its laid-out mark, so a change in
// the last line rebuilds that line alone, as in a text of one style: before, only a line's first
// record had the mark, and every line up to the last one of several segments was built again.
TEST_F(LineLayoutTest, LinesOfSeveralSegmentsAreKeptWhenALaterLineChanges) {
    SetText(u"aaaa bbbb cccc dddd eeee ffff");
    StyleRecord other = BaseStyle();
    // Only the colour differs, so the runs cut the lines into segments without changing any width
    // or break.
    other.textColor = Color{1, 2, 3, 0};
    const std::int64_t otherStyle = AddTestStyle(other);
    // Two segments in each of the first five lines.
    for (std::int64_t line = 0; line < 5; ++line) {
        StartStyleRun(line * 5 + 2, otherStyle);
        StartStyleRun(line * 5 + 5, 0);
    }
    Layout();
    ASSERT_EQ(LineOffsets(), (std::vector<std::uint16_t>{0, 5, 10, 15, 20, 25}));
    const std::vector<LineRecord> records = Records();
    ASSERT_GT(records.size(), LineStarts().size());
    for (const LineRecord& record : records) EXPECT_EQ(record.flags & kLineLaidOut, kLineLaidOut);

    ReplaceUnit(26, u'x');
    // The last line has a single style and so a single record, which is the last in the list.
    ClearLaidOutMark(records.size() - 1);
    Layout(false);
    EXPECT_EQ(Result().builtLines, 1);
    EXPECT_EQ(Result().firstChanged, 25);
    EXPECT_EQ(LineOffsets(), (std::vector<std::uint16_t>{0, 5, 10, 15, 20, 25}));
}

TEST_F(LineLayoutTest, AChangeThatMovesBreaksRebuildsUntilTheLinesMeetAgain) {
    SetText(u"aaaa bbbb cccc dddd eeee ffff");
    Layout();
    ReplaceUnit(14, u'c');  // "ccccc" no longer fits with its space: its line and the next change
    ClearLaidOutMark(2);
    Layout(false);
    // The space at 14 is gone, which makes "cccccdddd" one word of nine units. It is split after
    // five, at 15, where the next line began before, so the offsets come out the same.
    EXPECT_EQ(LineOffsets(), (std::vector<std::uint16_t>{0, 5, 10, 15, 20, 25}));
    EXPECT_GE(Result().builtLines, 1);
    // Fewer than six shows that some of the old lines were kept.
    EXPECT_LT(Result().builtLines, 6);
}

TEST_F(LineLayoutTest, WidowControlMovesAParagraphWholeAndLayoutEnds) {
    RepeatPages(0);
    // The first eight lines leave room for two more on the page. The last paragraph has four
    // lines, so it would be cut two and two, fewer than three on either side, and goes to the next
    // page whole.
    Doc()->docInfo.widowLines = 3;
    SetText(Repeat(u"a\r", 8) + u"aaaa bbbb cccc dddd\r");
    Layout();
    const std::vector<LineRecord> lines = LineStarts();
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[8].offset, 16);
    EXPECT_EQ(lines[8].container, 1);
    EXPECT_EQ(lines[8].rect.top, 100);
    // The break used to move the paragraph must not stay pending, or a later placing of the lines
    // would act on it again.
    EXPECT_EQ(Doc()->pendingBreak, -1);
}

TEST_F(LineLayoutTest, CountsLinesAndParagraphsWhenAsked) {
    Doc()->attributes |= 0x20;
    SetText(u"aaaa bbbb\rcc\r");
    Layout();
    // The lines are "aaaa ", "bbbb\r" and "cc\r"; the empty line after the final break is not
    // counted.
    EXPECT_EQ(Block()->lineCount, 3);
    EXPECT_EQ(Block()->paragraphCount, 2);
}

TEST_F(LineLayoutTest, LayoutRangeLaysOutOnlyMarkedBlocks) {
    SetText(u"abc");
    LayoutRange(Doc(), 0, 3);
    EXPECT_EQ(Block()->flags & kBlockLinesValid, kBlockLinesValid);
    EXPECT_EQ(LineStarts().size(), 1u);
    // Nothing asks for layout now: the lines stand as they are.
    Block()->bounds = Rect{1, 2, 3, 4};
    // The made-up bounds act as a tracer: laying the block out again would write over them.
    LayoutText(Doc());
    EXPECT_EQ(Block()->bounds, (Rect{1, 2, 3, 4}));
}

TEST_F(LineLayoutTest, ReplaceLinesMovesTheLineAtThePendingBreakToTheNextPage) {
    RepeatPages(20);
    SetText(u"a\rb\rc\r");
    Layout();
    // Offset 2 is the start of "b". The break is set after the layout, so that it is ReplaceLines
    // that meets it while placing the existing lines, and uses it up.
    Doc()->pendingBreak = 2;
    ReplaceLines(Doc(), Block(), 0, nullptr);
    const std::vector<LineRecord> lines = LineStarts();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].container, 0);
    EXPECT_EQ(lines[1].container, 1);
    EXPECT_EQ(lines[1].rect.top, 120);
    EXPECT_EQ(lines[2].rect.top, 130);
    EXPECT_EQ(Doc()->pendingBreak, -1);
}

TEST_F(LineLayoutTest, EstimatedLayoutGivesUnforcedBlocksTheirLineCountOfHeight) {
    Doc()->attributes |= kAttrEstimatedLayout;
    SetText(u"a\rb\rc");
    Block()->flags = kBlockEditedFlags;
    Layout(false);
    EXPECT_TRUE(Records().empty());  // only the end record
    // The estimate comes to two lines, while the forced layout below makes three. The block is not
    // marked as having valid lines, since it has none yet.
    EXPECT_EQ(Block()->bounds, (Rect{0, 0, 2 * kLineHeight, 50}));
    EXPECT_EQ(Block()->flags & kBlockLinesValid, 0);
    Layout(true);
    EXPECT_EQ(LineOffsets(), (std::vector<std::uint16_t>{0, 2, 4}));
}

TEST_F(LineLayoutTest, ABlockOfHiddenTextIsNotDisplayed) {
    Doc()->attributes |= kAttrHideHidden;
    StyleRecord hidden = BaseStyle();
    hidden.SetSlot(kSlotHidden, 1);
    SetText(u"abc def");
    // The hidden run starts at 0 and nothing ends it, so no character of the block is left to
    // show.
    StartStyleRun(0, AddTestStyle(hidden));
    Layout();
    const std::vector<LineRecord> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].flags, 0x0E02);
    // The block keeps one record, but it takes no height.
    EXPECT_EQ(records[0].rect.top, records[0].rect.bottom);
    EXPECT_EQ(Block()->flags & kBlockHidden, kBlockHidden);
}

TEST_F(LineLayoutTest, RunningOutOfMemoryKeepsTheBlocksMarksAndItsLocks) {
    SetText(u"aaaa bbbb cccc");
    Block()->flags = kBlockEditedFlags;
    // The counts are taken before the failure because it leaves the layout midway: each lock taken
    // on the way in has to be undone on the way out.
    const std::uint16_t textLocks = GetLockCount(Block()->text);
    const std::uint16_t docLocks = GetLockCount(DocRef());
    Status status = kNoFailure;
    {
        // The limit ends with this scope, so the second layout below has memory again and can
        // succeed from the marks that were kept.
        AllocationLimit limit(0);
        status = Protect(Memory(), [&] { Layout(); });
    }
    EXPECT_EQ(status, kOutOfMemory);
    EXPECT_EQ(Block()->flags & kBlockNeedsLayout, kBlockNeedsLayout);
    EXPECT_EQ(GetLockCount(Block()->text), textLocks);
    EXPECT_EQ(GetLockCount(DocRef()), docLocks);
    Layout();
    EXPECT_EQ(LineOffsets(), (std::vector<std::uint16_t>{0, 5, 10}));
}

// The port's character procedure under another name: the line computation then asks it for every
// class instead of working the classes out from the text.
std::uint32_t ForwardedCharInfo(Document* doc, RunWalker* walker, const char16_t* chars,
                                std::int64_t textOffset, std::int64_t count, std::int64_t index,
                                std::uint32_t mask) {
    return CharInfo(doc, walker, chars, textOffset, count, index, mask);
}

// The real port: the screenplay face at 12 points.
class PortLayoutTest : public LineLayoutTest {
protected:
    void UseScreenplayFace() { UsePortFace(u"Courier Korvel"); }
};

TEST_F(PortLayoutTest, ScreenplayLinesAreTwelvePointsAndSixInchesHoldWholeCharacters) {
    KORVEL_REQUIRE_SCREENPLAY_FACES();
    UseScreenplayFace();
    constexpr std::int64_t kSixInches = 432;
    SetPageArea(Rect{0, 0, 720, kSixInches});
    SetText(std::u16string(100, u'x'));
    // The characters that fit: the last position not beyond the line's width.
    std::int64_t fitting = 0;
    {
        MemoryRef positionsRef = nullptr;
        // positions[k + 1] is the right edge of character k. The count is tested first, which
        // keeps the index within the 101 positions of 100 characters.
        const float* positions = GetCharPositions(Doc(), Block(), &positionsRef, nullptr);
        while (fitting < 100 && positions[fitting + 1] <= kSixInches) ++fitting;
        ReleaseCharPositions(Doc(), positionsRef);
    }
    // 61 * 7 = 427 fits in 432, and 62 * 7 = 434 does not.
    EXPECT_EQ(fitting, 61);  // advance 7 after rounding
    Layout();
    const std::vector<LineRecord> lines = LineStarts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].offset, fitting);
    EXPECT_EQ(lines[0].rect.bottom - lines[0].rect.top, 12);
    EXPECT_EQ(lines[1].rect.top, 12);
}

// The screenplay face measures whole advances: paragraph runs, however many, leave every
// position a multiple of the advance.
TEST_F(PortLayoutTest, ParagraphRunsLeaveScreenplayPositionsWhole) {
    KORVEL_REQUIRE_SCREENPLAY_FACES();
    UseScreenplayFace();
    std::u16string text;
    for (int i = 0; i < 40; ++i) text += u"Line of dialogue\r";
    SetText(text);
    ParagraphRecord indented = BaseParagraph();
    indented.leftIndent = 72;
    const std::int64_t other = AddTestParagraph(indented);
    // Each paragraph is 17 units long, so a step of 34 indents every second one. The last return
    // to paragraph 0 falls at 680, the text's end.
    for (std::int64_t offset = 17; offset < static_cast<std::int64_t>(text.size()); offset += 34) {
        StartParagraphRun(offset, other);
        StartParagraphRun(offset + 17, 0);
    }
    MemoryRef positionsRef = nullptr;
    MemoryRef classesRef = nullptr;
    const float* positions = GetCharPositions(Doc(), Block(), &positionsRef, &classesRef);
    // Positions and classes are copied out because the checks run after the positions have been
    // released. There is one position more than there are characters, for the right edge of the
    // last one.
    std::vector<float> measured(positions, positions + text.size() + 1);
    std::vector<std::uint16_t> classes(text.size());
    {
        MemoryLock lock(classesRef);
        std::copy_n(lock.As<std::uint16_t>(), text.size(), classes.begin());
    }
    ReleaseCharPositions(Doc(), positionsRef);
    // Exact comparison is fair here: whole numbers of this size have no rounding in a float.
    for (std::size_t k = 0; k <= text.size(); ++k) EXPECT_EQ(measured[k], 7.0f * static_cast<float>(k)) << k;
    for (std::size_t k = 0; k < text.size(); ++k)
        EXPECT_EQ(classes[k], text[k] == u'\r' ? 0x0140 : text[k] == u' ' ? 0x0001 : 0) << k;
}

TEST_F(PortLayoutTest, BreaksFromTheTextAreThoseTheCharacterProcedureGives) {
    KORVEL_REQUIRE_SCREENPLAY_FACES();
    UseScreenplayFace();
    // At an advance of 7 a line of 100 holds 14 characters, so the long word has to be split and
    // the hyphens and spaces get many chances to decide a break.
    SetPageArea(Rect{0, 0, 720, 100});
    const std::u16string text =
        u"Ready-made words break after hyphens; a verylongwordthatcannotfitonaline breaks inside. "
        u"abcdefgh-ijklmnopqrs tuvwxyz-abcdefghijk "
        u"\u201CQuoted\u201D caf\u00E9 na\u00EFve \u2014 dash.   Spaces   hang.\x1F unit 31 "
        u"\u4E2D\u6587\u5B57\u7B26 1.5 2,000 (parens) [brackets] a/b c:d\rNext paragraph-\rend";
    SetText(text);
    Layout();
    const std::vector<std::uint16_t> fromText = LineOffsets();
    {
        MemoryLock styles(Doc()->styles);
        styles.As<StyleRecord>()[0].procs.charInfo = &ForwardedCharInfo;
    }
    // Back to the one line of a new block: every line is built again.
    LineRecord first;
    first.flags = kLineNewBlockFlags;
    // Without this the lines of the first layout could be kept, and the comparison would prove
    // nothing.
    SetLines({first});
    Block()->flags = kBlockEditedFlags;
    Layout();
    EXPECT_EQ(LineOffsets(), fromText);
    // Guards the comparison itself: two nearly empty lists would also be equal.
    EXPECT_GT(fromText.size(), 15u);
}

}  // namespace
}  // namespace TextEngine::Testing
