// Tests of dual dialogues and omitted scenes in a written screenplay text: what their elements
// hold, what they read back as, and that saving and opening again neither changes nor grows them.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/memory/TEMemory.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementUtils.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/FolioText/support/FTWrapperFixture.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Embedded/KVXMLOmittedSceneWriter.h"
#include "xml/Text/KVSPXMLText.h"

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;

namespace {

// The characters of a text's paragraphs, one string each, and the type of each paragraph's
// element in the script.
struct Column {
    std::string text;
    // One type for each paragraph that has characters or a break: "ANN\rHi." has two, and "\r" has
    // one.
    std::vector<KVElementTypeID> types;
    friend bool operator==(const Column&, const Column&) = default;
};

// GoogleTest finds this function by its name and uses it to print a Column in a failure message,
// so that the text and types can be read there.
void PrintTo(const Column& column, std::ostream* out) {
    *out << '"' << column.text << "\" types";
    for (KVElementTypeID type : column.types) *out << ' ' << type;
}

class KVXMLEmbeddedRefTest : public xmltest::XMLScriptFixture {
protected:
    void Fill(const std::vector<SCParagraph>& paragraphs) {
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
    }

    // The embedded object at the offset when it is of the kind; a null reference otherwise.
    static KVEmbeddedObjectRef ObjectAt(KVSPText& text, int offset, EmbeddedType kind) {
        const KVEmbeddedObjectRef object = text.GetEmbeddedRefAt(offset);
        // Callers need to test only for a null reference, whether there is no object at the offset
        // or one of another kind.
        return object.GetKind() == kind ? object : KVEmbeddedObjectRef();
    }

    // A column or kept scene text as the script's elements see it: the element of each paragraph
    // is the script's element of the paragraph's style sheet. An empty last paragraph (after a
    // final break, or of an empty text) has none.
    static Column ColumnOf(KVScript& script, KVFolioText& text) {
        Column column{FolioTesting::TextOf(text), {}};
        int start = 0;
        for (std::size_t i = 0; i < column.text.size(); ++i) {
            // A paragraph is closed by a break or by the last character. In "ANN\rHi." that
            // happens at index 3 and at index 6, with starts 0 and 4. A final break closes its own
            // paragraph and opens no further one, and an empty text never enters the loop.
            if (column.text[i] != '\r' && i + 1 < column.text.size()) continue;
            const KVStyleSheetID sheet = text.GetStyleSheetID(KVRangeSpec(start));
            // This value stays when no element of the script has the paragraph's style, so a text
            // that lost its styles compares unequal instead of passing.
            KVElementTypeID type = KVElementTypes::kInvalid;
            for (const KVElement& element : script.GetElements().GetElements())
                if (element.GetParagraphSpec().GetStyleSheetID().HasSameParagraphStyle(sheet)) {
                    type = element.GetTypeID();
                    break;
                }
            column.types.push_back(type);
            start = static_cast<int>(i) + 1;
        }
        return column;
    }

    static std::vector<Column> ColumnsAt(KVScript& script, int offset) {
        const KVEmbeddedObjectRef object = ObjectAt(*script.GetText(), offset, kDualDialogueType);
        // Without a dual dialogue the answer is an empty vector, which differs from a block with
        // two empty columns.
        if (object.IsNull()) return {};
        const KVEmbeddedDualDialogue block(script.GetText(), object.GetEngineObject());
        return {ColumnOf(script, *block.GetLeftText()), ColumnOf(script, *block.GetRightText())};
    }

    static Column KeptSceneAt(KVScript& script, int offset) {
        const KVEmbeddedObjectRef object = ObjectAt(*script.GetText(), offset, kOmittedSceneType);
        // The words take the place of the text, so a failed comparison says that the marker itself
        // is missing, not that its scene is empty.
        if (object.IsNull()) return {"no marker", {}};
        const KVEmbeddedOmittedScene marker(object.GetEngineObject());
        return ColumnOf(script, *marker.GetText());
    }

