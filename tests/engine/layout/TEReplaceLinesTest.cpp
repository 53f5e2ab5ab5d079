// Placing laid-out lines again: a paragraph's first line gets adjustLineProc again where it lands,
// so its space before comes back when it leaves the top of a page, and its alignment stays as the
// full layout made it however often the lines are placed.

#include "tests/engine/support/TEEditFixture.h"
#include "tests/engine/support/TELayoutTestFixture.h"
#include "tests/engine/support/TEPlacedLines.h"

#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TELineState.h"
#include "engine/select/TESelection.h"

#include <ostream>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

using Placed = PlacedLine;

constexpr std::int64_t kSpaceBefore = 6;
constexpr std::int64_t kPageHeight = 40;  // four lines of 10

// Pages of four lines, repeating downwards; the third paragraph has space before it and the
// alignment of the case.
class ReplaceLinesTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        SetPageArea(Rect{0, 0, kPageHeight, 50});
        RepeatPages(0);
    }
    // "aaaa\rbbbb\r" then the spaced paragraph from offset 10.
    void SetSpacedText(const std::u16string& third, std::int16_t alignment) {
        SetText(u"aaaa\rbbbb\r" + third);
        ParagraphRecord spaced = BaseParagraph();
        spaced.spaceBefore = kSpaceBefore;
        spaced.alignment = alignment;
        StartParagraphRun(kThirdParagraph, AddTestParagraph(spaced));
    }
    Placed LineAt(std::uint16_t offset) {
        for (const LineRecord& line : LineStarts()) {
            if (line.offset == offset) return PlacedOf({line})[0];
        }
        ADD_FAILURE() << "no line at " << offset;
        return {};
    }

    static constexpr std::uint16_t kThirdParagraph = 10;
};

struct AlignCase {
    friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::int16_t alignment;
    std::u16string third;
};

class ReplaceLinesAlignTest : public ReplaceLinesTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(ReplaceLinesAlignTest, AFirstLineRegainsItsSpaceBeforeAndKeepsItsAlignment) {
    SetSpacedText(GetParam().third, GetParam().alignment);
    Layout();
    const std::vector<Placed> full = PlacedOf(Records());
    const Placed first = LineAt(kThirdParagraph);
    ASSERT_EQ(first.rect.top, 20);
    ASSERT_EQ(first.rect.bottom - first.rect.top, kLineHeight + kSpaceBefore);

    // A break before the paragraph takes it to the top of the next page, without its space.
    Doc()->pendingBreak = kThirdParagraph;
    ReplaceLines(Doc(), Block(), 0, nullptr);
    const Placed moved = LineAt(kThirdParagraph);
    EXPECT_EQ(moved.rect.top, kPageHeight);
    EXPECT_EQ(moved.rect.bottom - moved.rect.top, kLineHeight);
    EXPECT_EQ(moved.rect.left, first.rect.left);
    EXPECT_EQ(moved.rect.right, first.rect.right);

