// The revisions, deleted text, macros and split state of whole native files: each hand-made
// element survives opening, saving and opening again with the same element tree, and the window's
// layout comes back in a window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "script/Document/KVSPDocument.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLFakeScriptWindow.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

using xmltest::XMLOutline;

// Takes revision, deleted-text, macro and split-state elements through opening and saving of whole
// files. The fixture's OpenAndSave turns a fragment into the bytes of a saved file; the helpers
// here open those bytes in another screenplay, save once more, and cut one top-level element out
// of a file as an outline. Elements are compared as parsed outlines, while other tests look at the
// document the read filled or at the fake window it laid out.
class KVXMLRevisionFeaturesFileTest : public xmltest::XMLDocumentFixture {
protected:
    void SetUp() override {
        XMLDocumentFixture::SetUp();
        // The XML library starts with the first document made; the outlines parse apart from it.
        xmltest::Create("Korvel");
    }
    // Opens the saved bytes into a new screenplay and saves it again.
    std::string OpenSavedAndSave(KVFolioDocument& document, const std::string& saved) {
        // EXPECT rather than ASSERT, since a fatal gtest assertion needs a function returning
        // void. A failed open is recorded and the save still runs.
        EXPECT_TRUE(KVFolioXMLFile::OpenXMLFile(document, KVFile(KVFileSpec(WriteFile("first.kvx", saved)))));
        KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(PathOf("second.kvx")));
        // The bytes are returned as a string, so the next call can reuse the same two file names.
        return ReadFile(PathOf("second.kvx"));
    }
    // The element of the name below the root of the file.
    static XMLOutline ElementOf(const std::string& file, const std::string& name) {
        // Child answers a pointer into this outline, so the root needs a name that lives to the
        // end of the function, and the result is returned as a copy.
        const XMLOutline root = xmltest::ParseOutline(file);
        const XMLOutline* element = root.Child(name);
        EXPECT_NE(element, nullptr) << name;
        // A missing element has already failed the expectation above; the empty outline gives the
        // caller something to compare instead of a null pointer.
        return element ? *element : XMLOutline{};
    }
};

TEST_F(KVXMLRevisionFeaturesFileTest, EachElementSurvivesOpenSaveAndOpenAgain) {
    const char* const elements[] = {"Revisions", "DeletedText", "Macros", "SplitState"};
    // Each array entry becomes a std::string here, which is what lets the body append ".xml" with
    // +.
    for (const std::string element : elements) {
        SCOPED_TRACE(element);
        const std::string fragment = xmltest::FeatureFragment(element + ".xml");
        const XMLOutline expected = xmltest::ParseOutline(fragment);
        // The same word names the fragment's file and the element looked up in the saves, so a
        // fragment with another root stops the test here.
        ASSERT_EQ(expected.name, element);

        // A new screenplay for each element and for each opening, so nothing read earlier can
        // stand in for something the file lost.
        const std::string saved = OpenAndSave(MakeScreenplay(), fragment);
        EXPECT_TRUE(xmltest::PassesXmllint(saved));
        EXPECT_EQ(ElementOf(saved, element).Dump(), expected.Dump());
        const std::string again = OpenSavedAndSave(MakeScreenplay(), saved);
        // Compared with the hand-made fragment again, not with the first save, so a change made by
        // either pass shows.
        EXPECT_EQ(ElementOf(again, element).Dump(), expected.Dump());
    }
}

TEST_F(KVXMLRevisionFeaturesFileTest, TheElementsFillTheScreenplay) {
    KVSPDocument& document = MakeScreenplay();
    // The three fragments go in as siblings in one file. The saved bytes are ignored, because this
    // test looks at what the read left in the document.
    OpenAndSave(document, xmltest::FeatureFragment("Revisions.xml") +
                              xmltest::FeatureFragment("DeletedText.xml") +
                              xmltest::FeatureFragment("Macros.xml"));
    const KVRevisionMgr& revisions = document.GetText()->GetTextData().GetRevisionMgr();
    ASSERT_EQ(revisions.GetRevisions().size(), 3u);
    EXPECT_EQ(revisions.GetActiveIndex(), 1);
    EXPECT_EQ(revisions.GetMarkLocation(), 540);
    EXPECT_EQ(revisions.GetRevisionsShown(), KVRevisionMgr::kShowLast);
    EXPECT_EQ(document.GetScript()->GetDeletionMgr().GetDeletionRuns().size(), 4u);
    const std::vector<KVMacroObject>& macros = document.GetText()->GetMacros();
    // Fatal, because the lines below index up to macros[2].
    ASSERT_EQ(macros.size(), 3u);
    EXPECT_EQ(macros[1].GetShortcut(), "101K");
    EXPECT_EQ(macros[2].GetShortcut(), "");
    EXPECT_EQ(macros[2].GetElement(), "");
}

