// The tree below the root of a native file: which children a screenplay and a rich text write, in
// which order, what survives a save and an open, and what opening a file does to the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Rich/KVRTText.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVTextXMLDocument.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"
#include "xml/Document/KVXMLDocumentSteps.h"

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;

namespace {

// Drives whole documents through the native file format and judges the result from outside: by the
// saved bytes, the names of the top-level children, the script's paragraphs and the notifications
// posted. Input comes either from a document filled through its own text and run managers or from
// XML strings put together here and written to disk. Save and Open are the two gates most tests
// pass through. A round trip saves one document, opens the file into a second and saves that
// again, so equal bytes mean the second document holds all that the first one wrote.
constexpr KVElementTypeID CL = KVElementTypes::kCastList;

// Holds the helpers the tests share. Documents come from the fixture's Make functions as
// references, and several tests use two at once, so making a second one must leave the first
// alive.
class KVXMLDocumentTreeTest : public xmltest::XMLDocumentFixture {
protected:
    // Saves the document as a native file of the name; answers the file's bytes, which must pass
    // xmllint.
    std::string Save(KVFolioDocument& document, const std::string& name) {
        // Loops save under the same name again and again, so the file is read back at once and its
        // bytes are returned; a caller never has to rely on the file still being there after the
        // next Save.
        const std::string path = PathOf(name);
        KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(path));
        const std::string bytes = ReadFile(path);
        // An EXPECT, because gtest's ASSERT macros return without a value and so do not compile in
        // a function that returns a string.
        EXPECT_TRUE(xmltest::PassesXmllint(bytes)) << name;
        return bytes;
    }
    // Opens the native file into the document.
    static void Open(KVFolioDocument& document, const std::string& path) {
        // A failed ASSERT leaves only this helper, not the test that called it. The test then runs
        // on with the document as the failed open left it, so the first failure reported is the
        // one to look at.
        ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(document, KVFile(KVFileSpec(path)))) << path;
    }
    // Always writes to opened.kvx but makes a new document for each call, so calls in a loop do
    // not see each other's content.
    KVSPDocument& OpenScreenplay(const std::string& bytes) {
        KVSPDocument& document = MakeScreenplay();
        Open(document, WriteFile("opened.kvx", bytes));
        return document;
    }

    // The reference screenplay's opening in page view, its first scene numbered and a word bold.
    static void FillOpening(KVSPDocument& document) {
        KVSPText& text = *document.GetText();
        text.SetPaperSize(8.5, 11.0);
        text.SetPageView();
        const std::vector<SCParagraph>& reference = ScriptTesting::ReferenceScriptParagraphs(3);
        // Takes at most 30 paragraphs; the min keeps the end iterator inside a shorter list. At
        // least two are needed, since the first is numbered and the second gets the bold word.
        const std::vector<SCParagraph> opening(
            reference.begin(), reference.begin() + std::min<std::size_t>(30, reference.size()));
        // The scene number below goes onto the run at position 0, so the script has to begin with
        // this type of paragraph.
        ASSERT_EQ(SH, opening.front().type);
        ScriptTesting::FillParagraphs(*document.GetScript(), opening);
        KVSPParagraphDataMgr& runs = *text.GetParagraphDataMgr();
        // Works on a copy: the run already at position 0 if there is one, so that its other
        // settings stay, or else a default run. The copy changes nothing until SetRunAt puts it
        // back.
        KVSPParagraphRun numbered =
            runs.GetRunAt(KVPositionSpec(0)) ? *runs.GetRunAt(KVPositionSpec(0)) : KVSPParagraphRun();
        numbered.SetSceneNumber("1");
        runs.SetRunAt(numbered, 0);
        // The start is worked out from the paragraph list, not asked of the text, so it is right
        // only while the script holds exactly these paragraphs. The range covers four characters:
        // a start of 20 gives 20 up to, but not including, 24.
        const int second = ScriptTesting::ParagraphStarts(opening)[1];
        text.ApplyFontDesc(KVFontDesc::MakeStyles(1), KVRangeSpec(second, second + 4),
                           KVFolioText::UndoRecording::kNone);
    }
    // An alternate of the first speech; answers the speech's start.
    static int AddAlternate(KVSPDocument& document) {
        // Needs a script that already holds a speech; the one caller runs FillOpening first. The
        // distance from begin() is the paragraph's index, which then picks its offset: the third
        // paragraph has index 2 and so the start at [2].
        const std::vector<SCParagraph> paragraphs = ScriptTesting::ParagraphsOf(*document.GetScript());
        const auto speech = std::find_if(paragraphs.begin(), paragraphs.end(),
                                         [](const SCParagraph& p) { return p.type == D; });
        const int start =
            ScriptTesting::ParagraphStarts(paragraphs)[static_cast<std::size_t>(speech - paragraphs.begin())];
        KVSPText& text = *document.GetText();
        KVSPParagraphDataMgr& runs = *text.GetParagraphDataMgr();
        // GetRunAt gives null where no run is stored, and the alternate's ID is added through that
        // pointer further down, so a default run is put there first. An existing run is left as it
        // is.
        if (!runs.GetRunAt(KVPositionSpec(start))) runs.SetRunAt(KVSPParagraphRun(), start);
        auto alternate = std::make_shared<KVFolioText>();
        alternate->InsertTextAt(KVString("Another way to say it."), KVRangeSpec(0));
        // The alternate's text lives in the alt manager and the paragraph's run holds only the ID
        // that AddAlt returned. Both halves have to be saved and read for the alternate to be
        // found again.
        runs.GetRunAt(KVPositionSpec(start))->AddAltID(text.GetTextData().GetAltManager().AddAlt(alternate));
        return start;
    }

    // Keeps the order of the element list, so comparing two results shows a moved element as well
    // as a lost one.
    static std::vector<std::string> ElementNames(KVSPDocument& document) {
        std::vector<std::string> names;
        for (const KVElement& element : document.GetScript()->GetElements().GetElements()) {
            names.push_back(element.GetName());
        }
        return names;
    }

    // Each "UserDocumentData" of the file as its own document serialises it.
    static std::vector<std::string> UserDataFragments(const std::string& xml) {
        std::vector<std::string> fragments;
        // Expected and saved fragments both go through this same parse and serialise, so
        // differences that parsing removes, such as the space inside a tag, do not count. Without
        // such a child the result is empty, which is why a caller checks the expected count first.
        std::unique_ptr<KVXML> document = xmltest::Parse(xml);
        if (!document->MoveToChild("UserDocumentData")) return fragments;
        // MoveToChild has already put the cursor on the first fragment, so the loop handles it
        // before moving on. Serialising a copy of the node leaves out the rest of the file.
        do {
            std::unique_ptr<KVXML> copy = document->CopyCurrentNode();
            fragments.push_back(xmltest::Serialise(*copy));
        } while (document->MoveToNextSiblingNamed("UserDocumentData"));
        return fragments;
    }
};

