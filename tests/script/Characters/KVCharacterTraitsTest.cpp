// The character-traits model: standard traits from the table columns, names matched ignoring
// case, values set and cleared per character, renaming, deleting and merging another script's
// traits.
#include "script/Characters/KVCharacterTraits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Script/KVNavigatorTableDefaults.h"

namespace {

using Strings = std::vector<std::string>;

// Uses EXPECT because ASSERT can't be used in a function that returns a value; text that doesn't
// parse is printed and fails the test, which then goes on.
KVUUID ID(const char* text) {
    KVUUID id;
    EXPECT_TRUE(KVUUID::FromString(text, id)) << text;
    return id;
}

// Names come in the iteration order of GetTraits, so comparing the result with a list checks the
// order and the spelling as well as the content.
Strings TraitNames(const KVCharacterTraits& traits) {
    Strings names;
    for (const auto& [name, id] : traits.GetTraits()) names.push_back(name);
    return names;
}

TEST(KVCharacterTraitsTest, TheDefaultColumnsGiveTheSevenStandardTraitsWithTheirFixedIDs) {
    KVCharacterTraits traits;
    traits.AddTraitsFromColumns(KVNavigatorTableDefaults::CharacterColumns());
    const struct {
        const char* name;
        const char* id;
    } expected[] = {
        {"Role", "338d378b-5235-40ad-8102-0dbe0b32ff84"},
        {"Gender", "611965b7-ffab-41a1-a154-023ea8caf768"},
        {"Ethnicity", "4b987a9f-24dc-44ae-9bb5-0756485c1c80"},
        {"Orientation", "ecdbbc67-9a69-40dc-8e9f-745a665ab73a"},
        {"Disability", "6b3a0017-69de-4c7a-b6e8-1d0b4d2ad047"},
        {"Age", "a771e8a7-0c6f-401c-ab87-b50f83fc64b4"},
        {"Occupation", "9b51b304-a8c0-4277-a841-342b5f84fc65"},
    };
    EXPECT_EQ(7u, traits.GetTraits().size());
    for (const auto& row : expected) EXPECT_EQ(ID(row.id), traits.FindTraitID(row.name)) << row.name;
    // Adding the same columns again must find the traits already there: the count stays 7 instead
    // of growing to 14.
    traits.AddTraitsFromColumns(KVNavigatorTableDefaults::CharacterColumns());
    EXPECT_EQ(7u, traits.GetTraits().size());
}

TEST(KVCharacterTraitsTest, AnotherTypedColumnGetsARandomIDAndUntypedColumnsNone) {
    KVCharacterTraits traits;
    // Only the column with a type text becomes a trait, so "Scenes" is left out. The new ID is
    // random, so the test can ask no more than that it isn't nil.
    traits.AddTraitsFromColumns({{"Height", 40, "TraitColumnType"}, {"Scenes", 60, ""}});
    EXPECT_EQ((Strings{"Height"}), TraitNames(traits));
    EXPECT_FALSE(traits.FindTraitID("Height").is_nil());
}

TEST(KVCharacterTraitsTest, TraitNamesAreMatchedIgnoringCaseAndKeepTheirCase) {
    KVCharacterTraits traits;
    EXPECT_TRUE(traits.AddTrait("Gender"));
    EXPECT_FALSE(traits.AddTrait("gender"));
    EXPECT_FALSE(traits.AddTrait(""));
    // A nil ID is refused, so "Role" is still missing for the lookups below.
    EXPECT_FALSE(traits.AddTraitWithID("Role", KVUUID::Nil()));
    EXPECT_EQ("Gender", traits.GetTraitName("GENDER"));
    EXPECT_EQ("", traits.GetTraitName("Role"));
    // The second argument decides whether a missing trait is made. The call with false must come
    // first, since the one with true adds "Role" and later lookups would find it.
    EXPECT_TRUE(traits.GetTraitID("Role", false).is_nil());
    EXPECT_FALSE(traits.GetTraitID("Role", true).is_nil());
    EXPECT_EQ((Strings{"Gender", "Role"}), TraitNames(traits));
}

TEST(KVCharacterTraitsTest, ValuesAreSharedIgnoringCaseAndClearedPerCharacter) {
    KVCharacterTraits traits;
    traits.AddTrait("Gender");
    EXPECT_TRUE(traits.SetCharacterTrait("female", "Gender", "BOB"));
    // "FEMALE" finds the value BOB already uses, so no second value is made and ANN reads back the
    // first spelling, "female".
    EXPECT_TRUE(traits.SetCharacterTrait("FEMALE", "Gender", "ANN"));
    EXPECT_EQ((Strings{"female"}), traits.GetAttributeNames("Gender"));
    EXPECT_EQ("female", traits.GetCharacterTrait("ANN", "Gender"));
    EXPECT_FALSE(traits.SetCharacterTrait("tall", "Height", "BOB"));
    // An empty value clears BOB's gender but keeps BOB as a holder. CountHolders therefore gives
    // 1, for ANN alone: it counts the characters with a value for that trait, not all known
    // holders.
    EXPECT_TRUE(traits.SetCharacterTrait("", "Gender", "BOB"));
    EXPECT_EQ("", traits.GetCharacterTrait("BOB", "Gender"));
    EXPECT_TRUE(traits.IsHolder("BOB"));
    EXPECT_EQ("female", traits.GetCharacterTrait("ANN", "Gender"));
    EXPECT_EQ(1u, traits.CountHolders("Gender"));
}

TEST(KVCharacterTraitsTest, RenamingKeepsTheValuesAndRefusesAnotherTraitsName) {
    KVCharacterTraits traits;
    traits.AddTrait("Gender");
    traits.SetCharacterTrait("Lead", "Role", "BOB");  // no such trait yet: refused
    traits.AddTrait("Role");
    traits.SetCharacterTrait("Lead", "Role", "BOB");
    // The new name matches the trait itself when case is ignored, which is allowed and changes
    // only the spelling. BOB's value stays reachable under "Role".
    EXPECT_TRUE(traits.RenameTrait("Role", "ROLE"));
    EXPECT_EQ("ROLE", traits.GetTraitName("role"));
    EXPECT_EQ("Lead", traits.GetCharacterTrait("BOB", "Role"));
    // "Role" finds the trait now spelled "ROLE", but "Gender" belongs to another trait, so the
    // rename is refused and both names stay.
    EXPECT_FALSE(traits.RenameTrait("Role", "Gender"));
    EXPECT_EQ((Strings{"Gender", "ROLE"}), TraitNames(traits));
}

TEST(KVCharacterTraitsTest, DeletingATraitTakesItsValuesAndLeavesTheOthers) {
    KVCharacterTraits traits;
    traits.AddTrait("Gender");
    traits.AddTrait("Role");
    traits.SetCharacterTrait("female", "Gender", "ANN");
    traits.SetCharacterTrait("Lead", "Role", "ANN");
    EXPECT_TRUE(traits.DeleteTrait("Gender"));
    EXPECT_FALSE(traits.HasTrait("Gender"));
    EXPECT_TRUE(traits.GetAttributes("Gender").empty());
    EXPECT_EQ("Lead", traits.GetCharacterTrait("ANN", "Role"));
    // A holder's entry has one value per trait, so ANN's goes from two to one when "Gender" is
    // deleted.
    EXPECT_EQ(1u, traits.GetHolders().at("ANN").size());
}

TEST(KVCharacterTraitsTest, AHolderOfAnUnknownValueIsKept) {
    KVCharacterTraits traits;
    const KVUUID unknown = KVUUID::Create();
    // No trait has this value, so there is no trait ID to file it under. It is kept under the nil
    // ID instead of being dropped.
    traits.SetHolderAttributeByID(unknown, "BOB");
    ASSERT_TRUE(traits.IsHolder("BOB"));
    EXPECT_EQ(unknown, traits.GetHolders().at("BOB").at(KVUUID::Nil()));
}

TEST(KVCharacterTraitsTest, MergingMapsTheOtherScriptsTraitAndValuesOntoThisOnes) {
    KVCharacterTraits traits;
    traits.AddTraitsFromColumns(KVNavigatorTableDefaults::CharacterColumns());
    traits.SetCharacterTrait("Lead", "Role", "BOB");
    const KVUUID role = traits.FindTraitID("Role");
    const KVUUID otherRole = KVUUID::Create();
    const KVUUID otherLead = KVUUID::Create();
    const KVUUID otherExtra = KVUUID::Create();
    // Remaps are cleared before a merge, which then takes traits, values and holders in that
    // order. MergeHolder gets just the other script's value ID, so that value must have been
    // merged before it.
    traits.ClearRemaps();
    // False means no trait was added: "ROLE" matches "Role", which keeps its own ID.
    EXPECT_FALSE(traits.MergeTrait("ROLE", otherRole));
    traits.MergeAttribute("lead", otherLead, "ROLE");
    traits.MergeAttribute("Extra", otherExtra, "ROLE");
    // BOB already has "Lead" as role, and the merged "Extra" doesn't replace it. ANN has none, so
    // otherLead gives her this script's "Lead".
    traits.MergeHolder(otherExtra, "BOB");
    traits.MergeHolder(otherLead, "ANN");
    EXPECT_EQ(role, traits.FindTraitID("Role"));
    EXPECT_EQ("Lead", traits.GetCharacterTrait("BOB", "Role"));
    EXPECT_EQ("Lead", traits.GetCharacterTrait("ANN", "Role"));
    // "Extra" comes first although "Lead" was set earlier, so the names aren't in the order of
    // adding.
    EXPECT_EQ((Strings{"Extra", "Lead"}), traits.GetAttributeNames("Role"));
}

TEST(KVCharacterTraitsTest, AMergedTraitWhoseIDIsTakenGetsANewOne) {
    KVCharacterTraits traits;
    const KVUUID id = KVUUID::Create();
    traits.AddTraitWithID("Gender", id);
    // "Gender" holds this ID already, so "Height" is added under a new one, and RemapTrait leads
    // from the other script's ID to it.
    EXPECT_TRUE(traits.MergeTrait("Height", id));
    EXPECT_NE(id, traits.FindTraitID("Height"));
    EXPECT_EQ(traits.FindTraitID("Height"), traits.RemapTrait(id));
    EXPECT_FALSE(traits.MergeTrait("Gender", id));
}

TEST(KVCharacterTraitsTest, NamesAreTrimmedOfTabsReturnsAndBlanks) {
    // Only the ends are trimmed: the blank inside "Lead role" and the line feed in "a\nb" stay. A
    // name made up of such characters alone becomes empty, which AddTrait refuses.
    EXPECT_EQ("Lead role", KVCharacterTraits::TrimName(" \t Lead role\r "));
    EXPECT_EQ("", KVCharacterTraits::TrimName(" \t\r"));
    EXPECT_EQ("a\nb", KVCharacterTraits::TrimName("a\nb"));
}

}  // namespace

// Counting, renaming or deleting a missing trait added it (also with an empty name), and the
// document then saved it.
TEST(KVCharacterTraitsTest, LookupsRenamesAndDeletesOfAMissingTraitMakeNone) {
    KVCharacterTraits traits;
    traits.AddTrait("Gender");
    EXPECT_EQ(0u, traits.CountHolders("Height"));
    EXPECT_FALSE(traits.RenameTrait("Height", "Weight"));
    EXPECT_FALSE(traits.DeleteTrait("Height"));
    // Even when asked to make a missing trait, an empty name gives the nil ID.
    EXPECT_TRUE(traits.GetTraitID("", true).is_nil());
    EXPECT_FALSE(traits.AddAttribute("tall", ""));
    // Checked last, so that it covers all five calls above: a trait made by one of them would show
    // up beside "Gender".
    EXPECT_EQ((Strings{"Gender"}), TraitNames(traits));
}
