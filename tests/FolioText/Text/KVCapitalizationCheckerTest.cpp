/*
 * Checks the automatic capitalisation of a sentence's first letter by feeding a checker one
 * character at a time and comparing the text that results. The list of abbreviations that do not
 * end a sentence is static and shared by all checkers, so the fixture rebuilds it before each of
 * its tests. Further tests cover the word range lookup and the filling of an empty list from the
 * localized strings when a checker is constructed.
 */
#include "FolioText/Text/KVCapitalizationChecker.h"

#include "Common/Strings/KVStringResourceMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using Periods = KVCapitalizationChecker::Periods;

class KVCapitalizationCheckerTest : public ::testing::Test {
protected:
    void SetUp() override { KVCapitalizationChecker::BuildExceptionWords(u"Mr. Dr. e.g. etc."); }

    // Feeds every character and answers the text as typed, capitalisations applied.
    static std::u16string Type(KVCapitalizationChecker& checker, const std::u16string& typed) {
        std::u16string result;
        for (char16_t c : typed) {
            // The key starts with no characters. When the checker reports a change, the key and
            // the character must both carry the same new letter.
            KVKey output = KVKey::MakeCharacterKey("", 0);
            char16_t character = c;
            if (checker.ProcessCharacter(output, character)) {
                EXPECT_EQ(output.GetCharacters(), KVString::FromUTF16(&character, 1).ToStdString());
            }
            result.push_back(character);
        }
        return result;
    }
};

struct TypingCase {
    std::u16string typed;
    std::u16string expected;
};

TEST_F(KVCapitalizationCheckerTest, FirstLetterOfASentence) {
    // A second period cancels the capital, and a digit uses up the sentence start, so "next" after
    // "1" stays as typed. "drs." is not in the list and ends its sentence, while "dr." matches
    // "Dr.".
    const TypingCase cases[] = {
        {u"word. next", u"word. Next"},
        {u"word.. next", u"word.. next"},
        {u"word! next", u"word! Next"},
        {u"word? next", u"word? Next"},
        {u"word.  next", u"word.  Next"},
        {u"word. 1 next", u"word. 1 next"},
        {u"word. \u00e9t\u00e9", u"word. \u00c9t\u00e9"},
        {u"a. b. c", u"a. B. C"},
        // The exception test once took the first word fed since the last reset ("see"), so an
        // abbreviation inside a sentence was capitalised after.
        {u"see Dr. who", u"see Dr. who"},
        {u"see dr. who", u"see dr. who"},  // compared ignoring case
        {u"see drs. who", u"see drs. Who"},
    };
    for (const TypingCase& c : cases) {
        // A new checker for each case keeps the state left by one text out of the next.
        KVCapitalizationChecker checker;
        EXPECT_EQ(Type(checker, c.typed), c.expected) << KVString::FromUTF16(c.typed).c_str();
    }
}

TEST_F(KVCapitalizationCheckerTest, ExceptionWordAfterARestart) {
    KVCapitalizationChecker checker;
    Type(checker, u"Some text");
    // "Some text" ends without a space, so the reset must also drop the unfinished word, or "Mr."
    // would not be recognised as a word of its own.
    checker.Reset();
    EXPECT_EQ(Type(checker, u"Mr. smith"), u"Mr. smith");
    EXPECT_EQ(checker.GetState(), 0);
}

TEST_F(KVCapitalizationCheckerTest, ExceptionListHoldsWordsWithPeriods) {
    // The string is split at spaces, and the words keep their order, case and periods.
    const std::vector<std::u16string> expected{u"Mr.", u"Dr.", u"e.g.", u"etc."};
    EXPECT_EQ(KVCapitalizationChecker::GetExceptionWords(), expected);
}

struct WordCase {
    std::u16string text;
    int from;
    Periods periods;
    KVGenericRange<int> expected;
};

TEST(KVCapitalizationCheckerWords, WordRange) {
    // Ranges exclude their end. In "say e.g. this", offset 6 is the "g": with periods kept the
    // word is 4 to 8, and with periods ending words only 6 to 7. Offset 0 before spaces moves on
    // to the next word, and offset 50 in "end" still finds the last one.
    const WordCase cases[] = {
        {u"  hello world", 0, Periods::kEndWords, {2, 7}},
        {u"hello world", 9, Periods::kEndWords, {6, 11}},
        {u"say e.g. this", 6, Periods::kKeep, {4, 8}},
        {u"say e.g. this", 6, Periods::kEndWords, {6, 7}},
        {u"(quoted) text", 3, Periods::kKeep, {1, 7}},
        {u"", 0, Periods::kKeep, {0, 0}},
        {u"end", 50, Periods::kKeep, {0, 3}},
    };
    for (const WordCase& c : cases)
        EXPECT_EQ(KVCapitalizationChecker::GetWordRange(c.text, c.from, c.periods), c.expected)
            << KVString::FromUTF16(c.text).c_str() << " @" << c.from;
}

}  // namespace

namespace {

TEST(KVCapitalizationCheckerList, FirstTrackerBuildsTheListFromTheLocalizedString) {
    std::ifstream file(KORVEL_SOURCE_DIR "/resources/Data/Resources/Core.txt", std::ios::binary);
    ASSERT_TRUE(file);
    std::ostringstream text;
    text << file.rdbuf();
    KVStringResourceMgr strings{KVStringResourceMgr::EmptyTag{}};
    strings.LoadStringText(text.str());
    KVStringResourceMgr* previous = KVStringResourceMgr::SetOverride(&strings);
    // The list must be empty here, since a list left by an earlier test could already hold "Dr."
    // and hide that the constructor fills it.
    KVCapitalizationChecker::BuildExceptionWords(u"");
    ASSERT_TRUE(KVCapitalizationChecker::GetExceptionWords().empty());
    KVCapitalizationChecker checker;
    // The override points at a local object, so the previous manager is put back once the checker
    // has been built.
    KVStringResourceMgr::SetOverride(previous);
    const auto& words = KVCapitalizationChecker::GetExceptionWords();
    EXPECT_NE(std::find(words.begin(), words.end(), u"Dr."), words.end());
}

}  // namespace