// Puts the children in as they are, without escaping, so they must be well-formed XML. The root
// attributes stand in another order than a save writes them, so opening these files also shows
// that the reader does not depend on that order.
std::string NativeFile(const std::string& version, const std::string& children,
                       const std::string& type = "Script") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvel DocumentType=\"" + type +
           "\" Template=\"No\" Version=\"" + version + "\">" + children + "</Korvel>\n";
}

// Opens as the single paragraph that many tests expect back. It is a plain pointer, so callers
// wrap it in std::string before adding a literal to it.
const char* const kOneParagraph =
    "<Content><Paragraph Type=\"Action\"><Text>Rain falls.</Text></Paragraph></Content>";

TEST_F(KVXMLDocumentTreeTest, ANewScreenplayBeginsWithTheDeclarationAndTheRootHeader) {
    KVSPDocument& document = MakeScreenplay();
    const std::string xml = KVFolioXMLFile::GetXMLString(document);
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
        "<Korvel Version=\"4\" DocumentType=\"Script\" Template=\"No\">";
    // The expected head runs to the closing bracket of the root's start tag, so an added, missing
    // or reordered root attribute fails too. A shorter file makes substr return less and the
    // comparison fails without throwing.
    EXPECT_EQ(head, xml.substr(0, head.size())) << xml.substr(0, 200);
    EXPECT_TRUE(xmltest::PassesXmllint(xml));
}

