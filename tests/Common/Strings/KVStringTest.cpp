/*
 * Pins down the behaviour of KVString, a byte string holding UTF-8, from its constructors through
 * editing, trimming and rewriting to UTF-16 conversion, length-prefixed strings and unique names.
 * Most results are turned into a std::string and compared byte by byte, so embedded NULs count.
 * Positions in the editing calls are byte offsets, while the Unicode calls count UTF-16 units.
 * ICU's own conversion is the reference for ill-formed input. Tests that install a string manager
 * take it out again at their end, because it is shared by the whole process.
 */
#include "Common/Strings/KVString.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include "Common/Strings/KVStringID.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/Strings/KVXMLStringMgr.h"

namespace {

// Compares through std::string, so a failure shows the bytes and the check does not lean on
// KVString's own operator==.
std::string Bytes(const KVString& s) {
    return s.ToStdString();
}

// ---- construction ----------------------------------------------------------------------------

TEST(KVStringTest, NumberConstructorsFormatDecimalAndUpperCaseHex) {
    // In hexadecimal a negative int is written as its 32-bit two's complement pattern, without a
    // minus sign.
    EXPECT_EQ(Bytes(KVString(-1, true)), "FFFFFFFF");
    EXPECT_EQ(Bytes(KVString(255u, true)), "FF");
    EXPECT_EQ(Bytes(KVString(255, false)), "255");
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, and the
    // minus sign is applied after the literal is read.
    EXPECT_EQ(Bytes(KVString(-2147483647 - 1)), "-2147483648");
    EXPECT_EQ(Bytes(KVString(0xABCDEFu, true)), "ABCDEF");
    // This value is above the largest int, so the unsigned overload must not pass it through int,
    // where it would print as -1.
    EXPECT_EQ(Bytes(KVString(4294967295u)), "4294967295");
    EXPECT_EQ(Bytes(KVString(0, true)), "0");
}

TEST(KVStringTest, ByteBufferConstructorKeepsNulBytes) {
    const char bytes[] = {'a', '\0', 'b', '\0'};
    const KVString s(bytes, 4);
    // The given count decides the length; the NULs at offsets 1 and 3 do not end the text.
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(Bytes(s), std::string(bytes, 4));
    // A null pointer is accepted together with a count of zero.
    EXPECT_EQ(Bytes(KVString(nullptr, 0)), "");
}

TEST(KVStringTest, FillConstructorRepeatsTheCharacter) {
    EXPECT_EQ(Bytes(KVString('x', 3)), "xxx");
    EXPECT_TRUE(KVString('x', 0).IsEmpty());
}

// A negative count turned into an unsigned size would be huge, so these three entry points must
// answer it with length_error.
TEST(KVStringTest, NegativeCountsThrowLengthError) {
    EXPECT_THROW(KVString('x', -1), std::length_error);
    EXPECT_THROW(KVString("abc", -1), std::length_error);
    EXPECT_THROW(KVString::FromUTF16(u"abc", -1), std::length_error);
}

TEST(KVStringTest, NullCTextGivesTheEmptyString) {
    EXPECT_TRUE(KVString(static_cast<const char*>(nullptr)).IsEmpty());
}

TEST(KVStringTest, PascalConstructorReadsTheCountedBytes) {
    // The leading 3 is the count. The NUL is one of the three counted bytes and is kept; the 'z'
    // lies past them and is not read into the text.
    const unsigned char pascal[] = {3, 'a', '\0', 'c', 'z'};
    EXPECT_EQ(Bytes(KVString(pascal)), std::string("a\0c", 3));
}

TEST(KVStringTest, StringIDConstructorTakesTheLocalizedTextUpToItsFirstNul) {
    KVStringResourceMgr manager{KVStringResourceMgr::EmptyTag{}};
    // The explicit size of 35 carries the text past its embedded NUL, so it must be kept in step
    // with any change to the literal. Each line after the heading is one entry, counted from 0.
    // The doubled backslash puts a backslash and a 't' into the list, which come back as a tab.
    manager.LoadStringText(std::string("##Test\nFADE IN:\nCut\0here\nTab\\there\n", 35));
    // The manager is a local object, so the previous override has to be restored before this test
    // returns. The checks in between are EXPECTs, which carry on after a failure and so still
    // reach that line.
    KVStringResourceMgr* previous = KVStringResourceMgr::SetOverride(&manager);
    EXPECT_EQ(Bytes(KVString(KVStringID(0, "Test"))), "FADE IN:");
    EXPECT_EQ(Bytes(KVString(KVStringID(1, "Test"))), "Cut");
    EXPECT_EQ(Bytes(KVString(KVStringID(2, "Test"))), "Tab\there");
    // An index past the end of the list, like a list name that does not exist, gives the empty
    // string rather than an error.
    EXPECT_EQ(Bytes(KVString(KVStringID(9, "Test"))), "");
    EXPECT_EQ(Bytes(KVString(KVStringID(0, "Missing"))), "");
    KVStringResourceMgr::SetOverride(previous);
}

// A fixed table standing in for the platform's string manager.
class FakeXMLStringMgr : public KVXMLStringMgr {
public:
    // An unknown key answers the empty string, which lets the test tell a missing entry from a
    // missing manager only by what is installed.
    std::string GetString(const std::string& key) const override {
        auto it = mTable.find(key);
        return it == mTable.end() ? std::string() : it->second;
    }
    std::map<std::string, std::string> mTable{{"Greeting", "Hello, world"}};
};

TEST(KVStringTest, XMLKeyConstructorIsEmptyWhileNoManagerIsInstalled) {
    // Clears a manager that another test may have left; the ASSERT stops here if that did not
    // work, as the next check would mean nothing.
    KVXMLStringMgr::Reset();
    ASSERT_EQ(KVXMLStringMgr::GetInstance(), nullptr);
    EXPECT_TRUE(KVString(KVXMLStringKey{"Greeting"}).IsEmpty());
}

TEST(KVStringTest, XMLKeyConstructorAsksTheInstalledManager) {
    KVXMLStringMgr::SetInstance(std::make_unique<FakeXMLStringMgr>());
    EXPECT_EQ(Bytes(KVString(KVXMLStringKey{"Greeting"})), "Hello, world");
    EXPECT_TRUE(KVString(KVXMLStringKey{"Unknown"}).IsEmpty());
    // Takes the fake out again, so that later tests do not find its table.
    KVXMLStringMgr::Reset();
}

// ---- plain editing ---------------------------------------------------------------------------

struct RangeCase {
    // The three operations share one reading of the range: start is included, end is not, and -1
    // means up to the end. With 1 and 3, "abcdef" loses or yields "bc", the bytes at 1 and 2.
    const char* text;
    int start;
    int end;
    const char* mid;       // Mid(start, end)
    const char* erased;    // after Erase(start, end)
    const char* replaced;  // after Replace("XY", start, end)
};

TEST(KVStringTest, ByteRangeOperations) {
    const RangeCase cases[] = {
        {"abcdef", 2, -1, "cdef", "ab", "abXY"},     {"abcdef", 1, 3, "bc", "adef", "aXYdef"},
        {"abcdef", 4, 2, "ef", "abcd", "abcdXY"},  // an end before the start means the rest
        {"abcdef", 0, 100, "abcdef", "", "XY"},    // an end past the text stops at its end
        {"abcdef", 6, -1, "", "abcdef", "abcdefXY"}, {"", 0, -1, "", "", "XY"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.start) + ".." + std::to_string(c.end));
        EXPECT_EQ(Bytes(KVString(c.text).Mid(c.start, c.end)), c.mid);
        // Erase and Replace change the object in place, so each starts from a fresh string.
        KVString erased(c.text);
        erased.Erase(c.start, c.end);
        EXPECT_EQ(Bytes(erased), c.erased);
        KVString replaced(c.text);
        replaced.Replace("XY", c.start, c.end);
        EXPECT_EQ(Bytes(replaced), c.replaced);
    }
}

