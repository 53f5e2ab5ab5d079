// The word-at-a-time skip over a run of one byte stops where a byte-by-byte walk stops, at every
// start and alignment.
#include "Common/Strings/KVByteScan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace {

std::size_t SkipByBytes(std::string_view text, std::size_t from, unsigned char c) {
    while (from < text.size() && static_cast<unsigned char>(text[from]) == c) ++from;
    return from;
}

TEST(KVByteScanTest, SkippingARunOfOneByteStopsWhereAByteByByteWalkStops) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        // Runs of spaces of every length, broken by a byte next to a space in value or a tab.
        std::string text;
        for (std::size_t runs = random() % 6; runs > 0; --runs) {
            text += std::string(random() % 20, ' ');
            text +=
                "\t!\x1F"
                "a\xA0"[random() % 5];
        }
        text += std::string(random() % 20, ' ');
        for (std::size_t from = 0; from <= text.size(); ++from)
            ASSERT_EQ(SkipByBytes(text, from, ' '), KVByteScan::SkipByte(text, from, ' '))
                << "seed " << seed << " from " << from;
    }
    EXPECT_EQ(0u, KVByteScan::SkipByte(std::string_view(), 0, ' '));
}

}  // namespace
