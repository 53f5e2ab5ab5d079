// The table column settings of a navigator table: the written element, the values and columns a
// file may hold, and the merging read that only adds the columns a table lacks.
#include "xml/Nodes/KVXMLTableColumnSettingsNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "script/Script/KVScript.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "xml/Cursor/KVXML.h"

namespace {

// Checks how KVXMLTableColumnSettingsNode carries the sorting and columns of tables between XML
// and a KVScript, which keeps them by table identifier. The fixture gives one table known
// settings, Read applies a fragment through ReadAll or MergeAll, and Describe turns the table's
// state into one line to compare. ReadAll replaces what the file gives and leaves the rest, while
// MergeAll only appends columns the table lacks. Further tests cover the written element, a very
// long column list and a file with several tables.
constexpr const char* kTable = "NavDynCharacters";

// Takes the table as an argument because the script holds settings for many; Read looks only at
// kTable, so a test that reads other tables has to call this itself.
std::string Describe(const KVScript& script, const std::string& table) {
    std::string text =
        script.GetTableSortColumn(table) + (script.IsTableSortAscending(table) ? " up:" : " down:");
    for (const KVTableColumnSpec& column : script.GetTableColumns(table))
        text += " " + column.name + "/" + std::to_string(column.width) + "/" + column.userType;
    return text;
}

class KVXMLTableColumnSettingsNodeTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScript();
        // The direction differs from that of a table never set, which sorts upwards, so a read
        // that leaves it alone can be told from one that resets it. One column has a user type and
        // one has none.
        mScript->SetTableSortColumn(kTable, "Scenes");
        mScript->SetTableSortAscending(kTable, false);
        mScript->SetTableColumns(kTable, {{"Character", 150, ""}, {"Role", 50, "TraitColumnType"}});
    }
    void TearDown() override {
        // The script was made after the base SetUp and so is released before the base TearDown.
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    std::string Read(const std::string& inner, bool merge = false) {
        auto document = xmlnodetest::UnderRoot(inner);
        KVXMLTableColumnSettingsNode node(*document, *mScript);
        merge ? node.MergeAll() : node.ReadAll();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
        return Describe(*mScript, kTable);
    }

    std::unique_ptr<KVScript> mScript;
};

// The comparison is on text, so it also fixes the order of the attributes and the columns; Width
// comes before UserType, which is left out when empty.
TEST_F(KVXMLTableColumnSettingsNodeTest, TheTableIsWrittenWithItsSortingAndColumns) {
    auto document = xmlnodetest::EmptyRoot();
    KVXMLTableColumnSettingsNode(*document, *mScript).Write(kTable);
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    EXPECT_EQ(xmlnodetest::Compact(*document),
              "<Korvel><TableColumnSettings TableIdentifier=\"NavDynCharacters\" IsSortAscending=\"No\" "
              "SortColumn=\"Scenes\"><Column Width=\"150\">Character</Column><Column Width=\"50\" "
              "UserType=\"TraitColumnType\">Role</Column></TableColumnSettings></Korvel>");
}

