// Where the balancing cuts a block that grew too long: after a paragraph break wherever the block
// holds one, and inside one paragraph at places found from the block's start alone.
#include "engine/text/detail/TETextBlocks.h"

#include "tests/engine/support/TEBlockTestDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace TextEngine::Testing {
namespace {

using BlockSplitPointTest = BlockTestDocument;

struct SplitCase {
    const char* name;
    std::int64_t length;
    std::vector<std::pair<std::int64_t, char16_t>> placed;
    std::int64_t expected;
};

TEST_F(BlockSplitPointTest, SplitPointPrefersAParagraphEndInTheMiddleWindow) {
    // n = 10,241: the first window is [3840, 7680), the second [2560, 7680), the middle 5120.
    const SplitCase cases[] = {
        {"paragraph end in the first window", 10241, {{5000, u'\r'}, {3000, u'\r'}}, 5001},
        {"paragraph end only in the wider window", 10241, {{3000, u'\r'}, {4000, u' '}}, 3001},
        // A seam inside a paragraph would end a line there: any paragraph end comes first, the
        // one nearer the middle.
        {"paragraph end before both windows", 10241, {{1000, u'\r'}, {4000, u' '}}, 1001},
        {"paragraph end after both windows", 10241, {{9000, u'\r'}, {4000, u' '}}, 9001},
        {"the nearer of two paragraph ends", 10241, {{2000, u'\r'}, {8000, u'\r'}}, 8001},
        {"a paragraph end at the block's end counts as none", 10241, {{10240, u'\r'}, {4000, u' '}}, 4001},
        // Inside one paragraph the seam is found from the block's start alone: a longer block is
        // cut where one of the largest size is.
        {"inside a paragraph, a longer block is cut as the largest",
         30000,
         {{4000, u' '}, {8000, u' '}},
         4001},
        {"inside a paragraph, no spaces: the largest's middle", 30000, {}, 5120},
        {"cluster marks after the break are kept with it", 10241, {{5000, u'\r'}, {5001, u'\u0301'}}, 5002},
        {"no spaces splits at the middle", 10241, {}, 5120},
        {"middle moves past cluster marks", 10241, {{5120, u'\u0301'}, {5121, u'\u0301'}}, 5122},
        {"break at the window's last unit counts as none",
         16,
         {{11, u'\r'}, {12, u'\u0301'}, {13, u'\u0301'}, {14, u'\u0301'}, {15, u'\u0301'}},
         8},
    };
    for (const SplitCase& c : cases) {
        SetText(Units(c.length, c.placed));
        TextBlock block = Block(0);
        EXPECT_EQ(FindSplitPoint(Doc(), &block), c.expected) << c.name;
    }
}

// Short paragraphs around one long one of about the length, its words of random lengths.
std::u16string TextAroundALongParagraph(std::mt19937& random, std::int64_t length) {
    std::u16string text;
    const auto shortParagraphs = [&] {
        for (int i = static_cast<int>(random() % 8); i >= 0; --i)
            text += std::u16string(1 + random() % 300, u'a') + u'\r';
    };
    shortParagraphs();
    const std::size_t end = text.size() + static_cast<std::size_t>(length);
    while (text.size() < end) text += std::u16string(1 + random() % 12, u'b') + u' ';
    text.resize(end);
    text += u'\r';
    shortParagraphs();
    return text;
}

// Block lengths cutting the text at random paragraph breaks only: the blocks some insertion left.
std::vector<std::int64_t> BlocksAtRandomBreaks(std::mt19937& random, const std::u16string& text) {
    std::vector<std::int64_t> lengths;
    std::int64_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' || random() % 3 != 0) continue;
        lengths.push_back(static_cast<std::int64_t>(i) + 1 - start);
        start = static_cast<std::int64_t>(i) + 1;
    }
    if (start < static_cast<std::int64_t>(text.size()))
        lengths.push_back(static_cast<std::int64_t>(text.size()) - start);
    return lengths;
}

// A seam ends a line. Whatever blocks the text stood in, the balancing leaves a paragraph that fits
// in a block whole and cuts a longer one at the same places; every block fits.
TEST_F(BlockSplitPointTest, ALongParagraphIsCutAtTheSamePlacesWhicheverBlocksItStoodIn) {
    constexpr std::int64_t kLargest = 10240;
    for (const std::int64_t length : {7680, 9000, 10239, 10240, 12000, 20481, 41000}) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << "length " << length << " seed " << seed);
            std::mt19937 random(seed);
            const std::u16string text = TextAroundALongParagraph(random, length);
            std::vector<std::vector<std::int64_t>> seams;
            for (int arrangement = 0; arrangement < 4; ++arrangement) {
                SetText(text,
                        arrangement == 0 ? std::vector<std::int64_t>{} : BlocksAtRandomBreaks(random, text));
                BalanceTextBlocks(Doc());
                ASSERT_EQ(Text(), text);
                std::vector<std::int64_t> inside;
                std::int64_t paragraphStart = 0;
                for (const TextBlock& block : Blocks()) {
                    EXPECT_LE(block.Length(), kLargest);
                    for (std::int64_t i = paragraphStart; i < block.begin; ++i)
                        if (text[static_cast<std::size_t>(i)] == u'\r') paragraphStart = i + 1;
                    if (block.begin > paragraphStart) inside.push_back(block.begin);
                }
                if (length + 1 <= kLargest) {
                    EXPECT_EQ(inside, std::vector<std::int64_t>{});
                }
                seams.push_back(inside);
            }
            for (std::size_t i = 1; i < seams.size(); ++i)
                EXPECT_EQ(seams[i], seams[0]) << "arrangement " << i;
            if (length + 1 > kLargest) {
                EXPECT_FALSE(seams[0].empty());
            }
        }
    }
}

}  // namespace
}  // namespace TextEngine::Testing
