// The saved native file as an independent parser reads it: every top-level element stands in its
// place of the write order, and each has the names, attributes (in the file's order) and children
// of its format. A template is the same file with the root marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVKorvelTemplateFormat.h"

namespace {

// A screenplay file that gives every node something to write: two user-data fragments, a header
// field, a watermark with its distribution and image, an ignored range and word, a locked page.
const char* const kScreenplayChildren =
    "<Content><Paragraph Type=\"Scene Heading\"><Text>INT. HOUSE - DAY</Text></Paragraph>"
    "<Paragraph Type=\"Action\"><Text>Rain falls.</Text></Paragraph></Content>"
    "<UserDocumentData Kind=\"a\"/><UserDocumentData Kind=\"b\"/>"
    "<Watermarking Opacity=\"40\"><Distribution><Name>Ann</Name></Distribution>"
    "<WatermarkImage Height=\"100\">stamp.png</WatermarkImage></Watermarking>"
    "<SpellCheckIgnoreLists><IgnoredRanges><Range Start=\"0\" End=\"3\"/></IgnoredRanges>"
    "<IgnoredWords><Word>Tom</Word></IgnoredWords></SpellCheckIgnoreLists>"
    "<LockedPages><LockedPage Position=\"0\" LockLevel=\"1\" LevelIndex=\"0\" PageNumber=\"1\" "
    "RevisionIDAtPageCreation=\"2\" Deleted=\"0\"/></LockedPages>"
    "<WindowState Left=\"10\" Top=\"20\" Width=\"600\" Height=\"400\" Mode=\"Normal\"/>"
    "<HeaderAndFooter><Header><Paragraph><DynamicLabel Type=\"Page #\"/><Text>.</Text></Paragraph></Header>"
    "</HeaderAndFooter>";

// The children of the root in the order of the file format, for the nodes that write today.
const std::vector<std::string> kScreenplayOrder = {"Content",
                                                   "Watermarking",
                                                   "HeaderAndFooter",
                                                   "SpellCheckIgnoreLists",
                                                   "PageLayout",
                                                   "WindowState",
                                                   "TextState",
                                                   "UserDocumentData",
                                                   "UserDocumentData",
                                                   "ElementSettings",
                                                   "TitlePage",
                                                   "ScriptNoteDefinitions",
                                                   "UnanchoredScriptNotes",
                                                   "SmartType",
                                                   "MoresAndContinueds",
                                                   "LockedPages",
                                                   "Revisions",
                                                   "SplitState",
                                                   "Macros",
                                                   "Actors",
                                                   "Cast",
                                                   "SceneNumberOptions",
                                                   "CastList",
                                                   "CharacterHighlighting",
                                                   "CharacterNavigatorPreferences",
                                                   "TagsNavigatorPreferences",
                                                   "AltCollection",
                                                   "TargetScriptLength",
                                                   "ListItems",
                                                   "Characters",
                                                   "Images"};
// These eight names stand in the same relative order as in kScreenplayOrder. The order test
// compares the whole list, so an added, missing or moved element of a rich text file fails there.
const std::vector<std::string> kRichTextOrder = {
    "Content",    "Watermarking", "HeaderAndFooter", "SpellCheckIgnoreLists",
    "PageLayout", "WindowState",  "TextState",       "Images"};

// One line of an outline: the element name, then its attribute names in file order, parted by
// single spaces. A renamed or moved attribute has to change here to match.
const char* const kParagraph =
    "Paragraph Alignment Spacing SpaceBefore Leading LeftIndent RightIndent FirstIndent StartsNewPage";
// The run attributes without an element name, because the same set follows "Text", "DynamicLabel"
// and "FontSpec". Whoever uses it puts the name and a space in front.
const char* const kRun = "Font Size Style Color Background RevisionID AdornmentStyle";

// Builds one line of a names dump: two spaces for each level, the line, a newline. Indented(2,
// "Range Start End") gives four spaces, the names and the line end. The depth must not be
// negative, since the cast would turn it into a huge count.
std::string Indented(int depth, const std::string& line) {
    return std::string(static_cast<std::size_t>(depth) * 2, ' ') + line + "\n";
}

// Each element's structure, by name (values are the round trip tests' business).
struct StructureCase {
    // The name by which the element is looked up among the root's children.
    const char* element;
    // The expected dump of the element and all below it, starting at depth 0 whatever its place in
    // the file. Attribute values are left out, but the text of an element follows in quotes, as in
    // Name "Ann".
    std::string names;
};

// The position of the entries matters: the title page check takes the "HeaderAndFooter" entry by
// its index, 1. A new entry belongs after it, or that index has to move too.
std::vector<StructureCase> ScreenplayStructures() {
    // Needed as a std::string: "Text " + kRun would add two pointers and not compile.
    const std::string run = kRun;
    // Several expected parts have no source in kScreenplayChildren: the watermark's Position and
    // DynamicContent, the Footer with its empty Text, and the length "120". They show what the
    // writer puts out for values the opened file did not give.
    return {
        {"Watermarking", Indented(0, "Watermarking Opacity Position") + Indented(1, "DynamicContent") +
                             Indented(2, kParagraph) + Indented(3, "Text " + run) +
                             Indented(1, "Distribution") + Indented(2, "Name \"Ann\"") +
                             Indented(1, "WatermarkImage Height \"stamp.png\"")},
        {"HeaderAndFooter",
         Indented(
             0, "HeaderAndFooter HeaderVisible HeaderFirstPage FooterVisible FooterFirstPage StartingPage") +
             Indented(1, "Header") + Indented(2, kParagraph) + Indented(3, "DynamicLabel Type " + run) +
             Indented(3, "Text " + run + " \".\"") + Indented(1, "Footer") + Indented(2, kParagraph) +
             Indented(3, "Text " + run)},
        {"SpellCheckIgnoreLists", Indented(0, "SpellCheckIgnoreLists") + Indented(1, "IgnoredRanges") +
                                      Indented(2, "Range Start End") + Indented(1, "IgnoredWords") +
                                      Indented(2, "Word \"Tom\"")},
        {"PageLayout",
         Indented(
             0,
             "PageLayout TopMargin BottomMargin HeaderMargin FooterMargin DocumentLeading UsesSmartQuotes "
             "BackgroundColor ForegroundColor InvisiblesColor BreakDialogueAndActionAtSentences") +
             Indented(1, "PageSize Width Height") +
             Indented(1, "AutoCastList AddParentheses AutomaticallyGenerate CastListElement")},
        {"WindowState", Indented(0, "WindowState Left Top Width Height Mode")},
        {"TextState", Indented(0, "TextState Scaling Selection ShowInvisibles")},
        {"MoresAndContinueds",
         Indented(0, "MoresAndContinueds") + Indented(1, "FontSpec " + run) +
             Indented(1,
                      "DialogueBreaks DialogueBottom DialogueTop BottomOfPage TopOfNext "
                      "AutomaticCharacterContinueds") +
             Indented(1,
                      "SceneBreaks SceneBottomOfPage SceneTopOfNext ContinuedNumber SceneBottom SceneTop")},
        {"LockedPages",
         Indented(0, "LockedPages") + Indented(1,
                                               "LockedPage Position LockLevel LevelIndex PageNumber "
                                               "RevisionIDAtPageCreation Deleted")},
        {"SceneNumberOptions",
         Indented(0,
                  "SceneNumberOptions NumberScheme ShowNumbersOnLeft ShowNumbersOnRight LeftLocation "
                  "RightLocation") +
             Indented(1, "FontSpec " + run)},
        {"TargetScriptLength", Indented(0, "TargetScriptLength \"120\"")},
    };
}

// Both helpers below work on text that went through a full open and save, so an element dropped by
// the reader fails these tests just as one dropped by the writer does.
class KVXMLDocumentOutlineTest : public xmltest::XMLDocumentFixture {
protected:
    // The outline of what the document saves after opening the children; the saved file must pass
    // xmllint.
    xmltest::XMLOutline SavedOutline(KVFolioDocument& document, const std::string& children) {
        const std::string saved = OpenAndSave(document, children);
        // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
        // that returns an outline. After a failure here the text is still parsed and the caller's
        // comparisons still run.
        EXPECT_TRUE(xmltest::PassesXmllint(saved));
        return xmltest::ParseOutline(saved);
    }
};

TEST_F(KVXMLDocumentOutlineTest, EveryElementStandsInItsPlaceOfTheWriteOrder) {
    // The input has its elements in another order than the expected list, for instance
    // "UserDocumentData" before "Watermarking" and "HeaderAndFooter" last. The order found in the
    // saved file therefore comes from the writer and not from the opened file.
    const xmltest::XMLOutline screenplay = SavedOutline(MakeScreenplay(), kScreenplayChildren);
    std::vector<std::string> names = screenplay.ChildNames();
    // One "ElementSettings" for each element of the script, together.
    const auto firstElement = std::find(names.begin(), names.end(), "ElementSettings");
    // std::unique joins equal neighbours, so the range starts at the first "ElementSettings": the
    // two "UserDocumentData" before it must stay two. With three settings, the names
    // "ElementSettings" ×3, "TitlePage" become "ElementSettings", "TitlePage". One that stood
    // apart from the others would survive and fail the comparison below.
    names.erase(std::unique(firstElement, names.end()), names.end());
    EXPECT_EQ(kScreenplayOrder, names);

    // The input holds nothing but Content; the other seven elements of the expected list are
    // written without having been read.
    const xmltest::XMLOutline richText =
        SavedOutline(MakeRichText(), "<Content><Paragraph><Text>Words.</Text></Paragraph></Content>");
    EXPECT_EQ(kRichTextOrder, richText.ChildNames());
    // Line() gives the root's own line with the attribute values, where DumpNames() gives names
    // alone. This is the place that pins the version, the document type and the unmarked template
    // state of a plain save.
    EXPECT_EQ("Korvel Version=\"4\" DocumentType=\"Text\" Template=\"No\"", richText.Line());
}

TEST_F(KVXMLDocumentOutlineTest, EveryElementHasTheStructureOfItsFormat) {
    const xmltest::XMLOutline saved = SavedOutline(MakeScreenplay(), kScreenplayChildren);
    // All structures are checked against one saved file, so the cases depend on
    // kScreenplayChildren filling them together. Taking a fragment out of that text breaks the
    // matching entry.
    for (const StructureCase& c : ScreenplayStructures()) {
        const xmltest::XMLOutline* element = saved.Child(c.element);
        // A missing element ends the test here, before the pointer is used, and the remaining
        // cases are not run.
        ASSERT_NE(element, nullptr) << c.element;
        // The dump is compared as one string: an extra child, a lost attribute or two attributes
        // that changed places all show up as a difference.
        EXPECT_EQ(c.names, element->DumpNames()) << c.element;
    }
    // The title page holds its own header and footer, its text and its text state.
    const xmltest::XMLOutline* titlePage = saved.Child("TitlePage");
    ASSERT_NE(titlePage, nullptr);
    EXPECT_EQ((std::vector<std::string>{"HeaderAndFooter", "Content", "TextState"}), titlePage->ChildNames());
    // The title page's header and footer must have the same shape as the document's own, down to
    // the "DynamicLabel" and the text ".", so the same table entry serves for both.
    EXPECT_EQ(ScreenplayStructures()[1].names, titlePage->Child("HeaderAndFooter")->DumpNames());
    EXPECT_EQ("TextState Scaling Selection ShowInvisibles\n", titlePage->Child("TextState")->DumpNames());
}

// For a screenplay markBefore is set on the document before the save and expected after it. For a
// rich text it is not set, merely expected, so it has to be the state a new one starts with.
struct TemplateCase {
    const char* name;
    bool screenplay;
    bool markBefore;
};

TEST_F(KVXMLDocumentOutlineTest, ATemplateIsTheNativeFileWithTheRootMarkedAndTheDocumentKeepsItsMark) {
    KVStringResourceFactory::SetInstance(std::make_unique<xmltest::NativeDescriptionFactory>());
    // The two screenplays differ in their mark before the save and must give the same root line.
    // Together they show that the "Yes" in the file does not depend on the document's mark, and
    // that saving neither sets nor clears that mark.
    const TemplateCase cases[] = {
        {"a screenplay", true, false}, {"a template screenplay", true, true}, {"a rich text", false, false}};
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A pointer to the common base lets both kinds take the same path through the save. It
        // does not own the document.
        KVFolioDocument* document = nullptr;
        if (c.screenplay) {
            KVSPDocument& screenplay = MakeScreenplay();
            screenplay.SetTemplate(c.markBefore);
            document = &screenplay;
        } else {
            document = &MakeRichText();
        }
        const std::string path = PathOf("saved.kvxt");
        KVKorvelTemplateFormat().Save(*document, KVFileSpec(path), false);
        const std::string saved = ReadFile(path);
        EXPECT_TRUE(xmltest::PassesXmllint(saved));
        const xmltest::XMLOutline outline = xmltest::ParseOutline(saved);
        // For the rich text this builds: Korvel Version="4" DocumentType="Text" Template="Yes".
        // Apart from the last value it is the line an ordinary save gives.
        EXPECT_EQ(std::string("Korvel Version=\"4\" DocumentType=\"") + (c.screenplay ? "Script" : "Text") +
                      "\" Template=\"Yes\"",
                  outline.Line());
        // Comparing the first child is enough to show that the content follows the marked root;
        // the full order is the business of the test above.
        EXPECT_EQ(c.screenplay ? kScreenplayOrder.front() : kRichTextOrder.front(),
                  outline.ChildNames().front());
        // IsTemplate() is asked of the concrete class, so the base reference is cast back. A cast
        // to the wrong kind would throw std::bad_cast instead of giving a wrong answer.
        const bool mark = c.screenplay ? dynamic_cast<KVSPDocument&>(*document).IsTemplate()
                                       : dynamic_cast<KVRTDocument&>(*document).IsTemplate();
        EXPECT_EQ(c.markBefore, mark);
    }
}

