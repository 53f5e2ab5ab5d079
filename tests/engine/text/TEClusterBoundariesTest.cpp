// The cluster boundary at or around an index (between code points), against every boundary ICU's
// iterator walks to, over seeded random texts where plain ASCII meets marks, joiners, emoji,
// flags, Hangul and line ends.

#include "engine/text/detail/TEClusterBoundaries.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "tests/engine/support/TEClusterTestSupport.h"

namespace {

using TextEngine::detail::ClusterText;

const std::array<std::u16string, 12> kPieces = {
    u"a",
    u"Z",
    u" ",
    u"~",
    u"\r",
    u"\n",
    u"\u0301",        // combining acute
    u"\u200D",        // zero-width joiner
    u"\U0001F469",    // woman (a surrogate pair)
    u"\U0001F1FA",    // regional indicator U
    u"\u1100\u1161",  // Hangul L and V
    u"\u0915\u094D",  // Devanagari KA and virama
};

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

std::u16string RandomText(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 24);
    std::u16string text;
    for (int i = length(random); i > 0; --i) text += kPieces[piece(random)];
    return text;
}

TEST(TEClusterBoundaries, TheBoundaryAroundEveryIndexIsTheOneTheIteratorWalksTo) {
    std::mt19937 random(20261229);
    for (int round = 0; round < 2000; ++round) {
        const std::u16string text = RandomText(random);
        const auto size = static_cast<std::int64_t>(text.size());
        std::uniform_int_distribution<std::int64_t> cut(0, size);
        std::int64_t from = cut(random);
        std::int64_t to = cut(random);
        if (from > to) std::swap(from, to);
        // The boundaries of the units [from, to) alone, as offsets into the whole text.
        std::set<std::int64_t> expected;
        for (std::int64_t b : TextEngine::Testing::ClusterBoundaries(text.substr(from, to - from)))
            expected.insert(from + b);
        if (expected.empty()) expected.insert(from);
        const ClusterText cluster{text.data(), from, to};
        for (std::int64_t index = from; index <= to; ++index) {
            // Inside a surrogate pair ICU steps back to the code point's start first.
            if (index > from && index < to && IsLowSurrogate(text[index]) && IsHighSurrogate(text[index - 1]))
                continue;
            const std::int64_t before = *std::prev(expected.upper_bound(index));
            const auto after = expected.lower_bound(index);
            EXPECT_EQ(before, TextEngine::detail::ClusterBoundaryAtOrBefore(cluster, index))
                << "round " << round << " index " << index;
            EXPECT_EQ(after == expected.end() ? to : *after,
                      TextEngine::detail::ClusterBoundaryAtOrAfter(cluster, index))
                << "round " << round << " index " << index;
        }
    }
}

}  // namespace