// Takes each child of the saved file in turn and looks up its place in the write order of that
// kind of document; the places must never go down.
TEST_F(KVXMLDocumentTreeTest, TheTopLevelChildrenFollowTheWriteOrderOfTheirKind) {
    // The two user data children give the file a name that occurs twice, which the order check
    // below has to allow.
    KVSPDocument& screenplay = OpenScreenplay(NativeFile(
        "4", std::string(kOneParagraph) + "<UserDocumentData Kind=\"a\"/><UserDocumentData Kind=\"b\"/>"));
    FillOpening(screenplay);
    KVRTDocument& richText = MakeRichText();
    richText.GetText()->SetText(KVString("Plain words."), KVRangeSpec(0, 0));
    const struct {
        const char* name;
        KVFolioDocument& document;
        bool screenplay;
    } cases[] = {{"screenplay", screenplay, true}, {"rich text", richText, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> order = BuiltWriteSteps(c.screenplay);
        const std::vector<std::string> children = TopLevelChildren(Save(c.document, "order.kvx"));
        ASSERT_FALSE(children.empty());
        EXPECT_EQ("Content", children.front());
        std::size_t last = 0;
        for (const std::string& child : children) {
            const auto at = std::find(order.begin(), order.end(), child);
            // Has to stop the test: an unlisted child would get the index one past the end, and
            // every child after it would then look out of order.
            ASSERT_NE(at, order.end()) << child << " is no step of this kind";
            const auto index = static_cast<std::size_t>(at - order.begin());
            // Less or equal, not less, because repeated children share one index. Places 0, 4, 4,
            // 7 pass, while 0, 4, 2 fails at the 2.
            EXPECT_LE(last, index) << child << " out of order";
            last = index;
        }
    }
}

// The set of screenplay-only children a rich text must never hold.
TEST_F(KVXMLDocumentTreeTest, ARichTextHoldsNoScreenplayChild) {
    KVRTDocument& richText = MakeRichText();
    const std::vector<std::string> children = TopLevelChildren(Save(richText, "text.kvx"));
    for (const KVXMLDocumentStep& step : KVXMLDocumentSteps::WriteOrder()) {
        // Only the steps marked for screenplays are looked for; a step of another scope may well
        // appear in a rich text.
        if (step.scope != KVXMLStepScope::kScreenplayOnly) continue;
        EXPECT_EQ(children.end(), std::find(children.begin(), children.end(), step.element)) << step.element;
    }
}

// Equal bytes show only that both documents write the same. The paragraphs, element names and page
// counts are therefore compared on the documents themselves, which also catches a difference the
// writer would not put into the file.
TEST_F(KVXMLDocumentTreeTest, AScreenplaySavedOpenedAndSavedAgainIsTheSame) {
    KVSPDocument& made = MakeScreenplay();
    FillOpening(made);
    const std::string first = Save(made, "first.kvx");
    KVSPDocument& opened = MakeScreenplay();
    Open(opened, PathOf("first.kvx"));
    const std::string second = Save(opened, "second.kvx");
    EXPECT_EQ(first, second);
    EXPECT_EQ(ScriptTesting::ParagraphsOf(*made.GetScript()),
              ScriptTesting::ParagraphsOf(*opened.GetScript()));
    EXPECT_EQ(ElementNames(made), ElementNames(opened));
    EXPECT_EQ(made.GetPageCount(), opened.GetPageCount());
    // Two documents without any pages would also have equal counts, so the count itself must be
    // above zero.
    EXPECT_GT(opened.GetPageCount(), 0);
}

TEST_F(KVXMLDocumentTreeTest, AnAlternateSurvivesASaveAndAnOpen) {
    KVSPDocument& made = MakeScreenplay();
    FillOpening(made);
    // The offset is taken from the first document and used again in the opened one, which works
    // because the text before the speech comes back unchanged.
    const int speech = AddAlternate(made);
    const std::string first = Save(made, "first.kvx");
    const std::vector<std::string> children = TopLevelChildren(first);
    EXPECT_NE(std::find(children.begin(), children.end(), "AltCollection"), children.end());
    KVSPDocument& opened = MakeScreenplay();
    Open(opened, PathOf("first.kvx"));
    EXPECT_EQ(first, Save(opened, "second.kvx"));
    const KVSPParagraphRun* run = opened.GetText()->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(speech));
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(1u, run->GetAltIDs().size());
    // The ID kept on the run must lead to an alternate in the opened document's own manager; an ID
    // alone would mean that the alternate's text was lost.
    EXPECT_NE(nullptr, opened.GetText()->GetTextData().GetAltManager().FindAlt(run->GetAltIDs()[0]));
}