    // The text of the first element of the name in the written document, tags included.
    static std::string ElementText(const std::string& xml, const std::string& name) {
        std::smatch match;
        // The character class after the name keeps a longer name with the same beginning from
        // matching. The match ends at the first closing tag of the name, so the element must not
        // contain another of its own name. "[\s\S]" is used because "." does not match line
        // breaks. No match gives an empty string.
        const std::regex element("<" + name + "[ />][\\s\\S]*?</" + name + ">|<" + name + "/>");
        return std::regex_search(xml, match, element) ? match.str() : std::string();
    }

    static std::vector<std::string> Tags(const std::string& xml, const std::string& name) {
        std::vector<std::string> tags;
        // Matches opening and self-closing tags, not closing ones. Attributes must begin with a
        // space, so "Paragraph" does not also collect "ParagraphSpec".
        const std::regex tag("<" + name + "( [^>]*?)?/?>");
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), tag); it != std::sregex_iterator(); ++it)
            tags.push_back(it->str());
        return tags;
    }

    // An omitted-scene marker keeping the text, put in place of the range of the live script.
    void InsertMarker(KVFolioText& kept, const KVRangeSpec& range) {
        KVEmbeddedOmittedScene marker;
        marker.CopyTextFrom(kept);
        mText->InsertEmbeddedRef(marker, range);
    }
};

// Keeps only the first half of the object's serialized record, as a damaged file may leave it.
void CutRecordShort(const KVEmbeddedObjectRef& object) {
    // The object stays locked for the whole function, because its data is replaced and its value
    // changed through this lock.
    const TextEngine::EmbedLock lock(object.GetEngineObject());
    std::vector<std::uint8_t> bytes;
    {
        // The memory lock lives in a block of its own: it has to be released before the memory is
        // disposed of below, and the bytes must be copied out by then.
        const TextEngine::MemoryLock data(lock->data);
        const auto* first = static_cast<const std::uint8_t*>(data.Data());
        bytes.assign(first, first + TextEngine::GetRecordCount(lock->data) / 2);
    }
    TextEngine::DisposeMemoryIfAny(lock->data);
    lock->data = TextEngine::NewMemoryFromBytes(TextEngine::GetMemoryGlobals(object.GetEngineObject()),
                                                bytes.data(), 1, static_cast<std::int64_t>(bytes.size()));
    // The value follows the new byte count, so it agrees with the shortened data.
    lock->value = static_cast<std::int64_t>(bytes.size());
}

// "Paragraph" elements of the given types, each holding its text.
std::string Paragraphs(const std::vector<std::pair<const char*, const char*>>& paragraphs) {
    // Types and texts go into the XML as they are, so they must not contain characters that need
    // escaping, such as "&" or "<".
    std::string xml;
    for (const auto& [type, text] : paragraphs)
        xml += std::string("<Paragraph Type='") + type + "'><Text>" + text + "</Text></Paragraph>";
    return xml;
}

// The block is the only content of an Action paragraph, which places the object at offset 0, where
// the tests look for it.
std::string InDualDialogue(const std::string& paragraphs) {
    return "<Paragraph Type='Action'><DualDialogue>" + paragraphs + "</DualDialogue></Paragraph>";
}

}  // namespace

