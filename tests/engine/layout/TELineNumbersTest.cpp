// Line and paragraph numbers: on the fixed-width fixture (units 10 wide, lines 10 high) and over
// the many blocks of the benchmarks' reference screenplay.

#include "engine/layout/TELineNumbers.h"

#include "bench/EngineBenchDocument.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/TELineLayout.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/engine/support/TELayoutTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace TextEngine::Testing {
namespace {

// "abcd " wraps onto "efgh\r", then "ijkl": lines start at 0, 5 and 10, paragraphs at 0 and 10.
class LineNumbersTest : public LayoutFixture {
protected:
    // The attribute is set before the layout, which is when the counts are made. The final check
    // pins the wrapping that all the expected numbers rest on; if it fails, the test bodies do not
    // run.
    void SetUp() override {
        LayoutFixture::SetUp();
        Doc()->attributes |= kAttrKeepLineCounts;
        SetPageArea({0, 0, 1000, 50});
        SetText(u"abcd efgh\rijkl");
        Layout();
        ASSERT_EQ(LineOffsets(), (std::vector<std::uint16_t>{0, 5, 10}));
    }
};

TEST_F(LineNumbersTest, CountsAndNumbersAtOffsets) {
    EXPECT_EQ(CountLines(DocRef()), 3);
    EXPECT_EQ(CountParagraphs(DocRef()), 2);
    struct Case {
        // lineAtEnd is the answer when an offset at a line's start is taken as the end of the line
        // before.
        std::int64_t offset, line, lineAtEnd, paragraph;
    };
    const std::vector<Case> cases{{0, 1, 0, 1},  {4, 1, 1, 1},  {5, 2, 1, 1},   {9, 2, 2, 1},
                                  {10, 3, 2, 2}, {14, 3, 3, 2}, {900, 3, 3, 2}, {-5, 1, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(LineNumberAt(DocRef(), c.offset, LineStartOffset::kStartsLine), c.line) << c.offset;
        EXPECT_EQ(LineNumberAt(DocRef(), c.offset, LineStartOffset::kEndsPreviousLine), c.lineAtEnd)
            << c.offset;
        EXPECT_EQ(ParagraphNumberAt(DocRef(), c.offset), c.paragraph) << c.offset;
    }
}

TEST_F(LineNumbersTest, RangesAndBoundsOfNumberN) {
    struct Case {
        std::int64_t n;
        OffsetRange line, paragraph;
    };
    // A range ends before its last character; the last one runs to its block's end.
    const std::vector<Case> cases{{1, {0, 4}, {0, 9}}, {2, {5, 9}, {10, 14}}, {3, {10, 14}, {14, 14}}};
    for (const Case& c : cases) {
        EXPECT_EQ(LineRange(DocRef(), c.n), c.line) << c.n;
        EXPECT_EQ(ParagraphRange(DocRef(), c.n), c.paragraph) << c.n;
    }
    Rect bounds{};
    LineBounds(DocRef(), 2, BoundsOrigin::kDocument, BoundsScaling::kUnscaled, &bounds);
    // 40 is the width of the four units in the range 5 to 9.
    EXPECT_EQ(bounds, (Rect{10, 0, 20, 40}));
    ParagraphBounds(DocRef(), 1, BoundsOrigin::kDocument, BoundsScaling::kUnscaled, &bounds);
    EXPECT_EQ(bounds, (Rect{0, 0, 20, 50}));
}

TEST_F(LineNumbersTest, NothingIsNumberedWithoutTheCounts) {
    // The lines from SetUp still stand, so this shows that the queries look at the attribute
    // themselves.
    Doc()->attributes &= ~kAttrKeepLineCounts;
    EXPECT_EQ(CountLines(DocRef()), 0);
    EXPECT_EQ(CountParagraphs(DocRef()), 0);
    EXPECT_EQ(LineNumberAt(DocRef(), 7, LineStartOffset::kStartsLine), 0);
    EXPECT_EQ(ParagraphNumberAt(DocRef(), 12), 0);
    EXPECT_EQ(LineRange(DocRef(), 2), (OffsetRange{0, 0}));
    EXPECT_EQ(ParagraphRange(DocRef(), 2), (OffsetRange{0, 0}));
}

// Built on the plain fixture, so the test sets the attribute, page and text itself.
class ParagraphBreakNumbersTest : public LayoutFixture {};

TEST_F(ParagraphBreakNumbersTest, AParagraphBreakBelongsToItsParagraph) {
    Doc()->attributes |= kAttrKeepLineCounts;
    SetPageArea({0, 0, 1000, 50});
    SetText(u"ab\rcd");
    Layout();
    for (std::int64_t offset = 0; offset <= 2; ++offset) EXPECT_EQ(ParagraphNumberAt(DocRef(), offset), 1);
    EXPECT_EQ(ParagraphNumberAt(DocRef(), 3), 2);
    // Numbers start at 1, and 0 gives an empty range.
    EXPECT_EQ(LineRange(DocRef(), 0), (OffsetRange{0, 0}));
}

// Over many blocks every line and paragraph found by its number gives that number back.
TEST(ReferenceScriptLineNumbers, EveryNumberedStartGivesItsNumberBack) {
    ASSERT_TRUE(std::filesystem::is_regular_file(KORVEL_BENCH_SCRIPT_GENERATOR))
        << "the reference-screenplay generator " << KORVEL_BENCH_SCRIPT_GENERATOR << " is missing";
    KORVEL_REQUIRE_SCREENPLAY_FACES();
    KorvelBench::EngineBenchDocument script(124);
    ASSERT_NE(script.Doc(), nullptr);
    // With several blocks, a number has to be carried over from the blocks before the one it is
    // found in.
    ASSERT_GT(GetRecordCount(script.Doc()->blocks), 5);
    script.Doc()->attributes |= kAttrKeepLineCounts;
    // The attribute is added to a document that already exists, and blocks that ask for no layout
    // would be passed over and get no counts.
    script.Invalidate();
    LayoutText(script.Doc());
    EXPECT_EQ(CountParagraphs(script.Ref()), script.Paragraphs());
    const std::int64_t lines = CountLines(script.Ref());
    EXPECT_GT(lines, 5000);
    for (std::int64_t n = 1; n <= lines; ++n) {
        const OffsetRange range = LineRange(script.Ref(), n);
        // An assertion, so that the first wrong number ends the loop instead of thousands being
        // reported.
        ASSERT_EQ(LineNumberAt(script.Ref(), range.start, LineStartOffset::kStartsLine), n);
    }
    for (std::int64_t n = 1; n <= script.Paragraphs(); ++n) {
        const OffsetRange range = ParagraphRange(script.Ref(), n);
        ASSERT_EQ(ParagraphNumberAt(script.Ref(), range.start), n);
        // A range leaves out the paragraph's break, so a paragraph of a break alone is empty, and
        // end - 1 would lie in the paragraph before it.
        if (range.end > range.start) {
            ASSERT_EQ(ParagraphNumberAt(script.Ref(), range.end - 1), n);
        }
    }
}

}  // namespace
}  // namespace TextEngine::Testing
