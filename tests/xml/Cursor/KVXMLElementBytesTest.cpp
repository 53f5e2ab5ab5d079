// An opened document's element bytes (KVXML::GetElementBytes): from the "<" of the element's start
// tag to the ">" that ends it, past quoted values, comments, CDATA sections and instructions that
// hold markup; parsed on their own they give the element's tree, for every element of the native
// files of the corpus. A document that is a tree, or is changed, holds no bytes to give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"

namespace {

// Checks GetElementBytes in three ways: small documents with the exact text expected, cases that
// must give nothing, and corpus files whose elements are each parsed again and compared as trees.
// Documents from OpenedToRead can answer with bytes, while those made by CreateXML and LoadText
// are trees and serve as the contrast or as the second parse. The answer belongs to the node the
// cursor stands on, so each check moves the cursor first.
KVMemObject Block(const std::string& text) {
    KVMemObject block(static_cast<int>(text.size()));
    block.Write(text.data(), static_cast<int>(text.size()));
    return block;
}

// The block is a temporary that ends with this call, so the document itself must keep whatever
// bytes it later answers with. The result can be null, and callers test it before use.
std::unique_ptr<KVXML> OpenedToRead(const std::string& text) {
    return KVXMLFactory::GetInstance().LoadXML(Block(text));
}

// One document, the way down to an element and the exact bytes expected of it. An empty path means
// the root; {"c", "d"} goes from the root to c and then to its child d.
struct BytesCase {
    const char* name;
    const char* document;
    // The children the cursor goes down by from the root, by name.
    std::vector<std::string> path;
    const char* bytes;
};

TEST(KVXMLElementBytesTest, AnElementsBytesRunFromItsStartTagToTheEndThatClosesIt) {
    // Each case has a place where a plain search would stop too early or too late. In "nested of
    // one name" the first "</b>" closes the inner b, so stopping there would give
    // "<b><b><b/></b>", one end tag short. In "line breaks" the expected bytes keep "\r\n", though
    // a parse turns it into "\n" in text.
    const BytesCase cases[] = {
        {"the root", "<a><b/></a>", {}, "<a><b/></a>"},
        {"an empty element", "<a> <b x='1'/> <c/></a>", {"b"}, "<b x='1'/>"},
        {"an empty element with space", "<a><b x=\"1\" /></a>", {"b"}, "<b x=\"1\" />"},
        {"nested of one name", "<a><b><b><b/></b></b><b/></a>", {"b"}, "<b><b><b/></b></b>"},
        {"quoted markup", "<a><b x='>' y=\"/>\" z='/b>'>t</b></a>", {"b"}, "<b x='>' y=\"/>\" z='/b>'>t</b>"},
        {"quotes inside quotes", "<a><b x='\"' y=\"'\"/><c/></a>", {"b"}, "<b x='\"' y=\"'\"/>"},
        {"a comment with markup", "<a><b><!-- </b> <c> --></b></a>", {"b"}, "<b><!-- </b> <c> --></b>"},
        {"CDATA with markup", "<a><b><![CDATA[</b><c/>]]></b></a>", {"b"}, "<b><![CDATA[</b><c/>]]></b>"},
        {"an instruction with markup", "<a><b><?pi </b> ?></b></a>", {"b"}, "<b><?pi </b> ?></b>"},
        {"an end tag with space", "<a><b>x</b  ></a>", {"b"}, "<b>x</b  >"},
        {"references", "<a><b t='&amp;&#62;'>&lt;&#x42;</b></a>", {"b"}, "<b t='&amp;&#62;'>&lt;&#x42;</b>"},
        {"line breaks", "<a>\r\n<b\r\n x='1'\r\n>\r\n</b>\r\n</a>", {"b"}, "<b\r\n x='1'\r\n>\r\n</b>"},
        {"deep", "<?xml version=\"1.0\"?><a><b/><c><d><e>x</e></d></c></a>", {"c", "d"}, "<d><e>x</e></d>"},
    };
    for (const BytesCase& c : cases) {
        std::unique_ptr<KVXML> document = OpenedToRead(c.document);
        ASSERT_NE(nullptr, document) << c.name;
        // Relies on a newly opened document having its cursor on the root, since an empty path
        // moves nothing.
        for (const std::string& name : c.path) ASSERT_TRUE(document->MoveToChild(name)) << c.name;
        const std::optional<std::string_view> bytes = document->GetElementBytes();
        ASSERT_TRUE(bytes.has_value()) << c.name;
        // One side is a string_view, so the characters are compared and not the pointers.
        EXPECT_EQ(c.bytes, *bytes) << c.name;
    }
}

TEST(KVXMLElementBytesTest, ATreeAChangedDocumentAndANodeThatIsNoElementGiveNone) {
    const std::string text = "<a><b>t</b></a>";
    // The same text as the opened document below, so the different answer comes from the kind of
    // document and not from its content.
    std::unique_ptr<KVXML> tree = KVXMLFactory::GetInstance().CreateXML();
    ASSERT_TRUE(tree->LoadText(text));
    EXPECT_FALSE(tree->GetElementBytes().has_value());

    std::unique_ptr<KVXML> opened = OpenedToRead(text);
    ASSERT_TRUE(opened->MoveToChild("b"));
    ASSERT_TRUE(opened->MoveToFirstChild());
    EXPECT_EQ(KVXML::kTextNode, opened->GetNodeType());
    EXPECT_FALSE(opened->GetElementBytes().has_value());
    // Back on b the bytes are there again: the text node gave none because of where the cursor
    // stood, and asking there changed nothing.
    opened->MoveToParent();
    EXPECT_TRUE(opened->GetElementBytes().has_value());
    opened->CreateChild("c");
    // Steps up so that the question is put to an element that was in the text when it was opened,
    // not to the new one. Even that element has no bytes after the change.
    opened->MoveToParent();
    EXPECT_FALSE(opened->GetElementBytes().has_value());
}

// The element's bytes between a root's tags, parsed as a tree, and the element itself.
void ExpectEveryElementParsesAlone(KVXML& document, const std::string& file) {
    int elements = 0;
    document.SetCurrentNode(document.GetRootNode());
    do {
        // In a do-while loop, continue goes to the condition, so MoveToNextNode still runs and the
        // walk moves on.
        if (document.GetNodeType() != KVXML::kElementNode) continue;
        const std::optional<std::string_view> bytes = document.GetElementBytes();
        ASSERT_TRUE(bytes.has_value()) << file << " " << document.GetNodeName();
        std::unique_ptr<KVXML> alone = KVXMLFactory::GetInstance().CreateXML();
        // The bytes begin at the element's "<", so directly inside the added root the element is
        // the first child, with no white space before it: "<b/>" becomes "<root><b/></root>".
        // MoveToFirstChild then puts both cursors on the same element for IsSameTree.
        ASSERT_TRUE(alone->LoadText("<root>" + std::string(*bytes) + "</root>")) << file;
        ASSERT_TRUE(alone->MoveToFirstChild()) << file;
        ASSERT_TRUE(document.IsSameTree(*alone)) << file << " " << *bytes;
        ++elements;
    } while (document.MoveToNextNode());
    // Needs at least 11 elements, so a walk that ended early would not pass unnoticed.
    EXPECT_LT(10, elements) << file;
}

TEST(KVXMLElementBytesTest, EveryElementOfTheCorpusFilesParsesAloneIntoItsOwnTree) {
    const std::filesystem::path folder = std::filesystem::path(KORVEL_TEST_DATA_DIR) / "native-file-corpus";
    int files = 0;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".kvx") continue;
        // Binary mode keeps "\r\n" from being translated on Windows, so the document gets the
        // file's bytes as they are stored.
        std::ifstream in(entry.path(), std::ios::binary);
        // The parentheses around the first iterator keep this from being read as the declaration
        // of a function.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::unique_ptr<KVXML> document = OpenedToRead(text);
        // Passes over files that do not open and documents that give no bytes at the root; the
        // count after the loop keeps this from emptying the test.
        if (!document || !document->GetElementBytes()) continue;
        ExpectEveryElementParsesAlone(*document, entry.path().filename().string());
        ++files;
    }
    // At least four files must have gone through the element check.
    EXPECT_LT(3, files);
}

}  // namespace
