// A block broken again from inside one paragraph, with a break forced there as a sentence split
// forces it, while the lines of its later paragraphs are placed again as they were broken: every
// line stands where a layout that breaks every line anew puts it. Plain edits place the kept lines
// of the paragraphs below them the same way.

#include "tests/engine/support/TEFormattedTextFixture.h"
#include "tests/engine/support/TEPlacedLines.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/TERecords.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TELineQueries.h"
#include "engine/layout/TELineState.h"
#include "engine/shape/TERect.h"
#include "engine/text/TEOffsetQueries.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

constexpr std::int64_t kPageHeight = 60;  // six lines of 10
constexpr std::int64_t kPageWidth = 50;   // five units
constexpr std::int64_t kSpaceBefore = 4;
constexpr int kParagraphs = 30;

// Where the forced break stands (-1: none) and how many lines were built since the count was reset.
std::int64_t& ForcedBreak() {
    static std::int64_t offset = -1;
    return offset;
}
std::int64_t& BuiltLines() {
    static std::int64_t built = 0;
    return built;
}

// Ends a segment at the forced break, as the screenplay paginator ends one at a sentence split.
std::int64_t BreakAtForced(Document*, LayoutState* state, const char16_t*, LineRecord*, std::int64_t start,
                           std::int64_t length) {
    const std::int64_t from = state->block->begin + start;
    const std::int64_t at = ForcedBreak();
    return at > from && at < from + length ? at - from : length;
}

std::int64_t CountingBuildLine(Document* doc, LayoutState* state) {
    ++BuiltLines();
    return BuildLine(doc, state);
}

struct PlaceAgainCase {
    friend void PrintTo(const PlaceAgainCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    int paragraph;  // the paragraph whose second unit the break is forced before
    bool widowControl;
};

// One block of paragraphs of one to three lines on repeating pages of six lines; every fifth
// paragraph has space before it, which it gives up at the top of a page.
class PlaceAgainTest : public FormattedTextFixture, public ::testing::WithParamInterface<PlaceAgainCase> {
protected:
    void SetUp() override {
        FormattedTextFixture::SetUp();
        SetStyleZeroMetrics(8, 2, 0);
        SetPageArea(Rect{0, 0, kPageHeight, kPageWidth});
        RepeatPages(0);
        if (GetParam().widowControl) Doc()->docInfo.widowLines = Doc()->docInfo.orphanLines = 2;
        Doc()->hooks.lineValueProc = &BreakAtForced;
        Doc()->hooks.buildLineProc = &CountingBuildLine;
        ForcedBreak() = -1;
    }
    void TearDown() override {
        ForcedBreak() = -1;
        FormattedTextFixture::TearDown();
    }

    void PutParagraphs() {
        std::u16string text;
        for (int p = 0; p < kParagraphs; ++p) {
            mStarts.push_back(static_cast<std::int64_t>(text.size()));
            text += std::u16string(static_cast<std::size_t>(3 + (p * 7) % 9),
                                   u'a' + static_cast<char16_t>(p % 26));
            text += u'\r';
        }
        text.pop_back();
        Put(text);
        ParagraphRecord spaced = BaseParagraph();
        spaced.spaceBefore = kSpaceBefore;
        const std::int64_t spacedIndex = AddTestParagraph(spaced);
        const std::int64_t plainIndex = AddTestParagraph(BaseParagraph());
        for (int p = 0; p < kParagraphs; ++p)
            StartParagraphRun(mStarts[static_cast<std::size_t>(p)], p % 5 == 4 ? spacedIndex : plainIndex);
        RecountUses();
        InvalidateAll(DocRef(), false, true);
        LayoutText(Doc());
        ASSERT_EQ(GetRecordCount(Doc()->blocks), 1);
    }

    // Breaks the paragraph holding offset again from the line before the one holding offset, the
    // lines of the paragraphs after it keeping their mark and placed again; answers the lines built.
    std::int64_t BreakAgainFrom(std::int64_t offset) {
        MemoryLock lock(Doc()->blocks);
        TextBlock& block = lock.As<TextBlock>()[0];
        block.flags |= kBlockNeedsLayout | kBlockLinesValid;
        ForgetLinesBetween(block, offset, NextParagraphStart(offset));
        BuiltLines() = 0;
        Doc()->placeKeptLines = true;
        ComputeLines(Doc(), &block, nullptr, true);
        Doc()->placeKeptLines = false;
        return BuiltLines();
    }
    // The start of the paragraph after the one holding offset (the lines from there keep their mark).
    std::int64_t NextParagraphStart(std::int64_t offset) const {
        for (std::int64_t start : mStarts)
            if (start > offset) return start;
        return std::numeric_limits<std::int64_t>::max();
    }
    void LayOutAfresh() {
        InvalidateAll(DocRef(), false, true);
        LayoutText(Doc());
    }

    // The placed lines of every block, block by block.
    std::vector<std::vector<PlacedLine>> AllPlaced() {
        std::vector<std::vector<PlacedLine>> placed;
        const std::int64_t count = GetRecordCount(Doc()->blocks);
        for (std::int64_t b = 0; b < count; ++b) placed.push_back(PlacedOf(BlockLines(b)));
        return placed;
    }

