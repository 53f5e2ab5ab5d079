// Tests of the XML cursor document: cleaning, navigation, attributes, copies, saving and loading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/support/KVTestSupport.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"

namespace {

// Each test builds a document with xmltest::Create or xmltest::Parse, or loads one into a factory
// object, then moves its single cursor and checks what is read there or which bytes are saved.
// Attribute, text and child calls act on the node under the cursor, so the order of the moves
// decides what an expectation means. CreateChild steps into the new child, while AddText leaves
// the cursor on the element. Several tests also check that a failed move or parse leaves the
// cursor where it was. Tables drive the cleaning and attribute tests, and an enum the overwriting
// test.
struct CleaningCase {
    const char* input;
    const char* kept;
};

// Characters XML 1.0 allows stay; the others go without a trace, a lone surrogate (here encoded
// as UTF-8 bytes ED A0 80) and malformed bytes included.
const CleaningCase kCleaningCases[] = {
    {"a\tb\nc\rd", "a\tb\nc\rd"},
    {"form\ffeed", "formfeed"},
    {"one\x01two", "onetwo"},
    {"x\xEF\xBF\xBEy", "xy"},                                // U+FFFE
    {"smile \xF0\x9F\x98\x80!", "smile \xF0\x9F\x98\x80!"},  // an emoji outside the BMP stays whole
    {"lone\xED\xA0\x80surrogate", "lonesurrogate"},
    {"bad\xC3tail", "badtail"},
    {"<&\"'>", "<&\"'>"},
    {"\x01lead", "lead"},
    {"\xC3\xA9t\xC3\xA9 plain", "\xC3\xA9t\xC3\xA9 plain"},
    {"plain", "plain"},
    {"", ""},
};

class KVXercesXMLCleaningTest : public testing::TestWithParam<CleaningCase> {};

// Each row goes through three ways in, text, attribute and CleanText, which must agree:
// "one\x01two" comes back as "onetwo" from all of them.
TEST_P(KVXercesXMLCleaningTest, TextAttributesAndCleanTextDropDisallowedCharacters) {
    const CleaningCase& c = GetParam();
    auto document = xmltest::Create("root");
    document->AddText(c.input);
    document->SetAttribute("Value", c.input);
    EXPECT_EQ(document->GetText(), c.kept);
    EXPECT_EQ(document->GetAttribute("Value"), c.kept);
    EXPECT_EQ(KVXMLFactory::GetInstance().CleanText(c.input), c.kept);
    // The written file parses again and holds the same text.
    auto reread = xmltest::Parse(xmltest::Serialise(*document));
    // XML parsers turn a literal carriage return in text into a line feed, so the row "a\tb\nc\rd"
    // passes only if the writer puts out the return as a character reference.
    EXPECT_EQ(reread->GetText(), c.kept);
    // Attributes are stricter still: a parser turns a literal tab or line break in a value into a
    // space, so these too must be written as references to survive.
    EXPECT_EQ(reread->GetAttribute("Value"), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, KVXercesXMLCleaningTest, testing::ValuesIn(kCleaningCases));

TEST(KVXercesXMLTest, GetTextSkipsEmptyTextChildrenAndIsEmptyWithoutText) {
    auto document = xmltest::Create("root");
    document->CreateChild("A");
    // The empty text is added first on purpose: a GetText that took the first text child as it
    // stands would answer "" and not "abc".
    document->AddText("");
    document->AddText("abc");
    EXPECT_EQ(document->GetText(), "abc");
    document->MoveToParent();
    document->CreateChild("B");
    document->CreateChild("C");
    // Steps back from C to B, whose only child is an element, so there is no text to return.
    document->MoveToParent();
    EXPECT_EQ(document->GetText(), "");
}

// The two readers differ when no number leads the value: the int form answers -1 and the long form
// 0. A caller therefore cannot tell a missing attribute from a stored "-1" by the int form alone.
struct AttributeCase {
    const char* value;  // null: the attribute is missing
    int asInt;
    long asLong;
};

const AttributeCase kAttributeCases[] = {
    {nullptr, -1, 0}, {"12px", 12, 12}, {"x", -1, 0}, {"-7", -7, -7}, {"", -1, 0},
};

class KVXercesXMLAttributeTest : public testing::TestWithParam<AttributeCase> {};

TEST_P(KVXercesXMLAttributeTest, NumbersAreTheLeadingInteger) {
    const AttributeCase& c = GetParam();
    auto document = xmltest::Create("root");
    // The null row sets nothing, so it tests a missing attribute, while the "" row tests one that
    // is present and empty.
    if (c.value) document->SetAttribute("N", c.value);
    EXPECT_EQ(document->GetIntAttribute("N"), c.asInt);
    EXPECT_EQ(document->GetLongAttribute("N"), c.asLong);
}

INSTANTIATE_TEST_SUITE_P(Cases, KVXercesXMLAttributeTest, testing::ValuesIn(kAttributeCases));

TEST(KVXercesXMLTest, AttributesOnlyOnElementsAndGetAttributeThrowsWithoutNode) {
    auto document = xmltest::Parse("<root>text</root>");
    ASSERT_TRUE(document->MoveToFirstChild());
    EXPECT_EQ(document->GetNodeType(), KVXML::kTextNode);
    EXPECT_EQ(document->GetNodeName(), "#text");
    // On a text node the write is dropped without an exception, and the reads below answer as for
    // a missing attribute.
    document->SetAttribute("A", "1");
    EXPECT_EQ(document->GetAttribute("A"), "");
    EXPECT_FALSE(document->HasAttribute("A"));
    // A default handle stands for no node at all. This differs from a node that cannot hold
    // attributes: here GetAttribute throws.
    document->SetCurrentNode(KVXMLNodeHandle());
    // EXPECT_THROW checks the type alone, so the inner catch compares the message and throws
    // again; without the second throw the outer check would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                document->GetAttribute("A");
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Accessing attribute from non-existent node.");
                throw;
            }
        },
        std::runtime_error);
}