TEST(KVStringTest, MidEndsAtTheFirstNulOfThePiece) {
    const KVString s("ab\0cd", 5);
    // The piece runs over all five bytes, but the result stops at the NUL at offset 2. Starting at
    // 3, behind the NUL, reaches the rest.
    EXPECT_EQ(Bytes(s.Mid(0, -1)), "ab");
    EXPECT_EQ(Bytes(s.Mid(3, -1)), "cd");
}

TEST(KVStringTest, RightTakesTheLastBytes) {
    EXPECT_EQ(Bytes(KVString("abcdef").Right(2)), "ef");
    EXPECT_EQ(Bytes(KVString("abcdef").Right(6)), "abcdef");
    // A count above the length gives the whole text instead of throwing, unlike a negative count.
    EXPECT_EQ(Bytes(KVString("abcdef").Right(10)), "abcdef");
    EXPECT_EQ(Bytes(KVString("abcdef").Right(0)), "");
}

TEST(KVStringTest, InsertGoesBeforeTheByteAtTheIndex) {
    KVString s("abc");
    s.Insert("XY", 1);
    EXPECT_EQ(Bytes(s), "aXYbc");
    // An index equal to the length is still valid and appends; one more would throw.
    s.Insert("!", s.GetLength());
    EXPECT_EQ(Bytes(s), "aXYbc!");
}

