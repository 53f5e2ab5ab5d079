// Tests of the document state in the document format: the spelling ignore lists, the text state,
// the window state and the target script length, each written, read back and read from damaged
// or missing elements.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Document/KVDocumentDelegate.h"
#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVWindowState.h"
#include "FolioText/Rich/KVRTText.h"
#include "script/Script/KVScript.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLSpellCheckIgnoreListsNode.h"
#include "xml/Nodes/KVXMLTargetScriptLengthNode.h"
#include "xml/Nodes/KVXMLTextStateNode.h"
#include "xml/Nodes/KVXMLWindowStateNode.h"

namespace {

// The text's ignored ranges and words in one line.
std::string Describe(const KVSpellCheckDocData& data) {
    std::string text;
    const KVSpellCheckDocData::Ranges& ranges = data.GetIgnoredRanges();
    for (std::size_t i = 0; i < ranges.size(); ++i)
        text += "[" + std::to_string(ranges[i].start) + "," + std::to_string(ranges[i].end) + "]";
    for (const std::string& word : data.GetIgnoredWords()) text += " " + word;
    return text;
}

class KVXMLDocumentStateNodesTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        mRichHolder = std::make_unique<KVRTText>();
        // Twenty characters.
        Rich().SetText(KVString("The quick brown fox."), KVRangeSpec(0, 0));
    }
    void TearDown() override {
        mRichHolder.reset();
        SCOpenScriptFixture::TearDown();
    }

    // The rich text's spelling lists after reading, starting from one range and one word.
    std::string ReadIgnoreLists(const std::string& inner) {
        KVSpellCheckDocData& data = Rich().GetMarkedRanges();
        data.ClearIgnoredRanges();
        data.ClearIgnoredWords();
        data.AddIgnoredRange({1, 2});
        data.AddIgnoredWord("old");
        auto document = xmlnodetest::UnderRoot(inner);
        KVXMLSpellCheckIgnoreListsNode(*document, Rich()).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
        return Describe(data);
    }

    std::string ReadRanges(const std::string& ranges) {
        return ReadIgnoreLists("<SpellCheckIgnoreLists><IgnoredRanges>" + ranges +
                               "</IgnoredRanges></SpellCheckIgnoreLists>");
    }

    // "zoom start,end invisibles" of the rich text after reading.
    std::string ReadTextState(const std::string& inner) {
        Rich().SetZoomLevel(2000);
        Rich().SetSelection(KVRangeSpec(3, 4), false);
        Rich().SetShowInvisibles(true);
        auto document = xmlnodetest::UnderRoot(inner);
        KVXMLTextStateNode(*document, Rich()).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
        return TextState();
    }

    std::string TextState() {
        const KVGenericRange<int> selection = Rich().GetRange(KVSelectionRangeSpec());
        return std::to_string(Rich().GetZoomLevel()) + " " + std::to_string(selection.start) + "," +
               std::to_string(selection.end) + (Rich().GetShowInvisibles() ? " shown" : " hidden");
    }

    KVRTText& Rich() { return *mRichHolder; }

    std::unique_ptr<KVRTText> mRichHolder;
};

// ---- SpellCheckIgnoreLists ----

TEST_F(KVXMLDocumentStateNodesTest, IgnoreListsAreWrittenInOrderWithoutEmptyWords) {
    KVSpellCheckDocData& data = Rich().GetMarkedRanges();
    data.AddIgnoredRange({10, 15});
    data.AddIgnoredRange({4, 9});
    for (const char* word : {"zebra", "", "Apple", "apple"}) data.AddIgnoredWord(word);
    auto document = xmlnodetest::EmptyRoot();
    KVXMLSpellCheckIgnoreListsNode(*document, Rich()).Write();
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    EXPECT_EQ(
        xmlnodetest::Compact(*document),
        "<Korvel><SpellCheckIgnoreLists><IgnoredRanges><Range Start=\"4\" End=\"9\"/><Range Start=\"10\" "
        "End=\"15\"/></IgnoredRanges><IgnoredWords><Word>Apple</Word><Word>apple</Word><Word>zebra</Word></"
        "IgnoredWords></SpellCheckIgnoreLists></Korvel>");

    KVRTText other;
    other.SetText(KVString("The quick brown fox."), KVRangeSpec(0, 0));
    auto reread = xmltest::Parse(xmltest::Serialise(*document));
    KVXMLSpellCheckIgnoreListsNode(*reread, other).Read();
    EXPECT_EQ(Describe(other.GetMarkedRanges()), "[4,9][10,15] Apple apple zebra");
}