TEST(KVXercesXMLTest, MoveToSiblingPrefersItselfThenFollowingThenPreceding) {
    auto document = xmltest::Parse("<root><A i='1'/><B/><A i='2'/><C/></root>");
    ASSERT_TRUE(document->MoveToChild("B"));
    const KVXMLNodeHandle b = document->GetCurrentNode();
    EXPECT_TRUE(document->MoveToSibling("B"));
    EXPECT_EQ(document->GetCurrentNode(), b);
    // From B there is an A on both sides; the following one (i is 2) wins over the preceding one
    // (i is 1).
    ASSERT_TRUE(document->MoveToSibling("A"));
    EXPECT_EQ(document->GetAttribute("i"), "2");
    // No B follows the second A, so the search turns to the preceding siblings and finds the first
    // B again.
    EXPECT_TRUE(document->MoveToSibling("B"));
    EXPECT_EQ(document->GetCurrentNode(), b);
    EXPECT_FALSE(document->MoveToSibling("D"));
    EXPECT_EQ(document->GetCurrentNode(), b);
    EXPECT_TRUE(document->HasPreviousSiblingNamed("A"));
    EXPECT_FALSE(document->HasPreviousSiblingNamed("C"));
    EXPECT_TRUE(document->HasPreviousSiblingOfType(KVXML::kElementNode));
    EXPECT_FALSE(document->HasPreviousSiblingOfType(KVXML::kTextNode));
}

TEST(KVXercesXMLTest, MoveToParentFromTheRootReachesTheDocumentNodeOnce) {
    auto document = xmltest::Create("root");
    // The document node sits above the root element, so one move up succeeds and the second has
    // nowhere to go.
    EXPECT_TRUE(document->MoveToParent());
    EXPECT_EQ(document->GetNodeType(), KVXML::kDocumentNode);
    EXPECT_FALSE(document->MoveToParent());
    EXPECT_FALSE(document->HasParent());
}