TEST(KVStringTest, StartsBeyondTheLengthThrowOutOfRange) {
    KVString s("abc");
    // The length is 3, so 4 is the first start that is refused. A start of exactly 3 would be
    // allowed, as the range table shows with 6 for "abcdef".
    EXPECT_THROW(s.Mid(4, -1), std::out_of_range);
    EXPECT_THROW(s.Mid(-1, 2), std::out_of_range);
    EXPECT_THROW(s.Right(-1), std::out_of_range);
    EXPECT_THROW(s.Erase(4, -1), std::out_of_range);
    EXPECT_THROW(s.Insert("x", 4), std::out_of_range);
    EXPECT_THROW(s.Replace("x", 4, 5), std::out_of_range);
    // The refused edits must leave the text as it was.
    EXPECT_EQ(Bytes(s), "abc");
}

TEST(KVStringTest, FindAndReverseFind) {
    const KVString s("abcabc");
    EXPECT_EQ(s.Find("bc"), 1);
    // The search begins at the given offset but answers positions from the front of the text. From
    // 2 it finds the second "bc" at 4; from 5 just the last 'c' is left, so nothing matches.
    EXPECT_EQ(s.Find("bc", 2), 4);
    EXPECT_EQ(s.Find("bc", 5), -1);
    EXPECT_EQ(s.Find("zz"), -1);
    EXPECT_EQ(s.ReverseFind("bc"), 4);
    EXPECT_EQ(s.ReverseFind("zz"), -1);
    EXPECT_EQ(KVString().Find("a"), -1);
}

TEST(KVStringTest, FindIgnoringCaseComparesAsciiLetters) {
    // The second argument true means ignoring case. "int. " takes five bytes, so the word starts
    // at 5.
    EXPECT_EQ(KVString("int. house - day").Find("HOUSE", true), 5);
    EXPECT_EQ(KVString("int. house - day").Find("HOUSE", false), -1);
    EXPECT_EQ(KVString("int. house").Find("house", false), 5);
    // In this mode an empty search text is not found, rather than matching at 0, and a search text
    // longer than the string is not found either.
    EXPECT_EQ(KVString("abc").Find("", true), -1);
    EXPECT_EQ(KVString("").Find("a", true), -1);
    EXPECT_EQ(KVString("ab").Find("abc", true), -1);
    // Non-ASCII bytes must match exactly: "É" (C3 89) is not "é" (C3 A9).
    EXPECT_EQ(KVString("caf\xC3\xA9").Find("CAF\xC3\x89", true), -1);
}

// ---- trimming --------------------------------------------------------------------------------

TEST(KVStringTest, DefaultWhiteSpaceIsTabCarriageReturnSpace) {
    // Line feed is not in the set, which decides how the trims below treat text with line ends.
    EXPECT_EQ(Bytes(KVString::GetWhiteSpace()), "\t\r ");
}

TEST(KVStringTest, TrimKeepsALineFeedBeforeTheTrailingSpace) {
    // Trimming from the right removes the space and stops at the line feed, which then protects
    // whatever stands before it.
    KVString s("\tText\n ");
    s.Trim(KVString::GetWhiteSpace());
    EXPECT_EQ(Bytes(s), "Text\n");
}

