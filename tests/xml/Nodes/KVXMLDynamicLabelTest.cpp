// Tests of header fields in the document format: the "DynamicLabel" run each field is written as
// in headers, footers and watermark texts, and what reads back as a field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Rich/KVRTText.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/xml/Nodes/XMLNodeTexts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLText.h"

namespace {

using Field = KVEmbeddedHeaderObject;

// Helpers for going out to XML and back: Write puts one element holding a text under the document
// root, Read turns such a document into a new text, and LabelOf cuts out one label so that a test
// can check its attributes apart from the rest.
class KVXMLDynamicLabelTest : public FolioTesting::FTTextFixture {
protected:
    static std::string Write(KVFolioText& text, const std::string& element) {
        return xmlnodes::WriteUnderRoot([&](KVXML& xml) { KVXMLText(xml, &text).WriteElement(element, {}); });
    }
    // The node works on the text through a raw pointer, so the text is made before the reading
    // starts and passes to the caller only once it has ended.
    static std::unique_ptr<KVRTText> Read(const std::string& xml, const std::string& element) {
        auto text = std::make_unique<KVRTText>();
        xmlnodes::ReadFromRoot(
            xml, [&](KVXML& document) { KVXMLText(document, text.get()).ReadElement(element); });
        return text;
    }
    // Wraps bare runs in a footer paragraph, so that a test case needs to spell out only the runs
    // themselves.
    static std::unique_ptr<KVRTText> ReadLabels(const std::string& paragraph) {
        return Read("<Korvel><Footer><Paragraph>" + paragraph + "</Paragraph></Footer></Korvel>", "Footer");
    }
    // The "DynamicLabel" element of the written text, as serialised.
    static std::string LabelOf(const std::string& xml) {
        const std::size_t start = xml.find("<DynamicLabel");
        // A text without a label gives an empty string, which the body text test relies on to show
        // that none was written.
        if (start == std::string::npos) return {};
        // The length takes in the closing "/>": with a bare "<DynamicLabel/>" starting at 10, the
        // "/>" is found at 23, and 23 + 2 - 10 gives its 15 characters.
        return xml.substr(start, xml.find("/>", start) + 2 - start);
    }
};

struct KindCase {
    int kind;
    const char* type;
};

class KVXMLDynamicLabelKindTest : public KVXMLDynamicLabelTest,
                                  public testing::WithParamInterface<KindCase> {};

TEST_P(KVXMLDynamicLabelKindTest, EveryFieldKindIsWrittenAndReadByItsTypeWord) {
    KVRTText text;
    xmlnodes::AppendField(text, GetParam().kind);
    const std::string xml = Write(text, "Header");
    // The pattern includes both quotes, so the whole type word must match and not just its
    // beginning.
    EXPECT_NE(std::string::npos, LabelOf(xml).find(std::string("Type=\"") + GetParam().type + "\"")) << xml;
    auto read = Read(xml, "Header");
    // The expected name comes from GetKindName and not from the type word, because the two can
    // differ: "Last Revised" reads back as the kind named "Collated Revisions".
    EXPECT_EQ("[" + Field::GetKindName(GetParam().kind) + "]", xmlnodes::Describe(*read));
}

INSTANTIATE_TEST_SUITE_P(Kinds, KVXMLDynamicLabelKindTest,
                         testing::Values(KindCase{Field::kPageNumberField, "Page #"},
                                         KindCase{Field::kDateField, "Date"},
                                         KindCase{Field::kSceneNumberField, "Scene #"},
                                         KindCase{Field::kLabelField, "Label"},
                                         KindCase{Field::kActiveRevisionField, "Active Revision"},
                                         KindCase{Field::kCollatedRevisionsField, "Last Revised"},
                                         KindCase{Field::kFileNameField, "File Name"},
                                         KindCase{Field::kWatermarkImageField, "Watermark Image"}));

TEST_F(KVXMLDynamicLabelTest, ABoldPageNumberInAFooterIsWrittenWithItsWholeFormat) {
    KVRTText text;
    xmlnodes::AppendField(text, Field::kPageNumberField, KVFontDesc::MakeStyles(1));
    const std::string label = LabelOf(Write(text, "Footer"));
    // The patterns for the font and the background stop at the value, so any value passes there,
    // while size, style and colour are fixed. The last pattern ends in a space after the type,
    // which shows that Type comes first and that more attributes follow it.
    for (const char* attribute : {" Font=\"", " Size=\"12\"", " Style=\"Bold\"", " Color=\"#000000000000\"",
                                  " Background=\"#", "<DynamicLabel Type=\"Page #\" "})
        EXPECT_NE(std::string::npos, label.find(attribute)) << attribute << " in " << label;
    // Only the label is read back, without the header or runs around it, so the bold found below
    // can come from nowhere but the label.
    auto read = ReadLabels(label);
    EXPECT_EQ("[Page #]", xmlnodes::Describe(*read));
    EXPECT_EQ(1, read->GetFontDesc(KVRangeSpec(0, 2)).GetStyle() & 1);
}

// A collated-revisions field was written with its type alone and lost its format.
TEST_F(KVXMLDynamicLabelTest, ACollatedRevisionsFieldKeepsItsFormatUnderItsOlderName) {
    KVRTText text;
    KVFontDesc italic = KVFontDesc::MakeStyles(2);
    // Each channel has 16 bits and is written as four hex digits, so full red becomes FFFF 0000
    // 0000 in the "Color" checked below.
    italic.SetTextColor(KVColor{0xFFFF, 0, 0});
    xmlnodes::AppendField(text, Field::kCollatedRevisionsField, italic);
    const std::string xml = Write(text, "Header");
    const std::string label = LabelOf(xml);
    EXPECT_NE(std::string::npos, label.find(" Type=\"Last Revised\"")) << label;
    EXPECT_NE(std::string::npos, label.find(" Style=\"Italic\"")) << label;
    EXPECT_NE(std::string::npos, label.find(" Color=\"#FFFF00000000\"")) << label;
    auto read = Read(xml, "Header");
    EXPECT_EQ("[Collated Revisions]", xmlnodes::Describe(*read));
    const KVFontDesc format = read->GetFontDesc(KVRangeSpec(0, 2));
    EXPECT_EQ(2, format.GetStyle() & 2);
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    EXPECT_EQ((KVColor{0xFFFF, 0, 0}), format.GetTextColor());
}

struct ReadCase {
    const char* paragraph;
    const char* expected;
};

class KVXMLDynamicLabelReadTest : public KVXMLDynamicLabelTest,
                                  public testing::WithParamInterface<ReadCase> {};

TEST_P(KVXMLDynamicLabelReadTest, FieldsAreAppendedInDocumentOrderAndUnknownTypesAreSkipped) {
    EXPECT_EQ(GetParam().expected, xmlnodes::Describe(*ReadLabels(GetParam().paragraph)));
}

// Both names of the collated revisions give the same field. Type words are case-sensitive: "page
// #" is dropped and the texts around it join to "ab". An unknown or missing type adds nothing,
// whereas a bad size or style does not cost the label its field.
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, KVXMLDynamicLabelReadTest,
    testing::Values(ReadCase{"<Text>Page </Text><DynamicLabel Type=\"Page #\"/><Text>.</Text>",
                             "Page [Page #]."},
                    ReadCase{"<DynamicLabel Type=\"Last Revised\"/>", "[Collated Revisions]"},
                    ReadCase{"<DynamicLabel Type=\"Collated Revisions\"/>", "[Collated Revisions]"},
                    ReadCase{"<Text>a</Text><DynamicLabel Type=\"page #\"/><Text>b</Text>", "ab"},
                    ReadCase{"<DynamicLabel Type=\"Time\"/><DynamicLabel/>", ""},
                    ReadCase{"<DynamicLabel Type=\"Date\" Size=\"x\" Style=\"Nonsense\"/>", "[Date]"}));

