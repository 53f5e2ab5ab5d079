// Older tagging data: read out of the user data fragments, removed from them, and converted.
#include "tagging/Document/KVLegacyTagImporter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Text/KVSPText.h"
#include "tests/tagging/support/TGTaggingFixture.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"

namespace {

using TaggingTesting::NumbersOf;
using TaggingTesting::TGTaggingFixture;

// Wraps the body in a root element, because the importer is handed a cursor that stands above the
// data it looks for. The expectation on loading catches a slip in the test's own text before it
// can look like a fault of the importer.
std::unique_ptr<KVXML> Fragment(const std::string& body) {
    std::unique_ptr<KVXML> xml = KVXMLFactory::GetInstance().CreateXML();
    EXPECT_TRUE(xml->LoadText("<root>" + body + "</root>"));
    return xml;
}

// The data holds the awkward cases on purpose: "props" differs only in case from a category the
// manager already has, and Sword links to element 11, which is in the list, and to 99, which is
// not.
const char* const kDocumentData =
    "<UserDocumentData><TaglornDocumentData>"
    "<CategoryList>"
    "<Category Text=\"props\" ID=\"1\" SortOrder=\"9\"/>"
    "<Category Text=\"Weapons\" ID=\"2\" SortOrder=\"3\"><TextColor red=\"255\" green=\"0\" blue=\"16\"/>"
    "<TextStyle bold=\"1\" italic=\"0\" underline=\"1\"/></Category>"
    "</CategoryList>"
    "<ElementList>"
    "<Element Text=\"Sword\" ElementID=\"10\" "
    "Category=\"2\"><Links><Link>11</Link><Link>99</Link></Links></Element>"
    "<Element Text=\"Shield\" ElementID=\"11\" Category=\"2\"/>"
    "<Element Text=\"Chair\" ElementID=\"12\" Category=\"1\"/>"
    "</ElementList>"
    "</TaglornDocumentData></UserDocumentData>";

class KVLegacyTagImporterTest : public TGTaggingFixture {
protected:
    void SetUp() override {
        TGTaggingFixture::SetUp();
        // Two paragraphs: 0-9 and 10-19.
        mText->SetText(KVString("aaaaaaaaa\rbbbbbbbbb"), KVRangeSpec(0, 0));
        // This category stands before the older data is converted, so that "props" in that data
        // has something to join.
        Manager().AddCategory("Props", KVUUID::Create(), KVFontDesc(), 0);
    }
    // Hands out the manager's own importer, not a separate one, because the manager's FinishRead
    // converts what this importer has gathered.
    KVLegacyTagImporter& Importer() { return *Manager().GetLegacyImporter(true); }
};

}  // namespace

TEST_F(KVLegacyTagImporterTest, DocumentDataIsReadAndTakenOut) {
    const std::unique_ptr<KVXML> item = Fragment(kDocumentData);
    ASSERT_TRUE(Importer().ReadDocumentData(*item));
    // The cursor must come back to the root, and the older element must be gone from the text that
    // would be saved again.
    EXPECT_EQ("root", item->GetNodeName());
    EXPECT_EQ(std::string::npos, item->SaveToString().find("Taglorn"));
    ASSERT_EQ(2u, Importer().GetCategories().size());
    // Colour parts of 0 to 255 become 16-bit parts by a factor of 256: 255 gives 0xFF00 and 16
    // gives 0x1000. The style adds bold as 1 and underline as 4, which makes 5.
    EXPECT_EQ(KVColor(0xFF00, 0, 0x1000), Importer().GetCategories()[1].color);
    EXPECT_EQ(5, Importer().GetCategories()[1].style);
    EXPECT_EQ(3u, Importer().GetElements().size());
    // Reading keeps the link to 99 although no element has that id; links are matched with
    // elements only at conversion.
    ASSERT_EQ(2u, Importer().GetLinks().size());
    EXPECT_EQ(99, Importer().GetLinks()[1].linkedElementId);
}

