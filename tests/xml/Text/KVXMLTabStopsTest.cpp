// Tests of the tab stops of rich-text paragraphs in the document format: the "Tabstops" element
// written after a paragraph's runs, what each "Tabstop" reads as, and that a screenplay ignores it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "FolioText/Rich/KVRTText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVSPXMLText.h"
#include "xml/Text/KVXMLTabStopsNodeWriter.h"
#include "xml/Text/KVXMLText.h"

namespace {

using Stops = std::vector<KVStyleRunInfo>;

// Shows stops as text, position in points and then type, so that a right tab at 216 is "[216 3]".
// No stops give an empty string, which the tables below use for a skipped stop.
std::string Describe(const Stops& stops) {
    std::string text;
    for (const KVStyleRunInfo& stop : stops)
        text += "[" + std::to_string(stop.GetPosition()) + " " + std::to_string(stop.GetType()) + "]";
    return text;
}

class KVXMLTabStopsTest : public ScriptTesting::SCScriptFixture {
protected:
    static std::string WriteContent(KVFolioText& text) {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLText(*document, &text).WriteElement("Content", {});
        return xmlnodetest::Compact(*document);
    }

    // The stops of the only paragraph of a rich text read from "Content" holding one paragraph
    // with the "Tabstops" element.
    static Stops ReadStops(const std::string& tabstops) {
        KVRTText text;
        auto document = xmlnodetest::UnderRoot("<Content><Paragraph><Text>A</Text>" + tabstops +
                                               "</Paragraph></Content>");
        KVXMLText(*document, &text).ReadElement("Content");
        // This is an expectation and not an assertion because the function returns a value, and a
        // fatal assertion can stand only in a function returning void.
        EXPECT_EQ(text.GetTextLength(), 1);
        return text.GetTabs(KVRangeSpec(0));
    }
};

TEST_F(KVXMLTabStopsTest, ARightTabAtThreeInchesIsWrittenAfterTheRunsAndReadsBack) {
    KVRTText text;
    text.SetText(KVString("A\tB"), KVRangeSpec(0, 0));
    // 216 points at 72 to the inch give the "3.00" expected below. The search string runs from the
    // last run to the paragraph's end tag, so it also pins the place of the stops.
    text.SetTab(KVStyleRunInfo(216, KVStyleRunInfo::kRightTab, true), KVRangeSpec(0));
    const std::string written = WriteContent(text);
    EXPECT_NE(written.find(">A\tB</Text><Tabstops><Tabstop Position=\"3.00\" Type=\"Right\"/></Tabstops>"
                           "</Paragraph>"),
              std::string::npos)
        << written;

    KVRTText read;
    auto document = xmltest::Parse(written);
    KVXMLText(*document, &read).ReadElement("Content");
    EXPECT_EQ(Describe(read.GetTabs(KVRangeSpec(0))), "[216 3]");
}

TEST_F(KVXMLTabStopsTest, EveryTypeIsWrittenAsItsWordInTheOrderTheTextReportsThem) {
    KVRTText text;
    text.SetText(KVString("A"), KVRangeSpec(0, 0));
    text.SetTab(KVStyleRunInfo(36, KVStyleRunInfo::kLeftTab, true), KVRangeSpec(0));
    text.SetTab(KVStyleRunInfo(108, KVStyleRunInfo::kCenterTab, true), KVRangeSpec(0));
    // Set last although it lies before the stop at 108: the stops come out in the order they were
    // set, not sorted by position. 100 divided by 72 is 1.388..., written as 1.39.
    text.SetTab(KVStyleRunInfo(100, KVStyleRunInfo::kDecimalTab, true), KVRangeSpec(0));
    const std::string written = WriteContent(text);
    EXPECT_NE(written.find("<Tabstops><Tabstop Position=\"0.50\" Type=\"Left\"/>"
                           "<Tabstop Position=\"1.50\" Type=\"Center\"/>"
                           "<Tabstop Position=\"1.39\" Type=\"Decimal\"/></Tabstops></Paragraph>"),
              std::string::npos)
        << written;
}

TEST_F(KVXMLTabStopsTest, AParagraphWithoutTabStopsHasNoTabstopsChild) {
    KVRTText text;
    text.SetText(KVString("A\rB"), KVRangeSpec(0, 0));
    // Offset 2 is B, behind A and the break, so the stop belongs to the second paragraph and the
    // first must end right after its run.
    text.SetTab(KVStyleRunInfo(72, KVStyleRunInfo::kLeftTab, true), KVRangeSpec(2));
    const std::string written = WriteContent(text);
    EXPECT_NE(written.find(">A</Text></Paragraph>"), std::string::npos) << written;
    EXPECT_NE(
        written.find(">B</Text><Tabstops><Tabstop Position=\"1.00\" Type=\"Left\"/></Tabstops></Paragraph>"),
        std::string::npos)
        << written;
}

TEST_F(KVXMLTabStopsTest, TypeWordsAreExactAndATypeWithoutOneIsWrittenEmpty) {
    struct Case {
        int type;
        const char* word;
    };
    // Types 1 to 4 have a word, and the numbers on either side of them, 0 and 5, stand for those
    // without one. Writing keeps such a stop with an empty word, but reading skips an empty type,
    // so it does not survive a round trip.
    const Case cases[] = {{1, "Left"}, {2, "Center"}, {3, "Right"}, {4, "Decimal"}, {0, ""}, {5, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(KVXMLTabStopsNodeWriter::TypeWord(c.type), c.word) << c.type;
        // The way back is asked only for real words: the empty word stands for both 0 and 5 here
        // and reads as 0.
        if (*c.word) {
            EXPECT_EQ(KVXMLTabStopsNodeWriter::TypeOfWord(c.word), c.type) << c.word;
        }
    }
    // Case, spelling and a leading space all count. 0 is the answer for a word that is not known.
    for (const char* other : {"right", "RIGHT", "", "Centre", " Left"})
        EXPECT_EQ(KVXMLTabStopsNodeWriter::TypeOfWord(other), 0) << other;

    auto document = xmlnodetest::EmptyRoot();
    const Stops stops{KVStyleRunInfo(72, 7, true)};
    KVXMLTabStopsNodeWriter(*document, stops).Write();
    EXPECT_EQ(xmlnodetest::Compact(*document),
              "<Korvel><Tabstops><Tabstop Position=\"1.00\" Type=\"\"/></Tabstops></Korvel>");
    // The writer must leave the cursor where it found it, so that the next element written does
    // not land inside the stops.
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
}

TEST_F(KVXMLTabStopsTest, EachTabstopIsKeptOrSkippedByItsPositionAndType) {
    struct Case {
        const char* tabstop;
        const char* stops;
    };
    // A position without a unit is in inches, so 3.00 gives 216; units are converted and rounded
    // to whole points, so 2.5cm, which is 70.87 points, gives 71. Zero is a valid position, a
    // negative one is not. A stop needs both a readable position and a known type, and one that
    // lacks either is dropped without a substitute.
    const Case cases[] = {
        {"<Tabstop Position=\"3.00\" Type=\"Right\"/>", "[216 3]"},
        {"<Tabstop Position=\"3.00\" Type=\"right\"/>", ""},
        {"<Tabstop Position=\"3.00\"/>", ""},
        {"<Tabstop Position=\"3.00\" Type=\"\"/>", ""},
        {"<Tabstop Position=\"-1\" Type=\"Left\"/>", ""},
        {"<Tabstop Position=\"0\" Type=\"Left\"/>", "[0 1]"},
        {"<Tabstop Position=\"2.5cm\" Type=\"Center\"/>", "[71 2]"},
        {"<Tabstop Position=\"36pt\" Type=\"Decimal\"/>", "[36 4]"},
        {"<Tabstop Type=\"Left\"/>", ""},
        {"<Tabstop Position=\"abc\" Type=\"Left\"/>", ""},
        // A length no layout can hold is no length.
        {"<Tabstop Position=\"1e30\" Type=\"Left\"/>", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(ReadStops(std::string("<Tabstops>") + c.tabstop + "</Tabstops>")), c.stops)
            << c.tabstop;
    }
}

// A bad stop and a foreign element between two good ones do not end the reading: 1 and 2 inches
// come back as 72 and 144, in the order of the document.
TEST_F(KVXMLTabStopsTest, SkippedTabstopsLeaveTheOthersInDocumentOrder) {
    EXPECT_EQ(Describe(ReadStops("<Tabstops><Tabstop Position=\"1\" Type=\"Left\"/>"
                                 "<Tabstop Position=\"x\" Type=\"Left\"/><Other/>"
                                 "<Tabstop Position=\"2\" Type=\"Right\"/></Tabstops>")),
              "[72 1][144 3]");
}

// The same stop in a rich text would read as "[72 1]". Here the screenplay's own codec reads into
// a screenplay text, and the paragraph must end up without stops although its element is well
// formed.
TEST_F(KVXMLTabStopsTest, AScreenplayParagraphsTabstopsSetNothing) {
    std::unique_ptr<KVScript> script = MakeScript();
    KVSPText& text = *script->GetText();
    auto document = xmlnodetest::UnderRoot(
        "<Content><Paragraph Type=\"Action\"><Text>A</Text><Tabstops><Tabstop Position=\"1.00\" "
        "Type=\"Left\"/></Tabstops></Paragraph></Content>");
    KVSPXMLText(*document, &text).ReadElement("Content");
    EXPECT_EQ(text.GetTabs(KVRangeSpec(0)).size(), 0u);
}

}  // namespace
