// Tests of the page layout element of rich texts and screenplays: the written element, the
// settings read back into a fresh text, defaults for what is missing or unusable, and the
// screenplay's own settings.
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Text/KVFolioData.h"
#include "xml/Nodes/KVXMLSPPageLayoutNode.h"
#include "xml/Nodes/KVXMLTextPageLayoutNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "FolioText/Rich/KVRTText.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/xml/Nodes/XMLNodeTexts.h"
#include "xml/Cursor/KVXML.h"

namespace {

// Drives the page layout nodes through strings: small helpers wrap an element in a root, let a
// node read it or write one, and reduce a text to a Settings value that can be compared. Tests of
// fallbacks first give the text values unlike the defaults, so a default found afterwards was set
// by the read and is not left over. Parameterised suites hold tables of elements with expected
// results for attributes, paper sizes and the cast list element. The screenplay fixture builds on
// the rich text one and adds a script that lives for one test.
constexpr KVColor kWhite{65535, 65535, 65535};
constexpr KVColor kBlack{0, 0, 0};
constexpr KVColor kGrey{49344, 49344, 49344};

// The page settings a test compares.
struct Settings {
    int top;
    int bottom;
    int header;
    int footer;
    int leading;
    bool smartQuotes;
    KVColor background;
    KVColor foreground;
    KVColor invisibles;

