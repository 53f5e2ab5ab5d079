// The tree document against the library's DOM: the same calls, or the same parsed bytes, give the
// same serialised bytes (the DOM writes an element's attributes in the order of their names, the
// tree in the order they were set, so the two are compared with the attributes sorted), the same
// nodes under the cursor and the same errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "tests/support/KVTestSupport.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVTreeXML.h"
#include "xml/Cursor/detail/KVXercesXML.h"

namespace {

using Build = std::function<void(KVXML&)>;

// The library is initialised before either document is made.
struct LibraryStarted {
    LibraryStarted() { KVXMLFactory::GetInstance().CleanText(""); }
};

struct Both {
    LibraryStarted started;
    KVTreeXML tree;
    KVXercesXML dom;
};

// The serialised text with every start tag's attributes in the order of their names. A value
// holds no raw quote (it is written as &quot;), so the attributes are split at the quotes.
std::string WithSortedAttributes(const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string::npos || open + 1 >= text.size() ||
            !std::isalpha(static_cast<unsigned char>(text[open + 1]))) {
            const std::size_t next = open == std::string::npos ? text.size() : open + 1;
            out.append(text, at, next - at);
            at = next;
            continue;
        }
        std::size_t nameEnd = open + 1;
        while (nameEnd < text.size() && text[nameEnd] != ' ' && text[nameEnd] != '>' && text[nameEnd] != '/')
            ++nameEnd;
        out.append(text, at, nameEnd - at);
        std::vector<std::string> attributes;
        std::size_t cursor = nameEnd;
        while (cursor < text.size() && text[cursor] == ' ') {
            const std::size_t quote = text.find('"', cursor);
            const std::size_t close = text.find('"', quote + 1);
            attributes.push_back(text.substr(cursor, close + 1 - cursor));
            cursor = close + 1;
        }
        std::sort(attributes.begin(), attributes.end());
        for (const std::string& attribute : attributes) out += attribute;
        at = cursor;
    }
    return out;
}

// Every node in document order from the root, with its kind, name, value and attributes asked
// one by one, as readers walk a document.
std::string Walk(KVXML& document, const std::vector<std::string>& attributeNames) {
    std::ostringstream out;
    document.SetCurrentNode(document.GetRootNode());
    do {
        out << document.GetNodeType() << ' ' << document.GetNodeName() << " [" << document.GetValue() << "] {"
            << document.GetText() << "}";
        for (const std::string& name : attributeNames)
            if (document.HasAttribute(name)) out << ' ' << name << '=' << document.GetAttribute(name);
        out << '\n';
    } while (document.MoveToNextNode());
    out << "elements " << document.CountElements();
    return out.str();
}

const std::vector<std::string> kAttributeNames = {"A", "B", "Name", "Zeta", "alpha", "Value", "x"};

struct BuildCase {
    const char* name;
    Build build;
};

const BuildCase kBuildCases[] = {
    {"nested elements with attributes set out of their order",
     [](KVXML& x) {
         x.CreateChild("Content");
         x.CreateChild("Paragraph");
         x.SetAttribute("Zeta", "1");
         x.SetAttribute("Alpha", "2");
         x.SetAttribute("alpha", "3");
         x.SetAttribute("Beta", "4");
         x.SetAttribute("Alpha", "5");  // set again
         x.CreateChild("Text");
         x.AddText("Hello");
         x.MoveToParent();
         x.CreateChild("Empty");
         x.MoveToParent();
         x.MoveToParent();
         x.MoveToParent();
         x.CreateChild("Second");
     }},
    {"escapes in texts and attributes",
     [](KVXML& x) {
         x.SetAttribute("A", "quote \" apos ' amp & lt < gt > tab \t lf \n cr \r end");
         x.CreateChild("Text");
         x.AddText("amp & lt < gt > quote \" apos ' tab \t lf \n cr \r ]]> end");
     }},
    {"mixed content, empty texts and texts of white space",
     [](KVXML& x) {
         x.AddText("lead ");
         x.CreateChild("B");
         x.AddText("bold");
         x.MoveToParent();
         x.AddText("");
         x.AddText("\n    ");
         x.CreateChild("After");
         x.AddText("  ");
         x.MoveToParent();
         x.AddText("\n  \n");
         x.CreateChild("Last");
         x.MoveToParent();
         x.AddText("tail");
     }},
    {"copies of a node and of a document",
     [](KVXML& x) {
         x.CreateChild("Source");
         x.SetAttribute("Name", "ANNA");
         x.CreateChild("Paragraph");
         x.AddText("beat");
         x.MoveToParent();
         const std::unique_ptr<KVXML> copy = x.CopyCurrentNode();
         x.MoveToParent();
         x.CreateChild("Target");
         x.AppendCopyOf(*copy);
         copy->SetCurrentNode(copy->GetRootNode());
         x.AppendCopyOf(*copy);
         x.RemoveChild("Nothing");
         x.MoveToParent();
         x.MoveToChild("Source");
         x.RemoveAttribute("Name");
         x.RemoveChild("Paragraph");
     }},
    {"characters outside ASCII and some XML does not allow",
     [](KVXML& x) {
         x.SetAttribute("Value", "caf\xC3\xA9 \xF0\x9F\x98\x80 form\ffeed");
         x.CreateChild("T");
         x.AddText("na\xC3\xAFve\x01 \xE2\x80\x94 dash");
     }},
    {"deep nesting",
     [](KVXML& x) {
         for (int i = 0; i < 40; ++i) {
             x.CreateChild("Level");
             x.SetIntAttribute("Depth", i);
             if (i % 7 == 0) x.AddText("t");
         }
     }},
};