TEST(KVStringTest, TrimOfOnlySetBytesGivesEmptyAndEmptySetChangesNothing) {
    // These texts consist wholly of bytes from the set, so the scan reaches the far end without
    // meeting a byte to keep.
    KVString left(" \t \r"), right(" \t \r"), both(" \t ");
    left.TrimLeft(KVString::GetWhiteSpace());
    right.TrimRight(KVString::GetWhiteSpace());
    both.Trim(KVString::GetWhiteSpace());
    EXPECT_EQ(Bytes(left), "");
    EXPECT_EQ(Bytes(right), "");
    EXPECT_EQ(Bytes(both), "");
    KVString unchanged(" a ");
    unchanged.TrimLeft("");
    unchanged.TrimRight("");
    EXPECT_EQ(Bytes(unchanged), " a ");
}

TEST(KVStringTest, TrimLeadingAndTrailingWhiteSpace) {
    KVString s(" \r\tab c \t");
    s.TrimLeadingWhiteSpace();
    EXPECT_EQ(Bytes(s), "ab c \t");
    s.TrimTrailingWhiteSpace();
    EXPECT_EQ(Bytes(s), "ab c");
    KVString custom("xxabxx");
    custom.Trim("x");
    EXPECT_EQ(Bytes(custom), "ab");
}

// ---- whole-text rewrites ---------------------------------------------------------------------

TEST(KVStringTest, ReplaceTextDoesNotRescanTheReplacement) {
    // The search goes on behind each inserted text. "banana" has three 'a's, each doubled once,
    // and the new 'a's are not looked at again.
    EXPECT_EQ(Bytes(KVString("banana").ReplaceText("a", "aa")), "baanaanaa");
    // Matches are taken from the left and do not overlap: the first two 'a's become "b" and the
    // third stays.
    EXPECT_EQ(Bytes(KVString("aaa").ReplaceText("aa", "b")), "ba");
    // An empty search text changes nothing.
    EXPECT_EQ(Bytes(KVString("abc").ReplaceText("", "x")), "abc");
    EXPECT_EQ(Bytes(KVString("abc").ReplaceText("b", "")), "ac");
}

TEST(KVStringTest, ReplaceRepeatedlyReplacesUntilNoneIsLeft) {
    EXPECT_EQ(Bytes(KVString("10:45:00").ReplaceRepeatedly(":", "-")), "10-45-00");
    // Unlike ReplaceText this goes on until no match is left: four spaces become two after one
    // pass and one after the next.
    EXPECT_EQ(Bytes(KVString("a    b").ReplaceRepeatedly("  ", " ")), "a b");
    // The rewrite makes a new match: "xaabb" turns into "xabb", which again contains "ab", and
    // ends as "xbb".
    EXPECT_EQ(Bytes(KVString("xaabb").ReplaceRepeatedly("ab", "b")), "xbb");
    // Replacing a text by itself always leaves a match, so this case must end without waiting for
    // the matches to run out.
    EXPECT_EQ(Bytes(KVString("same").ReplaceRepeatedly("m", "m")), "same");
}

// Regression: a replacement that contains the search text looped for ever.
TEST(KVStringTest, ReplaceRepeatedlyWithSearchInsideTheReplacementEnds) {
    // The '-' is replaced once; the two in the result are not matched again.
    EXPECT_EQ(Bytes(KVString("a-b").ReplaceRepeatedly("-", "--")), "a--b");
}

// Regression: a pair of texts that builds new occurrences without end grew the text for ever.
TEST(KVStringTest, ReplaceRepeatedlyStopsAGrowingRewrite) {
    // Each 'b' that an 'a' moves past doubles the number of 'a's: "bba" becomes "baab", "aabab"
    // and then "aaaabb". With a long run of 'b's that is exponential, so the check is a bound on
    // the length and not an exact text.
    const KVString result = KVString("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbba").ReplaceRepeatedly("ba", "aab");
    EXPECT_LT(result.GetLength(), 100000);
}

