// A document opened to be read (KVXMLFactory::LoadXML: a cursor over its parse's table for the
// documents the format writes) must answer every question as the tree document parsed from the
// same bytes does, refuse what the tree refuses, and behave as the tree once it is changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"

namespace {

KVMemObject Block(const std::string& text) {
    KVMemObject block(static_cast<int>(text.size()));
    block.Write(text.data(), static_cast<int>(text.size()));
    return block;
}

std::unique_ptr<KVXML> ParsedAsTree(const std::string& text) {
    std::unique_ptr<KVXML> document = KVXMLFactory::GetInstance().CreateXML();
    if (!document->LoadText(text)) return nullptr;
    return document;
}

std::unique_ptr<KVXML> OpenedToRead(const std::string& text) {
    return KVXMLFactory::GetInstance().LoadXML(Block(text));
}

// The names the documents below use, asked of every node.
const char* const kNames[] = {"Type",    "a",    "b",         "Font",  "Size",     "Version",
                              "missing", "Text", "Paragraph", "#text", "#comment", "#cdata-section",
                              "child",   "pi"};

// What the cursor answers at the node it stands on.
std::string Describe(KVXML& document) {
    std::ostringstream out;
    out << document.GetNodeType() << " <" << document.GetNodeName() << "> value=[" << document.GetValue()
        << "] text=[" << document.GetText() << "] parent=" << document.HasParent()
        << " before=" << document.HasPreviousSiblingOfType(KVXML::kElementNode)
        << document.HasPreviousSiblingOfType(KVXML::kTextNode);
    for (const char* name : kNames) {
        out << " " << name << "=" << document.HasAttribute(name) << document.HasPreviousSiblingNamed(name);
        if (document.GetNodeType() == KVXML::kElementNode)
            out << "[" << document.GetAttribute(name) << "]" << document.GetIntAttribute(name) << ","
                << document.GetLongAttribute(name);
    }
    out << " copy=" << document.CopyCurrentNode()->SaveToString();
    return out.str();
}

// Where each named move leads from the node (the cursor comes back).
std::string DescribeMoves(KVXML& document) {
    std::ostringstream out;
    const KVXMLNodeHandle here = document.GetCurrentNode();
    using Move = bool (KVXML::*)(const std::string&);
    for (const Move move :
         {Move(&KVXML::MoveToChild), Move(&KVXML::MoveToSibling), Move(&KVXML::MoveToNextSiblingNamed)}) {
        for (const char* name : kNames) {
            const bool moved = (document.*move)(name);
            out << moved;
            if (moved) out << "<" << document.GetNodeName() << ":" << document.GetValue() << ">";
            document.SetCurrentNode(here);
        }
    }
    const bool child = document.MoveToFirstChild();
    out << child << document.GetNodeName();
    document.SetCurrentNode(here);
    const bool next = document.MoveToNextSibling();
    out << next << document.GetNodeName();
    document.SetCurrentNode(here);
    return out.str();
}

// Every node of the document in order, as the cursor walks it from the document node.
std::vector<std::string> Walk(KVXML& document) {
    std::vector<std::string> nodes;
    while (document.MoveToParent()) {
    }
    nodes.push_back("elements=" + std::to_string(document.CountElements()));
    do {
        nodes.push_back(Describe(document) + " moves=" + DescribeMoves(document));
    } while (document.MoveToNextNode());
    return nodes;
}

void ExpectSameDocument(const std::string& text) {
    std::unique_ptr<KVXML> tree = ParsedAsTree(text);
    std::unique_ptr<KVXML> read = OpenedToRead(text);
    ASSERT_EQ(tree != nullptr, read != nullptr) << text.substr(0, 200);
    if (!tree) return;
    EXPECT_EQ(tree->GetNodeName(), read->GetNodeName());
    EXPECT_EQ(Walk(*tree), Walk(*read));
    EXPECT_EQ(tree->SaveToString(), read->SaveToString());
}

const char* const kDocuments[] = {
    "<root/>",
    "<root a=\"1\" b=\"two\">text</root>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<Korvel Version=\"4\">\n  <Content>\n"
    "    <Paragraph Type=\"Action\">\n      <Text Font=\"Courier\" Size=\"12\">Hello &amp; "
    "&lt;bye&gt; &#233;&#x263A;</Text>\n    </Paragraph>\n    <Paragraph Type=\"\"><Text/></Paragraph>\n"
    "  </Content>\n</Korvel>\n",
    "<!-- before --><?pi some data?>\n<root><!--inside--><child a=\"&quot;q&apos;\">x</child>"
    "<![CDATA[<raw>]]><?pi inner?>tail</root>\n<!-- after -->",
    "\xEF\xBB\xBF<root>\n\t<a b=\"\t\n\r\">\r\n</a> <a/> <b> </b></root>",
    "<root><a><b><c><d>deep</d></c></b></a><a>second</a></root>",
    "<root a=\"x\" a2=\"y\"><child>1</child><child>2</child><other/><child>3</child></root>",
    "<root>caf\xC3\xA9 \xF0\x9F\x98\x80</root>",
};

TEST(KVXMLReadDocumentTest, EveryDocumentAnswersAsItsTree) {
    for (const char* text : kDocuments) {
        SCOPED_TRACE(text);
        ExpectSameDocument(text);
    }
}

TEST(KVXMLReadDocumentTest, TheGoldenFilesAnswerAsTheirTrees) {
    int files = 0;
    for (const char* folder : {KORVEL_TEST_DATA_DIR, KORVEL_TEST_DATA_DIR "/native-file-corpus"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".kvx") continue;
            SCOPED_TRACE(entry.path().string());
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            std::unique_ptr<KVXML> tree = ParsedAsTree(text);
            std::unique_ptr<KVXML> read = OpenedToRead(text);
            ASSERT_EQ(tree != nullptr, read != nullptr);
            if (!tree) continue;
            EXPECT_EQ(tree->CountElements(), read->CountElements());
            // Node by node without the moves, which the small documents above cover.
            while (tree->MoveToParent() && read->MoveToParent()) {
            }
            do {
                ASSERT_EQ(Describe(*tree), Describe(*read));
            } while (tree->MoveToNextNode() && read->MoveToNextNode());
            EXPECT_FALSE(read->MoveToNextNode());
            EXPECT_EQ(tree->SaveToString(), read->SaveToString());
            ++files;
        }
    }
    EXPECT_GT(files, 0);
}

