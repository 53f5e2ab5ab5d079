// Tests of the alternates in the document format: a screenplay paragraph's "Alts" and the
// script's "AltCollection" of alternate texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVAltManager.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Alternates/KVXMLAltCollectionReader.h"
#include "xml/Alternates/KVXMLAltCollectionWriter.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVSPXMLText.h"

using namespace ScriptTesting::ElementShorthands;

namespace {

// Reads the whole text as stored, without case mapping and with embedded marks kept. Paragraphs
// come out separated by "\r", which is why the expected strings below contain it.
std::string PlainText(KVFolioText& text) {
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .ToStdString();
}

// Joins the ids with commas inside brackets: {3, 7} gives "[3,7]" and an empty list gives "[]",
// which stays distinct from the "-" used for a missing run.
std::string Ids(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return "[" + text + "]";
}

// Owns every script a test asks for, so that the text references handed out by NewText and
// ReadContent stay valid until TearDown. The static helpers turn runs and alternates into short
// strings, so one comparison covers ids, order and shown index.
class KVXMLAlternatesTest : public ScriptTesting::SCScriptFixture {
protected:
    void TearDown() override {
        // The scripts are released before the base fixture tears down what they were made from.
        mScripts.clear();
        SCScriptFixture::TearDown();
    }

    // The vector holds pointers, so a reference returned earlier survives later calls even when
    // the vector reallocates.
    KVSPText& NewText() {
        mScripts.push_back(MakeScript());
        return *mScripts.back()->GetText();
    }

    static KVSPParagraphRun* RunAt(KVSPText& text, int start) {
        KVSPParagraphRun* run = text.GetParagraphDataMgr()->GetRunAt(KVPositionSpec(start));
        // A run that merely covers the position but starts elsewhere counts as none, so the answer
        // is null unless a run begins exactly at start. Callers that write through the result must
        // have set a run there first.
        return run && run->GetRange().start == start ? run : nullptr;
    }

    // Each paragraph start's alternates as "ids@current", or "-" for a paragraph without a run.
    static std::vector<std::string> AlternatesOf(KVSPText& text, const std::vector<int>& starts) {
        std::vector<std::string> found;
        for (int start : starts) {
            const KVSPParagraphRun* run = RunAt(text, start);
            found.push_back(run ? Ids(run->GetAltIDs()) + "@" + std::to_string(run->GetCurrentAlt()) : "-");
        }
        return found;
    }

    // Wraps the paragraphs in a root and a "Content" element and reads them into a new script's
    // text. The parsed document lives only for this call, while the text lives on in mScripts.
    KVSPText& ReadContent(const std::string& paragraphs) {
        KVSPText& text = NewText();
        auto document = xmltest::Parse("<Korvel><Content>" + paragraphs + "</Content></Korvel>");
        KVSPXMLText(*document, &text).ReadElement("Content");
        return text;
    }

    static std::string WriteAlternates(const KVAltManager& alternates) {
        auto document = xmltest::Create("Korvel");
        KVXMLAltCollectionWriter(*document, alternates).Write();
        // The writer has to leave the cursor on the root, or whatever is written next would land
        // inside the collection.
        EXPECT_EQ(document->GetNodeName(), "Korvel");
        return xmltest::Serialise(*document);
    }

    static void ReadAlternates(const std::string& xml, KVAltManager& alternates) {
        auto document = xmltest::Parse(xml);
        const KVXMLNodeHandle root = document->GetCurrentNode();
        KVXMLAltCollectionReader(*document, alternates).Read();
        // The reader must put the cursor back where it found it, also when the collection is
        // missing or empty.
        EXPECT_EQ(document->GetCurrentNode(), root);
    }

    static std::shared_ptr<KVFolioText> TextOf(const char* content) {
        auto text = std::make_shared<KVFolioText>();
        text->SetText(KVString(content), KVRangeSpec(0, 0));
        return text;
    }

    // "id: text" of every alternate, in id order.
    static std::vector<std::string> Describe(const KVAltManager& alternates) {
        std::vector<std::string> lines;
        for (const std::int32_t id : alternates.GetAltIds())
            lines.push_back(std::to_string(id) + ": " + PlainText(*alternates.FindAlt(id)));
        return lines;
    }

