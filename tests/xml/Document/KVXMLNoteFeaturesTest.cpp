// The script notes, note definitions and SmartType lists of a whole native file: the hand-made
// fragments opened in a new screenplay and saved come back with the same element tree, and the
// saved file opens and saves to the same tree again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPText.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLTestDocuments.h"

namespace {

// Feeds hand-written XML fragments through an open and a save, then compares parsed outlines
// instead of raw bytes. The helpers build the input and the expected trees from the same fragment
// files, so an edited fragment changes both sides of the first test together. The third test reads
// the opened document's notes instead of the saved text, with its expected values written out in
// the test. The last covers a file that has only content.
class KVXMLNoteFeaturesTest : public xmltest::XMLDocumentFixture {
protected:
    // The root's children of a file holding every fragment of the notes and SmartType lists.
    static std::string Children() {
        // The content fragment holds bare children, so it needs this wrapper; the other three
        // bring their own top element.
        return "<Content>" + xmltest::FeatureFragment("content-notes.xml") + "</Content>" +
               xmltest::FeatureFragment("ScriptNoteDefinitions.xml") +
               xmltest::FeatureFragment("UnanchoredScriptNotes.xml") +
               xmltest::FeatureFragment("SmartType.xml");
    }

    // The outline of the fragment's elements under a root of the name.
    static xmltest::XMLOutline OutlineOf(const std::string& fragment, const std::string& root) {
        return xmltest::ParseOutline("<" + root + ">" + fragment + "</" + root + ">");
    }
};

TEST_F(KVXMLNoteFeaturesTest, TheFragmentsAreSavedWithTheSameElementTree) {
    const std::string saved = OpenAndSave(MakeScreenplay(), Children());
    EXPECT_TRUE(xmltest::PassesXmllint(saved));
    const xmltest::XMLOutline file = xmltest::ParseOutline(saved);
    for (const char* name : {"ScriptNoteDefinitions.xml", "UnanchoredScriptNotes.xml", "SmartType.xml"}) {
        const xmltest::XMLOutline fragment = OutlineOf(xmltest::FeatureFragment(name), "Fragment");
        // Exactly one top element is required because children[0] supplies both the name to look
        // up and the expected tree.
        ASSERT_EQ(fragment.children.size(), 1u) << name;
        const xmltest::XMLOutline* written = file.Child(fragment.children[0].name);
        ASSERT_NE(written, nullptr) << name;
        EXPECT_EQ(written->Dump(), fragment.children[0].Dump()) << name;
    }
    const xmltest::XMLOutline* content = file.Child("Content");
    ASSERT_NE(content, nullptr);
    // Rooted as Content, not Fragment, because the dump starts with the root's own name and the
    // whole element is compared.
    xmltest::XMLOutline expected = OutlineOf(xmltest::FeatureFragment("content-notes.xml"), "Content");
    EXPECT_EQ(content->Dump(), expected.Dump());
}

TEST_F(KVXMLNoteFeaturesTest, ASavedFileOpensAndSavesToTheSameTree) {
    const std::string first = OpenAndSave(MakeScreenplay(), Children());
    const xmltest::XMLOutline firstTree = xmltest::ParseOutline(first);
    std::string children;
    for (const char* name : {"Content", "ScriptNoteDefinitions", "UnanchoredScriptNotes", "SmartType"}) {
        // The tag is left open, without ">", so that an element with attributes is found too, such
        // as ScriptNoteDefinitions with its Active.
        const std::size_t start = first.find(std::string("<") + name);
        const std::string end = std::string("</") + name + ">";
        const std::size_t stop = first.find(end, start);
        // This also catches a missing start tag: a search from npos finds nothing and returns npos
        // again.
        ASSERT_NE(stop, std::string::npos) << name;
        // The length runs through the end tag: for <Content>ab</Content> at 0, stop is 11 and the
        // end tag 10 long, giving 21 characters.
        children += first.substr(start, stop + end.size() - start);
    }
    const xmltest::XMLOutline second = xmltest::ParseOutline(OpenAndSave(MakeScreenplay(), children));
    for (const char* name : {"Content", "ScriptNoteDefinitions", "UnanchoredScriptNotes", "SmartType"}) {
        ASSERT_NE(second.Child(name), nullptr) << name;
        EXPECT_EQ(second.Child(name)->Dump(), firstTree.Child(name)->Dump()) << name;
    }
}

TEST_F(KVXMLNoteFeaturesTest, TheNotesOfTheFileAreInTheScriptWithTheirAuthorsAndColours) {
    KVSPDocument& document = MakeScreenplay();
    // The returned XML is dropped; the call is made for the notes it leaves in the document.
    OpenAndSave(document, Children());
    KVScriptNoteMgr& notes = document.GetText()->GetScriptNoteMgr();
    // Stops the test on a wrong count, before the notes are indexed up to 2.
    ASSERT_EQ(notes.GetNoteCount(), 3);
    const std::vector<KVScriptNote*> byID = notes.GetNotesInIDOrder();
    EXPECT_EQ(byID[0]->author, "Lee");
    EXPECT_TRUE(byID[0]->IsAnchored());
    EXPECT_EQ(byID[1]->author, "Dana");
    EXPECT_EQ(byID[1]->color, KVColor::None);
    // The line break inside a note's text is held as "\r", not "\n".
    EXPECT_EQ(byID[1]->text, "Does the ending land?\rAsk Sam");
    EXPECT_EQ(byID[2]->color, KVColor::Black);
    EXPECT_EQ(notes.GetNoteMarkers().size(), 3u);
    EXPECT_EQ(notes.GetActiveMarkerIndex(), 1);
}

TEST_F(KVXMLNoteFeaturesTest, AFileWithoutDefinitionsSavesTheSingleDefault) {
    const std::string saved = OpenAndSave(
        MakeScreenplay(), "<Content><Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph></Content>");
    const xmltest::XMLOutline file = xmltest::ParseOutline(saved);
    ASSERT_NE(file.Child("ScriptNoteDefinitions"), nullptr);
    EXPECT_EQ(
        "ScriptNoteDefinitions Active=\"1\"\n  ScriptNoteDefinition ID=\"1\" Name=\"\" Marker=\"\" "
        "Color=\"#000000000000\"\n",
        file.Child("ScriptNoteDefinitions")->Dump());
    // The element is written even with no notes to hold, and is then empty.
    ASSERT_NE(file.Child("UnanchoredScriptNotes"), nullptr);
    EXPECT_TRUE(file.Child("UnanchoredScriptNotes")->children.empty());
}

}  // namespace