TEST_F(KVLegacyTagImporterTest, ConvertsIntoTheManagerKeepingStretchesInTheirParagraphs) {
    // The fragment is a temporary that is gone after this statement, so the importer has to keep
    // its own copy of what it read.
    ASSERT_TRUE(Importer().ReadDocumentData(*Fragment(kDocumentData)));
    // Offsets and lengths from the file: a whole paragraph, a stretch past the paragraph's end, a
    // negative offset and one beyond the paragraph.
    const std::unique_ptr<KVXML> first = Fragment(
        "<UserParagraphData><TaglornParagraphData>"
        "<TaglornElementInstance Offset=\"0\" Length=\"0\" ElementID=\"12\"/>"
        "</TaglornParagraphData></UserParagraphData>");
    const std::unique_ptr<KVXML> second = Fragment(
        "<UserParagraphData><TaglornParagraphData>"
        "<TaglornElementInstance Offset=\"6\" Length=\"500\" ElementID=\"10\"/>"
        "<TaglornElementInstance Offset=\"-5\" Length=\"2\" ElementID=\"11\"/>"
        "<TaglornElementInstance Offset=\"40\" Length=\"3\" ElementID=\"11\"/>"
        "<TaglornElementInstance Offset=\"1\" Length=\"-3\" ElementID=\"11\"/>"
        "</TaglornParagraphData></UserParagraphData>");
    // The ranges leave out the return at 9, and offsets count from the range's start: offset 6 in
    // the second paragraph is position 16 of the text.
    ASSERT_TRUE(Importer().ReadParagraphData(*first, {0, 9}));
    ASSERT_TRUE(Importer().ReadParagraphData(*second, {10, 19}));
    // Conversion happens here, once all fragments are read. Length 0 covers the whole paragraph,
    // 0-9; offset 6 with length 500 is cut to 16-19; offset -5 moves to the start and keeps its
    // length 2, giving 10-12. The digits expected below follow the order of reading: Chair 1,
    // Sword 2, Shield 3.
    Manager().FinishRead();

    EXPECT_EQ(2u, Manager().GetCategories().size()) << "\"props\" joins \"Props\"";
    const KVTagCategory* weapons = Manager().FindCategoryByName("Weapons", false);
    ASSERT_NE(nullptr, weapons);
    const KVTagDefinition* sword = Manager().FindDefinitionByName("Sword", weapons->GetId(), false);
    const KVTagDefinition* shield = Manager().FindDefinitionByName("Shield", weapons->GetId(), false);
    ASSERT_TRUE(sword && shield);
    EXPECT_EQ((KVTagDefinition::Links{shield->GetId()}), sword->GetLinks()) << "the link to 99 is ignored";
    // Chair over the first paragraph; Shield from the second's start (the negative offset), Sword
    // from 16 to the paragraph's end; the stretch beyond the paragraph and the negative length add none.
    EXPECT_EQ("111111111.33....222", NumbersOf(*mText));
}

TEST_F(KVLegacyTagImporterTest, WithoutCategoriesNothingIsConverted) {
    const std::unique_ptr<KVXML> first = Fragment(
        "<UserParagraphData><TaglornParagraphData><TaglornElementInstance Offset=\"0\" Length=\"0\" "
        "ElementID=\"12\"/></TaglornParagraphData></UserParagraphData>");
    // Document data was never read here, so element 12 is unknown to the importer, and the
    // finished read must leave both the definitions and the text without tags.
    Importer().ReadParagraphData(*first, {0, 9});
    Manager().FinishRead();
    EXPECT_TRUE(Manager().GetDefinitions().empty());
    EXPECT_EQ("...................", NumbersOf(*mText));
}

TEST_F(KVLegacyTagImporterTest, FragmentsWithoutOlderDataAreLeftAlone) {
    const std::unique_ptr<KVXML> item = Fragment("<UserDocumentData><Other/></UserDocumentData>");
    // The text is kept before the call, so that the comparison shows even a small change made to a
    // fragment that is not the importer's concern.
    const std::string before = item->SaveToString();
    EXPECT_FALSE(Importer().ReadDocumentData(*item));
    EXPECT_EQ(before, item->SaveToString());
}
