// Lines laid out again after text is replaced in place (a run of characters deleted and others
// put where it stood, as a page-number field is shown anew on each page) are the lines a fresh
// layout of the same text builds: the same ends, segments and widths.

#include "tests/engine/support/TEEditFixture.h"
#include "tests/engine/support/TEPlacedLines.h"

#include "engine/document/TEDocument.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/layout/TELineLayout.h"
#include "engine/select/TESelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

enum Alignment : std::int16_t { kLeft = 0, kCentred = 1, kRight = 2 };

std::u16string Digits(int number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

class EditInPlaceLayoutTest : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        SetStyleZeroMetrics(8, 2, 0);
    }
    // The paragraphs (each but the last ending in "\r"), each with its alignment, on a page of
    // the width, laid out whole.
    void Start(const std::vector<std::u16string>& paragraphs, const std::vector<std::int16_t>& alignments,
               std::int64_t width) {
        SetPageArea(Rect{0, 0, 100000, width});
        RepeatPages(0);
        std::u16string text;
        std::vector<std::int64_t> starts;
        for (const std::u16string& paragraph : paragraphs) {
            if (!text.empty()) text += u'\r';
            starts.push_back(static_cast<std::int64_t>(text.size()));
            text += paragraph;
        }
        Put(text);
        // The first paragraph is the one of paragraph run 0; each later one starts a run of its own.
        {
            MemoryLock records(Doc()->paragraphs);
            records.As<ParagraphRecord>()[0].alignment = alignments[0];
        }
        for (std::size_t i = 1; i < starts.size(); ++i) {
            ParagraphRecord paragraph = BaseParagraph();
            paragraph.alignment = alignments[i];
            StartParagraphRun(starts[i], AddTestParagraph(paragraph));
        }
        RecountUses();
        InvalidateTextRange(Doc(), 0, Doc()->textLength);
        LayoutText(Doc());
    }
    void Start(const std::u16string& text, std::int16_t alignment, std::int64_t width) {
        Start(std::vector<std::u16string>{text}, {alignment}, width);
    }
    // Replaces [from, to) by the text, as a field is shown anew: deleted, then inserted at from.
    void ReplaceInPlace(std::int64_t from, std::int64_t to, const std::u16string& text) {
        if (to > from) {
            const OffsetRange range{from, to};
            DeleteRanges(DocRef(), &range, 0);
        }
        if (!text.empty()) Put(text, from);
    }
    std::vector<PlacedLine> Lines() {
        std::vector<PlacedLine> lines;
        const std::int64_t blocks = GetRecordCount(Doc()->blocks);
        for (std::int64_t i = 0; i < blocks; ++i) {
            for (const PlacedLine& line : PlacedOf(BlockLines(i))) lines.push_back(line);
        }
        return lines;
    }
    // The lines a layout of what changed builds.
    std::vector<PlacedLine> IncrementalLines() {
        LayoutText(Doc());
        return Lines();
    }
    // The lines a layout of the whole text builds, its characters measured anew.
    std::vector<PlacedLine> FreshLines() {
        InvalidateTextRange(Doc(), 0, Doc()->textLength);
        LayoutText(Doc());
        return Lines();
    }
};