// Before, the walk climbed one level only and ended at the first subtree that closed two levels
// below a node with a following sibling, so "D" and "E" were never visited.
TEST(KVXercesXMLTest, MoveToNextNodeVisitsTheWholeDocumentInOrder) {
    // After C the walk must climb from C through B to A before it finds a following sibling, D.
    auto document = xmltest::Parse("<root><A><B><C/></B></A><D><E/></D></root>");
    EXPECT_EQ(xmltest::WalkNames(*document), "root A B C D E");
    // The last node of the document answers false and stays.
    EXPECT_EQ(document->GetNodeName(), "E");
    EXPECT_FALSE(document->MoveToNextNode());
    EXPECT_EQ(document->GetNodeName(), "E");
}

TEST(KVXercesXMLTest, CountElementsCountsEveryElement) {
    auto document = xmltest::Parse("<root><A><B/>text<C/></A><D/></root>");
    // The elements are root, A, B, C and D; the text between B and C is not counted.
    EXPECT_EQ(document->CountElements(), 5);
}

TEST(KVXercesXMLTest, RemoveChildRemovesTheFirstOfTheName) {
    auto document = xmltest::Parse("<root><A i='1'/><B/><A i='2'/></root>");
    EXPECT_TRUE(document->RemoveChild("A"));
    ASSERT_TRUE(document->MoveToChild("A"));
    EXPECT_EQ(document->GetAttribute("i"), "2");
    // RemoveChild looks among the children of the current node, so the cursor must return from A
    // to root before the next removal.
    document->MoveToParent();
    EXPECT_TRUE(document->RemoveChild("A"));
    EXPECT_FALSE(document->RemoveChild("A"));
    // Four elements less the two removed leaves root and B; the refused third call took nothing
    // away.
    EXPECT_EQ(document->CountElements(), 2);
}

// The copy's root holds three children in order: an empty text, the copied Tag and another empty
// text. Code that expects the copied element as the first child would land on the text instead.
TEST(KVXercesXMLTest, CopyCurrentNodeFramesADeepCopyUnderRoot) {
    auto document = xmltest::Parse("<doc><Tag Offset='3'><Inner>x</Inner></Tag></doc>");
    ASSERT_TRUE(document->MoveToChild("Tag"));
    std::unique_ptr<KVXML> copy = document->CopyCurrentNode();
    EXPECT_EQ(copy->GetNodeName(), "root");
    ASSERT_TRUE(copy->MoveToFirstChild());
    EXPECT_EQ(copy->GetNodeType(), KVXML::kTextNode);
    EXPECT_EQ(copy->GetValue(), "");
    ASSERT_TRUE(copy->MoveToNextSibling());
    EXPECT_EQ(copy->GetNodeName(), "Tag");
    EXPECT_EQ(copy->GetAttribute("Offset"), "3");
    ASSERT_TRUE(copy->MoveToNextSibling());
    EXPECT_EQ(copy->GetValue(), "");
    EXPECT_FALSE(copy->MoveToNextSibling());
    // The copy is independent of its source.
    document.reset();
    copy->MoveToParent();
    EXPECT_NE(xmltest::Serialise(*copy).find("<Inner>x</Inner>"), std::string::npos);
}

TEST(KVXercesXMLTest, SaveWritesTheDeclarationAndPrettyPrintedUTF8) {
    auto document = xmltest::Create("Korvel");
    document->SetIntAttribute("Version", 4);
    document->CreateChild("Content");
    document->CreateChild("Paragraph");
    document->AddText("caf\xC3\xA9");
    const std::string text = xmltest::Serialise(*document);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // nothing may precede the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>", 0), 0u) << text;
    EXPECT_NE(text.find("\n<Korvel Version=\"4\">"), std::string::npos) << text;
    // Indentation is two spaces a level, so Content gets two and Paragraph four. An element
    // holding only text stays on one line, since added line breaks would become part of its text.
    EXPECT_NE(text.find("\n  <Content>\n    <Paragraph>caf\xC3\xA9</Paragraph>"), std::string::npos) << text;
}

