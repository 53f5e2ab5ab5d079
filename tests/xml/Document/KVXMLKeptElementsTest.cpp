// The display boards' state and the tag data go back into the file as they were read (attributes
// in the order the document tree keeps them, by name).
#include <gtest/gtest.h>

#include <string>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "script/Document/KVSPDocument.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

constexpr const char* kBoards =
    "<DisplayBoards><DisplayBoard Id=\"{2A}\" Type=\"1\" Zoom=\"1.25\">"
    "<Item Id=\"b1\" Rect=\"10,20,30,40\"/><Item Id=\"b2\" Rect=\"1,2,3,4\">note &amp; more</Item>"
    "</DisplayBoard></DisplayBoards>";
constexpr const char* kTags =
    "<TagData><Categories><Category Color=\"#FFFF00000000\" Name=\"Props\"/></Categories>"
    "<Tags><Tag Category=\"Props\" End=\"9\" Start=\"3\">gun</Tag></Tags></TagData>";

class KVXMLKeptElementsTest : public xmltest::XMLDocumentFixture {
protected:
    static std::string Outline(const std::string& xml, const std::string& element) {
        const xmltest::XMLOutline root = xmltest::ParseOutline(xml);
        const xmltest::XMLOutline* child = root.Child(element);
        return child ? child->Dump() : std::string();
    }
};

TEST_F(KVXMLKeptElementsTest, BoardsAndTagDataAreWrittenBackAsTheyWereRead) {
    const std::string first = OpenAndSave(MakeScreenplay(), std::string(kBoards) + kTags);
    ASSERT_TRUE(xmltest::PassesXmllint(first));
    for (const char* element : {"DisplayBoards", "TagData"}) {
        const std::string expected =
            Outline(std::string("<Korvel>") + kBoards + kTags + "</Korvel>", element);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(expected, Outline(first, element)) << element;
    }
    // Kept again from the saved file, they give the same bytes: no layout text accumulates.
    KVSPDocument& again = MakeScreenplay();
    const std::string children = first.substr(first.find('>', first.find("<Korvel")) + 1);
    const std::string second = OpenAndSave(again, children.substr(0, children.rfind("</Korvel>")));
    EXPECT_EQ(first, second);
}

// Kept elements with texts beside their elements, comments and instructions: the second save
// from the first one's file gives its bytes. Before, the writer began a line before each element
// after a text that already ended in one, so such a text grew by a line at every save.
class KVXMLKeptMixedTextTest : public KVXMLKeptElementsTest,
                               public testing::WithParamInterface<const char*> {};

TEST_P(KVXMLKeptMixedTextTest, ASaveOfTheSavedFileGivesTheSameBytes) {
    const std::string first = OpenAndSave(MakeScreenplay(), GetParam());
    const std::string children = first.substr(first.find('>', first.find("<Korvel")) + 1);
    const std::string second = OpenAndSave(MakeScreenplay(), children.substr(0, children.rfind("</Korvel>")));
    EXPECT_EQ(first, second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KVXMLKeptMixedTextTest,
    testing::Values("<TagData>text<Tags/></TagData>", "<TagData><Tags/>text</TagData>",
                    "<TagData>one<A/>two<B/>three</TagData>", "<TagData><A>x<B/>y</A><C/>z</TagData>",
                    "<TagData>t<!--c--><A/>u<?pi data?><B>v</B></TagData>",
                    "<DisplayBoards>\n  text\n<DisplayBoard/>\n\n  more  \n</DisplayBoards>",
                    "<TagData><!--c-->\n<A/><?pi?>w</TagData>"));

// Elements a newer program wrote inside the character traits and inside a note: the saves write
// them back, the same each time. An unknown element around a note's paragraph is not kept, so
// that the paragraph is read once. Before, the open passed over them and the save dropped them.
TEST_F(KVXMLKeptElementsTest, ElementsOfANewerProgramInTraitsAndNotesAreKept) {
    const std::string file =
        "<Content><Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph></Content>"
        "<UnanchoredScriptNotes><ScriptNote Name=\"N\" DateTime=\"20240101T120000\">"
        "<Paragraph><Text>note</Text></Paragraph><Reactions Kind=\"x\"><Reaction By=\"A &amp; "
        "B\"/></Reactions>"
        "<Future><Paragraph><Text>nested</Text></Paragraph></Future></ScriptNote></UnanchoredScriptNotes>"
        "<Characters><CharacterTraitData><Traits>"
        "<Trait Name=\"Age\" ID=\"a771e8a7-0c6f-401c-ab87-b50f83fc64b4\" Type=\"text\"/></Traits><Holders/>"
        "<Groups Kind=\"cast\"><Group Name=\"Leads\">text</Group></Groups></CharacterTraitData></Characters>";
    const std::string first = OpenAndSave(MakeScreenplay(), file);
    for (const char* kept : {"<Reactions Kind=\"x\">", "<Reaction By=\"A &amp; B\"/>",
                             "<Groups Kind=\"cast\">", "<Group Name=\"Leads\">text</Group>"})
        EXPECT_NE(std::string::npos, first.find(kept)) << kept << "\n" << first;
    EXPECT_EQ(std::string::npos, first.find("<Future>")) << first;
    EXPECT_EQ(first.find(">nested<"), first.rfind(">nested<")) << first;
    const std::string children = first.substr(first.find('>', first.find("<Korvel")) + 1);
    EXPECT_EQ(first, OpenAndSave(MakeScreenplay(), children.substr(0, children.rfind("</Korvel>"))));
}

TEST_F(KVXMLKeptElementsTest, AFileWithoutThemWritesNeither) {
    KVSPDocument& document = MakeScreenplay();
    const std::string saved = OpenAndSave(document, "");
    EXPECT_EQ("", Outline(saved, "DisplayBoards"));
    EXPECT_EQ("", Outline(saved, "TagData"));
    EXPECT_FALSE(document.GetKeptElements().Has("DisplayBoards"));
}

}  // namespace

namespace {

std::string Nested(int depth) {
    std::string nested;
    for (int i = 0; i < depth; ++i) nested += "<N>";
    for (int i = 0; i < depth; ++i) nested += "</N>";
    return nested;
}

// A hostile file nests elements far deeper than any real document: it is refused as damaged
// (nothing goes down its tree recursively); real nesting is kept.
TEST_F(KVXMLKeptElementsTest, AFileNestedFarTooDeepIsRefusedAndRealNestingIsKept) {
    const auto file = [](const std::string& children) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvel Version=\"4\" DocumentType=\"Script\" "
               "Template=\"No\">" +
               children + "</Korvel>\n";
    };
    KVSPDocument& hostile = MakeScreenplay();
    EXPECT_FALSE(KVFolioXMLFile::OpenXMLFile(
        hostile,
        KVFile(KVFileSpec(WriteFile("deep.kvx", file("<TagData>" + Nested(100000) + "</TagData>"))))));
    const std::string saved = OpenAndSave(MakeScreenplay(), "<TagData>" + Nested(200) + "</TagData>");
    const xmltest::XMLOutline outline = xmltest::ParseOutline(saved);
    int depth = 0;
    for (const xmltest::XMLOutline* node = outline.Find("TagData"); node && !node->children.empty();
         node = &node->children.front()) {
        ++depth;
    }
    EXPECT_EQ(200, depth);
}

}  // namespace
