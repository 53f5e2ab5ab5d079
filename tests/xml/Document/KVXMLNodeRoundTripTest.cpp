// Each feature element of a native file read into a new document and written again: what a file
// gives is kept or put right, and what it leaves out comes back as the node's default. One row a
// value; the written element is compared as an independent parser reads the saved file.
#include <gtest/gtest.h>

#include <string>

#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOutline.h"

namespace {

// Decides which document a row is read into. Defaults may differ by kind, as the two PageLayout
// rows without an element show.
enum class Kind { kScreenplay, kRichText };

// A row is plain literals: what to put into the file, which element to look at in the save, and
// how it must read there. Since both documents are new, whatever the input leaves out shows the
// defaults.
struct RoundTripCase {
    const char* name;
    Kind kind;
    // The root's children besides a one-paragraph "Content" (which a row may give itself).
    const char* children;
    // The written element, as a path of names from the root.
    const char* element;
    // Its line in the saved file (attributes in the file's order), or its whole subtree when the
    // text has more than one line.
    const char* written;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundTripCase. Without it a failing row would be printed as the bytes of its pointers instead of
// its name.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

// Short names to keep the tables below narrow.
constexpr Kind SP = Kind::kScreenplay;
constexpr Kind RT = Kind::kRichText;

// The text is 11 characters long, and several rows depend on that: a selection "3,400" becomes
// "3,11", an ignored range ends at 11, and a locked page at 11 is kept while one at 12 is not.
// Change the text and those rows must change with it.
const char* const kOneParagraph =
    "<Content><Paragraph Type=\"Action\"><Text>Rain falls.</Text></Paragraph></Content>";

// One test body runs for every row of every table below. The fixture supplies new documents and
// the open and save; only the outline of the saved file is judged, so alerts raised by a damaged
// value are not looked at here.
class KVXMLNodeRoundTripTest : public xmltest::XMLDocumentFixture,
                               public testing::WithParamInterface<RoundTripCase> {
protected:
    // Opens a file of the children, with a one-paragraph "Content" unless they give one, into a
    // new document of the kind and answers the outline of the file that document saves.
    xmltest::XMLOutline OpenAndSaveNew(Kind kind, const std::string& children) {
        const std::string content = children.find("<Content") == std::string::npos ? kOneParagraph : "";
        // The two calls return references to different document types, and the conditional
        // operator needs a common one. Casting the first to the base class lets the second convert
        // to it, and the reference still names the real document.
        KVFolioDocument& document =
            kind == SP ? static_cast<KVFolioDocument&>(MakeScreenplay()) : MakeRichText();
        return xmltest::ParseOutline(OpenAndSave(document, content + children));
    }
};

TEST_P(KVXMLNodeRoundTripTest, TheElementIsWrittenBackAsReadOrWithItsDefaults) {
    const RoundTripCase& c = GetParam();
    const xmltest::XMLOutline saved = OpenAndSaveNew(c.kind, c.children);
    // The path is followed from the root by element names, so "HeaderAndFooter/Footer/Paragraph"
    // reaches a nested element. A wrong path ends the test at the assertion instead of
    // dereferencing null.
    const xmltest::XMLOutline* element = saved.Find(c.element);
    ASSERT_NE(element, nullptr) << c.element;
    const std::string written = c.written;
    // The row's own text picks the comparison. Without a line break only the element's line is
    // compared, meaning its name, attributes and text, and its children go unchecked. To check
    // children, give the whole dump: two spaces of indent a level and a line break after every
    // line, the last included.
    EXPECT_EQ(written, written.find('\n') == std::string::npos ? element->Line() : element->Dump());
}

// The first argument must differ from that of every other table here, since it becomes the front
// of the test names. Rows are numbered by position, so one put in the middle renumbers those after
// it. Page numbers shift by one on the way in and back on the way out: "3" is held as 2, and "0"
// as -1, which still comes back as 0. "-5" and "abc" both end as page 1. Switches here need the
// exact words: FooterVisible="yes" leaves the default No, while FooterFirstPage="No" turns a Yes
// off.
INSTANTIATE_TEST_SUITE_P(
    HeaderAndFooter, KVXMLNodeRoundTripTest,
    testing::Values(
        RoundTripCase{"no element: the switches of a new manager, from page 1", SP, "", "HeaderAndFooter",
                      "HeaderAndFooter HeaderVisible=\"Yes\" HeaderFirstPage=\"No\" FooterVisible=\"No\" "
                      "FooterFirstPage=\"Yes\" StartingPage=\"1\""},
        RoundTripCase{"the starting page is stored from 0 and written from 1", SP,
                      "<HeaderAndFooter StartingPage=\"3\"/>", "HeaderAndFooter",
                      "HeaderAndFooter HeaderVisible=\"Yes\" HeaderFirstPage=\"No\" FooterVisible=\"No\" "
                      "FooterFirstPage=\"Yes\" StartingPage=\"3\""},
        RoundTripCase{"page 0 is stored as -1 and written back as 0", SP,
                      "<HeaderAndFooter StartingPage=\"0\"/>", "HeaderAndFooter",
                      "HeaderAndFooter HeaderVisible=\"Yes\" HeaderFirstPage=\"No\" FooterVisible=\"No\" "
                      "FooterFirstPage=\"Yes\" StartingPage=\"0\""},
        RoundTripCase{"a negative page counts from the first", SP, "<HeaderAndFooter StartingPage=\"-5\"/>",
                      "HeaderAndFooter",
                      "HeaderAndFooter HeaderVisible=\"Yes\" HeaderFirstPage=\"No\" FooterVisible=\"No\" "
                      "FooterFirstPage=\"Yes\" StartingPage=\"1\""},
        RoundTripCase{"a page that is no number counts from the first", SP,
                      "<HeaderAndFooter StartingPage=\"abc\"/>", "HeaderAndFooter",
                      "HeaderAndFooter HeaderVisible=\"Yes\" HeaderFirstPage=\"No\" FooterVisible=\"No\" "
                      "FooterFirstPage=\"Yes\" StartingPage=\"1\""},
        RoundTripCase{"only exact Yes and No change a switch", SP,
                      "<HeaderAndFooter HeaderVisible=\"No\" FooterVisible=\"yes\" FooterFirstPage=\"No\" "
                      "HeaderFirstPage=\"1\" StartingPage=\"2\"/>",
                      "HeaderAndFooter",
                      "HeaderAndFooter HeaderVisible=\"No\" HeaderFirstPage=\"No\" FooterVisible=\"No\" "
                      "FooterFirstPage=\"No\" StartingPage=\"2\""},
        RoundTripCase{"without text children the header and footer are emptied", RT,
                      "<HeaderAndFooter StartingPage=\"1\"/>", "HeaderAndFooter/Header/Paragraph/Text",
                      "Text Font=\"Courier Korvel\" Size=\"12\" Style=\"\" Color=\"#000000000000\" "
                      "Background=\"#FFFFFFFFFFFF\" RevisionID=\"0\" AdornmentStyle=\"0\""},
        RoundTripCase{
            "a collated-revisions field keeps its older name and its format", SP,
            "<HeaderAndFooter><Footer><Paragraph><DynamicLabel Type=\"Last Revised\" Font=\"Courier "
            "Korvel\" Size=\"12\" Style=\"Bold\"/></Paragraph></Footer></HeaderAndFooter>",
            "HeaderAndFooter/Footer/Paragraph/DynamicLabel",
            "DynamicLabel Type=\"Last Revised\" Font=\"Courier Korvel\" Size=\"12\" Style=\"Bold\" "
            "Color=\"#000000000000\" Background=\"#FFFFFFFFFFFF\" RevisionID=\"0\" AdornmentStyle=\"0\""},
        RoundTripCase{"a field type in another case is no field", SP,
                      "<HeaderAndFooter><Footer><Paragraph><DynamicLabel Type=\"page #\"/><Text>x</Text>"
                      "</Paragraph></Footer></HeaderAndFooter>",
                      "HeaderAndFooter/Footer/Paragraph",
                      "Paragraph Alignment=\"Left\" Spacing=\"1\" SpaceBefore=\"0\" Leading=\"Regular\" "
                      "LeftIndent=\"0.00\" RightIndent=\"8.50\" FirstIndent=\"0.00\" StartsNewPage=\"No\"\n  "
                      "Text Font=\"Courier Korvel\" Size=\"12\" Style=\"\" Color=\"#000000000000\" "
                      "Background=\"#FFFFFFFFFFFF\" RevisionID=\"0\" AdornmentStyle=\"0\" \"x\"\n"}));

// Before, a file without a title page kept the new script's placeholder title page.
INSTANTIATE_TEST_SUITE_P(
    TitlePage, KVXMLNodeRoundTripTest,
    testing::Values(
        RoundTripCase{
            "no element: an empty title page", SP, "", "TitlePage/Content",
            "Content\n  Paragraph Alignment=\"Left\" Spacing=\"1\" SpaceBefore=\"0\" Leading=\"Regular\" "
            "LeftIndent=\"1.00\" RightIndent=\"7.50\" FirstIndent=\"0.00\" StartsNewPage=\"No\"\n    Text "
            "Font=\"Courier Korvel\" Size=\"12\" Style=\"\" Color=\"#000000000000\" "
            "Background=\"#FFFFFFFFFFFF\" RevisionID=\"0\" AdornmentStyle=\"0\"\n"},
        RoundTripCase{"a title page of one line", SP,
                      "<TitlePage><Content><Paragraph><Text>THE END</Text></Paragraph></Content>"
                      "<TextState Scaling=\"75\"/></TitlePage>",
                      "TitlePage/TextState",
                      "TextState Scaling=\"75\" Selection=\"0,0\" ShowInvisibles=\"No\""}));

// The zoom is held in another unit than the file's percentage, and the row names give the held
// value. The way back need not return the number that was read: "120" is held as 1285 and written
// as 125, while "110" falls to 1000 and is written as 100. In a selection the end is cut to the
// text, so "3,400" gives "3,11" and keeps its start. One unreadable half discards both, so "x,1"
// gives "0,0". ShowInvisibles needs the exact "Yes"; "yes" leaves it off.
INSTANTIATE_TEST_SUITE_P(
    TextState, KVXMLNodeRoundTripTest,
    testing::Values(
        RoundTripCase{"no element: zoom 1000 at the start, invisibles off", SP, "", "TextState",
                      "TextState Scaling=\"100\" Selection=\"0,0\" ShowInvisibles=\"No\""},
        RoundTripCase{"100 reads as 1000 and is written as 100", SP, "<TextState Scaling=\"100\"/>",
                      "TextState", "TextState Scaling=\"100\" Selection=\"0,0\" ShowInvisibles=\"No\""},
        RoundTripCase{"120 reads as 1285, which is written as 125", SP, "<TextState Scaling=\"120\"/>",
                      "TextState", "TextState Scaling=\"125\" Selection=\"0,0\" ShowInvisibles=\"No\""},
        RoundTripCase{"110 reads as 1000", SP, "<TextState Scaling=\"110\"/>", "TextState",
                      "TextState Scaling=\"100\" Selection=\"0,0\" ShowInvisibles=\"No\""},
        RoundTripCase{"300 reads as 2857", SP, "<TextState Scaling=\"300\" ShowInvisibles=\"Yes\"/>",
                      "TextState", "TextState Scaling=\"300\" Selection=\"0,0\" ShowInvisibles=\"Yes\""},
        RoundTripCase{"a selection is cut to the text", SP, "<TextState Selection=\"3,400\"/>", "TextState",
                      "TextState Scaling=\"100\" Selection=\"3,11\" ShowInvisibles=\"No\""},
        RoundTripCase{"a selection that is no pair of numbers is the start", SP,
                      "<TextState Selection=\"x,1\" ShowInvisibles=\"yes\"/>", "TextState",
                      "TextState Scaling=\"100\" Selection=\"0,0\" ShowInvisibles=\"No\""}));

// The two rows without an element differ in their last attribute: only the screenplay writes
// BreakDialogueAndActionAtSentences. A margin has three outcomes: "-10" becomes 0, "x" takes the
// default 72, and "0" stays 0, so zero counts as a real margin and not as a missing one. "NO" is
// not the exact "No" and leaves sentence breaking on. The cast-list element also has three:
// "Action" turns into "Cast List", "Shot" is held as chosen, and the unknown "Montage" leaves the
// script's choice alone.
INSTANTIATE_TEST_SUITE_P(
    PageLayout, KVXMLNodeRoundTripTest,
    testing::Values(
        RoundTripCase{"no element: a screenplay's defaults", SP, "", "PageLayout",
                      "PageLayout TopMargin=\"72\" BottomMargin=\"72\" HeaderMargin=\"36\" "
                      "FooterMargin=\"36\" DocumentLeading=\"Normal\" UsesSmartQuotes=\"Yes\" "
                      "BackgroundColor=\"#FFFFFFFFFFFF\" ForegroundColor=\"#000000000000\" "
                      "InvisiblesColor=\"#C0C0C0C0C0C0\" BreakDialogueAndActionAtSentences=\"Yes\""},
        RoundTripCase{
            "no element: a rich text's defaults", RT, "", "PageLayout",
            "PageLayout TopMargin=\"72\" BottomMargin=\"72\" HeaderMargin=\"36\" FooterMargin=\"36\" "
            "DocumentLeading=\"Normal\" UsesSmartQuotes=\"Yes\" BackgroundColor=\"#FFFFFFFFFFFF\" "
            "ForegroundColor=\"#000000000000\" InvisiblesColor=\"#C0C0C0C0C0C0\""},
        RoundTripCase{
            "a negative margin is none, one that is no number the default", SP,
            "<PageLayout TopMargin=\"-10\" BottomMargin=\"x\" HeaderMargin=\"20\" FooterMargin=\"0\" "
            "DocumentLeading=\"VeryTight\" UsesSmartQuotes=\"No\" "
            "BreakDialogueAndActionAtSentences=\"NO\"/>",
            "PageLayout",
            "PageLayout TopMargin=\"0\" BottomMargin=\"72\" HeaderMargin=\"20\" FooterMargin=\"0\" "
            "DocumentLeading=\"VeryTight\" UsesSmartQuotes=\"No\" BackgroundColor=\"#FFFFFFFFFFFF\" "
            "ForegroundColor=\"#000000000000\" InvisiblesColor=\"#C0C0C0C0C0C0\" "
            "BreakDialogueAndActionAtSentences=\"Yes\""},
        RoundTripCase{
            "a leading word in another case is normal", RT, "<PageLayout DocumentLeading=\"loose\"/>",
            "PageLayout",
            "PageLayout TopMargin=\"72\" BottomMargin=\"72\" HeaderMargin=\"36\" FooterMargin=\"36\" "
            "DocumentLeading=\"Normal\" UsesSmartQuotes=\"Yes\" BackgroundColor=\"#FFFFFFFFFFFF\" "
            "ForegroundColor=\"#000000000000\" InvisiblesColor=\"#C0C0C0C0C0C0\""},
        RoundTripCase{"a paper of the table is written with two decimals", SP,
                      "<PageLayout><PageSize Width=\"8.5\" Height=\"11\"/></PageLayout>",
                      "PageLayout/PageSize", "PageSize Width=\"8.50\" Height=\"11.00\""},
        RoundTripCase{
            "a basic element named for the cast list means the cast-list element", SP,
            "<PageLayout><AutoCastList CastListElement=\"Action\"/></PageLayout>", "PageLayout/AutoCastList",
            "AutoCastList AddParentheses=\"Yes\" AutomaticallyGenerate=\"Yes\" CastListElement=\"Cast "
            "List\""},
        // Before, every file named "Cast List" whatever the script's choice.
        RoundTripCase{
            "the chosen cast-list element is written as the script holds it", SP,
            "<PageLayout><AutoCastList CastListElement=\"Shot\"/></PageLayout>", "PageLayout/AutoCastList",
            "AutoCastList AddParentheses=\"Yes\" AutomaticallyGenerate=\"Yes\" CastListElement=\"Shot\""},
        RoundTripCase{
            "an element the script lacks changes nothing", SP,
            "<PageLayout><AutoCastList CastListElement=\"Montage\"/></PageLayout>", "PageLayout/AutoCastList",
            "AutoCastList AddParentheses=\"Yes\" AutomaticallyGenerate=\"Yes\" CastListElement=\"Cast "
            "List\""}));

// Unlike the header's switches, these accept any case: SceneTopOfNext="YES" turns a default No on,
// and TopOfNext="no" turns a default Yes off. Other words keep the default, so "maybe" leaves
// BottomOfPage at Yes and "1" leaves ContinuedNumber at No. An empty marker counts as not given:
// DialogueBottom="" comes back as "(MORE)" and SceneTop="" as "CONTINUED:". The first row compares
// the whole subtree, so the order of the three children is checked there too.
INSTANTIATE_TEST_SUITE_P(
    MoresAndContinueds, KVXMLNodeRoundTripTest,
    testing::Values(
        RoundTripCase{
            "no element: the standard markers and switches", SP, "", "MoresAndContinueds",
            "MoresAndContinueds\n  FontSpec Font=\"Courier Korvel\" Size=\"12\" Style=\"\" "
            "Color=\"#000000000000\" Background=\"#FFFFFFFFFFFF\" RevisionID=\"0\" AdornmentStyle=\"0\"\n  "
            "DialogueBreaks DialogueBottom=\"(MORE)\" DialogueTop=\"(CONT'D)\" BottomOfPage=\"Yes\" "
            "TopOfNext=\"Yes\" AutomaticCharacterContinueds=\"Yes\"\n  SceneBreaks SceneBottomOfPage=\"No\" "
            "SceneTopOfNext=\"No\" ContinuedNumber=\"No\" SceneBottom=\"(CONTINUED)\" "
            "SceneTop=\"CONTINUED:\"\n"},
        // Before, "YES" and every other spelling but "Yes" turned a switch off.
        RoundTripCase{
            "a switch takes Yes and No in any case and keeps its default otherwise", SP,
            "<MoresAndContinueds><FontSpec Font=\"Courier Korvel\" Size=\"12\"/><DialogueBreaks "
            "BottomOfPage=\"maybe\" TopOfNext=\"no\" AutomaticCharacterContinueds=\"YES\" "
            "DialogueBottom=\"\" DialogueTop=\"(MORE TO COME)\"/><SceneBreaks SceneBottomOfPage=\"yes\" "
            "SceneTopOfNext=\"YES\" ContinuedNumber=\"1\"/></MoresAndContinueds>",
            "MoresAndContinueds/DialogueBreaks",
            "DialogueBreaks DialogueBottom=\"(MORE)\" DialogueTop=\"(MORE TO COME)\" BottomOfPage=\"Yes\" "
            "TopOfNext=\"No\" AutomaticCharacterContinueds=\"Yes\""},
        RoundTripCase{"the scene switches by the same rule", SP,
                      "<MoresAndContinueds><DialogueBreaks/><SceneBreaks SceneBottomOfPage=\"yes\" "
                      "SceneTopOfNext=\"YES\" ContinuedNumber=\"1\" SceneTop=\"\"/></MoresAndContinueds>",
                      "MoresAndContinueds/SceneBreaks",
                      "SceneBreaks SceneBottomOfPage=\"Yes\" SceneTopOfNext=\"Yes\" ContinuedNumber=\"No\" "
                      "SceneBottom=\"(CONTINUED)\" SceneTop=\"CONTINUED:\""}));

// A page may start where the text ends, so position 11 is the last one kept; 12 and -3 are
// dropped, and comparing the whole subtree shows that neither comes back. Inside the page that
// stays, each value is put right on its own: LockLevel "-5" becomes 0, LevelIndex "x" becomes -1,
// and the missing Deleted is written as 0. The page number is text, so "1A" passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    LockedPages, KVXMLNodeRoundTripTest,
    testing::Values(
        RoundTripCase{"no element: no locked pages", SP, "", "LockedPages", "LockedPages"},
        RoundTripCase{
            "a page at the text's end is kept, one past it dropped", SP,
            "<LockedPages><LockedPage Position=\"11\" LockLevel=\"-5\" LevelIndex=\"x\" PageNumber=\"1A\"/>"
            "<LockedPage Position=\"12\"/><LockedPage Position=\"-3\"/></LockedPages>",
            "LockedPages",
            "LockedPages\n  LockedPage Position=\"11\" LockLevel=\"0\" LevelIndex=\"-1\" PageNumber=\"1A\" "
            "Deleted=\"0\"\n"}));

// The second row damages four attributes and must give the very line of the first: "a2" is no
// scheme because case counts, "-1" and the empty text are no locations, and "no" is not "No". The
// third shows that a location may carry its unit. 2.5 cm is about 0.984 inch and is written as
// 0.99, where plain rounding would give 0.98, so take such an expected value from the writer and
// not from a calculator. The switch not mentioned there keeps its Yes.
INSTANTIATE_TEST_SUITE_P(
    SceneNumberOptions, KVXMLNodeRoundTripTest,
    testing::Values(
        RoundTripCase{"no element: the script's own options", SP, "", "SceneNumberOptions",
                      "SceneNumberOptions NumberScheme=\"1A\" ShowNumbersOnLeft=\"Yes\" "
                      "ShowNumbersOnRight=\"Yes\" LeftLocation=\"0.75\" RightLocation=\"7.38\""},
        RoundTripCase{"a scheme word in another case and an unusable location change nothing", SP,
                      "<SceneNumberOptions NumberScheme=\"a2\" LeftLocation=\"-1\" RightLocation=\"\" "
                      "ShowNumbersOnLeft=\"no\"/>",
                      "SceneNumberOptions",
                      "SceneNumberOptions NumberScheme=\"1A\" ShowNumbersOnLeft=\"Yes\" "
                      "ShowNumbersOnRight=\"Yes\" LeftLocation=\"0.75\" RightLocation=\"7.38\""},
        RoundTripCase{"the other scheme and locations in inches", SP,
                      "<SceneNumberOptions NumberScheme=\"A2\" LeftLocation=\"1.00\" RightLocation=\"2.5cm\" "
                      "ShowNumbersOnRight=\"No\"/>",
                      "SceneNumberOptions",
                      "SceneNumberOptions NumberScheme=\"A2\" ShowNumbersOnLeft=\"Yes\" "
                      "ShowNumbersOnRight=\"No\" LeftLocation=\"1.00\" RightLocation=\"0.99\""}));

// Unreadable numbers go another way here than in the page layout: Opacity="dim" becomes -1 and
// does not fall back to 70, and Height="tall" becomes -1 as well. An attribute that is absent
// keeps its default, so an opacity of 40 alone leaves the diagonal position. The names are
// compared as a subtree because their order matters. The image path names no real file on purpose,
// and the row expects the path back just as it was given.
INSTANTIATE_TEST_SUITE_P(
    Watermarking, KVXMLNodeRoundTripTest,
    testing::Values(
        RoundTripCase{"no element: opacity 70 diagonally, an image 144 high", RT, "", "Watermarking",
                      "Watermarking Opacity=\"70\" Position=\"Diagonal Descending\""},
        RoundTripCase{"only an opacity changes only the opacity", SP, "<Watermarking Opacity=\"40\"/>",
                      "Watermarking", "Watermarking Opacity=\"40\" Position=\"Diagonal Descending\""},
        RoundTripCase{"an opacity that is no number is -1", SP, "<Watermarking Opacity=\"dim\"/>",
                      "Watermarking", "Watermarking Opacity=\"-1\" Position=\"Diagonal Descending\""},
        RoundTripCase{
            "the distribution names in order", SP,
            "<Watermarking><Distribution><Name>A</Name><Name>B</Name></Distribution></Watermarking>",
            "Watermarking/Distribution", "Distribution\n  Name \"A\"\n  Name \"B\"\n"},
        RoundTripCase{"the image is kept as the text names it, its unusable height is -1", SP,
                      "<Watermarking><WatermarkImage Height=\"tall\">/no/such/stamp.png</WatermarkImage>"
                      "</Watermarking>",
                      "Watermarking/WatermarkImage", "WatermarkImage Height=\"-1\" \"/no/such/stamp.png\""}));

// Only a range's end is cut: 3 to 400 becomes 3 to 11, but the empty 5 to 5 and the one from -1
// are dropped whole, not trimmed to 0 to 4. Empty words go too. A window with width 0 loses its
// place as well, so Left 10 and Top 20 come back as 0. For the target length, 1000000 is the last
// value accepted. 2147483647 still fits a 32-bit int, so that row tests the limit itself and not a
// failed conversion; like 0, it leaves the script's 120.
INSTANTIATE_TEST_SUITE_P(
    DocumentState, KVXMLNodeRoundTripTest,
    testing::Values(
        RoundTripCase{
            "ignored ranges are cut to the text; the words are sorted", SP,
            "<SpellCheckIgnoreLists><IgnoredRanges><Range Start=\"3\" End=\"400\"/><Range Start=\"5\" "
            "End=\"5\"/><Range Start=\"-1\" End=\"4\"/></IgnoredRanges><IgnoredWords><Word>Zed</Word>"
            "<Word></Word><Word>Abe</Word></IgnoredWords></SpellCheckIgnoreLists>",
            "SpellCheckIgnoreLists",
            "SpellCheckIgnoreLists\n  IgnoredRanges\n    Range Start=\"3\" End=\"11\"\n  IgnoredWords\n    "
            "Word \"Abe\"\n    Word \"Zed\"\n"},
        // Before, negative places were read as 0 and moved such windows onto the main screen.
        RoundTripCase{
            "a window left of and above the main screen keeps its place", SP,
            "<WindowState Left=\"-1280\" Top=\"-40\" Width=\"300\" Height=\"200\" Mode=\"Maximized\"/>",
            "WindowState",
            "WindowState Left=\"-1280\" Top=\"-40\" Width=\"300\" Height=\"200\" Mode=\"Maximized\""},
        RoundTripCase{"a window without a width is not restored; a mode in another case is normal", SP,
                      "<WindowState Left=\"10\" Top=\"20\" Width=\"0\" Height=\"200\" Mode=\"maximized\"/>",
                      "WindowState",
                      "WindowState Left=\"0\" Top=\"0\" Width=\"0\" Height=\"0\" Mode=\"Normal\""},
        RoundTripCase{"no target length: the script's own", SP, "", "TargetScriptLength",
                      "TargetScriptLength \"120\""},
        RoundTripCase{"a target length of 0 changes nothing", SP,
                      "<TargetScriptLength>0</TargetScriptLength>", "TargetScriptLength",
                      "TargetScriptLength \"120\""},
        RoundTripCase{"a target length in pages", SP, "<TargetScriptLength>95</TargetScriptLength>",
                      "TargetScriptLength", "TargetScriptLength \"95\""},
        RoundTripCase{"the longest target length the writer may set", SP,
                      "<TargetScriptLength>1000000</TargetScriptLength>", "TargetScriptLength",
                      "TargetScriptLength \"1000000\""},
        // Before, the story map made a page record for each of two thousand million pages.
        RoundTripCase{"a damaged target length past what the writer may set changes nothing", SP,
                      "<TargetScriptLength>2147483647</TargetScriptLength>", "TargetScriptLength",
                      "TargetScriptLength \"120\""}));

// Seven stops go in and four come out. Dropped are the one at -1, the one whose type is "right" in
// lower case, and the one without a type. Position 0 is valid. The four keep the file's order,
// 3.00, 0.99, 0.00, 1.50, and are not sorted by position; the whole subtree is compared to show
// this. The row brings its own "Content", since tab stops live inside a paragraph.
INSTANTIATE_TEST_SUITE_P(
    TabStops, KVXMLNodeRoundTripTest,
    testing::Values(RoundTripCase{
        "valid tab stops in the order they were set, the others skipped", RT,
        "<Content><Paragraph><Text>A</Text><Tabstops><Tabstop Position=\"3\" Type=\"Right\"/>"
        "<Tabstop Position=\"2.5cm\" Type=\"Left\"/><Tabstop Position=\"-1\" Type=\"Left\"/>"
        "<Tabstop Position=\"1\" Type=\"right\"/><Tabstop Position=\"2\"/>"
        "<Tabstop Position=\"0\" Type=\"Decimal\"/><Tabstop Position=\"1.5\" Type=\"Center\"/>"
        "</Tabstops></Paragraph></Content>",
        "Content/Paragraph/Tabstops",
        "Tabstops\n  Tabstop Position=\"3.00\" Type=\"Right\"\n  Tabstop Position=\"0.99\" "
        "Type=\"Left\"\n  Tabstop Position=\"0.00\" Type=\"Decimal\"\n  Tabstop Position=\"1.50\" "
        "Type=\"Center\"\n"}));

}  // namespace
