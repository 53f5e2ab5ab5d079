// The navigator table settings of a script and its custom cast-list order.

#include "script/Script/KVScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCOpenScriptFixture;
using Columns = std::vector<KVTableColumnSpec>;

// These go in the third field of a column, its user type. Renaming looks at that field as well as
// at the name.
constexpr const char* kCharacter = KVScript::kCharacterColumnType;
constexpr const char* kArc = KVScript::kCharacterArcColumnType;

class KVScriptTablesTest : public SCOpenScriptFixture {};

TEST_F(KVScriptTablesTest, AnUnknownTableAnswersOneSharedEmptyColumnList) {
    // Held as a reference because the test compares addresses: two unknown tables must answer the
    // same object, not just two equal ones.
    const Columns& first = mScript->GetTableColumns("Scenes");
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(&first, &mScript->GetTableColumns("Beats"));
    const Columns columns{{"Scene", 120, ""}, {"Page", 40, ""}};
    mScript->SetTableColumns("Scenes", columns);
    EXPECT_EQ(columns, mScript->GetTableColumns("Scenes"));
    // Setting the columns of "Scenes" must give it a list of its own. Writing into the shared
    // empty one would make them appear under "Beats" too.
    EXPECT_TRUE(mScript->GetTableColumns("Beats").empty());
}

TEST_F(KVScriptTablesTest, NavigatorTablesStartAscendingWithNoSortColumnAndNoColumns) {
    // Goes through pointers, so the script's own settings are examined and not copies of them.
    for (const KVNavigatorTablePrefs* prefs :
         {&mScript->GetCharacterTablePrefs(), &mScript->GetTagsTablePrefs()}) {
        EXPECT_EQ("", prefs->GetSortColumn());
        EXPECT_TRUE(prefs->IsSortAscending());
        EXPECT_TRUE(prefs->GetColumns().empty());
    }
}

TEST_F(KVScriptTablesTest, TheTwoNavigatorTablesKeepTheirOwnSettings) {
    KVNavigatorTablePrefs& tags = mScript->GetTagsTablePrefs();
    // All three settings are moved off their defaults, so any leak into the character table shows
    // in the checks at the end.
    tags.SetSortColumn("Category");
    tags.SetSortAscending(false);
    tags.SetColumns({{"Category", 90, ""}});
    // Given back its own list, the table keeps it.
    tags.SetColumns(tags.GetColumns());
    EXPECT_EQ((Columns{{"Category", 90, ""}}), tags.GetColumns());
    EXPECT_EQ("Category", tags.GetSortColumn());
    EXPECT_FALSE(tags.IsSortAscending());
    EXPECT_EQ("", mScript->GetCharacterTablePrefs().GetSortColumn());
    EXPECT_TRUE(mScript->GetCharacterTablePrefs().IsSortAscending());
    EXPECT_TRUE(mScript->GetCharacterTablePrefs().GetColumns().empty());
}

struct RenameCase {
    // Printed when the columns differ, to tell which row failed.
    const char* what;
    Columns before;
    std::string oldName;
    // In any case; the columns in the expected list carry it in capitals.
    std::string newName;
    Columns after;
};

// Adds only the parameter to the table fixture; each row starts on a script whose character table
// it fills itself.
class KVScriptRenameColumnsTest : public KVScriptTablesTest,
                                  public ::testing::WithParamInterface<RenameCase> {};

TEST_P(KVScriptRenameColumnsTest, RenamesTheFirstCharacterAndArcColumnsAtTheEnd) {
    const RenameCase& rename = GetParam();
    mScript->GetCharacterTablePrefs().SetColumns(rename.before);
    // A named variable, because the call changes it: the caller gets the upper-cased name back
    // through the same argument.
    KVString newName(rename.newName);
    mScript->RenameCharacterColumns(KVString(rename.oldName), newName);
    KVString upperCased(rename.newName);
    upperCased.ToUpper();
    EXPECT_EQ(upperCased.StdString(), newName.StdString());
    EXPECT_EQ(rename.after, mScript->GetCharacterTablePrefs().GetColumns()) << rename.what;
}