// The watermark image a file names is kept as a reference: opening the file must not open what it
// names. A pipe without a writer would block any reader that opened it, so the open would hang.
TEST_F(KVXMLDocumentOutlineTest, OpeningAFileNeverOpensTheWatermarkImageItNames) {
    const std::string pipe = PathOf("stamp.png");
    // The single quotes keep a path with spaces in one piece for the shell. Where the command is
    // missing or fails, the test is skipped, because an ordinary absent file would not show
    // whether it had been opened.
    if (std::system(("mkfifo '" + pipe + "'").c_str()) != 0) GTEST_SKIP() << "no mkfifo";
    const xmltest::XMLOutline outline = SavedOutline(
        MakeScreenplay(),
        "<Content><Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph></Content><Watermarking>"
        "<WatermarkImage Height=\"144\">" +
            pipe + "</WatermarkImage></Watermarking>");
    // Find() takes a path of names parted by slashes, starting below the root, while Child() takes
    // one name.
    const xmltest::XMLOutline* image = outline.Find("Watermarking/WatermarkImage");
    ASSERT_NE(image, nullptr);
    // The full path must come back unchanged as the element's text. Reaching this line at all
    // shows that neither the open nor the save waited on the pipe.
    EXPECT_EQ(pipe, image->text);
}

}  // namespace