// What the document opened to be read refuses, the tree refuses too, and the other way round:
// damaged files, documents outside the common case (decided by the full parser) and documents
// past the limits.
TEST(KVXMLReadDocumentTest, DamagedAndUncommonDocumentsGetTheTreesVerdict) {
    const std::string trailingSpace(3000, ' ');
    std::string nested;
    for (int i = 0; i < 1100; ++i) nested += "<a>";
    for (int i = 0; i < 1100; ++i) nested += "</a>";
    const std::vector<std::string> texts = {
        "",
        "   ",
        "<root>",
        "<root></other>",
        "<root a=\"1\" a=\"2\"/>",
        "<root/><second/>",
        "<root/>tail",
        "text<root/>",
        "<root>&undefined;</root>",
        "<root>&#1;</root>",
        "<root>&#xD800;</root>",
        "<root>a\x01"
        "b</root>",
        "<root>bad\xC3</root>",
        "<root>\xED\xA0\x80</root>",
        "<!DOCTYPE root><root/>",
        "<!DOCTYPE root [<!ENTITY e \"x\">]><root>&e;</root>",
        "<!DOCTYPE root SYSTEM \"file:///etc/passwd\"><root/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><root>caf\xE9</root>",
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><root/>",
        "<1root/>",
        "<root 1a=\"x\"/>",
        "<root><![CDATA[x]]></root>",
        "<![CDATA[x]]><root/>",
        "<root a=\"<\"/>",
        "<root>]]></root>",
        "<root>" + nested + "</root>",
        "<root attribute=\"" + std::string(1024 * 1024 + 1, 'x') + "\"/>",
        "<?xml version=\"1.0\"?><root/>" + trailingSpace,
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        ExpectSameDocument(text);
    }
}

// The common case is told from the rest eight bytes at a time: a character that needs a closer
// look is found at every place of a word, and a document XML refuses is refused.
TEST(KVXMLReadDocumentTest, ACharacterNeedingACloserLookIsFoundAtEveryPlace) {
    struct Needle {
        const char* text;
        bool allowed;
    };
    const Needle needles[] = {
        {"\x01", false},
        {"\x1F", false},
        {"\t", true},
        {"\n", true},
        {"&amp;", true},
        {"&#65;", true},
        {"&bogus;", false},
        {"&", false},
        {"\x7F", true},
        {"\xC3\xA9", true},
        {"\xC3", false},
        {"\xED\xA0\x80", false},
        {"\xF0\x9F\x98\x80", true},
        {"&#1;", false},
        {"&#xFFFE;", false},
        {"&#x10FFFF;", true},
        {"&#99999999999;", false},
    };
    for (const Needle& needle : needles) {
        for (int before = 0; before < 17; ++before) {
            const std::string text = "<root>" + std::string(static_cast<std::size_t>(before), 'x') +
                                     needle.text + std::string(9, 'y') + "</root>";
            SCOPED_TRACE(testing::Message() << before << " " << needle.text);
            EXPECT_EQ(needle.allowed, OpenedToRead(text) != nullptr);
            ExpectSameDocument(text);
        }
    }
}

