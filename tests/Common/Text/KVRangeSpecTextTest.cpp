// The kinds that read the text's characters and layout: paragraphs, words, lines, sentences and
// the cleanly-spaced extension, as tables of texts, inner ranges and results.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVRangeSpecs.h"
#include "tests/Common/fakes/KVFakeText.h"

using Range = KVGenericRange<int>;

namespace {

// A text, the inner range the specification is built over, and the range it must resolve to.
struct TextCase {
    std::u16string text;
    Range inner;
    Range expected;
};

std::string Describe(const TextCase& c) {
    std::string out(c.text.begin(), c.text.end());  // the cases are ASCII
    for (char& ch : out) {
        if (ch == '\r') ch = '|';
    }
    return out + " @ {" + std::to_string(c.inner.start) + ", " + std::to_string(c.inner.end) + "}";
}

}  // namespace

TEST(KVRangeSpecTextTest, FakeTextWrapsAfterSpacesAndKeepsReturnsOnTheLine) {
    KVFakeText text(u"one two three four\rfive", 8);
    const std::vector<Range> expected = {{0, 8}, {8, 14}, {14, 19}, {19, 23}};
    EXPECT_EQ(expected, text.GetLines());
    KVFakeText cut(u"abcdefghij", 4);
    const std::vector<Range> cutLines = {{0, 4}, {4, 8}, {8, 10}};
    EXPECT_EQ(cutLines, cut.GetLines());
}

TEST(KVRangeSpecTextTest, ParagraphModes) {
    struct Case {
        std::u16string text;
        int mode;
        int offset;
        Range expected;
    };
    const std::vector<Case> cases = {
        {u"Hi.\rYo", 1, 0, {0, 3}}, {u"Hi.\rYo", 1, 4, {4, 6}}, {u"Hi.\rYo", 0, 0, {0, 4}},
        {u"Hi.\rYo", 0, 5, {4, 6}}, {u"Hi.\r", 1, 1, {0, 3}},  // last paragraph ends with its CR
        {u"Hi.\r", 1, 4, {4, 4}},                              // empty paragraph after the last CR
        {u"Hi.\rYo", 2, 0, {0, 4}},                            // unknown modes leave the paragraph whole
        {u"", 1, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe({c.text, {c.offset, c.offset}, c.expected}) + " mode " +
                     std::to_string(c.mode));
        KVFakeText text(c.text);
        EXPECT_EQ(c.expected, KVParagraphRangeSpec(c.mode, KVRangeSpec(c.offset)).GetRange(text));
    }
}

