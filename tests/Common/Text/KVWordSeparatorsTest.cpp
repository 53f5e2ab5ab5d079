// The word reader and its separator set.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVWordSeparators.h"
#include "tests/Common/fakes/KVFakeTextInterface.h"

namespace {

using Punctuation = KVWordSeparators::Punctuation;

TEST(KVWordSeparatorsTest, SeparatorSetHoldsTwentyFiveUnits) {
    const std::set<char16_t> expected = {u' ', 10,   9,    u'/',   u'`',   u'~',   u'@', u'#', u'^',
                                         u'&', u'*', u'(', u')',   u'=',   u'+',   u'"', u'{', u'}',
                                         u'[', u']', u'|', 0x2026, 0x201C, 0x201D, 0};
    EXPECT_EQ(25u, expected.size());
    EXPECT_EQ(expected, KVWordSeparators::GetSeparatorSet());
}

TEST(KVWordSeparatorsTest, PunctuationSeparatesOnlyWithTheFlag) {
    for (char16_t c : std::u16string(u"\r!,.;?")) {
        EXPECT_FALSE(KVWordSeparators::IsSeparator(c, Punctuation::kNotSeparating)) << int(c);
        EXPECT_TRUE(KVWordSeparators::IsSeparator(c, Punctuation::kSeparating)) << int(c);
    }
    EXPECT_TRUE(KVWordSeparators::IsSeparator(0, Punctuation::kNotSeparating));
    EXPECT_TRUE(KVWordSeparators::IsSeparator(u'"', Punctuation::kNotSeparating));
    EXPECT_FALSE(KVWordSeparators::IsSeparator(u'\'', Punctuation::kSeparating));
    EXPECT_FALSE(KVWordSeparators::IsSeparator(u'a', Punctuation::kSeparating));
    EXPECT_FALSE(KVWordSeparators::IsSeparator(u'-', Punctuation::kSeparating));
}

struct WordCase {
    std::u16string text;
    int from;
    std::string word;
    int start;
    int end;
    bool found;
};

TEST(KVWordSeparatorsTest, NextWord) {
    const std::vector<WordCase> cases = {
        {u"Hello world", 0, "Hello", 0, 5, true},
        {u"Hello   world", 6, "world", 8, 13, true},  // inside a run of spaces
        {u"Hello world", 2, "llo", 2, 5, true},       // from inside a word
        {u"Stop. Go", 0, "Stop.", 0, 5, true},        // sentence punctuation stays
        {u"(a+b)", 0, "a", 1, 2, true},
        {u"Hi\rthere", 0, "Hi\r", 0, 3, true},           // a carriage return ends its word
        {u"\rthere", 0, "\r", 0, 1, true},               // one met first is a word of its own
        {u"don\u2019t stop", 0, "don't", 0, 5, true},    // curly apostrophe straightened
        {u"\u201CQuote\u201D", 0, "Quote", 1, 6, true},  // curly double quotes separate
        {u"tail  ", 4, "", 6, 0, false},                 // only separators left
        {u"tail", 4, "", 4, 0, false},                   // at the end
        {u"", 0, "", 0, 0, false},
        {u"word", -3, "word", 0, 4, true},  // offsets are clamped to the text
    };
    for (const WordCase& c : cases) {
        KVFakeTextInterface text(c.text);
        const KVWordSeparators::WordInfo info = KVWordSeparators(&text).NextWord(c.from);
        EXPECT_EQ(c.word, info.word.StdString()) << "case " << KVString::FromUTF16(c.text).StdString();
        EXPECT_EQ(c.start, info.start) << "case " << KVString::FromUTF16(c.text).StdString();
        EXPECT_EQ(c.end, info.end) << "case " << KVString::FromUTF16(c.text).StdString();
        EXPECT_EQ(c.found, info.found) << "case " << KVString::FromUTF16(c.text).StdString();
    }
}

TEST(KVWordSeparatorsTest, LongWordIsCutAfter255Units) {
    KVFakeTextInterface text(std::u16string(u" ").append(300, u'x').append(u" next"));
    const KVWordSeparators::WordInfo info = KVWordSeparators(&text).NextWord(0);
    EXPECT_EQ(std::string(255, 'x'), info.word.StdString());
    EXPECT_EQ(1, info.start);
    EXPECT_EQ(256, info.end);
    // The rest of the word is read by the next call.
    EXPECT_EQ(std::string(45, 'x'), KVWordSeparators(&text).NextWord(info.end).word.StdString());
}

TEST(KVWordSeparatorsTest, WordOfExactly255UnitsEndsAtItsSeparator) {
    KVFakeTextInterface text(std::u16string(255, u'y') + u" z");
    const KVWordSeparators::WordInfo info = KVWordSeparators(&text).NextWord(0);
    EXPECT_EQ(255, info.end);
    EXPECT_EQ(255, info.word.GetLength());
}

// A cut that would fall between the two units of a character keeps the character whole for
// the next word instead of turning it into a replacement character.
TEST(KVWordSeparatorsTest, CutNeverSplitsASurrogatePair) {
    KVFakeTextInterface text(std::u16string(254, u'a') + u"\U0001F600b");
    const KVWordSeparators::WordInfo info = KVWordSeparators(&text).NextWord(0);
    EXPECT_EQ(254, info.end);
    EXPECT_EQ(std::string(254, 'a'), info.word.StdString());
    const KVWordSeparators::WordInfo rest = KVWordSeparators(&text).NextWord(info.end);
    EXPECT_EQ(
        "\xF0\x9F\x98\x80"
        "b",
        rest.word.StdString());
}

TEST(KVWordSeparatorsTest, WithoutATextOrPositionTheRecordIsEmpty) {
    const KVWordSeparators::WordInfo none = KVWordSeparators(nullptr).NextWord(0);
    EXPECT_FALSE(none.found);
    EXPECT_TRUE(none.word.IsEmpty());
    EXPECT_EQ(0, none.start);
    EXPECT_EQ(0, none.end);
    KVFakeTextInterface text(u"word");
    EXPECT_FALSE(KVWordSeparators(&text).NextWord(static_cast<const KVPositionSpec*>(nullptr)).found);
}

TEST(KVWordSeparatorsTest, NextWordAtAPosition) {
    KVFakeTextInterface text(u"one two");
    const KVPositionSpec position(3);
    const KVWordSeparators::WordInfo info = KVWordSeparators(&text).NextWord(&position);
    EXPECT_EQ("two", info.word.StdString());
    EXPECT_EQ(4, info.start);
}

}  // namespace
