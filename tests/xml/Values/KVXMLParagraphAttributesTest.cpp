// Tests of the paragraph-format attributes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Streams/KVMemObject.h"
#include "Common/Text/KVParagraphDesc.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Values/KVXMLParagraphAttributes.h"

namespace {

// Prints only the fields marked valid, in a fixed order with one space between them. Comparing two
// results therefore compares the validity marks as well as the values, and an empty string means
// that no field listed here is valid.
std::string Describe(const KVParagraphDesc& d) {
    std::string s;
    auto add = [&](const std::string& part) { s += (s.empty() ? "" : " ") + part; };
    if (d.IsAlignmentValid()) add("alignment=" + std::to_string(d.GetAlignment()));
    if (d.IsSpacingValid()) add("spacing=" + std::to_string(d.GetSpacing()));
    if (d.IsSpaceBeforeValid()) add("before=" + std::to_string(d.GetSpaceBefore()));
    if (d.IsLeadingValid()) add("leading=" + std::to_string(d.GetLeading()));
    if (d.IsLeftIndentValid()) add("left=" + std::to_string(d.GetLeftIndent()));
    if (d.IsRightIndentValid()) add("right=" + std::to_string(d.GetRightIndent()));
    if (d.IsFirstIndentValid()) add("first=" + std::to_string(d.GetFirstIndent()));
    if (d.IsNewPageValid()) add(std::string("newpage=") + (d.GetNewPage() ? "yes" : "no"));
    return s;
}

struct ReadCase {
    const char* attributes;
    const char* expected;
};

// Spacing is in 65536ths of a line, so 1.5 gives 98304, but "1" reads as 0 and "1.0" is no
// accepted word. Alignment words match in any case and leading words only in their exact case. A
// bare indent is in inches, so 1.5 is 108 points, and 2cm is 56.7, rounded to 57. For
// StartsNewPage, "yes" is not the exact word and reads as no, while an empty text leaves the field
// invalid.
const ReadCase kReadCases[] = {
    {"", ""},
    {"Alignment='Center'", "alignment=1"},
    {"Alignment='center'", "alignment=1"},
    {"Alignment='FORCERIGHT'", "alignment=5"},
    {"Alignment='Middle'", ""},
    {"Spacing='1'", "spacing=0"},
    {"Spacing='1.5'", "spacing=98304"},
    {"Spacing='2'", "spacing=131072"},
    {"Spacing='3'", "spacing=196608"},
    {"Spacing='1.0'", ""},
    {"SpaceBefore='12pt'", "before=12"},
    {"SpaceBefore='0'", "before=0"},
    {"SpaceBefore='-3'", ""},
    {"Leading='Very Tight'", "leading=-2"},
    {"Leading='Loose'", "leading=1"},
    {"Leading='tight'", ""},
    {"LeftIndent='1.5'", "left=108"},
    {"RightIndent='2cm'", "right=57"},
    {"FirstIndent='wide'", ""},
    {"StartsNewPage='Yes'", "newpage=yes"},
    {"StartsNewPage='yes'", "newpage=no"},
    {"StartsNewPage=''", ""},
};

class KVXMLParagraphAttributesReadTest : public testing::TestWithParam<ReadCase> {};

// Read from a document made to be written and from one read as a file being opened is (which
// lists its attributes in one pass), with other attributes beside the format's.
TEST_P(KVXMLParagraphAttributesReadTest, OnlyAcceptedWordsBecomeValid) {
    const std::string text = std::string("<Paragraph ") + GetParam().attributes + "/>";
    auto document = xmltest::Parse(text);
    KVParagraphDesc desc;
    KVXMLParagraphAttributes(*document).Read(desc);
    EXPECT_EQ(Describe(desc), GetParam().expected);
    // The second form puts foreign attributes before and after the tested ones, so a reader that
    // depends on position or count would fail here.
    for (const std::string& opened :
         {text, std::string("<Paragraph Type='Action' ") + GetParam().attributes + " Number='2'/>"}) {
        KVMemObject block(static_cast<int>(opened.size()));
        block.Write(opened.data(), static_cast<int>(opened.size()));
        std::unique_ptr<KVXML> read = KVXMLFactory::GetInstance().LoadXML(block);
        ASSERT_TRUE(read) << opened;
        // A new description for each form keeps values read from the form before from hiding a
        // failed read.
        KVParagraphDesc readDesc;
        KVXMLParagraphAttributes(*read).Read(readDesc);
        EXPECT_EQ(Describe(readDesc), GetParam().expected) << opened;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KVXMLParagraphAttributesReadTest, testing::ValuesIn(kReadCases));

// The element is looked for as a piece of the serialised document. Its closing "/>" follows the
// last attribute directly, so an attribute written after the expected ones fails the case.
struct WriteCase {
    KVParagraphDesc desc;
    const char* element;
};

// Single spacing, 0x10000, writes nothing, while 0 writes "1". Alignment 9 and leading 5 have no
// word and are left out. Indents are written in inches with two decimals: 100 / 72 = 1.389 becomes
// "1.39". The last case shows that MakeIndents takes the first-line indent, then left, then right:
// 36, 108 and 72 points come out as 0.50, 1.50 and 1.00.
const WriteCase kWriteCases[] = {
    {KVParagraphDesc(), "<Paragraph/>"},
    {KVParagraphDesc::MakeSpacing(0x10000), "<Paragraph/>"},
    {KVParagraphDesc::MakeSpacing(0), "<Paragraph Spacing=\"1\"/>"},
    {KVParagraphDesc::MakeSpacing(0x30000), "<Paragraph Spacing=\"3\"/>"},
    {KVParagraphDesc::MakeAlignment(4), "<Paragraph Alignment=\"ForceLeft\"/>"},
    {KVParagraphDesc::MakeAlignment(9), "<Paragraph/>"},
    {KVParagraphDesc::MakeLeading(-1), "<Paragraph Leading=\"Tight\"/>"},
    {KVParagraphDesc::MakeLeading(5), "<Paragraph/>"},
    {KVParagraphDesc::MakeLeftIndent(100), "<Paragraph LeftIndent=\"1.39\"/>"},
    {KVParagraphDesc::MakeSpaceBefore(24), "<Paragraph SpaceBefore=\"24\"/>"},
    {KVParagraphDesc::MakeNewPage(false), "<Paragraph StartsNewPage=\"No\"/>"},
    {KVParagraphDesc::MakeIndents(36, 108, 72),
     "<Paragraph LeftIndent=\"1.50\" RightIndent=\"1.00\" FirstIndent=\"0.50\"/>"},
};

class KVXMLParagraphAttributesWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(KVXMLParagraphAttributesWriteTest, ValidFieldsWithAWordAreWrittenAndReadBack) {
    auto document = xmltest::Create("root");
    document->CreateChild("Paragraph");
    // The cursor is on the new "Paragraph" and has to stay there, since the read further down
    // takes its attributes from the current element.
    KVXMLParagraphAttributes(*document).Write(GetParam().desc);
    const std::string text = xmltest::Serialise(*document);
    EXPECT_NE(text.find(GetParam().element), std::string::npos) << text;
    KVParagraphDesc read;
    KVXMLParagraphAttributes(*document).Read(read);
    KVParagraphDesc expected = GetParam().desc;
    // The values that write no attribute come back as invalid fields, so their marks are cleared
    // in the expected description. The other cases survive the rounding: "1.39" is 100.08 points
    // and reads as 100 again.
    if (expected.IsSpacingValid() && expected.GetSpacing() == 0x10000) expected.SetSpacingValid(false);
    if (expected.IsAlignmentValid() && expected.GetAlignment() == 9) expected.SetAlignmentValid(false);
    if (expected.IsLeadingValid() && expected.GetLeading() == 5) expected.SetLeadingValid(false);
    EXPECT_EQ(Describe(read), Describe(expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, KVXMLParagraphAttributesWriteTest, testing::ValuesIn(kWriteCases));

}  // namespace

namespace {

// A reader of optional attributes may skip an element only where the parsed document knows it
// has none; an element with one, any other node and a document changed since answer that it may.
TEST(KVXMLMayHaveAttributesTest, OnlyAnElementWithoutAttributesIsSkipped) {
    const std::string text = "<Content><Paragraph/><Paragraph Type='Action'>words</Paragraph></Content>";
    // Read as a file being opened is.
    KVMemObject block(static_cast<int>(text.size()));
    block.Write(text.data(), static_cast<int>(text.size()));
    std::unique_ptr<KVXML> document = KVXMLFactory::GetInstance().LoadXML(block);
    ASSERT_TRUE(document);
    // A loaded document starts on its root, so this step lands on the first "Paragraph", the one
    // without attributes.
    ASSERT_TRUE(document->MoveToFirstChild());
    EXPECT_FALSE(document->MayHaveAttributes());
    ASSERT_TRUE(document->MoveToNextSibling());
    EXPECT_TRUE(document->MayHaveAttributes());
    ASSERT_TRUE(document->MoveToFirstChild());
    EXPECT_EQ(KVXML::kTextNode, document->GetNodeType());
    // A text node has no attributes, yet the answer is true. Only false is a firm answer; true
    // merely sends the reader to look.
    EXPECT_TRUE(document->MayHaveAttributes());
    // Two steps up are needed, from the text to the second "Paragraph" and from there to
    // "Content", so that the new attribute goes on the root.
    document->MoveToParent();
    document->MoveToParent();
    document->SetAttribute("Version", "4");
    ASSERT_TRUE(document->MoveToFirstChild());
    // Once the document has changed, the bare element must still read as having no attributes,
    // whether or not the reader is allowed to skip it.
    EXPECT_EQ("", document->GetAttribute("Type"));
    KVParagraphDesc desc;
    KVXMLParagraphAttributes(*document).Read(desc);
    EXPECT_EQ("", Describe(desc));
}

}  // namespace
