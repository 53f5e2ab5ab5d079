// The characters, chart and navigator table elements of a screenplay file: each fixture opened
// and saved again comes back as the same tree, and a file without them is saved with their
// defaults.
#include <gtest/gtest.h>

#include <string>

#include "script/Document/KVSPDocument.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLTestDocuments.h"

namespace {

// Opens a minimal script with one extra element, saves it, and compares trees instead of text, so
// layout does not matter. The parameterised test runs once per element name and puts the element
// through two saves; the plain test adds no element and pins the defaults written in its place.
// Both go through OpenAndSaveNew, which puts this one paragraph in front so that the file always
// has a body.
const char* const kOneParagraph =
    "<Content><Paragraph Type=\"Action\"><Text>Rain falls.</Text></Paragraph></Content>";

// One fixture serves both kinds of test. GetParam may be called in the TEST_P body alone, as the
// TEST_F test has no parameter.
class KVXMLCharacterElementsTest : public xmltest::XMLDocumentFixture,
                                   public testing::WithParamInterface<const char*> {
protected:
    std::string OpenAndSaveNew(const std::string& children) {
        // A new screenplay per call keeps values from an earlier open out of the next save.
        return OpenAndSave(MakeScreenplay(), kOneParagraph + children);
    }
};

TEST_P(KVXMLCharacterElementsTest, TheFixtureIsSavedAsTheSameTree) {
    const std::string element = GetParam();
    const std::string fixture = xmltest::FeatureFragment(element + ".xml");
    // Stops here when there is no fixture text, as the comparison would then have nothing to check
    // against.
    ASSERT_FALSE(fixture.empty()) << element;
    const std::string saved = OpenAndSaveNew(fixture);
    EXPECT_TRUE(xmltest::PassesXmllint(saved));
    const xmltest::XMLOutline outline = xmltest::ParseOutline(saved);
    const xmltest::XMLOutline* written = outline.Child(element);
    ASSERT_NE(nullptr, written);
    EXPECT_EQ(xmltest::ParseOutline(fixture).Dump(), written->Dump());
    // The saved file, opened and saved again, is the same tree once more.
    // The top-level element: "SmartType" holds a "Characters" list of its own.
    const std::size_t start = saved.find("\n  <" + element) + 1;
    const std::string end = "</" + element + ">";
    // Starting at the element's own opening tag skips closing tags of the same name further up.
    // The start was found by a line break and exactly two spaces, which a deeper element, indented
    // further, does not match.
    const std::size_t stop = saved.find(end, start);
    ASSERT_NE(std::string::npos, stop);
    // The length runs from the opening tag through the closing tag: with start 100, stop 180 and a
    // 13-character closing tag it is 93.
    const std::string again = OpenAndSaveNew(saved.substr(start, stop + end.size() - start));
    const xmltest::XMLOutline againOutline = xmltest::ParseOutline(again);
    ASSERT_NE(nullptr, againOutline.Child(element));
    EXPECT_EQ(written->Dump(), againOutline.Child(element)->Dump());
}

// Each value is both the fixture's file name without ".xml" and the name of the element under the
// root.
INSTANTIATE_TEST_SUITE_P(Elements, KVXMLCharacterElementsTest,
                         testing::Values("Characters", "CharacterNavigatorPreferences",
                                         "TagsNavigatorPreferences"));

TEST_F(KVXMLCharacterElementsTest, AFileWithoutTheElementsIsSavedWithTheirDefaults) {
    const xmltest::XMLOutline saved = xmltest::ParseOutline(OpenAndSaveNew(""));
    const xmltest::XMLOutline* characters = saved.Child("Characters");
    ASSERT_NE(nullptr, characters);
    const xmltest::XMLOutline* table = characters->Child("TableColumnSettings");
    ASSERT_NE(nullptr, table);
    // Line() covers the element's own name and attributes, so the columns are counted separately
    // below.
    EXPECT_EQ(
        "TableColumnSettings TableIdentifier=\"NavDynCharacters\" IsSortAscending=\"Yes\" "
        "SortColumn=\"Character\"",
        table->Line());
    EXPECT_EQ(12u, table->children.size());
    const xmltest::XMLOutline* traits = characters->Find("CharacterTraitData/Traits");
    ASSERT_NE(nullptr, traits);
    EXPECT_EQ(7u, traits->children.size());
    EXPECT_EQ("Trait Name=\"Age\" ID=\"a771e8a7-0c6f-401c-ab87-b50f83fc64b4\" Type=\"text\"",
              traits->children[0].Line());
    // The holders element is written even when it has no entries, so it must exist before its
    // children can be looked at.
    ASSERT_NE(nullptr, characters->Find("CharacterTraitData/Holders"));
    EXPECT_TRUE(characters->Find("CharacterTraitData/Holders")->children.empty());
    ASSERT_NE(nullptr, characters->Child("ChartOptions"));
    // Dump() takes in the children too, so this text also shows that the chart options have none.
    EXPECT_EQ("ChartOptions Identifier=\"InclusivityAnalysis\"\n", characters->Child("ChartOptions")->Dump());
    ASSERT_NE(nullptr, saved.Child("CharacterNavigatorPreferences"));
    EXPECT_EQ("CharacterNavigatorPreferences SortColumn=\"\" IsSortAscending=\"Yes\"\n",
              saved.Child("CharacterNavigatorPreferences")->Dump());
    const xmltest::XMLOutline* tags = saved.Child("TagsNavigatorPreferences");
    ASSERT_NE(nullptr, tags);
    EXPECT_EQ("TagsNavigatorPreferences SortColumn=\"Order\" IsSortAscending=\"Yes\"", tags->Line());
    // An assertion that stops the test, because the next line reads the seventh column by index.
    ASSERT_EQ(10u, tags->children.size());
    EXPECT_EQ("Column Width=\"360\" UserType=\"CategoryColumnType\" \"Synopsis\"", tags->children[6].Line());
}

}  // namespace