    // Compares every field, whole colours included, so a field added to the struct takes part
    // without further code here.
    bool operator==(const Settings&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to describe a failed
// comparison. Colours are shortened to their red channel in the output, while the comparison
// itself looks at whole colours.
void PrintTo(const Settings& s, std::ostream* os) {
    *os << "margins " << s.top << "/" << s.bottom << "/" << s.header << "/" << s.footer << " leading "
        << s.leading << " quotes " << s.smartQuotes << " colours " << s.background.GetRed() << ","
        << s.foreground.GetRed() << "," << s.invisibles.GetRed();
}

Settings SettingsOf(KVMultiPageText& text) {
    const KVMultiPageData& data = text.GetMultiPageData();
    // Aggregate initialisation goes by position, so these values must stay in the order of the
    // fields of Settings. Swapping two margins would still compile, as all four are plain
    // integers.
    return {
        data.topMargin,           data.bottomMargin,     data.headerMargin,         data.footerMargin,
        text.GetSpacingMode(),    text.GetSmartQuotes(), text.GetBackgroundColor(), text.GetForegroundColor(),
        text.GetInvisiblesColor()};
}

// What a read must leave for each attribute that is missing or unusable. Leading 1 is the normal
// spacing mode; the paper is not part of this value, because it follows rules of its own.
const Settings kDefaults{72, 72, 36, 36, 1, true, kWhite, kBlack, kGrey};

class KVXMLPageLayoutNodeTest : public ScriptTesting::SCScriptFixture {
protected:
    static std::string Write(KVMultiPageText& text) {
        return xmlnodes::WriteUnderRoot([&](KVXML& xml) { KVXMLTextPageLayoutNode(xml, text).Write(); });
    }
    // Adds the root itself, so callers pass only the inner element, or some other element such as
    // "<Content/>" to stand for a file that has no page layout.
    static void Read(const std::string& element, KVMultiPageText& text) {
        xmlnodes::ReadFromRoot("<Korvel>" + element + "</Korvel>",
                               [&](KVXML& document) { KVXMLTextPageLayoutNode(document, text).Read(); });
    }
    static std::string WriteScript(KVSPText& text) {
        return xmlnodes::WriteUnderRoot([&](KVXML& xml) { KVXMLSPPageLayoutNode(xml, text).Write(); });
    }
    static void ReadScript(const std::string& element, KVSPText& text) {
        xmlnodes::ReadFromRoot("<Korvel>" + element + "</Korvel>",
                               [&](KVXML& document) { KVXMLSPPageLayoutNode(document, text).Read(); });
    }
    // A rich text with settings other than the defaults everywhere, on US Letter.
    static void MakeUnusual(KVMultiPageText& text) {
        // Every value from the margins down differs from its counterpart in kDefaults, for example
        // 90 against 72 and -1 against 1. A setter or attribute that had no effect is therefore
        // visible in a comparison.
        text.SetPaperSize(8.5, 11.0);
        text.SetTopMargin(90);
        text.SetBottomMargin(60);
        text.SetHeaderMargin(20);
        text.SetFooterMargin(24);
        text.SetSpacingMode(-1);
        text.SetSmartQuotes(false);
        text.SetBackgroundColor(KVColor{0xFFFF, 0xF000, 0xE000});
        text.SetForegroundColor(KVColor{0x1000, 0x2000, 0x3000});
        text.SetInvisiblesColor(KVColor{0xAAAA, 0xBBBB, 0xCCCC});
    }
};

TEST_F(KVXMLPageLayoutNodeTest, ARichTextIsWrittenWithItsSettingsAndPaper) {
    KVRTText text;
    MakeUnusual(text);
    // The serialiser puts attributes in name order.
    EXPECT_EQ(
        "<Korvel>\n\n  <PageLayout TopMargin=\"90\" BottomMargin=\"60\" HeaderMargin=\"20\" "
        "FooterMargin=\"24\" DocumentLeading=\"VeryTight\" UsesSmartQuotes=\"No\" "
        "BackgroundColor=\"#FFFFF000E000\" ForegroundColor=\"#100020003000\" "
        "InvisiblesColor=\"#AAAABBBBCCCC\">\n    <PageSize Width=\"8.50\" Height=\"11.00\"/>\n  "
        "</PageLayout>\n\n</Korvel>\n",
        Write(text));
}

TEST_F(KVXMLPageLayoutNodeTest, AnA4LandscapePageWithOtherMarginsReadsBackIntoAFreshText) {
    KVRTText written;
    MakeUnusual(written);
    // The greater length comes first, which makes the page landscape. The paper must still be
    // recognised as A4 after reading, with width and height kept in this order.
    written.SetPaperSize(11.69, 8.26);
    const std::string xml = Write(written);
    EXPECT_NE(std::string::npos, xml.find("<PageSize Width=\"11.69\" Height=\"8.26\"/>")) << xml;

    KVRTText read;
    // Cuts the element out of the written document, from its start tag up to the closing root tag,
    // because Read puts a root of its own around what it is given.
    Read(xml.substr(xml.find("<PageLayout"), xml.find("</Korvel>") - xml.find("<PageLayout")), read);
    EXPECT_EQ(SettingsOf(written), SettingsOf(read));
    EXPECT_EQ("A4", read.GetPaperName());
    EXPECT_DOUBLE_EQ(11.69, read.GetPaperWidth());
    EXPECT_DOUBLE_EQ(8.26, read.GetPaperHeight());
    // Writing the text that was read must give the same string again, so repeated saving does not
    // let the two-decimal sizes drift.
    EXPECT_EQ(xml, Write(read));
}

TEST_F(KVXMLPageLayoutNodeTest, ADocumentWithoutTheElementTakesTheDefaultsAndKeepsThePaper) {
    KVRTText text;
    MakeUnusual(text);
    // A4 is chosen because it is not the default paper: had the read reset the paper as it resets
    // the settings, the name would come out as US Letter.
    text.SetPaperSize(8.26, 11.69);
    Read("<Content/>", text);
    EXPECT_EQ(kDefaults, SettingsOf(text));
    EXPECT_EQ("A4", text.GetPaperName());
}

struct AttributeCase {
    const char* element;
    Settings expected;
};

class KVXMLPageLayoutValuesTest : public KVXMLPageLayoutNodeTest,
                                  public testing::WithParamInterface<AttributeCase> {};

TEST_P(KVXMLPageLayoutValuesTest, UnusableValuesTakeTheirDefaults) {
    KVRTText text;
    // Starting from unusual values makes the expected defaults meaningful. A node that simply
    // ignored a bad attribute would leave 90 as the top margin, not 72.
    MakeUnusual(text);
    Read(GetParam().element, text);
    EXPECT_EQ(GetParam().expected, SettingsOf(text));
}

// Takes the settings by value, so the change is made to a copy and kDefaults stays as it is. The
// change is a plain function pointer, which means the lambdas passed in cannot capture anything.
Settings With(Settings settings, void (*change)(Settings&)) {
    change(settings);
    return settings;
}

// Numbers are read from the front of the value: "12pt" gives 12, while "x" has no number and gives
// the default 72. A negative margin becomes 0 instead of the default, and a written 0 is kept. Yes
// and No are matched with their case, so "no" leaves smart quotes on. A colour needs the full
// twelve hex digits, in either case of letters: "#12345" falls back and "#ffff00000000" is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Attributes, KVXMLPageLayoutValuesTest,
    testing::Values(
        AttributeCase{"<PageLayout/>", kDefaults},
        AttributeCase{"<PageLayout TopMargin=\"x\" BottomMargin=\"12pt\"/>",
                      With(kDefaults, [](Settings& s) { s.bottom = 12; })},
        // A negative margin would lay the text out beyond the paper.
        AttributeCase{"<PageLayout TopMargin=\"-10\" FooterMargin=\"0\"/>",
                      With(kDefaults, [](Settings& s) { s.top = 0, s.footer = 0; })},
        AttributeCase{"<PageLayout DocumentLeading=\"normal\"/>", kDefaults},
        AttributeCase{"<PageLayout DocumentLeading=\"VeryTight\"/>",
                      With(kDefaults, [](Settings& s) { s.leading = -1; })},
        AttributeCase{"<PageLayout DocumentLeading=\"Tight\"/>",
                      With(kDefaults, [](Settings& s) { s.leading = 0; })},
        AttributeCase{"<PageLayout DocumentLeading=\"Loose\"/>",
                      With(kDefaults, [](Settings& s) { s.leading = 2; })},
        AttributeCase{"<PageLayout UsesSmartQuotes=\"no\"/>", kDefaults},
        AttributeCase{"<PageLayout UsesSmartQuotes=\"No\"/>",
                      With(kDefaults, [](Settings& s) { s.smartQuotes = false; })},
        AttributeCase{"<PageLayout BackgroundColor=\"red\" ForegroundColor=\"#12345\" InvisiblesColor=\"\"/>",
                      kDefaults},
        AttributeCase{"<PageLayout BackgroundColor=\"#ffff00000000\"/>", With(kDefaults, [](Settings& s) {
                          s.background = KVColor{0xFFFF, 0, 0};
                      })}));

// The width tells portrait from landscape, which the paper name alone cannot: US Letter is
// expected once with 8.5 and once with 11.0.
struct PaperCase {
    const char* pageSize;
    const char* paperName;
    double width;
};

class KVXMLPageSizeTest : public KVXMLPageLayoutNodeTest, public testing::WithParamInterface<PaperCase> {};

// The text starts on A4; the default paper (no printer) is US Letter.
TEST_P(KVXMLPageSizeTest, APaperIsChosenOnlyForAWholeSize) {
    KVRTText text;
    // Beginning on a paper other than the default separates the two outcomes of a bad size: A4
    // afterwards means the paper was left alone, US Letter means the default was chosen.
    text.SetPaperSize(8.26, 11.69);
    Read(std::string("<PageLayout>") + GetParam().pageSize + "</PageLayout>", text);
    EXPECT_EQ(GetParam().paperName, text.GetPaperName());
    EXPECT_DOUBLE_EQ(GetParam().width, text.GetPaperWidth());
}

// A width that is missing or empty leaves the paper alone, as does a missing element. With both
// values present but no usable size, as for "wide" or the decimal comma in "8,26", the default
// paper is taken. A near match snaps to the known paper, so 8.264 ends as exactly 8.26. Leading
// spaces and a trailing unit are tolerated, and 11 by 8.5 is US Letter on its side.
INSTANTIATE_TEST_SUITE_P(
    Sizes, KVXMLPageSizeTest,
    testing::Values(PaperCase{"<PageSize Width=\"8.5\" Height=\"11\"/>", "US Letter", 8.5},
                    PaperCase{"<PageSize Width=\"8.5\"/>", "A4", 8.26},
                    PaperCase{"<PageSize Width=\"\" Height=\"11\"/>", "A4", 8.26}, PaperCase{"", "A4", 8.26},
                    PaperCase{"<PageSize Width=\"8.264\" Height=\"11.69\"/>", "A4", 8.26},
                    PaperCase{"<PageSize Width=\"wide\" Height=\"11\"/>", "US Letter", 8.5},
                    PaperCase{"<PageSize Width=\" 8.26in\" Height=\"11.69\"/>", "A4", 8.26},
                    PaperCase{"<PageSize Width=\"8,26\" Height=\"11.69\"/>", "US Letter", 8.5},
                    PaperCase{"<PageSize Width=\"11\" Height=\"8.5\"/>", "US Letter", 11.0}));

class KVXMLSPPageLayoutNodeTest : public KVXMLPageLayoutNodeTest {
protected:
    void SetUp() override {
        KVXMLPageLayoutNodeTest::SetUp();
        // The script is made only after the base fixture has been set up. The fixture owns it, and
        // mText is a pointer into it that is valid only as long as mScript holds this script.
        mScript = MakeScript();
        mText = mScript->GetText();
    }
    void TearDown() override {
        // Releases the script while the base fixture is still up, the reverse of the order in
        // SetUp. From here on mText must not be used.
        mScript.reset();
        KVXMLPageLayoutNodeTest::TearDown();
    }
    // Adds a user element of the name to the script.
    void AddElement(const std::string& name) {
        std::vector<KVElement>& elements = mScript->GetElements().GetElements();
        // The new element is a renamed copy of the first one, so it gets complete settings without
        // listing them. This relies on the script already having at least one element, since
        // front() on an empty vector is undefined.
        KVElement element = elements.front();
        element.SetName(name);
        elements.push_back(element);
    }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
};

TEST_F(KVXMLSPPageLayoutNodeTest, AScreenplayWritesItsOwnSettingsAfterThePagedTexts) {
    mText->SetPaperSize(8.5, 11.0);
    mText->SetBreakDialogueAndActionAtSentences(false);
    const std::string xml = WriteScript(*mText);
    // The closing bracket in the search string also pins the position: the attribute has to be the
    // last one on the element, after those shared with rich texts.
    EXPECT_NE(std::string::npos, xml.find(" BreakDialogueAndActionAtSentences=\"No\">")) << xml;
    EXPECT_NE(std::string::npos,
              xml.find("    <PageSize Width=\"8.50\" Height=\"11.00\"/>\n"
                       "    <AutoCastList AddParentheses=\"Yes\" AutomaticallyGenerate=\"Yes\" "
                       "CastListElement=\"Cast List\"/>\n"))
        << xml;
}

TEST_F(KVXMLSPPageLayoutNodeTest, AScreenplaysPageSettingsReadBackIntoAFreshScript) {
    MakeUnusual(*mText);
    mText->SetBreakDialogueAndActionAtSentences(false);
    AddElement("Roles");
    mText->GetTextData().SetCastListElementName("Roles");
    const std::string xml = WriteScript(*mText);

    std::unique_ptr<KVScript> fresh = MakeScript();
    // The fresh script needs its own "Roles" element before the read, because a cast list name the
    // script does not know is not taken over. AddElement cannot be used here, as it works on
    // mScript.
    std::vector<KVElement>& elements = fresh->GetElements().GetElements();
    KVElement roles = elements.front();
    roles.SetName("Roles");
    elements.push_back(roles);
    ReadScript(xml.substr(xml.find("<PageLayout"), xml.find("</Korvel>") - xml.find("<PageLayout")),
               *fresh->GetText());
    EXPECT_EQ(SettingsOf(*mText), SettingsOf(*fresh->GetText()));
    EXPECT_FALSE(fresh->GetText()->GetBreakDialogueAndActionAtSentences());
    // The chosen element was written as the standard one before and lost on every save.
    EXPECT_EQ("Roles", fresh->GetText()->GetTextData().GetCastListElementName());
    // Compares the complete output as well, which also covers the paper and the AutoCastList
    // attributes that the checks above leave out.
    EXPECT_EQ(xml, WriteScript(*fresh->GetText()));
}

// The document leading of a file is its texts' character spacing mode (-1 very tight, 0 tight,
// 1 normal, 2 loose): kept and written back as read, and laid out with it, every character wider
// by a point when loose, narrower by one or two when tight, so that the script takes more lines
// or fewer. Before, every mode laid out as normal.
TEST_F(KVXMLSPPageLayoutNodeTest, ASpacingModeOtherThanNormalIsKeptAndLaysOutWithItsSpacing) {
    mText->SetPaperSize(8.5, 11.0);
    mText->SetPageView();
    const std::vector<ScriptTesting::SCParagraph> paragraphs = ScriptTesting::ReferenceScriptParagraphs(4);
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    // The yardstick for all three cases: the same paragraphs on the same paper in page view, with
    // the spacing mode a new script starts with.
    const std::vector<ScriptTesting::SCPageLine> normal = ScriptTesting::PageLinesOf(*mScript);
    struct Case {
        const char* word;
        int mode;
        bool moreLines;
    };
    // Each case reads into a script of its own, so no spacing mode carries over from the case
    // before.
    for (const Case& c : {Case{"VeryTight", -1, false}, Case{"Tight", 0, false}, Case{"Loose", 2, true}}) {
        SCOPED_TRACE(c.word);
        std::unique_ptr<KVScript> read = MakeScript();
        KVSPText& text = *read->GetText();
        ReadScript(std::string("<PageLayout DocumentLeading=\"") + c.word + "\"/>", text);
        EXPECT_EQ(c.mode, text.GetSpacingMode());
        // The element that was read has no page size, so the paper is set here to the one used for
        // the yardstick. Otherwise a different line width could change the number of lines by
        // itself.
        text.SetPaperSize(8.5, 11.0);
        text.SetPageView();
        ScriptTesting::FillParagraphs(*read, paragraphs);
        const std::vector<ScriptTesting::SCPageLine> lines = ScriptTesting::PageLinesOf(*read);
        // The comparisons are strict, so the reference paragraphs must be long enough for a change
        // of character width to move at least one line break.
        if (c.moreLines)
            EXPECT_GT(lines.size(), normal.size());
        else
            EXPECT_LT(lines.size(), normal.size());
        EXPECT_NE(std::string::npos,
                  WriteScript(text).find(std::string("DocumentLeading=\"") + c.word + "\""));
    }
}

struct CastListCase {
    const char* element;
    const char* expected;
    bool breakAtSentences;
};

class KVXMLCastListElementTest : public KVXMLSPPageLayoutNodeTest,
                                 public testing::WithParamInterface<CastListCase> {};

// The script starts with its cast list made of "Roles", an element it has, and breaking off.
TEST_P(KVXMLCastListElementTest, OnlyAnElementTheScriptHasBecomesTheCastListElement) {
    // The element has to exist before its name is chosen. Starting with "Roles" and breaking off
    // makes both results readable: the standard name or a true flag can then only come from the
    // read.
    AddElement("Roles");
    mText->GetTextData().SetCastListElementName("Roles");
    mText->SetBreakDialogueAndActionAtSentences(false);
    ReadScript(GetParam().element, *mText);
    EXPECT_EQ(GetParam().expected, mText->GetTextData().GetCastListElementName());
    EXPECT_EQ(GetParam().breakAtSentences, mText->GetBreakDialogueAndActionAtSentences());
}

// The break setting returns to true unless the attribute is exactly "No"; "NO" does not count, nor
// does a missing element. The cast list name behaves differently: with nothing given, or with a
// name such as "Extras" that the script lacks, "Roles" stays. "Action" does not become the cast
// list element either, but ends in the standard "Cast List".
INSTANTIATE_TEST_SUITE_P(
    Names, KVXMLCastListElementTest,
    testing::Values(
        CastListCase{"<Content/>", "Roles", true},
        CastListCase{"<PageLayout BreakDialogueAndActionAtSentences=\"No\"/>", "Roles", false},
        CastListCase{"<PageLayout BreakDialogueAndActionAtSentences=\"NO\"><AutoCastList/></PageLayout>",
                     "Roles", true},
        CastListCase{"<PageLayout><AutoCastList CastListElement=\"Action\"/></PageLayout>", "Cast List",
                     true},
        CastListCase{"<PageLayout><AutoCastList CastListElement=\"Cast List\"/></PageLayout>", "Cast List",
                     true},
        CastListCase{"<PageLayout><AutoCastList CastListElement=\"Extras\"/></PageLayout>", "Roles", true},
        CastListCase{"<PageLayout><AutoCastList CastListElement=\"roles\"/></PageLayout>", "Roles", true}));

}  // namespace
