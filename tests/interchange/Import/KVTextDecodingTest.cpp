// The UTF-8 walks of the text import: how far bytes run in whole sequences, and whether they are
// UTF-8 but for a sequence their end cuts.
#include "interchange/Import/KVTextDecoder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

namespace {

struct Case {
    std::string_view bytes;
    std::size_t whole;  // WholeSequencesLength
    bool prefix;        // IsValidUTF8Prefix
};

TEST(KVTextDecodingTest, TheWalkStopsAtAnInvalidOrCutSequenceAndTellsWhich) {
    using namespace std::string_view_literals;
    const Case cases[] = {
        {""sv, 0, true},
        {"abc"sv, 3, true},
        {"a\xC3\xA9z"sv, 4, true},
        {"\xE2\x82\xAC"sv, 3, true},
        {"\xF0\x9F\x98\x80!"sv, 5, true},
        // Cut by the end: the walk stops before it, and the start is still UTF-8.
        {"a\xC3"sv, 1, true},
        {"a\xE2\x82"sv, 1, true},
        {"a\xF0\x9F\x98"sv, 1, true},
        // Invalid where it stands.
        {"a\x80z"sv, 1, false},
        {"a\xC0\x80"sv, 1, false},
        {"\xE0\x80\x80"sv, 0, false},      // overlong
        {"\xED\xA0\x80"sv, 0, false},      // a surrogate
        {"\xF4\x90\x80\x80"sv, 0, false},  // past U+10FFFF
        {"\xE2\x28\xA1"sv, 0, false},
        {"\xC3\xA9\xFF"sv, 2, false},
        {"\xC3z"sv, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(c.whole, KVTextDecoding::WholeSequencesLength(c.bytes));
        EXPECT_EQ(c.prefix, KVTextDecoding::IsValidUTF8Prefix(c.bytes));
    }
}

}  // namespace
