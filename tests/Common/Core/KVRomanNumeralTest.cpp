/*
 * Checks Roman numerals in both directions, with the limits of each. NumberToText writes lower
 * case and ToString upper case, while TextToNumber reads either and answers -1 for a text that is
 * not a numeral. Writing turns to decimal digits above a bound, and the stream form reads decimal
 * digits, not numerals.
 */
#include "Common/Core/KVRomanNumeral.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include <boost/lexical_cast.hpp>

namespace {

struct RomanCase {
    int number;
    const char* text;
};

// GoogleTest finds this function by the argument's type and shows a failed case as "14 xiv"
// instead of its raw bytes.
void PrintTo(const RomanCase& c, std::ostream* os) {
    *os << c.number << " " << c.text;
}

class KVRomanNumeralBothWays : public ::testing::TestWithParam<RomanCase> {};

TEST_P(KVRomanNumeralBothWays, WritesLowerCaseAndReadsBackEitherCase) {
    const std::string lower = GetParam().text;
    EXPECT_EQ(lower, KVRomanNumeral::NumberToText(GetParam().number));
    std::string upper = lower;
    // The cast matters because toupper is undefined for a negative char other than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(upper, KVRomanNumeral(static_cast<std::uint32_t>(GetParam().number)).ToString());
    EXPECT_EQ(GetParam().number, KVRomanNumeral::TextToNumber(upper));
    EXPECT_EQ(GetParam().number, KVRomanNumeral::TextToNumber(lower));
}

// There is no sign above M, so thousands are repeated: 5000 is five of them, and the reader takes
// them back.
INSTANTIATE_TEST_SUITE_P(Numerals, KVRomanNumeralBothWays,
                         ::testing::Values(RomanCase{1, "i"}, RomanCase{4, "iv"}, RomanCase{8, "viii"},
                                           RomanCase{9, "ix"}, RomanCase{14, "xiv"}, RomanCase{40, "xl"},
                                           RomanCase{49, "xlix"}, RomanCase{90, "xc"}, RomanCase{400, "cd"},
                                           RomanCase{900, "cm"}, RomanCase{1999, "mcmxcix"},
                                           RomanCase{3999, "mmmcmxcix"}, RomanCase{4000, "mmmm"},
                                           RomanCase{5000, "mmmmm"}));

TEST(KVRomanNumeral, ZeroIsTheEmptyText) {
    EXPECT_EQ("", KVRomanNumeral::NumberToText(0));
    EXPECT_EQ("", KVRomanNumeral(0).ToString());
}

// Regression: a negative number used to read back as about four billion, i.e. millions of "m".
TEST(KVRomanNumeral, NegativeNumbersGiveTheEmptyText) {
    EXPECT_EQ("", KVRomanNumeral::NumberToText(-1));
    EXPECT_EQ("", KVRomanNumeral::NumberToText(-14));
    // INT_MIN has no positive counterpart in int, so it cannot be handled by negating it.
    EXPECT_EQ("", KVRomanNumeral::NumberToText(INT_MIN));
}

TEST(KVRomanNumeral, NumbersAboveTheBoundAreWrittenInDigits) {
    // The bound is 100000, written as 100 letters; the next number switches to digits, which keeps
    // the text short for large values.
    const int bound = static_cast<int>(KVRomanNumeral::kMaxRomanValue);
    EXPECT_EQ(std::string(100, 'm'), KVRomanNumeral::NumberToText(bound));
    EXPECT_EQ("100001", KVRomanNumeral::NumberToText(bound + 1));
    EXPECT_EQ("2147483647", KVRomanNumeral::NumberToText(INT_MAX));
    EXPECT_EQ("4294967295", KVRomanNumeral(UINT32_MAX).ToString());
}

class KVRomanNumeralRejects : public ::testing::TestWithParam<std::string> {};

TEST_P(KVRomanNumeralRejects, AnswersMinusOne) {
    EXPECT_EQ(-1, KVRomanNumeral::TextToNumber(GetParam()));
}

// "CMM" is 900 followed by a larger 1000 and so out of order, and "IC" is not one of the
// subtractive pairs. The empty text is refused although 0 is written that way, so 0 does not read
// back. The last text needs its explicit length, or it would end at the zero byte.
INSTANTIATE_TEST_SUITE_P(NotNumerals, KVRomanNumeralRejects,
                         ::testing::Values("IIII",  // three ones taken, one I left over
                                           "IC", "VX", "XM", "CMM", "CCCC", "", "XIV ", " XIV", "X IV", "14",
                                           "XIVx1", std::string("XIV\0I", 5)));  // the whole text counts

TEST(KVRomanNumeral, RunOfMBeyondIntAnswersMinusOne) {
    // 2147483 times 1000 still fits in an int, and one more M would give 2147484000, above
    // 2147483647. The reader does not share the writer's limit of 100 letters.
    EXPECT_EQ(2147483000, KVRomanNumeral::TextToNumber(std::string(2147483, 'M')));
    EXPECT_EQ(-1, KVRomanNumeral::TextToNumber(std::string(2147484, 'M')));
}

TEST(KVRomanNumeral, MixedCaseIsRead) {
    EXPECT_EQ(14, KVRomanNumeral::TextToNumber("xIv"));
}

TEST(KVRomanNumeral, ReadsFromDecimalText) {
    EXPECT_EQ(12u, boost::lexical_cast<KVRomanNumeral>("12").GetNumber());
    EXPECT_EQ(7u, boost::lexical_cast<KVRomanNumeral>(7).GetNumber());
    // lexical_cast demands that the whole text is used up, so the trailing blank makes it fail.
    EXPECT_THROW(boost::lexical_cast<KVRomanNumeral>("12 "), boost::bad_lexical_cast);
}

}  // namespace