    // Placed again without the break it is back where the full layout put it, and stays there.
    for (int pass = 0; pass < 3; ++pass) {
        ReplaceLines(Doc(), Block(), 0, nullptr);
        EXPECT_EQ(PlacedOf(Records()), full) << "pass " << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceLinesAlignTest,
    ::testing::Values(AlignCase{"Left", 0, u"dd"}, AlignCase{"Centred", 1, u"dd"},
                      AlignCase{"Right", 2, u"dd"},
                      // A justified line that is not the text's last: "d d " takes the slack.
                      AlignCase{"Justified", 3, u"d d ddd\rz"},
                      AlignCase{"CentredOverTwoLines", 1, u"dd ddd\rz"}),
    [](const ::testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

TEST_F(ReplaceLinesTest, TheTextsFirstLineGetsNoSpaceBefore) {
    SetText(u"aa\rb");
    ParagraphRecord spaced = BaseParagraph();
    spaced.spaceBefore = kSpaceBefore;
    StartParagraphRun(0, AddTestParagraph(spaced));
    Layout();
    const std::vector<Placed> full = PlacedOf(Records());
    ASSERT_EQ(LineAt(0).rect, (Rect{0, 0, kLineHeight, 30}));
    ReplaceLines(Doc(), Block(), 0, nullptr);
    EXPECT_EQ(PlacedOf(Records()), full);
}

// The empty line after a final paragraph break, placed again, went on to the next page, since
// it took no characters; a full layout leaves it where it fits.
TEST_F(ReplaceLinesTest, TheEmptyLineAfterTheFinalBreakStaysWhereItFits) {
    SetText(u"aaaa\rbbbb\rcccc\r");
    Layout();
    const std::vector<Placed> full = PlacedOf(Records());
    ASSERT_EQ(LineAt(15).container, 0);
    ASSERT_EQ(LineAt(15).rect.top, 30);
    ReplaceLines(Doc(), Block(), 0, nullptr);
    EXPECT_EQ(PlacedOf(Records()), full);
}

// adjustLineProc is asked again for the first lines of paragraphs only, from the given offset on.
std::vector<std::uint16_t>& AdjustedOffsets() {
    static std::vector<std::uint16_t> offsets;
    return offsets;
}

void SpyAdjust(Document* doc, LayoutState* state, LineRecord* segments, std::int64_t count, Rect* lineRect,
               const ParagraphRecord* paragraph) {
    AdjustedOffsets().push_back(segments[0].offset);
    DefaultAdjustLine(doc, state, segments, count, lineRect, paragraph);
}

TEST_F(ReplaceLinesTest, OnlyParagraphFirstLinesFromTheOffsetAreAdjustedAgain) {
    // Lines "aaaaa", "aa\r", "bb\r", "ccccc", "c".
    SetText(u"aaaaaaa\rbb\rcccccc");
    Layout();
    AdjustedOffsets().clear();
    Doc()->hooks.adjustLineProc = &SpyAdjust;
    ReplaceLines(Doc(), Block(), 0, nullptr);
    EXPECT_EQ(AdjustedOffsets(), (std::vector<std::uint16_t>{0, 8, 11}));
    AdjustedOffsets().clear();
    ReplaceLines(Doc(), Block(), 9, nullptr);
    EXPECT_EQ(AdjustedOffsets(), (std::vector<std::uint16_t>{8, 11}));
}

// Several blocks: when an earlier block loses a line, a later block's lines are placed again
// (not built again).
std::vector<std::int64_t>& BuiltBlockStarts() {
    static std::vector<std::int64_t> starts;
    return starts;
}

std::int64_t SpyBuild(Document* doc, LayoutState* state) {
    BuiltBlockStarts().push_back(state->block->begin);
    return BuildLine(doc, state);
}

class ReplaceLinesBlocksTest : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        SetStyleZeroMetrics(8, 2, 0);
        SetPageArea(Rect{0, 0, kPageHeight, 50});
        RepeatPages(0);
    }
    std::vector<Placed> LinesOf(std::int64_t index) { return PlacedOf(BlockLines(index)); }
    std::int64_t BlockBegin(std::int64_t index) {
        TextBlock block;
        GetRecord(Doc()->blocks, index, &block);
        return block.begin;
    }
};

TEST_F(ReplaceLinesBlocksTest, ALaterBlocksCentredSpacedParagraphIsPlacedAsAFullLayoutPlacesIt) {
    Globals()->largestBlock = 16;
    Put(u"aaaa\rbbbb\rcccc\rdd\rxxxxxxxxxxxx");
    ASSERT_EQ(BlockLengths(), (std::vector<std::int64_t>{15, 15}));  // "dd\r" begins block 1
    ParagraphRecord spaced = BaseParagraph();
    spaced.spaceBefore = kSpaceBefore;
    spaced.alignment = 1;
    StartParagraphRun(15, AddTestParagraph(spaced));
    RecountUses();
    InvalidateTextRange(Doc(), 0, Doc()->textLength);
    LayoutText(Doc());
    // Under three lines the spaced line does not fit: it starts page 2 without its space.
    const std::vector<Placed> before = LinesOf(1);
    ASSERT_EQ(before[0].rect.top, kPageHeight);
    ASSERT_EQ(before[0].rect.bottom - before[0].rect.top, kLineHeight);

    // Taking "bbbb\r" out of block 0 moves block 1 up: its first line fits on page 1 again.
    BuiltBlockStarts().clear();
    Doc()->hooks.buildLineProc = &SpyBuild;
    const OffsetRange range{5, 10};
    DeleteRanges(DocRef(), &range, 0);
    LayoutText(Doc());
    ASSERT_EQ(BlockLengths(), (std::vector<std::int64_t>{10, 15}));
    for (std::int64_t begin : BuiltBlockStarts()) EXPECT_NE(begin, BlockBegin(1));
    const std::vector<Placed> placed = LinesOf(1);
    EXPECT_EQ(placed[0].rect.top, 20);
    EXPECT_EQ(placed[0].rect.bottom - placed[0].rect.top, kLineHeight + kSpaceBefore);

    InvalidateTextRange(Doc(), 0, Doc()->textLength);
    LayoutText(Doc());
    EXPECT_EQ(placed, LinesOf(1));
}

}  // namespace
}  // namespace TextEngine::Testing