TEST_F(KVXMLRevisionFeaturesFileTest, ANewScreenplayWritesNoDeletedText) {
    const std::string saved = OpenAndSave(MakeScreenplay(), "");
    const std::vector<std::string> children = TopLevelChildren(saved);
    // Deleted text is left out when there is none, while the other three elements are written even
    // for an empty fragment. A count of exactly 1 catches a doubled element as well as a missing
    // one.
    EXPECT_EQ(std::count(children.begin(), children.end(), "DeletedText"), 0);
    EXPECT_EQ(std::count(children.begin(), children.end(), "Revisions"), 1);
    EXPECT_EQ(std::count(children.begin(), children.end(), "SplitState"), 1);
    EXPECT_EQ(std::count(children.begin(), children.end(), "Macros"), 1);
}

// Read last of all, the layout lands in the script window and is saved from it again.
TEST_F(KVXMLRevisionFeaturesFileTest, AWindowShowsTheSavedLayoutAndSavesItAgain) {
    const std::string fragment =
        "<SplitState SplitMode=\"Vertical\" ActivePanel=\"2\" SplitterPosition=\"310\" CardsAcross=\"4\">"
        "<ScenePanel ActionVisible=\"No\" SummaryVisible=\"Yes\" TitleVisible=\"Yes\">"
        "<FontSpec Font=\"Courier Korvel\" Size=\"9\" Style=\"\" Color=\"#000000000000\" "
        "Background=\"#FFFFFFFFFFFF\" RevisionID=\"0\" AdornmentStyle=\"0\"/></ScenePanel>"
        "<BeatBoardPanel DisplayMode=\"BeatBoard\" ScrollOrigin=\"15,20\">"
        "<FontSpec Font=\"Courier Korvel\" Size=\"9\" Style=\"\" Color=\"#000000000000\" "
        "Background=\"#FFFFFFFFFFFF\" RevisionID=\"0\" AdornmentStyle=\"0\"/></BeatBoardPanel></SplitState>";
    // Declared outside the block because the document holds a raw pointer to it: the document goes
    // at the block's end, the window after it.
    auto window = std::make_unique<xmltest::FakeScriptWindow>();
    {
        auto document = std::make_shared<KVSPDocument>(window.get());
        const std::string saved = OpenAndSave(*document, fragment);
        EXPECT_EQ(window->Describe(), "2 310 2 | 5 5 | 6 6");
        // Panels count from 1 in file order: ScrollOrigin="15,20" on the second child reaches
        // Panel(2), and ActionVisible="No" on the first reaches Panel(1).
        EXPECT_EQ(window->Panel(2)->GetScrollOrigin(), (KVGenericPoint<int>{15, 20}));
        EXPECT_FALSE(window->Panel(1)->GetOutline()->IsActionShown());
        EXPECT_TRUE(xmltest::PassesXmllint(saved));
        const XMLOutline written = ElementOf(saved, "SplitState");
        const XMLOutline expected = xmltest::ParseOutline(fragment);
        EXPECT_EQ(written.DumpNames(), expected.DumpNames());
        EXPECT_EQ(written.Line(), expected.Line());
        // Fatal, since both children are indexed next.
        ASSERT_EQ(written.children.size(), 2u);
        EXPECT_EQ(written.children[0].Line(), expected.children[0].Line());
        EXPECT_EQ(written.children[1].Line(), expected.children[1].Line());
    }
}

}  // namespace