TEST_F(KVXMLEmbeddedRefTest, ADualDialogueIsWrittenAsItsFiveParagraphsAndReadBackIntoTheSameColumns) {
    Fill({{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"(softly)", P}, {"Yo.", D}, {"They go.", A}});
    // The call answers the offset of the block. It takes in both speeches, from ANN to "Yo.", and
    // leaves "They go." as an ordinary paragraph after it.
    ASSERT_EQ(0, mText->InsertDualDialogue(KVRangeSpec(0)));
    const std::vector<Column> columns = ColumnsAt(*mScript, 0);
    ASSERT_EQ(columns, (std::vector<Column>{{"ANN\rHi.", {C, D}}, {"BOB\r(softly)\rYo.", {C, P, D}}}));

    const std::string xml = Write(*mText);
    // The left column's paragraphs come first, then the right column's. These tags do not say
    // where the second column begins; the reader finds it by the second Character paragraph, here
    // BOB.
    EXPECT_EQ(
        Tags(ElementText(xml, "DualDialogue"), "Paragraph"),
        (std::vector<std::string>{"<Paragraph Type=\"Character\">", "<Paragraph Type=\"Dialogue\">",
                                  "<Paragraph Type=\"Character\">", "<Paragraph Type=\"Parenthetical\">",
                                  "<Paragraph Type=\"Dialogue\">"}))
        << xml;
    EXPECT_TRUE(xmltest::PassesXmllint(xml)) << xml;

    auto read = Read(xml);
    EXPECT_EQ(ColumnsAt(*read, 0), columns) << xml;
    EXPECT_EQ(FolioTesting::TextOf(*read->GetText()), FolioTesting::TextOf(*mText));
}

struct ColumnCase {
    const char* name;
    std::string paragraphs;
    std::vector<Column> columns;
};

TEST_F(KVXMLEmbeddedRefTest, TheSecondColumnStartsAtTheFirstCharacterParagraphAfterTheFirstParagraph) {
    // A Character in first place never splits the block, since the first column needs a paragraph.
    // ANN therefore stays on the left, BOB opens the second column, and CY, who comes later, stays
    // in it. When no Character follows the first paragraph, the second column is empty and has no
    // types.
    const ColumnCase cases[] = {
        {"one Character paragraph, the first",
         Paragraphs({{"Character", "ANN"}, {"Dialogue", "Hi."}, {"Dialogue", "More."}}),
         {{"ANN\rHi.\rMore.", {C, D, D}}, {"", {}}}},
        {"a first paragraph that is no Character",
         Paragraphs({{"Dialogue", "Hi."}, {"Character", "BOB"}, {"Dialogue", "Yo."}}),
         {{"Hi.", {D}}, {"BOB\rYo.", {C, D}}}},
        {"the first Character after the first paragraph, not the later ones",
         Paragraphs({{"Character", "ANN"}, {"Character", "BOB"}, {"Dialogue", "Yo."}, {"Character", "CY"}}),
         {{"ANN", {C}}, {"BOB\rYo.\rCY", {C, D, C}}}},
    };
    for (const ColumnCase& c : cases) {
        auto read = ReadContent(InDualDialogue(c.paragraphs));
        EXPECT_EQ(ColumnsAt(*read, 0), c.columns) << c.name;
    }
}

TEST_F(KVXMLEmbeddedRefTest, ADualDialogueWithAnEmptySecondColumnKeepsItsParagraphsOverSavesAndOpens) {
    // Before, the empty column was written as an empty Scene Heading paragraph, which came back
    // as one paragraph more of the first column at every open.
    auto script = ReadContent(InDualDialogue(Paragraphs({{"Character", "ANN"}, {"Dialogue", "Hi."}})));
    // Both files compared at the end come from the writer, so differences between the handmade
    // input and the writer's own layout do not count.
    const std::string first = Write(*script->GetText());
    auto again = Read(first);
    EXPECT_EQ(ColumnsAt(*again, 0), (std::vector<Column>{{"ANN\rHi.", {C, D}}, {"", {}}}));
    EXPECT_EQ(Write(*again->GetText()), first);
}