TEST_F(KVXMLDocumentTreeTest, ARichTextSavedOpenedAndSavedAgainIsTheSame) {
    KVRTDocument& made = MakeRichText();
    std::string words;
    // The sentence is 42 characters long with its closing space, so the text before the carriage
    // return has 8400 characters.
    for (int i = 0; i < 200; ++i) words += "Plain and bold words go on over the page. ";
    made.GetText()->SetText(KVString(words + "\rThe end."), KVRangeSpec(0, 0));
    // The first sentence begins with ten characters before "bold", so the range from 10 to 14
    // covers exactly that word.
    made.GetText()->ApplyFontDesc(KVFontDesc::MakeStyles(1), KVRangeSpec(10, 14),
                                  KVFolioText::UndoRecording::kNone);
    const std::string first = Save(made, "first.kvx");
    KVRTDocument& opened = MakeRichText();
    Open(opened, PathOf("first.kvx"));
    EXPECT_EQ(first, Save(opened, "second.kvx"));
    // Guards against two files that are equal because both were cut short: the last words must be
    // in the first save.
    EXPECT_NE(std::string::npos, first.find("The end.")) << first.substr(0, 400);
    EXPECT_EQ(made.GetPageCount(), opened.GetPageCount());
}

// The fragments hold escaped characters, nested empty elements and attributes of no known meaning,
// so anything the program interprets or rebuilds on the way would show as a difference.
TEST_F(KVXMLDocumentTreeTest, UserDocumentDataSurvivesVerbatimAndInOrder) {
    const std::string fragments =
        "<UserDocumentData Kind=\"first\"><Tag Offset=\"3\" Name=\"a &amp; b\"><Deep><Deeper/></Deep></Tag>"
        "<Note>x &lt; y</Note></UserDocumentData><UserDocumentData Kind=\"second\"/>";
    const std::string file = NativeFile("4", std::string(kOneParagraph) + fragments);
    const std::vector<std::string> expected = UserDataFragments(file);
    // Without this count, two empty lists would compare equal and the test would pass on a file
    // whose data was never found.
    ASSERT_EQ(2u, expected.size());
    const struct {
        const char* name;
        // A function and not a finished document, so each kind is made only when its turn comes in
        // the loop.
        std::function<KVFolioDocument&()> make;
    } kinds[] = {{"screenplay", [&]() -> KVFolioDocument& { return MakeScreenplay(); }},
                 {"rich text", [&]() -> KVFolioDocument& { return MakeRichText(); }}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The root's type has to match the document it is opened into, since reading a script's
        // file into a rich text throws. The expected fragments can still come from the script
        // file, as only the user data is compared.
        const std::string type = std::string(kind.name) == "screenplay" ? "Script" : "Text";
        KVFolioDocument& document = kind.make();
        Open(document, WriteFile("data.kvx", NativeFile("4", std::string(kOneParagraph) + fragments, type)));
        EXPECT_EQ(expected, UserDataFragments(Save(document, "saved.kvx")));
    }
}

// The unknown child stands ahead of the content and holds a paragraph of its own, so a reader that
// gathered paragraphs from anywhere in the tree would show "Hidden." in the script.
TEST_F(KVXMLDocumentTreeTest, AnUnknownTopLevelChildIsIgnoredAndDropped) {
    KVSPDocument& document =
        OpenScreenplay(NativeFile("4", std::string("<StoryMap><Paragraph Type=\"Action\"><Text>Hidden.</Text>"
                                                   "</Paragraph></StoryMap>") +
                                           kOneParagraph));
    EXPECT_EQ((std::vector<SCParagraph>{{"Rain falls.", A}}),
              ScriptTesting::ParagraphsOf(*document.GetScript()));
    const std::vector<std::string> children = TopLevelChildren(Save(document, "saved.kvx"));
    EXPECT_EQ(children.end(), std::find(children.begin(), children.end(), "StoryMap"));
}

