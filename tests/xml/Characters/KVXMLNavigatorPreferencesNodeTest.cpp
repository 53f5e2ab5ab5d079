// The navigator table elements of a screenplay, "CharacterNavigatorPreferences" and
// "TagsNavigatorPreferences": what each writes, reads and leaves as it was.
#include "xml/Characters/KVXMLNavigatorPreferencesNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "script/Script/KVNavigatorTableDefaults.h"
#include "script/Script/KVNavigatorTablePrefs.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "xml/Cursor/KVXML.h"

namespace {

// Runs the two navigator table nodes on a KVNavigatorTablePrefs and compares the result as text.
// Read puts a fragment under a root, lets the node chosen by this enum change its own copy of the
// preferences and returns them through Describe; the write tests compare the compact XML. Both
// tables share their rules for sorting and columns but differ when something is missing. An
// element without columns empties the characters table and leaves the tags table's columns, while
// a missing element leaves the characters table alone and gives the tags table its defaults.
enum class Table { kCharacters, kTags };

// A column without a user type ends in a bare slash, as in "Character/150/", and an empty sort
// column leaves the text starting with a space, as in " up:".
std::string Describe(const KVNavigatorTablePrefs& prefs) {
    std::string text = prefs.GetSortColumn() + (prefs.IsSortAscending() ? " up:" : " down:");
    for (const KVTableColumnSpec& column : prefs.GetColumns())
        text += " " + column.name + "/" + std::to_string(column.width) + "/" + column.userType;
    return text;
}

// Preferences unlike a new table's.
KVNavigatorTablePrefs Start() {
    // New preferences have no sort column, sort upwards and hold no columns. Every value here
    // differs from that, so "Scenes down:" in an expected text means the read left the sorting
    // alone, not that it was reset.
    KVNavigatorTablePrefs prefs;
    prefs.SetSortColumn("Scenes");
    prefs.SetSortAscending(false);
    prefs.SetColumns({{"Character", 150, ""}, {"BOB", 80, "CharacterColumnType"}});
    return prefs;
}

// The preferences are taken by value and the default argument is evaluated anew at each call, so
// no read sees what an earlier one changed. The node has to work on this very copy, since Describe
// looks at it afterwards.
std::string Read(Table table, const std::string& inner, KVNavigatorTablePrefs prefs = Start()) {
    auto document = xmlnodetest::UnderRoot(inner);
    if (table == Table::kCharacters) {
        KVXMLCharacterNavigatorPrefsNode(*document, prefs).Read();
    } else {
        KVXMLTagsNavigatorPrefsNode(*document, prefs).Read();
    }
    EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
    return Describe(prefs);
}

// The empty SortColumn is written out, and the characters node takes an empty one when reading, so
// this element can also clear a sort column that was set before.
TEST(KVXMLNavigatorPreferencesNodeTest, NewPreferencesAreWrittenWithAnEmptySortColumnAndNoColumns) {
    KVNavigatorTablePrefs prefs;
    auto document = xmlnodetest::EmptyRoot();
    KVXMLCharacterNavigatorPrefsNode(*document, prefs).Write();
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    EXPECT_EQ("<Korvel><CharacterNavigatorPreferences SortColumn=\"\" IsSortAscending=\"Yes\"/></Korvel>",
              xmlnodetest::Compact(*document));
}

TEST(KVXMLNavigatorPreferencesNodeTest, ColumnsAreWrittenWithTheirUserTypeOnlyWhenTheyHaveOne) {
    KVNavigatorTablePrefs prefs = Start();
    // Replaces only the columns; the sorting in the expected text is still that of Start.
    prefs.SetColumns({{"Role", 50, "TraitColumnType"}, {"Scenes", 60, ""}});
    auto document = xmlnodetest::EmptyRoot();
    KVXMLTagsNavigatorPrefsNode(*document, prefs).Write();
    EXPECT_EQ(
        "<Korvel><TagsNavigatorPreferences SortColumn=\"Scenes\" IsSortAscending=\"No\"><Column Width=\"50\" "
        "UserType=\"TraitColumnType\">Role</Column><Column "
        "Width=\"60\">Scenes</Column></TagsNavigatorPreferences></Korvel>",
        xmlnodetest::Compact(*document));
}

// The unnamed namespace keeps this type apart from the ReadCase of the table column settings
// tests, which has other fields.
struct ReadCase {
    const char* name;
    Table table;
    const char* inner;
    const char* expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class KVXMLNavigatorPreferencesReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(KVXMLNavigatorPreferencesReadTest, TheFileGivesThePreferences) {
    EXPECT_EQ(GetParam().expected, Read(GetParam().table, GetParam().inner));
}

constexpr Table C = Table::kCharacters;
constexpr Table T = Table::kTags;

// A column repeats another if name and user type agree; the width does not count, so BOB with 90
// is dropped after BOB with 80, while BOB with another user type stays. A width that is missing or
// no number becomes -1. Only the exact "Yes" turns the direction up here: "yes" and "true" leave
// it down.
INSTANTIATE_TEST_SUITE_P(
    Cases, KVXMLNavigatorPreferencesReadTest,
    testing::Values(
        ReadCase{"characters: without the element nothing changes", C, "",
                 "Scenes down: Character/150/ BOB/80/CharacterColumnType"},
        ReadCase{"characters: an element without columns empties them", C,
                 "<CharacterNavigatorPreferences IsSortAscending=\"Yes\"/>", "Scenes up:"},
        ReadCase{"tags: an element without columns keeps them", T,
                 "<TagsNavigatorPreferences SortColumn=\"Page\"/>",
                 "Page down: Character/150/ BOB/80/CharacterColumnType"},
        ReadCase{"an empty sort column is taken", C, "<CharacterNavigatorPreferences SortColumn=\"\"/>",
                 " down:"},
        ReadCase{"yes and true in other forms leave the direction", C,
                 "<CharacterNavigatorPreferences IsSortAscending=\"yes\"><Column>A</Column>"
                 "</CharacterNavigatorPreferences>",
                 "Scenes down: A/-1/"},
        ReadCase{"tags: a lower-case yes leaves the direction", T,
                 "<TagsNavigatorPreferences IsSortAscending=\"true\"/>",
                 "Scenes down: Character/150/ BOB/80/CharacterColumnType"},
        ReadCase{
            "an exact repeat is dropped, another user type kept, an empty name skipped", C,
            "<CharacterNavigatorPreferences><Column Width=\"80\" "
            "UserType=\"CharacterColumnType\">BOB</Column>"
            "<Column Width=\"90\" UserType=\"CharacterColumnType\">BOB</Column>"
            "<Column Width=\"80\" UserType=\"CharacterArcColumnType\">BOB</Column>"
            "<Column Width=\"10\"></Column><Column Width=\"70\">bob</Column></CharacterNavigatorPreferences>",
            "Scenes down: BOB/80/CharacterColumnType BOB/80/CharacterArcColumnType bob/70/"},
        ReadCase{
            "tags: the same rules for columns", T,
            "<TagsNavigatorPreferences IsSortAscending=\"Yes\" SortColumn=\"Order\"><Column Width=\"5\">Page"
            "</Column><Column Width=\"6\">Page</Column><Column Width=\"x\" UserType=\"TagColumnType\">Page"
            "</Column></TagsNavigatorPreferences>",
            "Order up: Page/5/ Page/-1/TagColumnType"}));

// The read starts from the preferences of Start, so the defaults replace sorting and columns that
// were already set, not just empty ones.
TEST(KVXMLNavigatorPreferencesNodeTest, ATagsTableWithoutTheElementGetsTheDefaults) {
    EXPECT_EQ(
        "Order up: Page/50/ Scene #/64/ Intro/50/ Location/260/ Time/90/ Length/60/ "
        "Synopsis/360/CategoryColumnType Cast Members/360/CategoryColumnType Tags/360/ Order/52/",
        Read(Table::kTags, ""));
}

// Passes new preferences in place of those of Start, and an unrelated element in the document. The
// bare " up:" shows that no default columns are filled in, unlike for the tags table.
TEST(KVXMLNavigatorPreferencesNodeTest, ANewCharactersTableWithoutTheElementKeepsItsInitialPreferences) {
    EXPECT_EQ(" up:", Read(Table::kCharacters, "<Other/>", KVNavigatorTablePrefs()));
}

}  // namespace
