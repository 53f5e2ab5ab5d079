/*
 * Checks how a character's name and actor are stored and read back, and what is taken over from a
 * plain named object. The byte comparison is needed beside the round trip, which would still pass
 * if writing and reading changed together.
 */
#include "script/Characters/KVCharacter.h"

#include <gtest/gtest.h>

#include "tests/script/support/SCElementStrings.h"

namespace {

TEST(KVCharacterTest, WritesTheNameThenTheActor) {
    KVCharacter character("ANA");
    character.SetActor("Kim");
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("00 00 00 0e 00 00 00 03 41 4e 41 00 00 00 03 4b 69 6d")),
              kvtest::ToHex(sctest::RecordOf(character)));
}

TEST(KVCharacterTest, ReadsBackWhatItWrote) {
    KVCharacter character("ANA");
    character.SetActor("Kim");
    KVCharacter read;
    sctest::ReadRecord(sctest::RecordOf(character), read);
    EXPECT_EQ("ANA", read.GetName());
    EXPECT_EQ("Kim", read.GetActor());
}

TEST(KVCharacterTest, ANamedObjectBecomesACharacterWithoutActor) {
    KVNameObject named("BOB");
    // Non-default values, so that losing either in the conversion shows.
    named.SetStreamID(0x73544348);
    named.SetVersion(9);
    const KVCharacter character(named);
    EXPECT_EQ("BOB", character.GetName());
    EXPECT_EQ("", character.GetActor());
    EXPECT_EQ(0x73544348, character.GetStreamID());
    EXPECT_EQ(9, character.GetVersion());
}

}  // namespace