class KVTreeXMLBuildTest : public testing::TestWithParam<BuildCase> {};

TEST_P(KVTreeXMLBuildTest, TheSameCallsGiveTheSameBytesAndNodes) {
    Both both;
    for (KVXML* document : std::initializer_list<KVXML*>{&both.tree, &both.dom}) {
        document->CreateDocument("Korvel");
        GetParam().build(*document);
    }
    const std::string bytes = both.dom.SaveToString();
    EXPECT_EQ(bytes, WithSortedAttributes(both.tree.SaveToString()));
    EXPECT_EQ(Walk(both.dom, kAttributeNames), Walk(both.tree, kAttributeNames));
    // Read back, each holds the same nodes, and the tree gives the same bytes again (the DOM's
    // printer begins another line before an element after a text that ends in one, so a text
    // beside elements grows by a line at each of its saves).
    ASSERT_TRUE(both.tree.LoadText(bytes));
    ASSERT_TRUE(both.dom.LoadText(bytes));
    EXPECT_EQ(Walk(both.dom, kAttributeNames), Walk(both.tree, kAttributeNames));
    EXPECT_EQ(bytes, WithSortedAttributes(both.tree.SaveToString()));
}

INSTANTIATE_TEST_SUITE_P(Cases, KVTreeXMLBuildTest, testing::ValuesIn(kBuildCases),
                         [](const testing::TestParamInfo<BuildCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// Parsed documents as other programs and older versions wrote them.
const char* const kParsedCases[] = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<Korvel>\n\n  <Content>\n    <P A=\"1\" "
    "B=\"2\">\n      <Text>hello &amp; bye</Text>\n    </P>\n  </Content>\n\n</Korvel>\n",
    "<Korvel><Content><P>one</P><P/>text<!--a comment--><P>two</P></Content></Korvel>",
    "<Korvel>\n        <Deep>\n  <Shallow/>\n</Deep>    </Korvel>",
};

class KVTreeXMLParsedTest : public testing::TestWithParam<const char*> {};

TEST_P(KVTreeXMLParsedTest, TheSameBytesParsedGiveTheSameBytesAndNodes) {
    Both both;
    ASSERT_TRUE(both.dom.LoadText(GetParam()));
    ASSERT_TRUE(both.tree.LoadText(GetParam()));
    EXPECT_EQ(both.dom.SaveToString(), WithSortedAttributes(both.tree.SaveToString()));
    EXPECT_EQ(Walk(both.dom, kAttributeNames), Walk(both.tree, kAttributeNames));
    // A copy of the root made in each is written the same as well.
    both.dom.SetCurrentNode(both.dom.GetRootNode());
    both.tree.SetCurrentNode(both.tree.GetRootNode());
    EXPECT_EQ(both.dom.CopyCurrentNode()->SaveToString(),
              WithSortedAttributes(both.tree.CopyCurrentNode()->SaveToString()));
}

INSTANTIATE_TEST_SUITE_P(Cases, KVTreeXMLParsedTest, testing::ValuesIn(kParsedCases));

// Texts that end a line before an element, a comment or an instruction. The tree holds the nodes
// the DOM holds, and a save read again gives the same bytes: the line is the one the last save
// began there, not one more (the DOM's printer begins another at each save).
const char* const kLineCases[] = {
    "<?xml version=\"1.0\" standalone=\"yes\"?>\n<!-- before -->\n<Korvel>\n\t<A>x</A>\r\n  <!-- inside "
    "-->\n  <B><![CDATA[a < b & c]]></B>\n  <?target some data?>\n  <C>only<!--c--></C>\n</Korvel>\n<!-- "
    "after "
    "-->",
    "<Korvel>lead<A/>middle<B>x<C/>y</B>tail</Korvel>",
    "<Korvel><A>t<!--c--><B/>u<?pi data?><C>v</C></A></Korvel>",
    "<Korvel><A>text\n    <B/>\n  </A>\n  <D/>   \n</Korvel><!--after--><?pi?>",
};

class KVTreeXMLLineTest : public testing::TestWithParam<const char*> {};

TEST_P(KVTreeXMLLineTest, ASaveReadAgainGivesTheSameBytes) {
    Both both;
    ASSERT_TRUE(both.dom.LoadText(GetParam()));
    ASSERT_TRUE(both.tree.LoadText(GetParam()));
    EXPECT_EQ(Walk(both.dom, kAttributeNames), Walk(both.tree, kAttributeNames));
    const std::string first = both.tree.SaveToString();
    ASSERT_TRUE(both.tree.LoadText(first));
    EXPECT_EQ(first, both.tree.SaveToString());
    both.tree.SetCurrentNode(both.tree.GetRootNode());
    const std::string copy = both.tree.CopyCurrentNode()->SaveToString();
    KVTreeXML again;
    ASSERT_TRUE(again.LoadText(copy));
    EXPECT_EQ(copy, again.SaveToString());
}

INSTANTIATE_TEST_SUITE_P(Cases, KVTreeXMLLineTest, testing::ValuesIn(kLineCases));

// Bytes the fast parse leaves to the full parser, or that look like its common case and are not:
// each is refused, or read to the same nodes, as the DOM does.
const char* const kEdgeInputs[] = {
    "<Korvel/>trailing",
    "leading<Korvel/>",
    "<Korvel/><Second/>",
    "<Korvel>&undefined;</Korvel>",
    "<Korvel>bell \x07 character</Korvel>",
    "<Korvel>bad \xC3 byte</Korvel>",
    "<Korvel>overlong \xC0\xAF slash</Korvel>",
    "<Korvel A=\"1\" A=\"2\"/>",
    "<Korvel><1bad/></Korvel>",
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Korvel>caf\xE9</Korvel>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a & b --><Korvel>x</Korvel>\n<!-- after -->\n",
    "<Korvel><![CDATA[a & b < c]]>&#x41;&#66;&amp;</Korvel>",
    "<Korvel><!-- inside --><?pi data?></Korvel><?after?>",
    "\xEF\xBB\xBF<Korvel>with a byte order mark</Korvel>",
    "<Korvel><open></Korvel>",
    "",
};

class KVTreeXMLEdgeTest : public testing::TestWithParam<const char*> {};

TEST_P(KVTreeXMLEdgeTest, TheTreeRefusesOrReadsWhatTheDOMDoes) {
    Both both;
    const bool dom = both.dom.LoadText(GetParam());
    ASSERT_EQ(dom, both.tree.LoadText(GetParam()));
    if (!dom) return;
    EXPECT_EQ(both.dom.SaveToString(), WithSortedAttributes(both.tree.SaveToString()));
    EXPECT_EQ(Walk(both.dom, kAttributeNames), Walk(both.tree, kAttributeNames));
}

INSTANTIATE_TEST_SUITE_P(Cases, KVTreeXMLEdgeTest, testing::ValuesIn(kEdgeInputs));

TEST(KVTreeXMLTest, TheReferenceScreenplayFileReadsAndWritesAsTheDOMDoes) {
    std::ifstream file(KORVEL_TEST_DATA_DIR "/reference-opening.kvx", std::ios::binary);
    ASSERT_TRUE(file);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Both both;
    ASSERT_TRUE(both.dom.LoadText(bytes));
    ASSERT_TRUE(both.tree.LoadText(bytes));
    EXPECT_EQ(both.dom.SaveToString(), WithSortedAttributes(both.tree.SaveToString()));
    EXPECT_EQ(Walk(both.dom, kAttributeNames), Walk(both.tree, kAttributeNames));
}

// Seeded random documents made by the building calls, in both.
TEST(KVTreeXMLTest, RandomlyBuiltDocumentsGiveTheSameBytes) {
    static const char* const kNames[] = {"A", "B", "Name", "Zeta", "alpha", "Value", "x"};
    static const char* const kTexts[] = {"", " ", "\n  ", "plain", "a&b<c>d\"e'f", "\t\r\n", "caf\xC3\xA9"};
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        Both both;
        std::vector<std::function<void(KVXML&)>> steps;
        for (int i = 0; i < 60; ++i) {
            const int name = pick(7);
            const int text = pick(7);
            switch (pick(5)) {
                case 0:
                    steps.push_back([=](KVXML& x) { x.CreateChild(kNames[name]); });
                    break;
                case 1:
                    steps.push_back([=](KVXML& x) { x.AddText(kTexts[text]); });
                    break;
                case 2:
                    steps.push_back([=](KVXML& x) { x.SetAttribute(kNames[name], kTexts[text]); });
                    break;
                case 3:
                    steps.push_back([](KVXML& x) {
                        if (x.GetCurrentNode() != x.GetRootNode()) x.MoveToParent();
                    });
                    break;
                default:
                    steps.push_back([=](KVXML& x) { x.RemoveAttribute(kNames[name]); });
                    break;
            }
        }
        for (KVXML* document : std::initializer_list<KVXML*>{&both.tree, &both.dom}) {
            document->CreateDocument("root");
            for (const auto& step : steps) step(*document);
        }
        ASSERT_EQ(both.dom.SaveToString(), WithSortedAttributes(both.tree.SaveToString())) << "seed " << seed;
    }
}

