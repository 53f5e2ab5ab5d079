// Sentences: ranges counted in UTF-16 code units and the range without trailing spaces and returns.
#include "Common/Text/KVSentence.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/Common/fakes/KVRangePrinting.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Range = KVGenericRange<int>;

// The end is the start plus the UTF-16 length, 10 + 14 = 24. Counting UTF-8 bytes would give 25,
// as the accented letter takes two bytes but one unit.
TEST(KVSentenceTest, RangeCountsUTF16Units) {
    const KVSentence sentence("Bonjour \xC3\xA0 tous", 10);  // 15 UTF-8 bytes, 14 UTF-16 units
    EXPECT_EQ(sentence.GetRange(), Range(10, 24));
    EXPECT_EQ(sentence.GetText().StdString(), "Bonjour \xC3\xA0 tous");
    EXPECT_EQ(sentence.GetStart(), 10);
}

TEST(KVSentenceTest, RangeOfCharactersOutsideTheBasicPlane) {
    // The emoji is a surrogate pair, so it adds two units although it is one character.
    const KVSentence sentence("a\xF0\x9F\x98\x80", 0);  // "a" and one emoji: 3 UTF-16 units
    EXPECT_EQ(sentence.GetRange(), Range(0, 3));
}

TEST(KVSentenceTest, DefaultSentenceIsEmptyAtZero) {
    const KVSentence sentence;
    EXPECT_EQ(sentence.GetRange(), Range(0, 0));
    EXPECT_EQ(sentence.GetTrimmedRange(), Range(0, 0));
}

struct TrimCase {
    const char* text;
    int start;
    Range trimmed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TrimCase.
void PrintTo(const TrimCase& c, std::ostream* os) {
    *os << '"' << kvtest::Escaped(c.text) << "\" at " << c.start;
}

class KVSentenceTrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(KVSentenceTrimTest, DropsTrailingSpacesAndReturns) {
    EXPECT_EQ(KVSentence(GetParam().text, GetParam().start).GetTrimmedRange(), GetParam().trimmed);
}

// Only spaces and returns at the end are dropped; tabs, newlines and leading spaces stay. "Go.
// \r" at 5 keeps three units, giving {5, 8}. Text made only of spaces and returns shrinks to an
// empty range at its start, never before it.
INSTANTIATE_TEST_SUITE_P(Texts, KVSentenceTrimTest,
                         ::testing::Values(TrimCase{"Go.  \r", 5, Range(5, 8)}, TrimCase{"", 7, Range(7, 7)},
                                           TrimCase{" \r \r", 2, Range(2, 2)},
                                           TrimCase{"Go.", 0, Range(0, 3)}, TrimCase{"Go.\t", 0, Range(0, 4)},
                                           TrimCase{"Go.\n", 0, Range(0, 4)},
                                           TrimCase{"  Go. ", 1, Range(1, 6)},
                                           TrimCase{"\xC3\xA0 bient\xC3\xB4t ", 3, Range(3, 12)}));

}  // namespace
