// Tests of a screenplay window's layout in the document format: the split modes, panel kinds and
// display modes both ways, the index-card font and count, and what a window does with a layout it
// cannot show, a missing element or no window at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Fonts/KVFontTable.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Panes/KVIndexCardPrefs.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLFakeScriptWindow.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLSplitStateNode.h"

namespace {

using Split = KVSplitViewState;
using xmltest::FakeScriptWindow;
using xmltest::XMLOutline;

// The fixture joins a fake window to a real document and runs the node between them. Expected
// layouts are strings from Describe(): split mode, splitter position and active panel, then a kind
// and a display mode for each panel shown. "2 120 2 | 1 1 | 3 4" is thus a side-by-side window
// with its splitter at 120 and its second panel active, a script panel in speed view first and an
// index card panel showing script second.
class KVXMLSplitStateNodeTest : public xmltest::XMLDocumentFixture {
protected:
    // The document is built on a bare pointer to the window, so the window has to exist first.
    void SetUp() override {
        XMLDocumentFixture::SetUp();
        mWindow = std::make_unique<FakeScriptWindow>();
        mScreenplay = std::make_shared<KVSPDocument>(mWindow.get());
    }
    void TearDown() override {
        // Released in the reverse order of SetUp, so that the document does not outlive the window
        // whose bare pointer it was given.
        mScreenplay.reset();
        mWindow.reset();
        XMLDocumentFixture::TearDown();
    }

    // The card count and card font live in the document's text data and not in the window, which
    // is why they can be read and written while there is no window.
    KVIndexCardPrefs& Prefs() { return mScreenplay->GetText()->GetTextData().GetIndexCardPrefs(); }

    // The window's split state element as written, parsed apart from the project's cursor.
    XMLOutline Written() {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLSplitStateNode(*document, *mScreenplay, mFonts).Write();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        const std::string text = xmltest::Serialise(*document);
        EXPECT_TRUE(xmltest::PassesXmllint(text)) << text;
        const XMLOutline root = xmltest::ParseOutline(text);
        // The child is looked up inside the local outline, so a copy is returned. A missing
        // element gives an empty outline, and the caller's comparison then fails on it.
        const XMLOutline* state = root.Child("SplitState");
        return state ? *state : XMLOutline{};
    }
    // Reads the element (or nothing) under the root into the window; answers the layout.
    std::string Read(const std::string& inner) {
        auto document = xmlnodetest::UnderRoot(inner);
        KVXMLSplitStateNode(*document, *mScreenplay, mFonts).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
        return mWindow->Describe();
    }
    // Writes the window's layout, lays the window out otherwise, reads the written element back
    // and answers the layout.
    std::string RoundTrip() {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLSplitStateNode(*document, *mScreenplay, mFonts).Write();
        // The written text is parsed into a second document, so nothing kept in the first one can
        // help the read.
        auto reread = xmltest::Parse(xmltest::Serialise(*document));
        // A read that did nothing would answer "2 120 2 | 5 5 | 6 6", which no caller expects. The
        // splitter is at 120 in this layout too, but the read first resets the window to "0 0 1 |
        // 1 0", so a 120 in the answer comes from the element.
        LayOut(Split::kSideBySide, Split::kOutlinePanel, Split::kOutlineMode, Split::kBeatBoardPanel,
               Split::kBeatBoardMode, 2);
        KVXMLSplitStateNode(*reread, *mScreenplay, mFonts).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*reread));
        return mWindow->Describe();
    }
    // Lays the window out as the state says, then sets the panels' kinds and modes.
    void LayOut(std::int16_t orientation, std::int16_t firstKind, std::int32_t firstMode,
                std::int16_t secondKind = 0, std::int32_t secondMode = 0, std::int16_t active = 1) {
        // The state takes the two kinds, the active panel and then the two modes, an order unlike
        // this method's own parameters. The splitter is fixed at 120, the number seen in the
        // layouts that tests write.
        mWindow->ApplySplitViewState(
            Split(120, orientation, firstKind, secondKind, active, firstMode, secondMode));
        // Emptied so that a test which checks the log finds just the steps of the read that
        // follows.
        mWindow->layoutLog.clear();
    }

    // Installed families: "Arial" and the fallback.
    KVFontTable mFonts{{"Arial", "Courier Korvel"}};
    // Declared before mScreenplay, so that member destruction, which runs in reverse, also lets
    // the document go before the window.
    std::unique_ptr<FakeScriptWindow> mWindow;
    std::shared_ptr<KVSPDocument> mScreenplay;
};

