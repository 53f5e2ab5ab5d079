// Native files made by hand, with elements the program itself never writes that way: a card
// without a colour, a revisions element without a usable set, character highlights of a script
// without scene headings. Each opens into a script that works as a written one does, and the next
// save keeps what the file held.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Characters/KVCharacterHighlight.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVListItem.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOutline.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

using xmltest::XMLOutline;

class KVXMLHandMadeFilesTest : public xmltest::XMLDocumentFixture {
protected:
    static std::string HandMade(const std::string& name) {
        return ReadFile(std::string(KORVEL_TEST_DATA_DIR) + "/hand-made/" + name);
    }
    static std::string AttributeOf(const XMLOutline& element, const std::string& name) {
        for (const auto& [key, value] : element.attributes)
            if (key == name) return value;
        return "(none)";
    }
    static std::shared_ptr<KVListItem> ItemOf(KVScript& script, const char* id) {
        KVUUID uuid;
        EXPECT_TRUE(KVUUID::FromString(id, uuid));
        int type = -1;
        return script.FindListItemAnywhere(uuid, type);
    }
};

// Before, a card read without a colour had the unset colour, which the board draws as no card
// colour at all, and it was saved again without one.
TEST_F(KVXMLHandMadeFilesTest, ACardWithoutAColourIsWhite) {
    KVSPDocument& document = MakeScreenplay();
    const std::string saved = OpenAndSave(document, HandMade("card-without-colour.xml"));
    for (const char* id : {"3f2504e0-4f89-41d3-9a0c-0305e82c3311", "3f2504e0-4f89-41d3-9a0c-0305e82c3312"}) {
        const std::shared_ptr<KVListItem> card = ItemOf(*document.GetScript(), id);
        ASSERT_NE(card, nullptr) << id;
        const KVAttributeValue<KVColor>* color = card->FindValue(kColorAttributeKey);
        ASSERT_NE(color, nullptr) << id;
        EXPECT_TRUE(color->GetValue() == KVColor::White) << id;
    }
    const XMLOutline root = xmltest::ParseOutline(saved);
    const XMLOutline* items = root.Child("ListItems");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->children.size(), 2u);
    for (const XMLOutline& item : items->children) EXPECT_EQ(AttributeOf(item, "Color"), "#FFFFFFFFFFFF");
}

// Before, the sets were left empty: revision mode was on, yet typed text took no set's mark.
TEST_F(KVXMLHandMadeFilesTest, RevisionsWithoutAUsableSetGetTheFallbackSetAndTypedTextIsMarked) {
    KVSPDocument& document = MakeScreenplay();
    const std::string saved = OpenAndSave(document, HandMade("revisions-without-usable-set.xml"));
    KVSPText& text = *document.GetText();
    const KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    ASSERT_TRUE(revisions.GetRevisionMode());
    ASSERT_EQ(revisions.GetRevisions().size(), 1u);
    const KVRevisionObject* active = revisions.GetActiveRevision();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetID(), 1);
    EXPECT_EQ(active->GetName(), "Red");

    text.SetSelection(KVRangeSpec(3), KVFolioText::CaretDisplay::kHidden);
    text.ReassertCaret();
    text.TypeText(KVString("xy"));
    const KVFontDesc typed = text.GetFontDesc(KVRangeSpec(3, 5));
    EXPECT_TRUE(typed.IsCustomStyleValid());
    EXPECT_EQ(typed.GetCustomStyle(), active->GetID());

    const XMLOutline root = xmltest::ParseOutline(saved);
    const XMLOutline* written = root.Child("Revisions");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(AttributeOf(*written, "ActiveSet"), "1");
    ASSERT_EQ(written->children.size(), 1u);
    EXPECT_EQ(AttributeOf(written->children[0], "Name"), "Red");
}

// Before, the cast of a script without scenes was empty, and saving dropped every highlight.
TEST_F(KVXMLHandMadeFilesTest, TheHighlightsOfAScriptWithoutSceneHeadingsSurviveItsSave) {
    KVSPDocument& document = MakeScreenplay();
    const std::string saved = OpenAndSave(document, HandMade("highlights-without-headings.xml"));
    ASSERT_EQ(document.GetScript()->GetSceneCount(), 0);
    const XMLOutline root = xmltest::ParseOutline(saved);
    const XMLOutline* written = root.Child("CharacterHighlighting");
    ASSERT_NE(written, nullptr);
    std::vector<std::string> lines;
    for (const XMLOutline& character : written->children) lines.push_back(character.Line());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Character Name=\"IRIS\" Color=\"#00000000FFFF\" Visible=\"No\"",
                         "Character Name=\"JONAS\" Color=\"#FFFF00000000\" Visible=\"Yes\"",
                     }));

    // The saved file opens with the highlights again.
    KVSPDocument& again = MakeScreenplay();
    ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(again, KVFile(KVFileSpec(WriteFile("saved.kvx", saved)))));
    const std::vector<KVCharacterHighlight> highlights = again.GetScript()->GetCharacterHighlights();
    ASSERT_EQ(highlights.size(), 2u);
    EXPECT_EQ(highlights[1].name, "JONAS");
    EXPECT_TRUE(highlights[1].highlighted);
    EXPECT_TRUE(highlights[1].color == KVColor(0xFFFF, 0, 0));
}

}  // namespace
