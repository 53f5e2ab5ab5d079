// Text that arrives whole fitted to its place: the spoken-text rules, then sentence case and
// spacing with an English input language.
#include <gtest/gtest.h>

#include "app/Views/KVInsertedText.h"

namespace {

using Spoken = KVInsertedText::Spoken;
constexpr KVElementTypeID kNone = KVElementTypes::kInvalid;
// The one element type in these cases that changes the result: for an opening parenthesis before
// the text and for spoken text.
constexpr KVElementTypeID kParen = KVElementTypes::kParenthetical;

TEST(KVInsertedTextTest, FitsThePhraseToTheCharactersBeforeIt) {
    struct Case {
        const char* name;
        const char* text;
        Spoken spoken;
        // The character directly before the insertion place; beforeThat is the one before it. Both
        // are 0 where there is no such character.
        char16_t before;
        char16_t beforeThat;
        bool english;
        KVElementTypeID element;
        const char* fitted;
    };
    // With "." directly before, "he left" gets a space and a capital. With a space before and "."
    // before that, the space is already there and only the capital counts. Text of a single
    // character stays as it is, even if it takes several bytes, and a first letter outside ASCII
    // keeps its case but still gets its space. The small letter of a spoken Parenthetical does not
    // depend on the English setting: that case has it off, and "Beat" still becomes "beat".
    const Case cases[] = {
        {"after a full stop", "he left", Spoken::kOff, u'.', u'd', true, kNone, " He left"},
        {"after a full stop and a space", "He left", Spoken::kOff, u' ', u'.', true, kNone, "He left"},
        {"after a word and a space", "Left", Spoken::kOff, u' ', u'd', true, kNone, "left"},
        {"after a comma", "Then", Spoken::kOff, u',', u'd', true, kNone, " then"},
        {"right after a word", "Then", Spoken::kOff, u'd', u'n', true, kNone, " then"},
        {"after a dash after a word", "Then", Spoken::kOff, u'd', u'-', true, kNone, "then"},
        {"at the start of the text", "Then", Spoken::kOff, 0, 0, true, kNone, "Then"},
        {"at a paragraph's start", "Then", Spoken::kOff, u'\r', u'.', true, kNone, "Then"},
        {"after a full stop after a colon", "then", Spoken::kOff, u'.', u':', true, kNone, "Then"},
        {"after an opening parenthesis", "Beat", Spoken::kOff, u'(', 0, true, kParen, "beat"},
        {"after a parenthesis elsewhere", "Beat", Spoken::kOff, u'(', 0, true, kNone, " beat"},
        {"not English", "Then", Spoken::kOff, u'd', u'n', false, kNone, "Then"},
        {"one character", "T", Spoken::kOff, u'd', u'n', true, kNone, "T"},
        {"one character of two units", "\xF0\x9F\x98\x80", Spoken::kOff, u'd', u'n', true, kNone,
         "\xF0\x9F\x98\x80"},
        {"not ASCII first", "\xC3\x89t\xC3\xA9", Spoken::kOff, u'd', u'n', true, kNone, " \xC3\x89t\xC3\xA9"},
        {"empty", "", Spoken::kOn, u'.', u'd', true, kNone, ""},
        // The spoken-text rules: punctuation at the end gets a space; a Parenthetical a small
        // first letter.
        {"spoken phrase with a full stop", "He left.", Spoken::kOn, 0, 0, true, kNone, "He left. "},
        {"spoken mark alone", ".", Spoken::kOn, 0, 0, true, kNone, "."},
        {"spoken in a Parenthetical", "Beat", Spoken::kOn, 0, 0, false, kParen, "beat"},
        {"not spoken in a Parenthetical", "Beat", Spoken::kOff, 0, 0, false, kParen, "Beat"},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, since all cases share the one expectation
        // below.
        SCOPED_TRACE(c.name);
        // The place is filled by position, so the order here must follow the order of its fields.
        const KVInsertedText::Place place{c.before, c.beforeThat, c.english, c.element};
        EXPECT_EQ(c.fitted, KVInsertedText::Fit(c.text, c.spoken, place));
    }
}

}  // namespace