// A written document with every kind of character that needs care is well formed to another
// reader of XML.
TEST(KVXercesXMLTest, AWrittenDocumentPassesXmllint) {
    auto document = xmltest::Create("Korvel");
    document->SetAttribute("Title", "\"Quotes\" & <angles> \x01\xED\xA0\x80");
    document->CreateChild("Text");
    // XML forbids a literal "]]>" in character data, so its ">" must be escaped, along with the
    // "<" and "&".
    document->AddText("a < b && c > d \f\xEF\xBF\xBE \xF0\x9F\x98\x80 ]]> end");
    kvtest::TempDir dir;
    const std::string file = dir.File("written.kvx");
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // xmllint opens it.
    std::ofstream(file, std::ios::binary) << xmltest::Serialise(*document);
    // Needs xmllint on the path: a missing tool gives a nonzero status and fails the test just as
    // a malformed file does.
    EXPECT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0);
}

enum class SaveForm { kSave, kBuffered };

class KVXercesXMLSaveTest : public testing::TestWithParam<SaveForm> {};

// Before, a save over a stream that held longer content left the old tail after the root
// element, and the file no longer parsed.
TEST_P(KVXercesXMLSaveTest, SavingOverLongerContentLeavesNoTail) {
    auto document = xmltest::Create("root");
    document->AddText("short");
    const std::string expected = xmltest::Serialise(*document);
    KVMemObject block;
    KVOStream stream(block);
    const std::string old(4096, 'x');
    // Leaves the stream at position 4096, so an exact match below shows both that the save starts
    // at the beginning and that the block is cut to the new length.
    stream.WriteBytes(old.data(), static_cast<int>(old.size()));
    if (GetParam() == SaveForm::kSave) {
        document->Save(stream);
    } else {
        document->SaveBuffered(stream);
    }
    const std::string written(reinterpret_cast<const char*>(block.GetData()),
                              static_cast<std::size_t>(block.GetLength()));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(xmltest::Parse(written)->GetText(), "short");
}

INSTANTIATE_TEST_SUITE_P(Forms, KVXercesXMLSaveTest, testing::Values(SaveForm::kSave, SaveForm::kBuffered));

TEST(KVXercesXMLTest, SaveAtPositionAppendsAtTheStreamPosition) {
    auto document = xmltest::Create("root");
    KVMemObject block;
    KVOStream stream(block);
    stream.WriteBytes("HEAD", 4);
    // Unlike the two forms above, this one keeps what is already in the stream and writes after
    // it.
    document->SaveAtPosition(stream);
    const std::string written(reinterpret_cast<const char*>(block.GetData()),
                              static_cast<std::size_t>(block.GetLength()));
    EXPECT_EQ(written.rfind("HEAD<?xml", 0), 0u);
}

TEST(KVXercesXMLTest, AFailedParseKeepsTheDocumentAndCursor) {
    auto document = xmltest::Parse("<root><A/></root>");
    ASSERT_TRUE(document->MoveToChild("A"));
    EXPECT_FALSE(document->LoadText("<root><unclosed></root>"));
    // Empty input counts as a failed parse, not as an empty document.
    EXPECT_FALSE(document->LoadText(""));
    EXPECT_EQ(document->GetNodeName(), "A");
    // A successful load replaces the document and puts the cursor on the new root element.
    EXPECT_TRUE(document->LoadText("<other/>"));
    EXPECT_EQ(document->GetNodeName(), "other");
}

TEST(KVXercesXMLTest, LoadReadsTheBlockBytes) {
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root a='1'>b</root>";
    KVMemObject block;
    block.Write(text.data(), static_cast<int>(text.size()));
    auto document = KVXMLFactory::GetInstance().CreateXML();
    ASSERT_TRUE(document->Load(block));
    EXPECT_EQ(document->GetNodeName(), "root");
    EXPECT_EQ(document->GetAttribute("a"), "1");
    EXPECT_EQ(document->GetText(), "b");
}

// A reused document object loads one file after another.
TEST(KVXercesXMLTest, OneObjectLoadsManyTimes) {
    auto document = KVXMLFactory::GetInstance().CreateXML();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(document->LoadText("<root n='" + std::to_string(i) + "'/>"));
        EXPECT_EQ(document->GetIntAttribute("n"), i);
    }
}

}  // namespace