// With merge set, the fragment goes through MergeAll instead of ReadAll; both start from the
// settings made in SetUp.
struct ReadCase {
    const char* name;
    const char* inner;
    bool merge;
    const char* expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class KVXMLTableColumnSettingsReadTest : public KVXMLTableColumnSettingsNodeTest,
                                         public testing::WithParamInterface<ReadCase> {};

TEST_P(KVXMLTableColumnSettingsReadTest, TheFileGivesTheTablesSettings) {
    EXPECT_EQ(GetParam().expected, Read(GetParam().inner, GetParam().merge));
}

// Joining literals cannot take in the constant kTable, so the identifier is spelled out again. The
// two must agree, or the settings would go to another table and the one described would look
// unchanged. Empty attributes leave a space before ">", which XML allows.
#define TABLE(attributes, columns)                                                      \
    "<TableColumnSettings TableIdentifier=\"NavDynCharacters\" " attributes ">" columns \
    "</TableColumnSettings>"

// Names are compared without regard to case, and the first column wins with its spelling and
// width: Scene/60 stays and scene/70 is dropped. An empty sort column is ignored here, whereas the
// navigator preferences take it. In the merge, "character" and "Role" are already present and keep
// their widths 150 and 50 rather than taking 9, "Age" is appended with 50, and the sorting in the
// element is not applied.
INSTANTIATE_TEST_SUITE_P(
    Cases, KVXMLTableColumnSettingsReadTest,
    testing::Values(
        ReadCase{"sorting and columns replace the table's",
                 TABLE("IsSortAscending=\"Yes\" SortColumn=\"Role\"", "<Column Width=\"60\">Scenes</Column>"),
                 false, "Role up: Scenes/60/"},
        ReadCase{"names differing in case with one user type are one column",
                 TABLE("", "<Column Width=\"60\">Scene</Column><Column Width=\"70\">scene</Column>"), false,
                 "Scenes down: Scene/60/"},
        ReadCase{
            "the same name with another user type is another column",
            TABLE("",
                  "<Column Width=\"60\">Bob</Column><Column Width=\"70\" UserType=\"CharacterColumnType\">"
                  "BOB</Column>"),
            false, "Scenes down: Bob/60/ BOB/70/CharacterColumnType"},
        ReadCase{"without columns the table keeps its columns", TABLE("IsSortAscending=\"Yes\"", ""), false,
                 "Scenes up: Character/150/ Role/50/TraitColumnType"},
        ReadCase{"a lower-case yes and an empty sort column change nothing",
                 TABLE("IsSortAscending=\"yes\" SortColumn=\"\"", ""), false,
                 "Scenes down: Character/150/ Role/50/TraitColumnType"},
        ReadCase{
            "empty names are skipped and a bad width reads as -1",
            TABLE("", "<Column Width=\"5\"></Column><Column>Age</Column><Column Width=\"x\">Job</Column>"),
            false, "Scenes down: Age/-1/ Job/-1/"},
        ReadCase{"an element without identifier is passed over",
                 "<TableColumnSettings SortColumn=\"Role\"><Column>Age</Column></TableColumnSettings>", false,
                 "Scenes down: Character/150/ Role/50/TraitColumnType"},
        ReadCase{"merging appends only the missing columns and reads no sorting",
                 TABLE("IsSortAscending=\"Yes\" SortColumn=\"Age\"",
                       "<Column Width=\"9\">character</Column><Column Width=\"50\">Age</Column>"
                       "<Column UserType=\"TraitColumnType\" Width=\"9\">Role</Column>"),
                 true, "Scenes down: Character/150/ Role/50/TraitColumnType Age/50/"}));

// A file of very many columns, each name given twice in two letter cases, keeps each once.
TEST_F(KVXMLTableColumnSettingsNodeTest, ManyRepeatedColumnsAreEachReadOnce) {
    // Makes 20000 elements. Comparing every column with all those kept before it would take about
    // 100 million comparisons, so a read of that kind would show in the running time.
    constexpr int kNames = 10000;
    std::string columns;
    for (int copy = 0; copy < 2; ++copy) {
        // The copy number doubles as the width: "name 7" has width 0 and its repeat "NAME 7" width
        // 1, so the width kept tells which of the two was taken.
        for (int i = 0; i < kNames; ++i)
            columns += std::string("<Column Width=\"") + std::to_string(copy) + "\">" +
                       (copy ? "NAME " : "name ") + std::to_string(i) + "</Column>";
    }
    Read("<TableColumnSettings TableIdentifier=\"NavDynCharacters\">" + columns + "</TableColumnSettings>");
    const KVScript::TableColumns& read = mScript->GetTableColumns(kTable);
    // Stops the test on a wrong count, since front() and back() are undefined on an empty list.
    ASSERT_EQ(static_cast<std::size_t>(kNames), read.size());
    EXPECT_EQ(KVTableColumnSpec("name 0", 0, ""), read.front());
    EXPECT_EQ(KVTableColumnSpec("name 9999", 0, ""), read.back());
}

// The unrelated element in between must not end the search for further tables. The result of Read
// is ignored because it describes kTable, which this file does not mention.
TEST_F(KVXMLTableColumnSettingsNodeTest, EveryTableOfTheFileIsRead) {
    Read(
        "<TableColumnSettings TableIdentifier=\"A\" "
        "SortColumn=\"x\"><Column>One</Column></TableColumnSettings>"
        "<Other/>"
        "<TableColumnSettings TableIdentifier=\"B\" IsSortAscending=\"No\"><Column>Two</Column>"
        "</TableColumnSettings>");
    // Neither table was set before, so what its element leaves out shows the initial state: A
    // sorts upwards and B has no sort column.
    EXPECT_EQ("x up: One/-1/", Describe(*mScript, "A"));
    EXPECT_EQ(" down: Two/-1/", Describe(*mScript, "B"));
}

}  // namespace