    std::vector<std::unique_ptr<KVScript>> mScripts;
};

// Round trip of one paragraph's alternates through "Content", next to a paragraph that has none.
TEST_F(KVXMLAlternatesTest, AParagraphsAlternateIdsAndShownIndexReadBackTheSame) {
    KVSPText& text = NewText();
    ScriptTesting::FillParagraphs(*text.GetScript(), {{"Intro.", A}, {"Hello.", D}});
    // "Intro." takes 6 units and its break one, so the second paragraph starts at 7. The run has
    // to be set before RunAt can find it there.
    text.GetParagraphDataMgr()->SetRunAt(KVSPParagraphRun(), 7);
    RunAt(text, 7)->SetAltIDs({3, 7});
    RunAt(text, 7)->SetCurrentAlt(1);

    auto document = xmltest::Create("Korvel");
    KVSPXMLText(*document, &text).WriteElement("Content", {});
    const std::string xml = xmltest::Serialise(*document);
    EXPECT_TRUE(xmltest::PassesXmllint(xml));
    // The line breaks and indentation are part of the expected string, so this also pins how deep
    // "Alts" is nested and how the serialiser lays it out.
    EXPECT_NE(
        xml.find("<Alts Current=\"1\">\n        <AltId>3</AltId>\n        <AltId>7</AltId>\n      </Alts>"),
        std::string::npos)
        << xml;

    auto read = xmltest::Parse(xml);
    KVSPText& back = NewText();
    KVSPXMLText(*read, &back).ReadElement("Content");
    EXPECT_EQ(PlainText(back), "Intro.\rHello.");
    EXPECT_EQ(AlternatesOf(back, {0, 7}), (std::vector<std::string>{"-", "[3,7]@1"}));
}

// One document and what reading it must give: starts and alternates run in parallel, one expected
// string for each paragraph start, and name labels a failure.
struct AltsCase {
    const char* name;
    const char* content;
    const char* text;
    std::vector<int> starts;
    std::vector<std::string> alternates;
};

// The starts follow from the expected text: in "AB\rC" the second paragraph begins at 3, in
// "One\rTwo" at 4. The first case also shows that the shown index is not checked against the ids,
// since "[]@2" keeps index 2 with an empty list, and that a paragraph without "Alts" gets no run
// at all.
const AltsCase kAltsCases[] = {
    {"a shown index without ids leaves the other children read",
     "<Paragraph Type='Action'><Text>A</Text><Alts Current='2'/><Text>B</Text></Paragraph>"
     "<Paragraph Type='Action'><Text>C</Text></Paragraph>",
     "AB\rC",
     {0, 3},
     {"[]@2", "-"}},
    {"an id that is not a number is -1",
     "<Paragraph Type='Dialogue'><Text>Hi.</Text><Alts Current='1'><AltId>4</AltId><AltId>x</AltId></Alts>"
     "</Paragraph>",
     "Hi.",
     {0},
     {"[4,-1]@1"}},
    {"a missing shown index is 0",
     "<Paragraph Type='Dialogue'><Alts><AltId>5</AltId></Alts></Paragraph>",
     "",
     {0},
     {"[5]@0"}},
    {"a negative shown index is 0",
     "<Paragraph Type='Dialogue'><Alts Current='-4'/></Paragraph>",
     "",
     {0},
     {"[]@0"}},
    {"other children between the ids are passed over",
     "<Paragraph Type='Dialogue'><Alts Current='1'><AltId>2</AltId><Other>9</Other><AltId>6</AltId></Alts>"
     "</Paragraph>",
     "",
     {0},
     {"[2,6]@1"}},
    {"the ids go to the paragraph that holds them",
     "<Paragraph Type='Action'><Text>One</Text></Paragraph>"
     "<Paragraph Type='Dialogue' Number='4'><Text>Two</Text><Alts Current='0'><AltId>8</AltId></Alts>"
     "</Paragraph>",
     "One\rTwo",
     {0, 4},
     {"-", "[8]@0"}},
};

TEST_F(KVXMLAlternatesTest, AltsGivesTheCurrentParagraphItsIds) {
    for (const AltsCase& c : kAltsCases) {
        KVSPText& text = ReadContent(c.content);
        EXPECT_EQ(PlainText(text), c.text) << c.name;
        EXPECT_EQ(AlternatesOf(text, c.starts), c.alternates) << c.name;
    }
}

TEST_F(KVXMLAlternatesTest, AScriptWithoutAlternatesWritesAnEmptyCollection) {
    const KVAltManager alternates;
    const std::string xml = WriteAlternates(alternates);
    EXPECT_NE(xml.find("<AltCollection/>"), std::string::npos) << xml;
}

TEST_F(KVXMLAlternatesTest, AlternatesAreWrittenInIdOrderAndReadBackWithTheHighestId) {
    KVAltManager alternates;
    // Set out of id order, and with one empty text, so that the order in the file can only come
    // from the ids and an empty alternate has to survive the round trip.
    alternates.SetAlt(9, TextOf("Nine."));
    alternates.SetAlt(2, TextOf("Two.\rAnd more."));
    alternates.SetAlt(5, TextOf(""));
    const std::string xml = WriteAlternates(alternates);
    EXPECT_TRUE(xmltest::PassesXmllint(xml));
    const std::size_t two = xml.find("<Alt Id=\"2\">");
    const std::size_t five = xml.find("<Alt Id=\"5\">");
    const std::size_t nine = xml.find("<Alt Id=\"9\">");
    // Only the last position needs this check. npos is the largest value, so a missing 2 or 5
    // would already fail the comparisons below, while a missing 9 would pass them.
    ASSERT_NE(nine, std::string::npos) << xml;
    EXPECT_LT(two, five);
    EXPECT_LT(five, nine);

    KVAltManager read;
    ReadAlternates(xml, read);
    EXPECT_EQ(Describe(read), Describe(alternates));
    EXPECT_EQ(read.GetLastID(), 9);
    EXPECT_EQ(WriteAlternates(read), xml);
}

TEST_F(KVXMLAlternatesTest, ReadingReplacesTheTextOfAnIdAndNeverLowersTheLastId) {
    KVAltManager alternates;
    alternates.SetAlt(5, TextOf("Old."));
    alternates.SetAlt(3, TextOf("Kept."));
    // SetAlt does not raise the last id, so it is raised here explicitly to a number above every
    // stored alternate.
    alternates.NoteAltId(12);
    ReadAlternates(
        "<Korvel><AltCollection><Alt Id='5'><Paragraph><Text>New.</Text></Paragraph></Alt>"
        "</AltCollection></Korvel>",
        alternates);
    // Alternate 3 is absent from the document and stays; only the id that was read gets new text.
    EXPECT_EQ(Describe(alternates), (std::vector<std::string>{"3: Kept.", "5: New."}));
    EXPECT_EQ(alternates.GetLastID(), 12);
}

TEST_F(KVXMLAlternatesTest, AMissingOrEmptyCollectionLeavesTheAlternatesAsTheyWere) {
    for (const char* xml : {"<Korvel/>", "<Korvel><AltCollection/></Korvel>",
                            "<Korvel><AltCollection><Other Id='4'/></AltCollection></Korvel>"}) {
        KVAltManager alternates;
        alternates.SetAlt(4, TextOf("Four."));
        ReadAlternates(xml, alternates);
        EXPECT_EQ(Describe(alternates), (std::vector<std::string>{"4: Four."})) << xml;
        // Still 0 although alternate 4 is stored: SetAlt leaves the last id alone, and no "Alt"
        // was read that could raise it.
        EXPECT_EQ(alternates.GetLastID(), 0) << xml;
    }
}

// An "Alt" without an id was stored under -1, which the manager refuses: the whole read threw.
TEST_F(KVXMLAlternatesTest, AnAltWithoutAnIdIsPassedOverAndTheOthersAreRead) {
    KVAltManager alternates;
    EXPECT_NO_THROW(
        ReadAlternates("<Korvel><AltCollection>"
                       "<Alt><Paragraph><Text>No id.</Text></Paragraph></Alt>"
                       "<Alt Id='-1'><Paragraph><Text>End mark.</Text></Paragraph></Alt>"
                       "<Alt Id='x'><Paragraph><Text>Word.</Text></Paragraph></Alt>"
                       "<Alt Id='6'><Paragraph><Text>Six.</Text></Paragraph></Alt>"
                       "</AltCollection></Korvel>",
                       alternates));
    // A missing id, an explicit -1 and a word are all skipped, and the valid "Alt" after them is
    // still reached.
    EXPECT_EQ(Describe(alternates), (std::vector<std::string>{"6: Six."}));
    EXPECT_EQ(alternates.GetLastID(), 6);
}

TEST_F(KVXMLAlternatesTest, AnAltIsReadAsRichTextParagraphs) {
    KVAltManager alternates;
    ReadAlternates(
        "<Korvel><AltCollection><Alt Id='1'>"
        "<Paragraph Type='Character' Alignment='Center'><ScriptNote Id='3'/><Text>Take two.</Text>"
        "<Alts Current='1'><AltId>1</AltId></Alts></Paragraph>"
        "<Paragraph Alignment='Right'><Text>Then.</Text></Paragraph>"
        "</Alt></AltCollection></Korvel>",
        alternates);
    KVFolioText* text = alternates.FindAlt(1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(PlainText(*text), "Take two.\rThen.");
    EXPECT_EQ(text->GetParagraphDesc(KVRangeSpec(0)).GetAlignment(), KVParagraphSpec::kAlignCenter);
    // "Take two." has 9 units and its break one, so offset 10 is the start of the second
    // paragraph. The script note and the nested "Alts" add nothing to the text.
    EXPECT_EQ(text->GetParagraphDesc(KVRangeSpec(10)).GetAlignment(), KVParagraphSpec::kAlignRight);
}

}  // namespace