TEST(KVStringTest, CharacterRewrites) {
    // The first argument is a set of characters, each replaced on its own, not a text to search
    // for.
    EXPECT_EQ(Bytes(KVString("a/b\\c").ReplaceChars("/\\", ':')), "a:b:c");
    EXPECT_EQ(Bytes(KVString("a..b.").RemoveChar('.')), "ab");
    // Both ampersands of a doubled pair go too, which leaves the two spaces around them side by
    // side.
    EXPECT_EQ(Bytes(KVString("&Save && Quit").RemoveAmpersands()), "Save  Quit");
    EXPECT_EQ(Bytes(KVString("one\ntwo\n\nthree").RemoveNewLines()), "onetwothree");
    // Bytes 01 and 1F become spaces, while 07, tab, line feed, carriage return, 7F and the two
    // bytes of the accented letter stay.
    EXPECT_EQ(Bytes(KVString("a\x01\x07\t\n\r\x1f\x7f\xC3\xA9").ReplaceControlChars()),
              "a \x07\t\n\r \x7f\xC3\xA9");
}

TEST(KVStringTest, ToCRLFWritesEveryLineEndAsAPair) {
    EXPECT_EQ(Bytes(KVString("a\nb\rc\r\nd").ToCRLF()), "a\r\nb\r\nc\r\nd");
    // Just CR followed by LF is one line end. The reverse order is two, so "\n\r" gives two pairs,
    // and in "\r\r\n" the first CR stands alone before a pair.
    EXPECT_EQ(Bytes(KVString("\n\r").ToCRLF()), "\r\n\r\n");
    EXPECT_EQ(Bytes(KVString("\r\r\n").ToCRLF()), "\r\n\r\n");
    EXPECT_EQ(Bytes(KVString("").ToCRLF()), "");
}

TEST(KVStringTest, TokenizeLeavesOutEmptyPiecesAndLongDelimiters) {
    using Pieces = std::vector<std::string>;
    // Delimiters at the ends or next to each other produce no empty pieces.
    EXPECT_EQ(KVString(",a,,b;c,").Tokenize({",", ";"}), (Pieces{"a", "b", "c"}));
    // A delimiter of more than one character is passed over, so the text stays in one piece even
    // though it contains ",,".
    EXPECT_EQ(KVString("a,,b").Tokenize({",,"}), (Pieces{"a,,b"}));
    EXPECT_EQ(KVString("a b").Tokenize({}), (Pieces{"a b"}));
    EXPECT_EQ(KVString(",,").Tokenize({","}), Pieces{});
    EXPECT_EQ(KVString("").Tokenize({","}), Pieces{});
}

// ---- Unicode ---------------------------------------------------------------------------------

TEST(KVStringTest, UnicodeLengthCountsUTF16Units) {
    EXPECT_EQ(KVString("abc").GetUnicodeLength(), 3);
    EXPECT_EQ(KVString("caf\xC3\xA9").GetUnicodeLength(), 4);
    // Four bytes, one code point, but two units, as characters above U+FFFF take a surrogate pair
    // in UTF-16.
    EXPECT_EQ(KVString("\xF0\x9F\x98\x80").GetUnicodeLength(), 2);  // U+1F600
    EXPECT_EQ(KVString("").GetUnicodeLength(), 0);
}