TEST_F(KVXMLEmbeddedRefTest, AnEmptyOmittedSceneIsOneSceneHeadingParagraphAndReadsAsAnEmptyHeadingAndBreak) {
    Fill({{"", SH}, {"EXT. FIELD - DAY", SH}});
    auto empty = std::make_unique<KVFolioText>();
    // The range is empty, so the marker goes into the first, empty heading without replacing any
    // characters.
    InsertMarker(*empty, KVRangeSpec(0, 0));
    const std::string xml = Write(*mText);
    const std::string omitted = ElementText(xml, "OmittedScene");
    EXPECT_EQ(Tags(omitted, "Paragraph"), (std::vector<std::string>{"<Paragraph Type=\"Scene Heading\">"}))
        << xml;

    auto read = Read(xml);
    // The kept scene was empty before the save. The one paragraph written for it reads back as an
    // empty heading with its break, hence "\r" and a single type.
    EXPECT_EQ(KeptSceneAt(*read, 0), (Column{"\r", {SH}})) << xml;
}

TEST_F(KVXMLEmbeddedRefTest, AnOmittedSceneRoundTripGrowsNoParagraphOverThreeSavesAndOpens) {
    Fill({{"INT. BARN - NIGHT", SH}, {"The cows sleep.", A}, {"EXT. FIELD - DAY", SH}, {"Rain.", A}});
    // The omitted scene's text keeps the break that ended its last paragraph.
    const std::string scene = "INT. BARN - NIGHT\rThe cows sleep.\r";
    // The copy takes all 34 characters of the scene, final break included, while the marker
    // replaces only the first 33. The break that stays behind ends the marker's own paragraph in
    // the live text.
    const auto kept = mText->CopyRangeToNewText(KVRangeSpec(0, static_cast<int>(scene.size())));
    InsertMarker(*kept, KVRangeSpec(0, static_cast<int>(scene.size()) - 1));
    const Column marker = KeptSceneAt(*mScript, 0);
    ASSERT_EQ(marker, (Column{scene, {SH, A}}));

    const std::string written = Write(*mText);
    // The final break ends the second paragraph and must not be written as an empty third one.
    EXPECT_EQ(Tags(ElementText(written, "OmittedScene"), "Paragraph").size(), 2u) << written;
    std::unique_ptr<KVScript> script;
    std::string xml = written;
    // Each round opens what the previous one saved, but is compared with the first marker and the
    // first file, so even a small change that adds up over the rounds is caught.
    for (int round = 1; round <= 3; ++round) {
        script = Read(xml);
        EXPECT_EQ(KeptSceneAt(*script, 0), marker) << "open " << round;
        xml = Write(*script->GetText());
        EXPECT_EQ(xml, written) << "save " << round;
    }
}