struct InPlaceCase {
    friend void PrintTo(const InPlaceCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    std::int16_t alignment;
    float unitWidth;
    std::u16string shown;
};

class EditInPlaceCaseTest : public EditInPlaceLayoutTest,
                            public ::testing::WithParamInterface<InPlaceCase> {};

// With units of a fractional width, the "." after a number that gained a digit moved left by the
// fraction: an inserted run moved the text after it by whole units only.
TEST_P(EditInPlaceCaseTest, ANumberShownAnewIsLaidOutAsAFreshLayoutLaysItOut) {
    sUnitWidth = GetParam().unitWidth;
    Start(u"12.", GetParam().alignment, 200);
    ReplaceInPlace(0, 2, GetParam().shown);
    const std::vector<PlacedLine> incremental = IncrementalLines();
    EXPECT_EQ(incremental, FreshLines());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditInPlaceCaseTest,
                         ::testing::Values(InPlaceCase{"RightLonger", kRight, 7.2f, u"136"},
                                           InPlaceCase{"RightSame", kRight, 7.2f, u"13"},
                                           InPlaceCase{"RightShorter", kRight, 7.2f, u"7"},
                                           InPlaceCase{"RightMuchLonger", kRight, 7.2f, u"123456"},
                                           InPlaceCase{"RightEmpty", kRight, 7.2f, u""},
                                           InPlaceCase{"RightWholeWidth", kRight, 10.0f, u"136"},
                                           InPlaceCase{"LeftLonger", kLeft, 7.2f, u"136"},
                                           InPlaceCase{"CentredLonger", kCentred, 10.5f, u"136"},
                                           InPlaceCase{"CentredShorter", kCentred, 10.5f, u"7"}),
                         [](const ::testing::TestParamInfo<InPlaceCase>& info) { return info.param.name; });

// A page number shown anew on every page from 1 on, its copy laid out only where it changed:
// the last page's lines are those a fresh layout builds (the edits' widths do not add up to a
// drift).
class EditInPlacePagesTest : public EditInPlaceLayoutTest, public ::testing::WithParamInterface<int> {};

TEST_P(EditInPlacePagesTest, APageNumberShownOnEveryPageEndsAsAFreshLayoutLaysItOut) {
    sUnitWidth = 7.2f;
    Start(u"1.", kRight, 200);
    std::u16string shown = u"1";
    for (int page = 2; page <= GetParam(); ++page) {
        const std::u16string next = Digits(page);
        ReplaceInPlace(0, static_cast<std::int64_t>(shown.size()), next);
        shown = next;
        IncrementalLines();
    }
    const std::vector<PlacedLine> incremental = Lines();
    EXPECT_EQ(incremental, FreshLines());
}

INSTANTIATE_TEST_SUITE_P(Pages, EditInPlacePagesTest, ::testing::Values(9, 10, 136, 162, 1000));

// Random text in one to three paragraphs (each left, right or centred), on a page of random width,
// in units of a random width (fractions exact in float arithmetic, so that a fresh measurement
// and one followed through edits agree to the bit); random replacements in place, each of random
// length by a text of random length. After each, the lines laid out where it changed are those a
// fresh layout builds.
class EditInPlaceRandomTest : public EditInPlaceLayoutTest {
protected:
    static std::u16string RandomText(std::mt19937& random, std::int64_t length) {
        static constexpr char16_t kUnits[] = u"abcdefgh0123456789    .,-";
        std::u16string text;
        for (std::int64_t i = 0; i < length; ++i) text += kUnits[random() % (std::size(kUnits) - 1)];
        return text;
    }
    static std::int64_t Between(std::mt19937& random, std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    }
};

TEST_F(EditInPlaceRandomTest, LinesAfterEveryReplacementInPlaceAreThoseOfAFreshLayout) {
    constexpr float kWidths[] = {10.0f, 10.5f, 7.25f, 6.75f, 8.125f};
    constexpr int kSeeds = 40;
    constexpr int kEdits = 30;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        TearDown();
        SetUp();
        std::mt19937 random(seed);
        sUnitWidth = kWidths[random() % std::size(kWidths)];
        std::vector<std::u16string> paragraphs;
        std::vector<std::int16_t> alignments;
        const std::int64_t count = Between(random, 1, 3);
        for (std::int64_t i = 0; i < count; ++i) {
            paragraphs.push_back(RandomText(random, Between(random, 1, 40)));
            alignments.push_back(static_cast<std::int16_t>(random() % 3));
        }
        Start(paragraphs, alignments, Between(random, 40, 400));
        for (int edit = 0; edit < kEdits; ++edit) {
            const std::int64_t length = Doc()->textLength;
            const std::int64_t from = Between(random, 0, length);
            const std::int64_t to = std::min(length, from + Between(random, 0, 5));
            std::u16string shown = RandomText(random, Between(random, 0, 6));
            // The text keeps a character: an empty text has no line to compare.
            if (shown.empty() && to - from == length) shown = u"x";
            ReplaceInPlace(from, to, shown);
            const std::vector<PlacedLine> incremental = IncrementalLines();
            ASSERT_EQ(incremental, FreshLines()) << "seed " << seed << " edit " << edit << ": [" << from
                                                 << ", " << to << ") by " << shown.size() << " units";
        }
    }
}

}  // namespace
}  // namespace TextEngine::Testing