TEST_F(KVXMLDocumentStateNodesTest, ARangeIsKeptOnlyWhenItLiesInTheText) {
    struct Case {
        const char* range;
        const char* kept;
    };
    const Case cases[] = {
        {"<Range Start=\"3\" End=\"8\"/>", "[3,8]"},
        {"<Range Start=\"0\" End=\"20\"/>", "[0,20]"},
        {"<Range Start=\"5\" End=\"5\"/>", ""},
        {"<Range Start=\"8\" End=\"3\"/>", ""},
        {"<Range Start=\"-1\" End=\"3\"/>", ""},
        {"<Range End=\"3\"/>", ""},
        {"<Range Start=\"3\"/>", ""},
        {"<Range Start=\"x\" End=\"3\"/>", ""},
        // Offsets from the file are cut to the text: past its end nothing is left to ignore.
        {"<Range Start=\"15\" End=\"400\"/>", "[15,20]"},
        {"<Range Start=\"20\" End=\"25\"/>", ""},
        {"<Range Start=\"300\" End=\"400\"/>", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadRanges(c.range), std::string(c.kept) + " old") << c.range;
}

TEST_F(KVXMLDocumentStateNodesTest, EachListIsReplacedOnlyWhenItsElementIsThere) {
    EXPECT_EQ(ReadIgnoreLists(""), "[1,2] old");
    EXPECT_EQ(ReadIgnoreLists("<SpellCheckIgnoreLists/>"), "[1,2] old");
    EXPECT_EQ(ReadIgnoreLists("<SpellCheckIgnoreLists><IgnoredRanges/></SpellCheckIgnoreLists>"), " old");
    EXPECT_EQ(ReadIgnoreLists("<SpellCheckIgnoreLists><IgnoredWords><Word>new</Word><Word/>"
                              "<Word>a b</Word></IgnoredWords></SpellCheckIgnoreLists>"),
              "[1,2] a b new");
    EXPECT_EQ(
        ReadIgnoreLists("<SpellCheckIgnoreLists><IgnoredWords/><IgnoredRanges><Range Start=\"2\" End=\"4\"/>"
                        "</IgnoredRanges></SpellCheckIgnoreLists>"),
        "[2,4]");
}

// ---- TextState ----

TEST_F(KVXMLDocumentStateNodesTest, TheTextStateIsWrittenAsScalingSelectionAndInvisibles) {
    Rich().SetZoomLevel(1000);
    Rich().SetSelection(KVRangeSpec(4, 9), false);
    Rich().SetShowInvisibles(true);
    auto document = xmlnodetest::EmptyRoot();
    KVXMLTextStateNode(*document, Rich()).Write();
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    EXPECT_EQ(xmlnodetest::Compact(*document),
              "<Korvel><TextState Scaling=\"100\" Selection=\"4,9\" ShowInvisibles=\"Yes\"/></Korvel>");
    KVRTText other;
    other.SetText(KVString("The quick brown fox."), KVRangeSpec(0, 0));
    auto reread = xmltest::Parse(xmltest::Serialise(*document));
    KVXMLTextStateNode(*reread, other).Read();
    EXPECT_EQ(std::to_string(other.GetZoomLevel()) + (other.GetShowInvisibles() ? " shown" : ""),
              "1000 shown");
    EXPECT_EQ(other.GetRange(KVSelectionRangeSpec()), (KVGenericRange<int>{4, 9}));
}

TEST_F(KVXMLDocumentStateNodesTest, ZoomLevelsAreWrittenAsTheNearestScalingStep) {
    const std::pair<int, int> cases[] = {{500, 75},   {784, 75},   {785, 90},   {927, 90},   {928, 100},
                                         {1000, 100}, {1141, 100}, {1142, 125}, {1428, 150}, {1660, 150},
                                         {1661, 175}, {1875, 200}, {2249, 200}, {2250, 250}, {2624, 250},
                                         {2625, 300}, {5000, 300}};
    for (const auto& [zoom, scaling] : cases)
        EXPECT_EQ(KVXMLTextStateNode::ScalingOfZoom(zoom), scaling) << zoom;
}

TEST_F(KVXMLDocumentStateNodesTest, ScalingsAreReadAsTheZoomOfTheirStep) {
    const std::pair<int, int> cases[] = {{0, 714},    {79, 714},   {80, 857},   {93, 857},   {94, 1000},
                                         {100, 1000}, {110, 1000}, {114, 1000}, {115, 1285}, {120, 1285},
                                         {142, 1285}, {143, 1571}, {166, 1571}, {167, 1857}, {188, 1857},
                                         {189, 2000}, {225, 2000}, {226, 2429}, {263, 2429}, {264, 2857},
                                         {300, 2857}, {900, 2857}};
    for (const auto& [scaling, zoom] : cases)
        EXPECT_EQ(KVXMLTextStateNode::ZoomOfScaling(scaling), zoom) << scaling;
    // Every written step reads back as a zoom that is written as the same step.
    for (int scaling : {75, 90, 100, 125, 150, 175, 200, 250, 300})
        EXPECT_EQ(KVXMLTextStateNode::ScalingOfZoom(KVXMLTextStateNode::ZoomOfScaling(scaling)), scaling);
}

TEST_F(KVXMLDocumentStateNodesTest, TextStateValuesReadByTheirRules) {
    struct Case {
        const char* attributes;
        const char* state;
    };
    const Case cases[] = {
        {"Scaling=\"120\" Selection=\"12,17\" ShowInvisibles=\"Yes\"", "1285 12,17 shown"},
        {"Scaling=\"300\"", "2857 0,0 hidden"},
        {"Scaling=\"x\" Selection=\"12 , 17\"", "1000 12,17 hidden"},
        {"Selection=\"12;17\"", "1000 0,0 hidden"},
        {"Selection=\"x,1\"", "1000 0,0 hidden"},
        {"Selection=\"1,2,3\"", "1000 0,0 hidden"},
        {"Selection=\"-4,2\"", "1000 0,0 hidden"},
        {"ShowInvisibles=\"yes\"", "1000 0,0 hidden"},
        // Offsets from the file are cut to the text, and a reversed pair is put in order.
        {"Selection=\"12,400\"", "1000 12,20 hidden"},
        {"Selection=\"300,400\"", "1000 20,20 hidden"},
        {"Selection=\"17,12\"", "1000 12,17 hidden"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadTextState(std::string("<TextState ") + c.attributes + "/>"), c.state) << c.attributes;
}

TEST_F(KVXMLDocumentStateNodesTest, ATextStateReadPostsSelectionChangedAndTheDefaultsPostNothing) {
    ScriptTesting::SCNotificationRecorder recorder({"Selection Changed"});
    ReadTextState("<TextState Selection=\"2,3\"/>");
    const int posted = recorder.Count("Selection Changed");
    EXPECT_GE(posted, 1);
    EXPECT_EQ(recorder.senders.back(), Rich().GetSubjectSender());

    EXPECT_EQ(ReadTextState(""), "1000 0,0 hidden");
}

// ---- WindowState ----

class RefusingDelegate : public KVDocumentDelegate {
public:
    void DocumentTitleChanged(KVDocument&, const std::string&) override {}
    bool CanCloseDocument(KVDocument&) override { return true; }
    bool ShouldReportModified(KVDocument&) override { return true; }
    void SetAllowWindowStateChange(bool allow) override { mAllow = allow; }
    bool AllowWindowStateChange(KVDocument&, const KVWindowState&) override { return mAllow; }

private:
    bool mAllow = false;
};

class KVXMLWindowStateNodeTest : public FolioTesting::FTTextFixture {
protected:
    std::string ReadWindow(const std::string& inner) {
        return ReadWindowFrom(*xmlnodetest::UnderRoot(inner));
    }

    // The state the platform document was given, or "unchanged".
    std::string ReadWindowFrom(KVXML& document) {
        mPlatform.log.clear();
        mPlatform.state = KVWindowState();
        KVXMLWindowStateNode(document, mDocument).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(document));
        if (mPlatform.log.empty()) return "unchanged";
        const KVGenericRect<int>& frame = mPlatform.state.GetFrame();
        return std::to_string(frame.x) + " " + std::to_string(frame.y) + " " + std::to_string(frame.width) +
               " " + std::to_string(frame.height) + " mode " +
               std::to_string(mPlatform.state.GetDisplayState()) +
               (mPlatform.state.IsVisible() ? " visible" : "");
    }

    kvtest::FakePlatformDocument mPlatform;
    kvtest::FakeDocument mDocument{&mPlatform};
};

TEST_F(KVXMLWindowStateNodeTest, TheFrameAndModeAreWrittenAndReadBack) {
    struct Case {
        int mode;
        const char* word;
    };
    const Case cases[] = {{0, "Normal"}, {1, "Maximized"}, {2, "Minimized"}, {3, "Normal"}, {7, "Normal"}};
    for (const Case& c : cases) {
        mPlatform.state = KVWindowState(c.mode, {20, 40, 800, 600}, true);
        auto document = xmlnodetest::EmptyRoot();
        KVXMLWindowStateNode(*document, mDocument).Write();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        EXPECT_EQ(xmlnodetest::Compact(*document),
                  std::string("<Korvel><WindowState Left=\"20\" Top=\"40\" Width=\"800\" Height=\"600\" "
                              "Mode=\"") +
                      c.word + "\"/></Korvel>");
        auto reread = xmltest::Parse(xmltest::Serialise(*document));
        EXPECT_EQ(
            ReadWindowFrom(*reread),
            "20 40 800 600 mode " + std::to_string(c.mode == 1 || c.mode == 2 ? c.mode : 0) + " visible");
    }
}

TEST_F(KVXMLWindowStateNodeTest, ADocumentWithoutAWindowWritesAnEmptyFrame) {
    kvtest::FakeDocument alone;
    auto document = xmlnodetest::EmptyRoot();
    KVXMLWindowStateNode(*document, alone).Write();
    EXPECT_EQ(
        xmlnodetest::Compact(*document),
        "<Korvel><WindowState Left=\"0\" Top=\"0\" Width=\"0\" Height=\"0\" Mode=\"Normal\"/></Korvel>");
}

TEST_F(KVXMLWindowStateNodeTest, WindowValuesReadByTheirRules) {
    struct Case {
        const char* attributes;
        const char* state;
    };
    const Case cases[] = {
        {"Left=\"10\" Top=\"20\" Width=\"300\" Height=\"200\" Mode=\"Maximized\"",
         "10 20 300 200 mode 1 visible"},
        {"Width=\"300\" Height=\"200\" Mode=\"Minimized\"", "0 0 300 200 mode 2 visible"},
        {"Width=\"300\" Height=\"200\" Mode=\"maximized\"", "0 0 300 200 mode 0 visible"},
        {"Width=\"300\" Height=\"200\"", "0 0 300 200 mode 0 visible"},
        {"Left=\"x\" Top=\"+5\" Width=\"300px\" Height=\" 200\"", "0 5 300 200 mode 0 visible"},
        // A window on a screen left of or above the main one keeps its place.
        {"Left=\"-1280\" Top=\"-40\" Width=\"300\" Height=\"200\"", "-1280 -40 300 200 mode 0 visible"},
        {"Left=\"99999999999\" Width=\"300\" Height=\"200\"", "0 0 300 200 mode 0 visible"},
        {"Width=\"0\" Height=\"200\"", "unchanged"},
        {"Width=\"300\"", "unchanged"},
        {"Width=\"-300\" Height=\"200\"", "unchanged"},
        {"", "unchanged"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadWindow(std::string("<WindowState ") + c.attributes + "/>"), c.state) << c.attributes;
    EXPECT_EQ(ReadWindow(""), "unchanged");
}

TEST_F(KVXMLWindowStateNodeTest, TheDocumentsDelegateMayRefuseTheState) {
    RefusingDelegate delegate;
    mDocument.SetDelegate(&delegate);
    EXPECT_EQ(ReadWindow("<WindowState Width=\"300\" Height=\"200\"/>"), "unchanged");
    delegate.SetAllowWindowStateChange(true);
    EXPECT_EQ(ReadWindow("<WindowState Width=\"300\" Height=\"200\"/>"), "0 0 300 200 mode 0 visible");
    mDocument.SetDelegate(nullptr);
}

// ---- TargetScriptLength ----

TEST_F(KVXMLDocumentStateNodesTest, TheTargetLengthIsTheElementsText) {
    mScript->SetTargetScriptLength(95);
    auto document = xmlnodetest::EmptyRoot();
    KVXMLTargetScriptLengthNode(*document, *mScript).Write();
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    EXPECT_EQ(xmlnodetest::Compact(*document),
              "<Korvel><TargetScriptLength>95</TargetScriptLength></Korvel>");
    std::unique_ptr<KVScript> other = MakeScript();
    auto reread = xmltest::Parse(xmltest::Serialise(*document));
    KVXMLTargetScriptLengthNode(*reread, *other).Read();
    EXPECT_EQ(other->GetTargetScriptLength(), 95);
}

TEST_F(KVXMLDocumentStateNodesTest, OnlyAPositiveTargetLengthChangesTheScript) {
    struct Case {
        const char* inner;
        int length;
        int posted;
    };
    const Case cases[] = {
        {"<TargetScriptLength>150</TargetScriptLength>", 150, 1},
        {"<TargetScriptLength>90 pages</TargetScriptLength>", 90, 1},
        {"<TargetScriptLength>120</TargetScriptLength>", 120, 0},
        {"<TargetScriptLength>0</TargetScriptLength>", 120, 0},
        {"<TargetScriptLength>-5</TargetScriptLength>", 120, 0},
        {"<TargetScriptLength>x</TargetScriptLength>", 120, 0},
        {"<TargetScriptLength/>", 120, 0},
        {"", 120, 0},
    };
    for (const Case& c : cases) {
        mScript->SetTargetScriptLength(KVScript::kDefaultTargetScriptLength);
        ScriptTesting::SCNotificationRecorder recorder({KVScript::kTargetScriptLengthChanged});
        auto document = xmlnodetest::UnderRoot(c.inner);
        KVXMLTargetScriptLengthNode(*document, *mScript).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << c.inner;
        EXPECT_EQ(mScript->GetTargetScriptLength(), c.length) << c.inner;
        EXPECT_EQ(recorder.Count(KVScript::kTargetScriptLengthChanged), c.posted) << c.inner;
    }
}

}  // namespace