// The length is counted without converting; it must equal the conversion's for any bytes,
// ill-formed ones (overlong forms, surrogates, truncated sequences, stray continuations) included.
TEST(KVStringTest, UnicodeLengthEqualsTheConversionsForWellAndIllFormedBytes) {
    // The first entry needs its explicit size because of the NUL. Where a letter from a to f
    // follows a hex escape the literal is split in two, since the letter would otherwise be read
    // as another hex digit.
    const std::string table[] = {std::string("a\0b", 3),
                                 "\xC0\x80",
                                 "\xC1\xBF",
                                 "\xE0\x80\x80",
                                 "\xE0\xA0\x80",
                                 "\xED\xA0\x80",
                                 "\xED\x9F\xBF",
                                 "\xEF\xBF\xBF",
                                 "\xF0\x8F\xBF\xBF",
                                 "\xF0\x90\x80\x80",
                                 "\xF4\x8F\xBF\xBF",
                                 "\xF4\x90\x80\x80",
                                 "\xF5\x80\x80\x80",
                                 "\xFF",
                                 "\x80"
                                 "abc",
                                 "abc\xE2\x80",
                                 "\xE2\x80x",
                                 "\xF0\x9F\x98",
                                 "\xC3\xA9\xC3"};
    for (const std::string& bytes : table) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        // ICU replaces each ill-formed stretch by U+FFFD, so the count has to agree on how many
        // replacements a broken sequence yields, not just on valid text.
        EXPECT_EQ(KVString(bytes).GetUnicodeLength(), icu::UnicodeString::fromUTF8(bytes).length());
    }
    // The seed is fixed, so each run tries the same texts and a failure can be repeated. The
    // unsigned arithmetic wraps, which is well defined.
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 11, so the empty text and sequences cut off at the end come up as
        // well.
        std::string bytes(next() % 12, '\0');
        // Mostly lead and continuation bytes, so that well-formed sequences occur too.
        for (char& c : bytes) {
            // Dropping the low eight bits matters because the lowest bits of such a generator
            // repeat after very few steps, and r % 4 below depends on them.
            const std::uint32_t r = next() >> 8;
            // One remainder in four gives a lower-case letter, one a continuation byte in 80..BF,
            // and the other two a byte in C0..FF, which includes bytes that are never valid.
            c = static_cast<char>(r % 4 == 0 ? 'a' + r % 26 : r % 4 == 1 ? 0x80 + r % 64 : 0xC0 + r % 64);
        }
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_EQ(KVString(bytes).GetUnicodeLength(), icu::UnicodeString::fromUTF8(bytes).length());
    }
}

TEST(KVStringTest, UnicodeCharAtAnswersFFFFOutsideTheText) {
    const KVString s("a\xC3\xA9");
    EXPECT_EQ(s.GetUnicodeCharAt(0), u'a');
    EXPECT_EQ(s.GetUnicodeCharAt(1), 0x00E9);
    // The text has three bytes but two units, so index 2 is already outside.
    EXPECT_EQ(s.GetUnicodeCharAt(2), 0xFFFF);
    EXPECT_EQ(s.GetUnicodeCharAt(-1), 0xFFFF);
    // Index 1 is the second half of the surrogate pair D83D DE00; a single unit is answered, not
    // the whole character.
    EXPECT_EQ(KVString("\xF0\x9F\x98\x80").GetUnicodeCharAt(1), 0xDE00);
}

TEST(KVStringTest, IsSingleCharacterCountsCodePoints) {
    EXPECT_TRUE(KVString("a").IsSingleCharacter());
    // Neither bytes nor units would do as a measure: this letter has two bytes, and the next
    // character four bytes and two units, yet both are one character.
    EXPECT_TRUE(KVString("\xC3\xA9").IsSingleCharacter());
    EXPECT_TRUE(KVString("\xF0\x9F\x98\x80").IsSingleCharacter());
    EXPECT_FALSE(KVString("ab").IsSingleCharacter());
    EXPECT_FALSE(KVString("").IsSingleCharacter());
}

TEST(KVStringTest, IllFormedUTF8BecomesReplacementCharacters) {
    const KVString s("a\xC3z\xFF");  // a truncated sequence and a byte that never occurs
    // The broken lead byte becomes one replacement character and does not swallow the 'z' after
    // it.
    EXPECT_EQ(s.GetUnicodeLength(), 4);
    EXPECT_EQ(s.ToUTF16(), (std::u16string{u'a', 0xFFFD, u'z', 0xFFFD}));
    EXPECT_EQ(s.GetUnicodeCharAt(1), 0xFFFD);
}

TEST(KVStringTest, UTF16RoundTrip) {
    const KVString s("Caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x80\x94");
    const std::u16string units = s.ToUTF16();
    EXPECT_EQ(units, (std::u16string{u'C', u'a', u'f', 0xE9, u' ', 0xD83D, 0xDE00, u' ', 0x2014}));
    EXPECT_EQ(KVString::FromUTF16(units), s);
    EXPECT_EQ(KVString::FromUTF16(units.c_str()), s);
    // The count is in UTF-16 units, and the buffer goes on after it, so the conversion must not
    // look for a terminator.
    EXPECT_EQ(KVString::FromUTF16(units.data(), 3), KVString("Caf"));
    EXPECT_EQ(Bytes(KVString::FromUTF16(nullptr)), "");
}

