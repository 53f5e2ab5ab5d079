// Tests of the tables that name values in the file: the word of a value, the value of a word,
// and what is answered for a value or word the table does not hold.
#include "xml/Values/KVXMLWord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Two rows share a value and two a word: the first of each is the one found.
constexpr KVXMLWord<std::int16_t> kRows[] = {
    {1, "One"}, {2, "Two"}, {1, "Uno"}, {3, "Two"}, {-4, "Minus Four"},
};

TEST(KVXMLWordTest, TheWordOfAValueIsTheFirstRowsOrTheFallback) {
    struct Case {
        std::int16_t value;
        const char* fallback;
        const char* word;
    };
    const Case cases[] = {
        {1, "None", "One"},          {2, "None", "Two"},  {3, "None", "Two"},
        {-4, nullptr, "Minus Four"}, {0, "None", "None"}, {5, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char* word = KVXMLWords::WordOf(kRows, c.value, c.fallback);
        EXPECT_EQ(c.word ? std::string(c.word) : std::string("(null)"), word ? std::string(word) : "(null)")
            << c.value;
    }
    EXPECT_EQ(nullptr, KVXMLWords::WordOf(kRows, 7));
}

TEST(KVXMLWordTest, TheValueOfAWordIsTheFirstRowsToTheLetterOrTheFallback) {
    struct Case {
        std::string word;
        std::int16_t value;
    };
    const Case cases[] = {
        {"One", 1},  {"Uno", 1},   {"Two", 2}, {"Minus Four", -4},
        {"one", 99}, {"Two ", 99}, {"", 99},   {std::string("One\0", 4), 99},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, KVXMLWords::ValueOf(kRows, c.word, 99)) << c.word;
}

TEST(KVXMLWordTest, FindingAWordAnswersItsRowOrNone) {
    EXPECT_EQ(&kRows[1], KVXMLWords::FindWord(kRows, "Two"));
    EXPECT_EQ(&kRows[4], KVXMLWords::FindWord(kRows, "Minus Four"));
    EXPECT_EQ(nullptr, KVXMLWords::FindWord(kRows, "TWO"));
    EXPECT_EQ(nullptr, KVXMLWords::FindWord(kRows, ""));
}

}  // namespace