// The program writes no document type, and both documents refuse one before its declarations
// are read; before, its entities were expanded (a long one referenced often grew to gigabytes).
TEST(KVTreeXMLTest, ADocumentTypeIsRefusedAndTheDocumentHeldIsKept) {
    const char* const text =
        "<!DOCTYPE Korvel [<!ENTITY who \"the writer\">]><Korvel A=\"&who;\">by &who; &amp; co</Korvel>";
    Both both;
    for (KVXML* document : std::initializer_list<KVXML*>{&both.tree, &both.dom}) {
        ASSERT_TRUE(document->LoadText("<held>kept</held>"));
        EXPECT_FALSE(document->LoadText(text));
        EXPECT_EQ("held", document->GetNodeName());
        EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<held>kept</held>\n",
                  document->SaveToString());
    }
}

int ErrorCode(const std::function<void()>& call) {
    try {
        call();
    } catch (const KVException& error) {
        return error.GetErrorCode();
    }
    return 0;
}

TEST(KVTreeXMLTest, NamesAndPlacesTheDOMRefusesAreRefusedWithItsCodes) {
    Both both;
    for (KVXML* document : std::initializer_list<KVXML*>{&both.tree, &both.dom}) {
        document->CreateDocument("root");
        EXPECT_EQ(5, ErrorCode([&] { document->CreateChild("1st"); }));
        EXPECT_EQ(5, ErrorCode([&] { document->CreateChild("two words"); }));
        EXPECT_EQ(5, ErrorCode([&] { document->SetAttribute("bad name", "v"); }));
        ASSERT_TRUE(document->MoveToParent());  // the document node
        EXPECT_EQ(KVXML::kDocumentNode, document->GetNodeType());
        EXPECT_EQ(3, ErrorCode([&] { document->CreateChild("second-root"); }));
        EXPECT_EQ(3, ErrorCode([&] { document->AddText("text beside the root"); }));
        EXPECT_FALSE(document->HasParent());
    }
    EXPECT_EQ(both.dom.SaveToString(), WithSortedAttributes(both.tree.SaveToString()));
}

TEST(KVTreeXMLTest, AFailedParseKeepsTheDocumentAndCursor) {
    KVXMLFactory::GetInstance().CleanText("");
    KVTreeXML tree;
    tree.CreateDocument("kept");
    tree.CreateChild("Child");
    EXPECT_FALSE(tree.LoadText("<broken><unclosed></broken>"));
    EXPECT_EQ("Child", tree.GetNodeName());
    EXPECT_EQ(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<kept>\n\n  <Child/>\n\n</kept>\n",
        tree.SaveToString());
}

}  // namespace
