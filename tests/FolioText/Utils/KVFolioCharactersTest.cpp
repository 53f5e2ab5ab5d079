/*
 * Checks how the characters of a document are classed and read by offset. Offsets before the text
 * or past its end are allowed: they belong to no class and read as zero.
 */
#include "FolioText/Utils/KVFolioCharacters.h"

#include "tests/FolioText/support/FTUtilsFixture.h"

namespace {

using FolioTesting::FTUtilsFixture;
using namespace KVFolioUtils;

class KVFolioCharactersTest : public FTUtilsFixture {};

struct ClassCase {
    std::int64_t offset;
    unsigned classes;
    bool expected;
};

// "a\u00A0b, c\t" : letter, no-break space, letter, comma, space, letter, tab.
TEST_F(KVFolioCharactersTest, ClassesOfCharacters) {
    SetText(Doc(), u"a\u00A0b, c\t");
    // The no-break space at 1 is a space but not white space, whereas the tab at 6 is white space.
    // The text has seven units, so 7 is the first offset outside it.
    const ClassCase cases[] = {
        {1, kClassSpace, true},
        {0, kClassSpace, false},
        {1, kClassWhiteSpace, false},
        {3, kClassPunctuation, true},
        {3, kClassSpace, false},
        {4, kClassWhiteSpace, true},
        {6, kClassWhiteSpace, true},
        {5, 7, false},
        {-1, 7, false},
        {7, 7, false},
        {100, 7, false},
    };
    for (const ClassCase& c : cases)
        EXPECT_EQ(IsCharacterOfClass(Doc(), c.offset, c.classes), c.expected) << c.offset << " " << c.classes;
    EXPECT_TRUE(IsSeparator(Doc(), 3));
    EXPECT_TRUE(IsSpace(Doc(), 1));
    EXPECT_FALSE(IsSpace(Doc(), 3));
}

TEST_F(KVFolioCharactersTest, CharacterAtAnswersZeroOutsideTheText) {
    SetText(Doc(), u"xy");
    EXPECT_EQ(GetCharacterAt(Doc(), 0), u'x');
    EXPECT_EQ(GetCharacterAt(Doc(), 1), u'y');
    // Offset 2 equals the length, so it is already outside.
    EXPECT_EQ(GetCharacterAt(Doc(), 2), 0);
    EXPECT_EQ(GetCharacterAt(Doc(), -1), 0);
}

}  // namespace