// A change turns the document into a tree once: the cursor and the handles taken before hold,
// and it writes what the tree would.
TEST(KVXMLReadDocumentTest, ChangesAfterReadingAreTheTreesWithHandlesKept) {
    const std::string text = kDocuments[2];
    std::unique_ptr<KVXML> tree = ParsedAsTree(text);
    std::unique_ptr<KVXML> read = OpenedToRead(text);
    ASSERT_TRUE(tree && read);
    for (KVXML* document : {tree.get(), read.get()}) {
        ASSERT_TRUE(document->MoveToChild("Content"));
        const KVXMLNodeHandle content = document->GetCurrentNode();
        ASSERT_TRUE(document->MoveToChild("Paragraph"));
        const KVXMLNodeHandle paragraph = document->GetCurrentNode();
        document->SetAttribute("Added", "yes");
        document->CreateChild("New");
        document->AddText("made");
        document->SetCurrentNode(content);
        EXPECT_EQ("Content", document->GetNodeName());
        document->SetIntAttribute("Count", 2);
        document->SetCurrentNode(paragraph);
        EXPECT_EQ("yes", document->GetAttribute("Added"));
        EXPECT_TRUE(document->RemoveChild("Text"));
        document->RemoveAttribute("Type");
    }
    EXPECT_EQ(tree->SaveToString(), read->SaveToString());
    EXPECT_EQ(Walk(*tree), Walk(*read));
}

// Copies between the two kinds: a tree takes the read document's nodes, and equal trees are
// equal whichever side asks.
TEST(KVXMLReadDocumentTest, NodesCopyAndCompareAcrossTheKinds) {
    const std::string text = kDocuments[3];
    std::unique_ptr<KVXML> tree = ParsedAsTree(text);
    std::unique_ptr<KVXML> read = OpenedToRead(text);
    ASSERT_TRUE(tree && read);
    ASSERT_TRUE(tree->MoveToChild("child") && read->MoveToChild("child"));
    EXPECT_TRUE(read->IsSameTree(*tree));
    EXPECT_TRUE(tree->IsSameTree(*read));
    EXPECT_TRUE(read->IsSameTree(*read));
    std::unique_ptr<KVXML> other = OpenedToRead(text);
    ASSERT_TRUE(other->MoveToChild("child"));
    EXPECT_TRUE(read->IsSameTree(*other));
    other->MoveToParent();
    EXPECT_FALSE(read->IsSameTree(*other));
    EXPECT_FALSE(tree->IsSameTree(*other));

    std::unique_ptr<KVXML> fromTree = KVXMLFactory::GetInstance().CreateXML();
    std::unique_ptr<KVXML> fromRead = KVXMLFactory::GetInstance().CreateXML();
    fromTree->CreateDocument("out");
    fromRead->CreateDocument("out");
    fromTree->AppendCopyOf(*tree);
    fromRead->AppendCopyOf(*read);
    EXPECT_EQ(fromTree->SaveToString(), fromRead->SaveToString());
    // The document node copies its root element.
    tree->MoveToParent();
    tree->MoveToParent();
    read->MoveToParent();
    read->MoveToParent();
    EXPECT_EQ(tree->CopyCurrentNode()->SaveToString(), read->CopyCurrentNode()->SaveToString());
}

// A failed load keeps the document read, and a good one replaces it as the tree's would.
TEST(KVXMLReadDocumentTest, LoadingAgainKeepsOrReplacesAsTheTree) {
    std::unique_ptr<KVXML> read = OpenedToRead("<held>kept</held>");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->LoadText("<!DOCTYPE x><x/>"));
    EXPECT_EQ("held", read->GetNodeName());
    EXPECT_EQ("kept", read->GetText());
    EXPECT_TRUE(read->LoadText("<other a=\"1\"/>"));
    EXPECT_EQ("other", read->GetNodeName());
    EXPECT_EQ("1", read->GetAttribute("a"));
}

}  // namespace
