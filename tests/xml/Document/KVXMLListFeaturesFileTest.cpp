// The beats, structure points and scene properties of a native file: the hand-made fragments are
// opened in a screenplay and saved again, and the saved file holds the same elements.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Notify/KVAttributeKeys.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVListItem.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLTestDocuments.h"

namespace {

// The paths are joined as adjacent literals, so KORVEL_TEST_DATA_DIR must be defined as a quoted
// string.
const std::string kListItemsFile = KORVEL_TEST_DATA_DIR "/features/ListItems.xml";
const std::string kScenePropertiesFile = KORVEL_TEST_DATA_DIR "/features/content-scene-properties.xml";

class KVXMLListFeaturesFileTest : public xmltest::XMLDocumentFixture {
protected:
    // The fragment's elements under one root, as an independent parser reads them.
    static xmltest::XMLOutline Fragment(const std::string& path) {
        // The fragment files are also pasted into the middle of a document, so they can't carry an
        // XML declaration, and one may hold several elements side by side. The added root makes
        // the text well formed for the parser.
        return xmltest::ParseOutline("<Fragment>" + ReadFile(path) + "</Fragment>");
    }
};

TEST_F(KVXMLListFeaturesFileTest, TheFragmentsSurviveAnOpenAndASave) {
    const std::string listItems = ReadFile(kListItemsFile);
    const std::string content = ReadFile(kScenePropertiesFile);
    KVSPDocument& document = MakeScreenplay();
    // The scene fragment holds bare paragraphs and needs its "Content" put around it; the list
    // fragment brings its own "ListItems" element.
    const std::string saved = OpenAndSave(document, "<Content>" + content + "</Content>" + listItems);
    EXPECT_TRUE(xmltest::PassesXmllint(saved));
    const xmltest::XMLOutline root = xmltest::ParseOutline(saved);

    const xmltest::XMLOutline items = Fragment(kListItemsFile);
    // Stops the test before children[0] is read, and makes sure that no second element in the
    // fragment goes uncompared.
    ASSERT_EQ(1u, items.children.size());
    ASSERT_NE(nullptr, root.Child("ListItems"));
    EXPECT_EQ(items.children[0].Dump(), root.Child("ListItems")->Dump());

    const xmltest::XMLOutline paragraphs = Fragment(kScenePropertiesFile);
    ASSERT_NE(nullptr, root.Child("Content"));
    // The paragraphs hang under "Fragment" on one side and "Content" on the other, so the first
    // line of each dump is cut off by its length. What remains lies at the same depth in both and
    // can be compared as text.
    EXPECT_EQ(paragraphs.Dump().substr(paragraphs.Line().size()),
              root.Child("Content")->Dump().substr(root.Child("Content")->Line().size()));
}

TEST_F(KVXMLListFeaturesFileTest, TheOpenedScriptHoldsTheItemsAndTheScenesData) {
    KVSPDocument& document = MakeScreenplay();
    // Called for the open alone: the checks below look at the script in memory, which a comparison
    // of saved files would not reach.
    OpenAndSave(document,
                "<Content>" + ReadFile(kScenePropertiesFile) + "</Content>" + ReadFile(kListItemsFile));
    KVScript& script = *document.GetScript();
    EXPECT_EQ(2u, script.GetList(kBeatListItem)->GetSize());
    EXPECT_EQ(1u, script.GetList(kStructurePointListItem)->GetSize());
    int listType = -1;
    KVUUID id;
    // The id is the one of an item in the fragment; changing it there makes the lookup below come
    // back null.
    ASSERT_TRUE(KVUUID::FromString("3f2504e0-4f89-41d3-9a0c-0305e82c3301", id));
    const std::shared_ptr<KVListItem> linked = script.FindListItemAnywhere(id, listType);
    ASSERT_NE(nullptr, linked);
    EXPECT_EQ(KVSubordinateTo(KVSubordinateTo::kStructurePoint, 0.0, 2), linked->GetSubordinateTo());

    // Asserted, since the scene at index 0 is fetched next.
    ASSERT_EQ(2, script.GetSceneCount());
    const KVScene first = script.GetScene(0);
    EXPECT_EQ("Arrival", first.GetTitle());
    EXPECT_EQ("Anna comes home.", first.GetSummaryText());
    EXPECT_EQ(KVSubordinateTo::kStructurePoint, first.GetSubordinateTo().GetType());
}

}  // namespace