// A renamed column is taken out and appended with its width and user type. In the first row "BOB"
// 100 and its arc column 80 leave "Scene" in front and return as "ROBERT" 100 and 80. The
// character column is moved first, so the arc column ends last whatever the order before. At most
// one column of each kind moves, and "bob" doesn't match "BOB".
INSTANTIATE_TEST_SUITE_P(
    Columns, KVScriptRenameColumnsTest,
    ::testing::Values(RenameCase{"both columns move to the end, character column first",
                                 {{"BOB", 100, kCharacter}, {"Scene", 50, ""}, {"BOB", 80, kArc}},
                                 "BOB",
                                 "robert",
                                 {{"Scene", 50, ""}, {"ROBERT", 100, kCharacter}, {"ROBERT", 80, kArc}}},
                      RenameCase{"an arc column before the character column still ends last",
                                 {{"BOB", 80, kArc}, {"BOB", 100, kCharacter}, {"Scene", 50, ""}},
                                 "BOB",
                                 "Rob",
                                 {{"Scene", 50, ""}, {"ROB", 100, kCharacter}, {"ROB", 80, kArc}}},
                      RenameCase{"only the first column of a kind",
                                 {{"BOB", 1, kCharacter}, {"BOB", 2, kCharacter}},
                                 "BOB",
                                 "ROB",
                                 {{"BOB", 2, kCharacter}, {"ROB", 1, kCharacter}}},
                      RenameCase{"other user types stay",
                                 {{"BOB", 10, ""}, {"BOB", 20, "TraitColumnType"}},
                                 "BOB",
                                 "ROB",
                                 {{"BOB", 10, ""}, {"BOB", 20, "TraitColumnType"}}},
                      RenameCase{"the old name is matched byte for byte",
                                 {{"BOB", 10, kCharacter}},
                                 "bob",
                                 "ROB",
                                 {{"BOB", 10, kCharacter}}},
                      RenameCase{"renaming to the same name in lower case moves the column",
                                 {{"ANN", 10, kCharacter}, {"BOB", 20, kCharacter}},
                                 "ANN",
                                 "ann",
                                 {{"BOB", 20, kCharacter}, {"ANN", 10, kCharacter}}},
                      RenameCase{"no columns", {}, "BOB", "ROB", {}}));

TEST_F(KVScriptTablesTest, TheTagsTableIsNotRenamed) {
    // The column would match by both name and user type, so only its being in the other table
    // keeps it from being renamed.
    mScript->GetTagsTablePrefs().SetColumns({{"BOB", 10, kCharacter}});
    KVString newName("rob");
    mScript->RenameCharacterColumns(KVString("BOB"), newName);
    EXPECT_EQ((Columns{{"BOB", 10, kCharacter}}), mScript->GetTagsTablePrefs().GetColumns());
}

TEST_F(KVScriptTablesTest, TheCustomCastOrderIsSavedOnlyWithTheCustomOption) {
    KVCastMemberList members;
    // Added in lower case and ahead of "ADAM", so the saved order shows both the upper-casing and
    // that nothing was sorted.
    members.Add("zoe", KVAttributedString(), true);
    members.Add("ADAM", KVAttributedString(), false);
    // A known earlier order, so the loop can tell an untouched list from one that was overwritten
    // or emptied.
    mScript->SetCustomCastOrder({"OLD"});
    for (int option : {KVScript::kAlphabetical, KVScript::kOrderOfAppearance}) {
        mScript->SetCastListSortOption(option);
        mScript->SaveCustomCastOrder(members);
        EXPECT_EQ(std::vector<std::string>{"OLD"}, mScript->GetCustomCastOrder());
    }
    // The option is read when the order is saved, so it has to be set before the call.
    mScript->SetCastListSortOption(KVScript::kCustomOrder);
    mScript->SaveCustomCastOrder(members);
    EXPECT_EQ((std::vector<std::string>{"ZOE", "ADAM"}), mScript->GetCustomCastOrder());
}

}  // namespace