TEST_F(KVXMLEmbeddedRefTest, WritingLeavesTheLiveTextAndItsEmbeddedTextsAsTheyAre) {
    Fill({{"INT. BARN - NIGHT", SH}, {"The cows sleep.", A}, {"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}});
    // The scene is 17 characters and a break, then 15 and a break: 34 in all. The marker again
    // leaves the last break in the live text.
    const auto kept = mText->CopyRangeToNewText(KVRangeSpec(0, 34));
    InsertMarker(*kept, KVRangeSpec(0, 33));
    const int block = mText->InsertDualDialogue(KVRangeSpec(3));
    // The offset is used to look up the block before and after the write, so the test cannot go on
    // with a different one.
    ASSERT_EQ(block, 3);
    const std::string text = FolioTesting::TextOf(*mText);
    const std::size_t paragraphs = ScriptTesting::ParagraphsOf(*mScript).size();
    const Column marker = KeptSceneAt(*mScript, 0);
    const std::vector<Column> columns = ColumnsAt(*mScript, block);

    // The XML is dropped: only what writing does to the script matters here. The kept scene and
    // the two columns are texts of their own, so they are compared separately from the live text.
    Write(*mText);
    EXPECT_EQ(FolioTesting::TextOf(*mText), text);
    EXPECT_EQ(ScriptTesting::ParagraphsOf(*mScript).size(), paragraphs);
    EXPECT_EQ(KeptSceneAt(*mScript, 0), marker);
    EXPECT_EQ(ColumnsAt(*mScript, block), columns);
}

TEST_F(KVXMLEmbeddedRefTest, TheOmittedSceneWriterLeavesTheBreakOutOfWhatItWritesNotOutOfTheMarker) {
    // Before, the final break was deleted from the marker's own text at every save.
    Fill({{"INT. BARN - NIGHT", SH}, {"The cows sleep.", A}});
    auto marker = std::make_shared<KVEmbeddedOmittedScene>();
    marker->CopyTextFrom(*mText->CopyRangeToNewText(KVRangeSpec(0, mText->GetTextLength())));
    // The copied text ends with the script's last paragraph, which has no break. One is added at
    // the end so that the marker looks like one made from a scene in the middle of a script.
    marker->GetText()->InsertTextAt(KVString("\r"), KVRangeSpec(marker->GetText()->GetTextLength()));
    const Column before = ColumnOf(*mScript, *marker->GetText());
    ASSERT_EQ(before, (Column{"INT. BARN - NIGHT\rThe cows sleep.\r", {SH, A}}));

    auto document = xmltest::Create("Korvel");
    // Calling the writer directly, without the rest of the text writer, makes it the only code
    // that could change the marker.
    KVXMLOmittedSceneWriter(*document, marker, *mText).Write();
    EXPECT_EQ(ColumnOf(*mScript, *marker->GetText()), before);
    EXPECT_EQ(Tags(xmltest::Serialise(*document), "Paragraph").size(), 2u);
}

TEST_F(KVXMLEmbeddedRefTest, AnObjectWhoseRecordIsDamagedIsLeftOutAndTheRestIsWritten) {
    Fill({{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"INT. BARN", SH}, {"They go.", A}});
    ASSERT_EQ(0, mText->InsertDualDialogue(KVRangeSpec(0)));
    // The heading's 9 characters and its break make up the range 3 to 13. The marker replaces them
    // up to 12, which keeps the break.
    const auto kept = mText->CopyRangeToNewText(KVRangeSpec(3, 13));
    InsertMarker(*kept, KVRangeSpec(3, 12));
    // Both objects are damaged after they were inserted, the dual dialogue at 0 and the marker at
    // 3, so the text still refers to them when it is written.
    for (const int offset : {0, 3}) CutRecordShort(mText->GetEmbeddedRefAt(offset));

    std::string xml;
    ASSERT_NO_THROW(xml = Write(*mText));
    EXPECT_EQ(ElementText(xml, "DualDialogue"), "") << xml;
    EXPECT_EQ(ElementText(xml, "OmittedScene"), "") << xml;
    // The two paragraphs that held the damaged objects are still written, and "They go." is the
    // third.
    EXPECT_EQ(Tags(xml, "Paragraph").size(), 3u) << xml;
    EXPECT_NE(xml.find(">They go.<"), std::string::npos) << xml;
}

TEST_F(KVXMLEmbeddedRefTest, AnElementWithoutParagraphsInsertsNothing) {
    // The last two cases do have content, but not as direct "Paragraph" children: one holds a bare
    // "Text", the other hides its paragraph inside an unknown element.
    const char* const cases[] = {
        "<OmittedScene/>",
        "<DualDialogue/>",
        "<OmittedScene>\n <Text>INT. BARN</Text> </OmittedScene>",
        "<DualDialogue><Unknown><Paragraph "
        "Type='Character'><Text>ANN</Text></Paragraph></Unknown></DualDialogue>",
    };
    for (const char* element : cases) {
        auto read = ReadContent(std::string("<Paragraph Type='Action'>") + element + "</Paragraph>");
        // The surrounding Action paragraph is still read and stays empty; only the object is left
        // out.
        EXPECT_EQ(ScriptTesting::ParagraphsOf(*read), (std::vector<SCParagraph>{{"", A}})) << element;
        EXPECT_TRUE(read->GetText()->GetEmbeddedRefAt(0).IsNull()) << element;
    }
}