TEST_F(KVXMLDynamicLabelTest, ABodyTextReadsADynamicLabelButNeverWritesOne) {
    auto read =
        Read("<Korvel><Content><Paragraph><DynamicLabel Type=\"File Name\"/></Paragraph></Content></Korvel>",
             "Content");
    EXPECT_EQ("[File Name]", xmlnodes::Describe(*read));
    // The text written here is the one just shown to hold the field, so the missing label is due
    // to writing it as "Content" and not to an empty text.
    EXPECT_EQ("", LabelOf(Write(*read, "Content")));
}

// A "Style" gives the whole style, as on a "Text" run; what the label leaves out comes from the
// format in force at the end.
TEST_F(KVXMLDynamicLabelTest, AFieldTakesTheLabelsFormatOverTheFormatInForce) {
    auto read = ReadLabels(
        "<Text Style=\"Bold\" Color=\"#00000000FFFF\">Blue </Text><DynamicLabel Type=\"Date\" "
        "Style=\"Underline\"/>");
    // "Blue " takes positions 0 to 5 and the field the two after it, hence the range 5 to 7.
    const KVFontDesc format = read->GetFontDesc(KVRangeSpec(5, 7));
    EXPECT_EQ((KVColor{0, 0, 0xFFFF}), format.GetTextColor());
    // The mask 5 covers bold (1) and underline (4). A result of 4 means underline is set and the
    // bold of the run before is gone; had the styles been merged, it would be 5.
    EXPECT_EQ(4, format.GetStyle() & 5);
}

}  // namespace
