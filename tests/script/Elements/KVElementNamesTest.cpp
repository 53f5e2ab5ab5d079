/*
 * Checks the mapping between element names and type codes in both directions. The table covers
 * names to types, near misses included; the loop takes each standard code to its name and back.
 */
#include "script/Elements/KVElementNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* name;
    KVElementTypeID type;
};

// Twelve standard names come first, then names that differ from them slightly or not at all
// obviously, the empty one among them, which must fall to the user-defined type.
const NameCase kNameCases[] = {
    {"General", KVElementTypes::kGeneral},
    {"Scene Heading", KVElementTypes::kSceneHeading},
    {"Action", KVElementTypes::kAction},
    {"Character", KVElementTypes::kCharacter},
    {"Parenthetical", KVElementTypes::kParenthetical},
    {"Dialogue", KVElementTypes::kDialogue},
    {"Transition", KVElementTypes::kTransition},
    {"Shot", KVElementTypes::kShot},
    {"Act", KVElementTypes::kAct},
    {"Cast List", KVElementTypes::kCastList},
    {"New Act", KVElementTypes::kNewAct},
    {"End of Act", KVElementTypes::kEndOfAct},
    // Names are compared byte for byte: case, blanks and near names make a user-defined element.
    {"action", KVElementTypes::kUserDefined},
    {"SCENE HEADING", KVElementTypes::kUserDefined},
    {"Action ", KVElementTypes::kUserDefined},
    {"End Of Act", KVElementTypes::kUserDefined},
    {"Invalid", KVElementTypes::kUserDefined},
    {"Scene", KVElementTypes::kUserDefined},
    {"", KVElementTypes::kUserDefined},
};

TEST(KVElementNamesTest, TheKindOfANameIsTheStandardNameItEqualsExactly) {
    for (const NameCase& c : kNameCases) EXPECT_EQ(c.type, KVElementNames::TypeOfName(c.name)) << c.name;
}

TEST(KVElementNamesTest, EveryStandardKindNamesItself) {
    for (KVElementTypeID type = KVElementTypes::kGeneral; type < KVElementTypes::kCodeLimit; ++type) {
        const std::string_view name = KVElementNames::StandardName(type);
        // This code lies within the range but has no name, and an empty name would come back as
        // user-defined, so it is left out of the round trip.
        if (type == KVElementTypes::kUnusedCode) {
            EXPECT_TRUE(name.empty());
            continue;
        }
        // Also catches two codes sharing a name, since the name can lead back to only one of them.
        EXPECT_EQ(type, KVElementNames::TypeOfName(name)) << type;
    }
    EXPECT_TRUE(KVElementNames::StandardName(KVElementTypes::kInvalid).empty());
    EXPECT_TRUE(KVElementNames::StandardName(KVElementTypes::kUserDefined).empty());
}

}  // namespace
