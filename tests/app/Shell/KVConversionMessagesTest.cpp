// The lines a conversion prints, byte for byte.
#include "app/Shell/KVConversionMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two exact halves fix the rounding: 1 of 8 is 12.5 and prints 12, 1 of 200 is 0.5 and prints 0,
// while 2 of 3 is 66.67 and prints 67. Truncating would give 66, and rounding halves up would give
// 13 and 1, so either change breaks a case. The number is padded with spaces to three characters,
// which keeps the closing bracket in place from 0 to 100.
TEST(KVConversionMessagesTest, ThePlaceIsAPercentageOfTheTotalRightAlignedInThreeCharacters) {
    struct Case {
        unsigned long number;
        unsigned long total;
        const char* line;
    };
    const Case cases[] = {
        {1, 3, "Converting \"Pilot\" - 1 of 3 ( 33%)... \n"},
        {2, 3, "Converting \"Pilot\" - 2 of 3 ( 67%)... \n"},
        {3, 3, "Converting \"Pilot\" - 3 of 3 (100%)... \n"},
        {1, 1, "Converting \"Pilot\" - 1 of 1 (100%)... \n"},
        {1, 200, "Converting \"Pilot\" - 1 of 200 (  0%)... \n"},
        {1, 8, "Converting \"Pilot\" - 1 of 8 ( 12%)... \n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, KVConversionMessages::Converting("Pilot", c.number, c.total));
}

TEST(KVConversionMessagesTest, EachLineEndsWithItsLineFeed) {
    // The %20 must come out as it went in: the address is neither decoded nor read as a format
    // string.
    EXPECT_EQ("Opening \"file:///tmp/old%20drafts/a.kvr\"\n",
              KVConversionMessages::Opening("file:///tmp/old%20drafts/a.kvr"));
    // The two escaped bytes are the UTF-8 form of one accented letter. The space after them also
    // ends the second escape, since a hex escape takes in every hex digit that follows it.
    EXPECT_EQ("Saved \"Caf\xC3\xA9 100%\"\n", KVConversionMessages::Saved("Caf\xC3\xA9 100%"));
    EXPECT_EQ("Failed to save \"Pilot\"\n", KVConversionMessages::SaveFailed("Pilot"));
    EXPECT_EQ("Failed to read .kvr file\n", KVConversionMessages::ReadFailed());
    EXPECT_EQ("No .KVR files to convert in source directory\n", KVConversionMessages::NoLegacyFiles());
    EXPECT_EQ("Could not create destination - Permission denied\n",
              KVConversionMessages::CouldNotCreateDestination("Permission denied"));
    EXPECT_EQ("Could not change working directory to: /a/b - Permission denied\n",
              KVConversionMessages::CouldNotChangeDirectory("/a/b", "Permission denied"));
    EXPECT_EQ("Source folder \"/a/old\" does not exist\n", KVConversionMessages::SourceMissing("/a/old"));
    EXPECT_EQ("Source \"/a/x.kvr\" is not a folder\n", KVConversionMessages::SourceNotAFolder("/a/x.kvr"));
    EXPECT_EQ("Destination \"/a/x\" is not a folder\n", KVConversionMessages::DestinationNotAFolder("/a/x"));
    EXPECT_EQ("Could not read source folder \"/a\" - Permission denied\n",
              KVConversionMessages::CouldNotReadSource("/a", "Permission denied"));
}

}  // namespace