TEST(KVRangeSpecTextTest, WordKeepsCaretsAtWordEdges) {
    struct Case {
        Range inner;
        bool keep;
        Range expected;
    };
    const std::vector<Case> cases = {
        {{2, 2}, true, {2, 2}},  // at the first character
        {{3, 3}, true, {2, 5}},  // inside
        {{5, 5}, true, {5, 5}},  // just after the word
        {{3, 4}, true, {2, 5}},  // not a caret: always the word
        {{2, 2}, false, {2, 5}}, {{6, 8}, false, {6, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe({u"a bad day", c.inner, c.expected}) + (c.keep ? " keep" : ""));
        KVFakeText text(u"a bad day");
        EXPECT_EQ(c.expected, KVWordRangeSpec(KVRangeSpec(c.inner), c.keep).GetRange(text));
    }
}

TEST(KVRangeSpecTextTest, LineWithoutItsLastCharacter) {
    const std::u16string wrapped = u"one two three four\rfive";  // lines {0,8} {8,14} {14,19} {19,23}
    const std::vector<TextCase> cases = {
        {wrapped, {2, 2}, {0, 7}},  // a wrapped line loses the space it wraps at
        {wrapped, {10, 12}, {8, 13}},
        {wrapped, {15, 15}, {14, 18}},  // the last line of a paragraph loses its CR
        {wrapped, {20, 20}, {19, 23}},  // the last line of the text keeps its last character
        {wrapped, {23, 23}, {19, 23}},  // a caret at the end belongs to the last line
        {u"ab\r", {1, 1}, {0, 2}},      // a line ending the text at a CR stops before it
        {u"ab\r", {3, 3}, {3, 3}},      // the empty paragraph after it
        {u"", {0, 0}, {0, 0}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(Describe(c));
        KVFakeText text(c.text, 8);
        EXPECT_EQ(c.expected, KVLineRangeSpec(KVRangeSpec(c.inner)).GetRange(text));
    }
}

TEST(KVRangeSpecTextTest, SentenceAroundTheCaret) {
    const std::vector<TextCase> cases = {
        {u"One. Two! Three", {6, 6}, {5, 10}},
        {u"One. Two! Three", {1, 1}, {0, 5}},
        {u"One. Two! Three", {12, 12}, {10, 15}},
        {u"One. Two! Three", {3, 3}, {0, 10}},  // a terminator at the caret does not end it
        {u"Hi.  Yo", {6, 6}, {5, 7}},           // several spaces
        {u"Hi.  Yo", {0, 0}, {0, 5}},
        {u"Hi.  Yo", {4, 4}, {0, 7}},  // the spaces reach the caret
        {u"Hi.\tYo", {5, 5}, {0, 6}},  // only the space character separates
        {u"Go now. Stop\rNext", {1, 1}, {0, 8}},
        {u"Go now. Stop\rNext", {9, 9}, {8, 12}},  // not the last paragraph: CR left out
        {u"Go now. Stop\rNext", {14, 14}, {13, 17}},
        {u"Why? Because", {9, 11}, {5, 12}},  // only the start of the inner range counts
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(Describe(c));
        KVFakeText text(c.text);
        EXPECT_EQ(c.expected, KVSentenceRangeSpec(KVRangeSpec(c.inner)).GetRange(text));
    }
}

TEST(KVRangeSpecTextTest, SentenceOfTheSelection) {
    KVFakeText text(u"One. Two! Three");
    text.SetSelection({6, 7});
    EXPECT_EQ(Range(5, 10), text.GetRange(kSelectionSentence));
}

TEST(KVRangeSpecTextTest, SmartExtendLeavesCleanSpacing) {
    struct Case {
        std::u16string text;
        Range inner;
        bool include;
        Range expected;
    };
    const std::vector<Case> cases = {
        {u"a bad day", {2, 5}, false, {2, 6}},  // the space after the word
        {u"a bad.", {2, 5}, false, {1, 5}},     // the space before it, before punctuation
        {u"a bad, day", {2, 5}, false, {1, 5}},
        {u"a bad day", {0, 9}, true, {0, 9}},  // the whole document is left alone
        {u"bad day", {0, 3}, false, {0, 4}},
        {u"bad.", {0, 3}, false, {0, 3}},
        {u"a\tbad", {2, 5}, false, {1, 5}},     // a tab before the range
        {u"(bad day)", {1, 4}, false, {1, 5}},  // punctuation before counts as a boundary
        {u"abad", {1, 3}, false, {1, 3}},       // inside a word: unchanged
        {u"one\rtwo", {0, 3}, true, {0, 4}},    // a whole paragraph takes its CR
        {u"one\rtwo", {0, 3}, false, {0, 3}},
        {u"one\rtwo\rthree", {4, 7}, true, {4, 8}},
        {u"one\rtwo", {4, 7}, true, {4, 7}},                // the last paragraph has no CR to take
        {u"one two\rthree four", {4, 13}, false, {4, 14}},  // across paragraphs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe({c.text, c.inner, c.expected}) + (c.include ? " include" : ""));
        KVFakeText text(c.text);
        EXPECT_EQ(c.expected, KVSmartExtendRangeSpec(KVRangeSpec(c.inner), c.include).GetRange(text));
    }
}

TEST(KVRangeSpecTextTest, NonAsciiUnitsAreNeitherSpaceNorPunctuation) {
    // U+00A0 (no-break space) and U+2014 (em dash) are outside the C library's classes.
    KVFakeText text(u"a\u00A0bad\u2014day");
    EXPECT_EQ(Range(2, 5), KVSmartExtendRangeSpec(KVRangeSpec(2, 5), false).GetRange(text));
}