    std::vector<std::int64_t> mStarts;
};

TEST_P(PlaceAgainTest, LaterParagraphsStandWhereBreakingThemAgainPutsThem) {
    PutParagraphs();
    const std::int64_t lines = static_cast<std::int64_t>(BlockLines(0).size());
    const std::int64_t at = mStarts[static_cast<std::size_t>(GetParam().paragraph)] + 2;
    ForcedBreak() = at;
    const std::int64_t built = BreakAgainFrom(at);
    const std::vector<std::vector<PlacedLine>> placedAgain = AllPlaced();
    LayOutAfresh();
    EXPECT_EQ(placedAgain, AllPlaced());
    // Without widow control nothing sends the layout back: only the broken paragraph is built.
    if (!GetParam().widowControl) {
        EXPECT_LT(built, lines / 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Breaks, PlaceAgainTest,
                         ::testing::Values(PlaceAgainCase{"FirstParagraph", 0, false},
                                           PlaceAgainCase{"TwoBeforeASpacedOne", 2, false},
                                           PlaceAgainCase{"MidText", 11, false},
                                           PlaceAgainCase{"MidTextWithWidows", 11, true},
                                           PlaceAgainCase{"NearTheEndWithWidows", 26, true}),
                         [](const auto& info) { return info.param.name; });

// Plain edits anywhere, at page breaks and at the block's end too (letters typed, Return,
// Backspace, a paste of paragraphs, a size or an indent over a range): the layout that follows
// places the kept lines of the later paragraphs where they now stand, and after every edit each
// line stands where a fresh layout puts it.
class KeptLinesAfterEditsTest : public PlaceAgainTest {
protected:
    static std::int64_t Between(std::mt19937& random, std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    }
    // Mostly where a line (so at times a page) starts or ends, else anywhere.
    std::int64_t EditPlace(std::mt19937& random) {
        const std::int64_t length = Doc()->textLength;
        const std::vector<LineRecord> lines = BlockLines(0);
        if (random() % 3 == 0 || lines.empty()) return Between(random, 0, length);
        const std::int64_t start =
            lines[static_cast<std::size_t>(Between(random, 0, std::int64_t(lines.size()) - 1))].offset;
        return std::clamp<std::int64_t>(start + Between(random, -1, 0), 0, length);
    }
    void Edit(std::mt19937& random, std::int64_t at) {
        const std::int64_t length = Doc()->textLength;
        const std::int64_t to = std::min(length, at + Between(random, 1, 12));
        switch (random() % 7) {
            case 0:
            case 1:
                SetSelectionRanges({{at, at}}, at);
                Type(u"w");
                break;
            case 2:
                SetSelectionRanges({{at, at}}, at);
                Type(u"\r");
                break;
            case 3:
                if (at > 0 && length > 1) {
                    const OffsetRange range{at - 1, at};
                    DeleteRanges(DocRef(), &range, 0);
                }
                break;
            case 4:
                Put(u"pq\rrrrrrrrrr\rs", at);
                break;
            case 5:
                Size(at, to, static_cast<std::int16_t>(random() % 2 ? 18 : 12));
                break;
            default:
                Indent(at, to, random() % 2 ? 10 : 0);
                break;
        }
    }
};

TEST_P(KeptLinesAfterEditsTest, LinesAfterSeededEditsAreThoseOfAFreshLayout) {
    constexpr unsigned kSeeds = 60;
    constexpr int kEdits = 25;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        TearDown();
        SetUp();
        PutParagraphs();
        std::mt19937 random(seed);
        for (int edit = 0; edit < kEdits; ++edit) {
            const std::int64_t at = EditPlace(random);
            Edit(random, at);
            LayoutText(Doc());
            const std::vector<std::vector<PlacedLine>> incremental = AllPlaced();
            LayOutAfresh();
            ASSERT_EQ(incremental, AllPlaced()) << "seed " << seed << " edit " << edit << " at " << at;
        }
    }
}

// A letter that adds a line to the first paragraph builds that paragraph's lines only: the lines
// of the paragraphs below are moved down, not built again.
TEST_P(KeptLinesAfterEditsTest, ALineAddedAboveBuildsOnlyItsParagraph) {
    PutParagraphs();
    const std::int64_t lines = static_cast<std::int64_t>(BlockLines(0).size());
    const std::int64_t at = mStarts[1] - 1;
    BuiltLines() = 0;
    for (int i = 0; i < 5; ++i) {
        SetSelectionRanges({{at + i, at + i}}, at + i);
        Type(u"w");
    }
    LayoutText(Doc());
    EXPECT_LT(BuiltLines(), lines / 4);
    const std::vector<std::vector<PlacedLine>> incremental = AllPlaced();
    LayOutAfresh();
    EXPECT_EQ(incremental, AllPlaced());
}

INSTANTIATE_TEST_SUITE_P(Edits, KeptLinesAfterEditsTest, ::testing::Values(PlaceAgainCase{"Plain", 0, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace TextEngine::Testing