// ASCII is copied four units at a time: a unit past ASCII at any place of any length, the units
// next to the ASCII limit among them, is still converted.
TEST(KVStringTest, UTF16OfEveryLengthAndPlaceOfAUnitPastASCII) {
    // These units sit at the edges: 7F is the last that takes one byte and 80 the first that takes
    // two, while FF and 100 differ in which half of the unit is set. The last one takes three
    // bytes.
    const std::pair<char16_t, const char*> kUnits[] = {{0x7F, "\x7F"},
                                                       {0x80, "\xC2\x80"},
                                                       {0xFF, "\xC3\xBF"},
                                                       {0x100, "\xC4\x80"},
                                                       {0x2014, "\xE2\x80\x94"}};
    // Nineteen is four groups of four and three units left over, so each possible remainder is
    // met, with the special unit in whole groups as well as in the tail.
    for (int length = 1; length <= 19; ++length) {
        for (int place = 0; place < length; ++place) {
            for (const auto& [unit, utf8] : kUnits) {
                std::u16string units;
                std::string expected;
                for (int i = 0; i < length; ++i) {
                    // The letter changes with the position, so a unit copied to the wrong place or
                    // copied twice shows in the comparison.
                    units += i == place ? unit : static_cast<char16_t>('a' + i);
                    expected += i == place ? std::string(utf8) : std::string(1, static_cast<char>('a' + i));
                }
                EXPECT_EQ(expected, Bytes(KVString::FromUTF16(units.data(), length)))
                    << "length " << length << ", unit " << static_cast<int>(unit) << " at " << place;
            }
        }
    }
}

TEST(KVStringTest, LoneSurrogateBecomesReplacementCharacter) {
    const char16_t units[] = {u'a', 0xD800, u'b'};
    // D800 is the first half of a pair, but 'b' is no second half. It becomes U+FFFD, the bytes EF
    // BF BD, and the 'b' survives.
    EXPECT_EQ(Bytes(KVString::FromUTF16(units, 3)),
              "a\xEF\xBF\xBD"
              "b");
}

// Plain ASCII is copied unit by unit; a text with anything past it goes through ICU as a whole:
// both give the bytes ICU gives.
TEST(KVStringTest, FromUTF16GivesICUsBytesWithAndWithoutCharactersPastASCII) {
    // The NUL is added as a one-unit string because a literal turned into a u16string would end
    // there. The first two texts are plain ASCII, control characters included; the other three
    // have something past it in the middle or at the front.
    const std::u16string cases[] = {u"INT. KITCHEN - NIGHT", std::u16string(1, u'\0') + u"a\tb\r\x7F",
                                    u"caf\u00E9 at the end", u"\u2014 first", u"mixed \U0001F600 pair"};
    for (const std::u16string& units : cases) {
        std::string expected;
        KVStringUtils::ToUTF8(icu::UnicodeString(units.data(), static_cast<int>(units.size())), expected);
        EXPECT_EQ(expected, Bytes(KVString::FromUTF16(units.data(), static_cast<int>(units.size()))));
    }
}

TEST(KVStringTest, ToUTF8AppendsToTheGivenString) {
    std::string out = "x";
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8("\xC3\xA9");
    // The result is the very string passed in, so calls can be chained.
    EXPECT_EQ(&KVStringUtils::ToUTF8(text, out), &out);
    EXPECT_EQ(out, "x\xC3\xA9");
}

// ---- length-prefixed strings -----------------------------------------------------------------

TEST(KVStringTest, ToStr255KeepsTheFirst255Bytes) {
    // The count of a length-prefixed string is a single byte, so 255 is the most it can hold and
    // the last 45 characters are dropped.
    const KVString s('q', 300);
    const KVStr255 p = s.ToStr255();
    EXPECT_EQ(p.GetCount(), 255);
    const unsigned char* bytes = p;
    // The text begins one byte in, behind the count.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 1), 255), std::string(255, 'q'));
    EXPECT_EQ(KVString(bytes), KVString('q', 255));
}