TEST_F(KVXMLSplitStateNodeTest, OneScriptPanelInSpeedViewWritesOneScriptPanel) {
    LayOut(Split::kOnePanel, Split::kScriptPanel, Split::kSpeedViewMode);
    const XMLOutline state = Written();
    // The test sets no card count, so the 2 is what a new document's settings hold.
    EXPECT_EQ(state.Line(),
              "SplitState SplitMode=\"None\" ActivePanel=\"1\" SplitterPosition=\"120\" CardsAcross=\"2\"");
    ASSERT_EQ(state.ChildNames(), std::vector<std::string>{"ScriptPanel"});
    EXPECT_EQ(state.children[0].Line(), "ScriptPanel DisplayMode=\"Speed\"");
    // The font element belongs to the index cards, yet a script panel carries it as well.
    EXPECT_EQ(state.children[0].ChildNames(), std::vector<std::string>{"FontSpec"});
}

TEST_F(KVXMLSplitStateNodeTest, EverySplitModeIsWrittenAndReadBack) {
    struct Case {
        std::int16_t orientation;
        const char* word;
        std::size_t panels;
    };
    const Case cases[] = {{Split::kOnePanel, "None", 1},
                          {Split::kStacked, "Horizontal", 2},
                          {Split::kSideBySide, "Vertical", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // A split window gets panel 2 as its active panel, so that a lost ActivePanel would show
        // as 1. A one-panel window has to keep 1, because the read turns down a layout whose
        // active panel is not there.
        const bool split = c.orientation != Split::kOnePanel;
        LayOut(c.orientation, Split::kScriptPanel, Split::kNormalViewMode, split ? Split::kIndexCardPanel : 0,
               Split::kScriptCardsMode, split ? 2 : 1);
        // Taken before RoundTrip(), which lays the window out differently on its way.
        const std::string before = mWindow->Describe();
        const XMLOutline state = Written();
        // Asserted before the first attribute is picked out by index.
        ASSERT_EQ(state.attributes.size(), 4u);
        EXPECT_EQ(state.attributes[0], (std::pair<std::string, std::string>("SplitMode", c.word)));
        EXPECT_EQ(state.children.size(), c.panels);
        EXPECT_EQ(RoundTrip(), before);
    }
}

// Each kind as the only panel and as the second panel beside a script panel.
TEST_F(KVXMLSplitStateNodeTest, EveryPanelKindAndDisplayModeIsWrittenAndReadBack) {
    struct Case {
        std::int16_t kind;
        std::int32_t mode;
        const char* line;
        // The mode expected after a round trip. It differs from the mode laid out where that mode
        // has no word of its own in the format: a script panel in mode 7 is written as "Normal"
        // and comes back as mode 2.
        std::int32_t modeRead;
    };
    // The element name gives the kind and DisplayMode the mode within it. A scene panel has a
    // single mode, so it carries its three visibility flags in place of DisplayMode, and a beat
    // board panel adds its scroll origin.
    const Case cases[] = {
        {Split::kScriptPanel, Split::kPageViewMode, "ScriptPanel DisplayMode=\"Page\"", Split::kPageViewMode},
        {Split::kScriptPanel, Split::kSpeedViewMode, "ScriptPanel DisplayMode=\"Speed\"",
         Split::kSpeedViewMode},
        {Split::kScriptPanel, Split::kNormalViewMode, "ScriptPanel DisplayMode=\"Normal\"",
         Split::kNormalViewMode},
        {Split::kScriptPanel, Split::kBeatBoardMode, "ScriptPanel DisplayMode=\"BeatBoard\"",
         Split::kBeatBoardMode},
        {Split::kScriptPanel, 7, "ScriptPanel DisplayMode=\"Normal\"", Split::kNormalViewMode},
        {Split::kIndexCardPanel, Split::kSummaryCardsMode, "IndexCardPanel DisplayMode=\"Summary\"",
         Split::kSummaryCardsMode},
        {Split::kIndexCardPanel, Split::kScriptCardsMode, "IndexCardPanel DisplayMode=\"Script\"",
         Split::kScriptCardsMode},
        {Split::kOutlinePanel, Split::kOutlineMode,
         "ScenePanel ActionVisible=\"Yes\" SummaryVisible=\"Yes\" TitleVisible=\"Yes\"", Split::kOutlineMode},
        {Split::kBeatBoardPanel, Split::kBeatBoardMode,
         "BeatBoardPanel DisplayMode=\"BeatBoard\" ScrollOrigin=\"0,0\"", Split::kBeatBoardMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // For the script panel in mode 7 this is "1 2", so its one-panel round trip has to answer
        // "0 120 1 | 1 2".
        const std::string expected = std::to_string(c.kind) + " " + std::to_string(c.modeRead);
        LayOut(Split::kOnePanel, c.kind, c.mode);
        XMLOutline state = Written();
        ASSERT_EQ(state.children.size(), 1u);
        EXPECT_EQ(state.children[0].Line(), c.line);
        EXPECT_EQ(RoundTrip(), "0 120 1 | " + expected);

        // The first panel is a script panel in speed view, "1 1", so a second panel that was mixed
        // up with the first would show for the other kinds and modes.
        LayOut(Split::kSideBySide, Split::kScriptPanel, Split::kSpeedViewMode, c.kind, c.mode, 2);
        state = Written();
        ASSERT_EQ(state.children.size(), 2u);
        EXPECT_EQ(state.children[1].Line(), c.line);
        EXPECT_EQ(RoundTrip(), "2 120 2 | 1 1 | " + expected);
    }
}

TEST_F(KVXMLSplitStateNodeTest, EveryPanelCarriesTheIndexCardFont) {
    KVFontSpec font = Prefs().GetFontSpec();
    // The family has to be one that mFonts lists, and 14 differs from the 9 given to a font that
    // is not installed.
    font.SetName("Arial");
    font.SetSize(14);
    Prefs().SetFontSpec(font);
    LayOut(Split::kStacked, Split::kIndexCardPanel, Split::kSummaryCardsMode, Split::kOutlinePanel,
           Split::kOutlineMode);
    const XMLOutline state = Written();
    ASSERT_EQ(state.children.size(), 2u);
    // One font is kept for the whole document, so the index card panel and the scene panel must
    // both repeat it.
    for (const XMLOutline& panel : state.children) {
        const XMLOutline* font = panel.Child("FontSpec");
        ASSERT_NE(font, nullptr);
        EXPECT_NE(font->Line().find("Font=\"Arial\""), std::string::npos) << font->Line();
        EXPECT_NE(font->Line().find("Size=\"14\""), std::string::npos) << font->Line();
    }
}

TEST_F(KVXMLSplitStateNodeTest, TheOutlineFlagsAreWrittenAndReadBack) {
    LayOut(Split::kOnePanel, Split::kOutlinePanel, Split::kOutlineMode);
    // One flag out of three is changed, so that a flag written under another's name would show.
    mWindow->Panel(1)->GetOutline()->SetSummaryShown(false);
    EXPECT_EQ(Written().children.at(0).Line(),
              "ScenePanel ActionVisible=\"Yes\" SummaryVisible=\"No\" TitleVisible=\"Yes\"");

    struct Case {
        const char* attributes;
        bool action, summary, title;
    };
    // A part is hidden by the exact word "No" alone. "no", "NO", "x" and a missing attribute all
    // leave it shown. The summary is still hidden when the first case starts, so its true also
    // shows that a missing attribute does not keep the window's earlier flag.
    const Case cases[] = {
        {"", true, true, true},
        {"ActionVisible=\"No\" SummaryVisible=\"No\" TitleVisible=\"No\"", false, false, false},
        {"ActionVisible=\"no\" SummaryVisible=\"NO\" TitleVisible=\"x\"", true, true, true},
        {"TitleVisible=\"No\"", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(Read(std::string("<SplitState><ScenePanel ") + c.attributes + "/></SplitState>"),
                  "0 0 1 | 5 5");
        const xmltest::FakeOutlinePane* outline = mWindow->Panel(1)->GetOutline();
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->IsActionShown(), c.action);
        EXPECT_EQ(outline->IsSummaryShown(), c.summary);
        EXPECT_EQ(outline->IsTitleShown(), c.title);
    }
}

TEST_F(KVXMLSplitStateNodeTest, TheScrollOriginIsReadForAnyPanelThatHasIt) {
    LayOut(Split::kOnePanel, Split::kBeatBoardPanel, Split::kBeatBoardMode);
    // A negative coordinate checks that the sign is written.
    mWindow->Panel(1)->SetScrollOrigin({-40, 250});
    EXPECT_EQ(Written().children.at(0).Line(),
              "BeatBoardPanel DisplayMode=\"BeatBoard\" ScrollOrigin=\"-40,250\"");
    Read("<SplitState><ScriptPanel DisplayMode=\"Normal\" ScrollOrigin=\"7,8\"/></SplitState>");
    // A script panel is written without a scroll origin, but one found on its element is still
    // applied.
    EXPECT_EQ(mWindow->Panel(1)->GetScrollOrigin(), (KVGenericPoint<int>{7, 8}));
    // The panel stood at 7,8 after the read before, so 0,0 shows that a missing origin does not
    // leave the old one. The word "Page" has no effect on a beat board panel, which keeps mode 6.
    Read("<SplitState><BeatBoardPanel DisplayMode=\"Page\"/></SplitState>");
    EXPECT_EQ(mWindow->Describe(), "0 0 1 | 6 6");
    EXPECT_EQ(mWindow->Panel(1)->GetScrollOrigin(), (KVGenericPoint<int>{0, 0}));
}

TEST_F(KVXMLSplitStateNodeTest, TheAttributesFallBackToTheirDefaults) {
    struct Case {
        const char* attributes;
        const char* layout;
    };
    // Numbers and words fail in different ways. An active panel of 3 becomes 1, a splitter at -5
    // or "abc" becomes 0, and 99999 is held at 32767, the largest 16-bit value. Split modes are
    // matched by case, so "vertical" gives an unsplit window. Without panel elements, the panels
    // are script panels in page view, "1 0".
    const Case cases[] = {
        {"", "0 0 1 | 1 0"},
        {"SplitMode=\"Vertical\" ActivePanel=\"2\" SplitterPosition=\"300\"", "2 300 2 | 1 0 | 1 0"},
        {"SplitMode=\"Horizontal\" ActivePanel=\"3\" SplitterPosition=\"-5\"", "1 0 1 | 1 0 | 1 0"},
        {"SplitMode=\"vertical\" SplitterPosition=\"abc\"", "0 0 1 | 1 0"},
        {"SplitMode=\"Horizontal\" SplitterPosition=\"99999\"", "1 32767 1 | 1 0 | 1 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(std::string("<SplitState ") + c.attributes + "/>"), c.layout) << c.attributes;
    }
}

TEST_F(KVXMLSplitStateNodeTest, AVerticalSplitWithOnePanelElementCopiesTheFirstPanel) {
    // The split is first applied with both panels as script panels in page view, and then the
    // panels that have an element are set. With one element, panel 2 therefore stays at "1 0",
    // also beside the index card panel in the second read, which comes out as "3 4".
    EXPECT_EQ(Read("<SplitState SplitMode=\"Vertical\"><ScriptPanel DisplayMode=\"Page\"/></SplitState>"),
              "2 0 1 | 1 0 | 1 0");
    EXPECT_EQ(
        Read("<SplitState SplitMode=\"Vertical\"><IndexCardPanel DisplayMode=\"Script\"/></SplitState>"),
        "2 0 1 | 3 4 | 1 0");
}

// The second panel of the second element is only taken in a split window; elements after the
// first two, and other elements, are passed over.
TEST_F(KVXMLSplitStateNodeTest, TheFirstTwoPanelElementsAreThePanels) {
    // The search goes down into elements that are not panels: the scene panel is first, the index
    // card panel inside Extra is second, and the script panel after them is left out. An index
    // card panel without a DisplayMode shows summaries, "3 3".
    EXPECT_EQ(
        Read("<SplitState SplitMode=\"Horizontal\"><Other/><ScenePanel/><Extra><IndexCardPanel/></Extra>"
             "<ScriptPanel DisplayMode=\"Speed\"/></SplitState>"),
        "1 0 1 | 5 5 | 3 3");
    // The window is not split, so the second element has no panel to go to.
    EXPECT_EQ(Read("<SplitState><ScenePanel/><IndexCardPanel/></SplitState>"), "0 0 1 | 5 5");
}

TEST_F(KVXMLSplitStateNodeTest, ALayoutNoWindowCanShowLeavesTheDefaultLayout) {
    // Starting from a split window shows that the old layout is replaced and not merely kept.
    LayOut(Split::kSideBySide, Split::kOutlinePanel, Split::kOutlineMode, Split::kIndexCardPanel,
           Split::kSummaryCardsMode);
    // An unsplit window cannot have panel 2 active. The whole layout is then given up, including
    // the splitter position of 40 and the index card panel, which would have been valid alone.
    EXPECT_EQ(Read("<SplitState SplitMode=\"None\" ActivePanel=\"2\" SplitterPosition=\"40\">"
                   "<IndexCardPanel DisplayMode=\"Script\"/><ScenePanel/></SplitState>"),
              "0 0 1 | 1 0");
    // The single entry is the reset that opens a read. The layout from the element never reached
    // the window.
    EXPECT_EQ(mWindow->layoutLog, std::vector<std::string>{"apply 0 0 1 | 1 0"});
}

TEST_F(KVXMLSplitStateNodeTest, AFileWithoutTheElementOpensWithOneScriptPanelInPageView) {
    LayOut(Split::kSideBySide, Split::kOutlinePanel, Split::kOutlineMode, Split::kIndexCardPanel,
           Split::kSummaryCardsMode, 2);
    EXPECT_EQ(Read(""), "0 0 1 | 1 0");
    // Element names are matched by case, so this one counts as missing. Had it been taken, the
    // layout would start with 2.
    EXPECT_EQ(Read("<Splitstate SplitMode=\"Vertical\"/>"), "0 0 1 | 1 0");
}

TEST_F(KVXMLSplitStateNodeTest, TheLayoutIsResetThenAppliedThenPanelByPanel) {
    Read(
        "<SplitState SplitMode=\"Vertical\" ActivePanel=\"2\"><IndexCardPanel/>"
        "<ScriptPanel DisplayMode=\"Normal\"/></SplitState>");
    // The reset comes first, so that a layout turned down later leaves a usable window. Then the
    // split is applied with script panels in both places, the panels are set by number, kind and
    // mode, and the active panel is set last. The log needs no clearing here, as the window is new
    // and LayOut() was not called.
    EXPECT_EQ(mWindow->layoutLog, (std::vector<std::string>{"apply 0 0 1 | 1 0", "apply 2 0 2 | 1 0 | 1 0",
                                                            "panel 1 3 3", "panel 2 1 2", "active 2"}));
}

TEST_F(KVXMLSplitStateNodeTest, CardsAcrossKeepsOneToNineAndOtherwiseIsTwo) {
    struct Case {
        const char* text;
        int count;
    };
    // A count outside one to nine is replaced by 2 and not moved to the nearest bound: "10" gives
    // 2, not 9. Digits are read up to the first other character, so "4x" counts as 4, while text
    // without a number gives 2.
    const Case cases[] = {{"1", 1},  {"5", 5},  {"9", 9},   {"0", 2}, {"10", 2},
                          {"12", 2}, {"-3", 2}, {"abc", 2}, {"", 2},  {"4x", 4}};
    for (const Case& c : cases) {
        // 7 is a valid count that no case expects, so a read that left the setting alone would be
        // noticed. It is set again before the second read, which checks the same text on an
        // element that has a panel.
        Prefs().SetCardsAcross(7);
        Read(std::string("<SplitState CardsAcross=\"") + c.text + "\"/>");
        EXPECT_EQ(Prefs().GetCardsAcross(), c.count) << c.text;
        Prefs().SetCardsAcross(7);
        Read(std::string("<SplitState CardsAcross=\"") + c.text + "\"><ScriptPanel/></SplitState>");
        EXPECT_EQ(Prefs().GetCardsAcross(), c.count) << c.text;
    }
    Prefs().SetCardsAcross(6);
    EXPECT_EQ(Written().attributes.at(3), (std::pair<std::string, std::string>("CardsAcross", "6")));
}

TEST_F(KVXMLSplitStateNodeTest, AFontThatIsNotInstalledBecomesCourierKorvelNine) {
    struct Case {
        const char* element;
        const char* name;
        int size;
    };
    // A family that is not installed loses its size too: the 14 in the first case becomes 9. A
    // missing family or size keeps the value the settings already had, so the third case stays
    // with "Arial" and takes 16.
    const Case cases[] = {
        {"<FontSpec Font=\"No Such Family\" Size=\"14\"/>", "Courier Korvel", 9},
        {"<FontSpec Font=\"Arial\" Size=\"14\"/>", "Arial", 14},
        {"<FontSpec Size=\"16\"/>", "Arial", 16},
        {"", "Arial", 12},
    };
    for (const Case& c : cases) {
        // Set again for each case, since the read before may have changed both the family and the
        // size.
        Prefs().SetFontSpec(KVFontSpec("Arial", 12, 0, KVColor::Black, KVColor::White));
        Read(std::string("<SplitState><IndexCardPanel>") + c.element + "</IndexCardPanel></SplitState>");
        EXPECT_EQ(Prefs().GetFontSpec().GetName(), c.name) << c.element;
        EXPECT_EQ(Prefs().GetFontSpec().GetSize(), c.size) << c.element;
    }
}

// While the platform has not said which families are installed, none is taken for missing.
TEST_F(KVXMLSplitStateNodeTest, AFontIsKeptWhileTheInstalledFamiliesAreUnknown) {
    // The shared table is used in place of mFonts, which does list its families. Where the process
    // has filled it in, the condition under test does not exist and the test is skipped.
    const KVFontTable& unlisted = KVFontTable::GetInstance();
    if (unlisted.ListsInstalledFamilies()) GTEST_SKIP() << "the process lists its installed families";
    auto document = xmlnodetest::UnderRoot(
        "<SplitState><ScriptPanel><FontSpec Font=\"No Such Family\" "
        "Size=\"14\"/></ScriptPanel></SplitState>");
    KVXMLSplitStateNode(*document, *mScreenplay, unlisted).Read();
    EXPECT_EQ(Prefs().GetFontSpec().GetName(), "No Such Family");
}

TEST_F(KVXMLSplitStateNodeTest, WithoutAWindowOnlyTheIndexCardSettingsAreRead) {
    // The window object stays in place and just reports that there is none. The next test gets a
    // new one from SetUp(), so the flag is not put back.
    mWindow->hasWindow = false;
    Read(
        "<SplitState SplitMode=\"Vertical\" CardsAcross=\"4\"><ScriptPanel><FontSpec Size=\"10\"/>"
        "</ScriptPanel></SplitState>");
    // Even the reset that opens a read is left out.
    EXPECT_TRUE(mWindow->layoutLog.empty());
    EXPECT_EQ(Prefs().GetCardsAcross(), 4);
    EXPECT_EQ(Prefs().GetFontSpec().GetSize(), 10);
    const XMLOutline state = Written();
    // With no window to ask, the layout is written as an unsplit one with its splitter at 0 and no
    // panels. The card count still comes from the document.
    EXPECT_EQ(state.Line(),
              "SplitState SplitMode=\"None\" ActivePanel=\"1\" SplitterPosition=\"0\" CardsAcross=\"4\"");
    // The card font is written inside panel elements, so without panels it is not written either.
    EXPECT_TRUE(state.children.empty());
}

TEST_F(KVXMLSplitStateNodeTest, DeeplyNestedElementsEndTheSearchForPanels) {
    std::string nested;
    for (int i = 0; i < 300; ++i) nested += "<Level>";
    nested += "<ScenePanel/>";
    for (int i = 0; i < 300; ++i) nested += "</Level>";
    // The scene panel under 300 levels is not reached, but the search goes on behind the nest, and
    // the index card panel there becomes panel 1. Had the scene panel been found, the layout would
    // read "5 5 | 3 3".
    EXPECT_EQ(Read("<SplitState SplitMode=\"Vertical\">" + nested + "<IndexCardPanel/></SplitState>"),
              "2 0 1 | 3 3 | 1 0");
}

}  // namespace