TEST_F(KVXMLDocumentTreeTest, TheFileVersionDecidesTheAlertAndTheModifiedState) {
    // Version 4 is what a save writes. A newer file raises one alert and is still read, an older
    // one is read without an alert but leaves the document modified, and neither happens for the
    // current version.
    const struct {
        const char* version;
        int alerts;
        bool modified;
    } cases[] = {{"5", 1, false}, {"4", 0, false}, {"3", 0, true}, {"1", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The alerts gather in the fixture over the whole test, so without this the one from
        // version 5 would be counted again for the versions after it.
        mAlerts.clear();
        KVSPDocument& document = OpenScreenplay(NativeFile(c.version, kOneParagraph));
        EXPECT_EQ(c.alerts, static_cast<int>(mAlerts.size()));
        if (c.alerts) {
            EXPECT_EQ(KVFolioXMLFile::kNewerVersionMessage, mAlerts.front());
        }
        EXPECT_EQ((std::vector<SCParagraph>{{"Rain falls.", A}}),
                  ScriptTesting::ParagraphsOf(*document.GetScript()));
        EXPECT_EQ(c.modified, PlatformOf(document).modified);
        // The flag is static and thus shared by all documents; left raised, it would carry over
        // into the next open.
        EXPECT_FALSE(KVColor::sLegacyColorMapping);
    }
}

// Failed before: nothing lowered the older-format flag or said the open had ended when a read threw.
TEST_F(KVXMLDocumentTreeTest, AReadThatThrowsEndsTheOpenAndTheColourConversion) {
    ScriptTesting::SCNotificationRecorder recorder(
        {KVFolioXMLFile::kBeingOpenedNotification, KVFolioXMLFile::kFinishedOpeningNotification});
    // Two things matter here: version 3 is an older format, so the colour conversion comes into
    // play, and the Script type does not fit the rich text it is read into, which makes the read
    // throw.
    const std::unique_ptr<KVXMLDocument> screenplayFile =
        KVXMLDocumentFactory::GetInstance().OpenText(NativeFile("3", kOneParagraph));
    ASSERT_NE(screenplayFile, nullptr);
    KVRTDocument& richText = MakeRichText();
    EXPECT_THROW(KVFolioXMLFile::ReadXMLDocument(richText, *screenplayFile), KVException);
    EXPECT_FALSE(KVColor::sLegacyColorMapping);
    // The closing notification has to come even though the read failed, or a listener that began
    // something at the first one would never be told to end it.
    EXPECT_EQ((std::vector<std::string>{KVFolioXMLFile::kBeingOpenedNotification,
                                        KVFolioXMLFile::kFinishedOpeningNotification}),
              recorder.names);
}

TEST_F(KVXMLDocumentTreeTest, OpeningAndSavingPostTheirNotificationsInOrder) {
    ScriptTesting::SCNotificationRecorder recorder(
        {KVFolioXMLFile::kBeingOpenedNotification, KVFolioXMLFile::kFinishedOpeningNotification,
         KVScript::kScriptChanged, KVTextXMLDocument::kBeingSavedNotification,
         KVTextXMLDocument::kWillSaveNotification});
    KVSPDocument& document = OpenScreenplay(NativeFile("4", kOneParagraph));
    const auto opened = recorder.names;
    // Only the two ends of the list are fixed for an open; the script's change notice falls
    // between them and is counted separately.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(KVFolioXMLFile::kBeingOpenedNotification, opened.front());
    EXPECT_EQ(KVFolioXMLFile::kFinishedOpeningNotification, opened.back());
    EXPECT_EQ(1, recorder.Count(KVScript::kScriptChanged));
    // Clears the notices of the open so that the exact comparison below covers the save alone. It
    // also shows that a save posts no script change.
    recorder.names.clear();
    Save(document, "saved.kvx");
    EXPECT_EQ((std::vector<std::string>{KVTextXMLDocument::kBeingSavedNotification,
                                        KVTextXMLDocument::kWillSaveNotification}),
              recorder.names);
}

// Whether the new document's content was made before the file is read into it (a window made
// for it asks for its script) or on first use by the read, every notice of the read comes inside
// the opening bracket, and the script sees its document's opening. Failed before: the content
// made as the read started posted "elements changed" ahead of "document is being opened", and the
// script, which follows only its own document's opening, never saw an opening of a file.
TEST_F(KVXMLDocumentTreeTest, ReadingAScreenplayPostsItsNoticesInsideTheOpening) {
    // A new screenplay's file: its elements among what is read.
    const std::string path = WriteFile("ordered.kvx", KVFolioXMLFile::GetXMLString(MakeScreenplay()));
    for (const bool madeFirst : {false, true}) {
        SCOPED_TRACE(madeFirst ? "content made before the read" : "content made by the read");
        KVSPDocument& document = MakeScreenplay();
        // Asking for the script is what makes the content. It happens before the recorder exists,
        // so notices from making the content are not recorded and both cases can expect the same
        // list.
        if (madeFirst) {
            ASSERT_NE(nullptr, document.GetScript());
        }
        ScriptTesting::SCNotificationRecorder recorder({KVFolioXMLFile::kBeingOpenedNotification,
                                                        KVScript::kElementsChanged,
                                                        KVFolioXMLFile::kFinishedOpeningNotification});
        Open(document, path);
        EXPECT_EQ(
            (std::vector<std::string>{KVFolioXMLFile::kBeingOpenedNotification, KVScript::kElementsChanged,
                                      KVFolioXMLFile::kFinishedOpeningNotification}),
            recorder.names);
        EXPECT_TRUE(document.GetScript()->IsLoaded());
        EXPECT_FALSE(document.GetScript()->IsLoading());
    }
}

// Only the exact spelling "Yes" makes a template. "YES" opens as an ordinary document and is saved
// as "No", so the odd spelling does not survive.
TEST_F(KVXMLDocumentTreeTest, AFileOpenedAsATemplateMakesATemplateDocument) {
    const struct {
        const char* name;
        const char* value;
        bool isTemplate;
    } cases[] = {{"Yes", "Yes", true}, {"No", "No", false}, {"YES", "YES", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built by hand because NativeFile always writes Template="No". It also has no XML
        // declaration, which the reader has to accept.
        const std::string file = "<Korvel DocumentType=\"Script\" Template=\"" + std::string(c.value) +
                                 "\" Version=\"4\">" + kOneParagraph + "</Korvel>";
        KVSPDocument& document = OpenScreenplay(file);
        EXPECT_EQ(c.isTemplate, document.IsTemplate());
        const std::string saved = Save(document, "saved.kvx");
        EXPECT_NE(std::string::npos, saved.find(c.isTemplate ? "Template=\"Yes\"" : "Template=\"No\""));
    }
}

// The file combiner appends another file's content to a document that already has text.
TEST_F(KVXMLDocumentTreeTest, ReadContentAppendsTheFilesContentAtTheEnd) {
    KVSPDocument& document = OpenScreenplay(NativeFile("4", kOneParagraph));
    const std::unique_ptr<KVXMLDocument> other = KVXMLDocumentFactory::GetInstance().OpenText(NativeFile(
        "4",
        "<Content><Paragraph Type=\"Character\"><Text>ANN</Text></Paragraph></Content><UserDocumentData/>"));
    ASSERT_NE(other, nullptr);
    // ReadContent is called directly here, without the open around it, so the file must first be
    // told which document it reads into.
    other->SetDocument(&document);
    // The cast to a reference throws std::bad_cast if the factory made some other kind of
    // document, so a wrong type ends the test instead of being used.
    dynamic_cast<KVTextXMLDocument&>(*other).ReadContent();
    EXPECT_EQ((std::vector<SCParagraph>{{"Rain falls.", A}, {"ANN", C}}),
              ScriptTesting::ParagraphsOf(*document.GetScript()));
}

// One row of the table: the file version, the XML put ahead of the content, and the types the two
// fixed paragraphs should have after the open.
struct CastListCase {
    const char* name;
    const char* version;
    const char* layout;
    std::vector<SCParagraph> expected;
};

// Each row starts from ANN as Cast List and CUT TO: as Transition. In version 1 ANN stays Cast
// List only if that is the element generated into, which a missing layout, a missing setting or an
// empty name also mean. With Transition named instead, the two swap roles: ANN becomes General and
// CUT TO: becomes Cast List.
const CastListCase kCastListCases[] = {
    {"no auto cast list: generated into Cast List, nothing changes",
     "1",
     "<PageLayout/>",
     {{"ANN", CL}, {"CUT TO:", T}}},
    {"no page layout: the same", "1", "", {{"ANN", CL}, {"CUT TO:", T}}},
    {"an empty element name means Cast List",
     "1",
     "<PageLayout><AutoCastList AutomaticallyGenerate=\"Yes\" CastListElement=\"\"/></PageLayout>",
     {{"ANN", CL}, {"CUT TO:", T}}},
    {"not generated: Cast List becomes General",
     "1",
     "<PageLayout><AutoCastList AutomaticallyGenerate=\"No\"/></PageLayout>",
     {{"ANN", G}, {"CUT TO:", T}}},
    {"generated into another element: it becomes Cast List",
     "1",
     "<PageLayout><AutoCastList AutomaticallyGenerate=\"Yes\" CastListElement=\"Transition\"/></PageLayout>",
     {{"ANN", G}, {"CUT TO:", CL}}},
    {"an unknown element converts only Cast List",
     "1",
     "<PageLayout><AutoCastList CastListElement=\"Montage\"/></PageLayout>",
     {{"ANN", G}, {"CUT TO:", T}}},
    {"a later version is not converted",
     "2",
     "<PageLayout><AutoCastList AutomaticallyGenerate=\"No\"/></PageLayout>",
     {{"ANN", CL}, {"CUT TO:", T}}},
};

TEST_F(KVXMLDocumentTreeTest, AVersionOneCastListIsConverted) {
    for (const CastListCase& c : kCastListCases) {
        SCOPED_TRACE(c.name);
        const std::string content =
            "<Content><Paragraph Type=\"Cast List\"><Text>ANN</Text></Paragraph>"
            "<Paragraph Type=\"Transition\"><Text>CUT TO:</Text></Paragraph></Content>";
        // The layout goes ahead of the content, so the cast list setting stands before the
        // paragraphs it affects.
        KVSPDocument& document = OpenScreenplay(NativeFile(c.version, std::string(c.layout) + content));
        EXPECT_EQ(c.expected, ScriptTesting::ParagraphsOf(*document.GetScript()));
    }
}

// A file holding every top-level child of both orders is opened and saved: the save drops none of
// them. (Deleted text is written only when there is some, so its element holds one location.)
TEST_F(KVXMLDocumentTreeTest, ASaveDropsNoTopLevelChild) {
    std::string children;
    std::set<std::string> all;
    // Goes through both orders because a child may be listed in only one of them. The set keeps a
    // name found in both from being added to the file twice.
    for (const auto& order : {KVXMLDocumentSteps::WriteOrder(), KVXMLDocumentSteps::ReadOrder()}) {
        for (const KVXMLDocumentStep& step : order) {
            const std::string name = step.element;
            // A name that begins with a bracket is a step without an element of that name, and it
            // could not be an XML tag. It is tested first, so such a name never gets into the set
            // that the save is checked against.
            if (name.front() == '(' || !all.insert(name).second) continue;
            if (name == "Content") {
                children += kOneParagraph;
            } else if (name == "UserDocumentData") {
                children += "<UserDocumentData Kind=\"kept\"><Item/></UserDocumentData>";
            } else if (name == "DeletedText") {
                children += "<DeletedText><DeletedTextLocation Offset=\"0\" RevisionID=\"1\"/></DeletedText>";
            } else {
                // All other children are empty elements, so the test asks only whether the element
                // is still there after a save, not whether its content is.
                children += "<" + name + "/>";
            }
        }
    }
    const std::string file = NativeFile("4", children);
    // Checks the test's own input first, so that a badly built file is not taken for a fault of
    // the reader.
    ASSERT_TRUE(xmltest::PassesXmllint(file));
    KVSPDocument& document = OpenScreenplay(file);
    const std::vector<std::string> saved = TopLevelChildren(Save(document, "saved.kvx"));
    std::set<std::string> dropped;
    std::string listed;
    // The set is sorted, so the dropped names are listed alphabetically and not in file order. All
    // of them are gathered before the check, so one run names every loss.
    for (const std::string& name : all) {
        if (std::find(saved.begin(), saved.end(), name) != saved.end()) continue;
        dropped.insert(name);
        listed += (listed.empty() ? "" : ", ") + name;
    }
    // Printed on success too, where it reports a count of 0 and an empty list.
    std::cout << "Dropped by a save (" << dropped.size() << "): " << listed << "\n";
    EXPECT_TRUE(dropped.empty()) << listed;
}

}  // namespace