TEST(KVStringTest, FromStr255CutsAtANulAmongTheCountedBytes) {
    const unsigned char pascal[] = {5, 'a', 'b', '\0', 'd', 'e'};
    // The count of 5 covers the NUL, yet the text ends at it. The constructor that takes the same
    // kind of pointer keeps such a NUL instead.
    EXPECT_EQ(Bytes(KVString::FromStr255(pascal)), "ab");
    const unsigned char plain[] = {2, 'h', 'i', 'x'};
    EXPECT_EQ(Bytes(KVString::FromStr255(plain)), "hi");
    EXPECT_EQ(Bytes(KVString::FromStr255(nullptr)), "");
}

TEST(KVStringTest, Str255CopiesTheCountedBytes) {
    // The copy and the assignment below are read back through the count byte, so both the count
    // and the text have to arrive.
    const KVStr255 original = KVString("Scene").ToStr255();
    KVStr255 copy(original);
    EXPECT_EQ(KVString(static_cast<const unsigned char*>(copy)), KVString("Scene"));
    KVStr255 assigned;
    assigned = original;
    EXPECT_EQ(assigned.GetCount(), 5);
    EXPECT_EQ(KVString(static_cast<const unsigned char*>(assigned)), KVString("Scene"));
    EXPECT_EQ(KVStr255().GetCount(), 0);
}

// ---- character-set detection -----------------------------------------------------------------

TEST(KVStringTest, ConvertToUTF8DecodesLatin1Text) {
    // "Très bien, à demain, dit l'élève français." in ISO-8859-1 / Windows-1252.
    KVString s(
        "Tr\xE8s bien, \xE0 demain, dit l'\xE9l\xE8ve fran\xE7"
        "ais. Le th\xE9\xE2tre est ferm\xE9.");
    // The text is converted in place: the single byte E8 becomes C3 A8, and the ASCII around it is
    // unchanged.
    s.ConvertToUTF8();
    EXPECT_EQ(Bytes(s),
              "Tr\xC3\xA8s bien, \xC3\xA0 demain, dit l'\xC3\xA9l\xC3\xA8ve fran\xC3\xA7"
              "ais. Le th\xC3\xA9\xC3\xA2tre est ferm\xC3\xA9.");
}

TEST(KVStringTest, ConvertToUTF8KeepsUTF8AndAsciiText) {
    const std::string utf8 = "Tr\xC3\xA8s bien, \xC3\xA0 demain, dit l'\xC3\xA9l\xC3\xA8ve.";
    KVString s(utf8);
    // Text that is already UTF-8 must not be encoded a second time, which would turn each accented
    // letter into two.
    s.ConvertToUTF8();
    EXPECT_EQ(Bytes(s), utf8);
    KVString ascii("FADE IN:");
    ascii.ConvertToUTF8();
    EXPECT_EQ(Bytes(ascii), "FADE IN:");
    KVString empty;
    empty.ConvertToUTF8();
    EXPECT_EQ(Bytes(empty), "");
}

// ---- unique names ----------------------------------------------------------------------------

TEST(KVStringTest, CreateUniqueName) {
    using Names = std::vector<KVString>;
    EXPECT_EQ(KVString::CreateUniqueName({}, "Untitled"), KVString("Untitled"));
    // A taken name gets a number starting at 2, and the search goes on to the next free one.
    EXPECT_EQ(KVString::CreateUniqueName(Names{"Untitled"}, "Untitled"), KVString("Untitled 2"));
    EXPECT_EQ(KVString::CreateUniqueName(Names{"Untitled", "Untitled 2"}, "Untitled"),
              KVString("Untitled 3"));
    // The plain name is tried first, so it is used when free even if a numbered form exists. The
    // comparison below minds case.
    EXPECT_EQ(KVString::CreateUniqueName(Names{"Untitled 2"}, "Untitled"), KVString("Untitled"));
    EXPECT_EQ(KVString::CreateUniqueName(Names{"untitled"}, "Untitled"), KVString("Untitled"));
}

}  // namespace
