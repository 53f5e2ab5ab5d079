// The one-pass parse of the program's open against the library's DOM: seeded random documents of
// every construct the format and other writers use, damaged at random places, get the DOM's
// verdict and, when read, the DOM's nodes, names, values and attributes. And the document opened
// from a block keeps the block's bytes instead of a copy.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVReadXML.h"
#include "xml/Cursor/detail/KVTreeXMLFastReader.h"
#include "xml/Cursor/detail/KVXercesXML.h"

namespace {

struct LibraryStarted {
    LibraryStarted() { KVXMLFactory::GetInstance().CleanText(""); }
};

KVMemObject Block(const std::string& text) {
    KVMemObject block(static_cast<int>(text.size()));
    block.Write(text.data(), static_cast<int>(text.size()));
    return block;
}

const std::vector<std::string> kAttributeNames = {"a", "b", "Type", "x:y"};

// Every node in document order from the document node, as readers walk a document.
std::string Walk(KVXML& document) {
    std::ostringstream out;
    document.SetCurrentNode(document.GetRootNode());
    document.MoveToParent();
    while (document.MoveToNextNode()) {
        out << document.GetNodeType() << ' ' << document.GetNodeName() << " [" << document.GetValue() << "] {"
            << document.GetText() << "} " << document.HasPreviousSiblingOfType(KVXML::kElementNode)
            << document.HasPreviousSiblingOfType(KVXML::kTextNode) << document.HasPreviousSiblingNamed("a");
        if (document.GetNodeType() == KVXML::kElementNode)
            for (const std::string& name : kAttributeNames)
                if (document.HasAttribute(name))
                    out << ' ' << name << "=[" << document.GetAttribute(name) << ']';
        out << '\n';
    }
    out << "elements " << document.CountElements();
    return out.str();
}

// Random documents: mostly what the format writes, with the characters, references, line
// breaks, sections and names other writers give, and now and then one fault. Each draw is a
// statement of its own, so that a seed makes the same document whichever compiler built the test.
class DocumentMaker {
public:
    explicit DocumentMaker(unsigned seed) : mRandom(seed) {}

    std::string Make() {
        std::string text;
        if (Chance(5)) text += "\xEF\xBB\xBF";
        if (Chance(70)) text += Chance(3) ? Pick(kBadDeclarations) : Pick(kDeclarations);
        if (Chance(20)) text += Chance(3) ? Pick(kBadAround) : Pick(kAround);
        if (Chance(20)) text += "\n";
        Element(text, 0);
        if (Chance(20)) text += Pick(kAround);
        if (Chance(3)) text += Pick(kTails);
        return text;
    }

private:
    static constexpr const char* kDeclarations[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n",
        "<?xml version='1.0'?>",
        "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n",
        "<?xml version = \"1.0\" encoding = 'utf-8' ?>",
    };
    static constexpr const char* kBadDeclarations[] = {
        "<?xml version=\"1.1\"?>",
        "<?xml version=\"1.0\" standalone=\"maybe\"?>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
        "<?xml version=\"1.0\"encoding=\"UTF-8\"?>",
        " <?xml version=\"1.0\"?>",
    };
    static constexpr const char* kAround[] = {
        "<!-- note -->", "<?pi data?>", "\n\t \r\n", "<!---->", "<?pi?>",
    };
    static constexpr const char* kBadAround[] = {"<!-- a -- b -->", "<?xml x?>", "text"};
    static constexpr const char* kTails[] = {"tail", "<second/>", "&amp;", "<![CDATA[x]]>", "</extra>"};
    static constexpr const char* kNames[] = {"Paragraph", "Text", "a",   "b",   "x:y",
                                             "_n",        "n.1",  "n-2", "Type"};
    static constexpr const char* kBadNames[] = {"1bad", "caf\xC3\xA9", "-n", "a b", ""};
    // Pieces of texts and values: plain runs, white space of every kind, references good and bad,
    // characters outside ASCII, bytes XML refuses, markup characters.
    static constexpr const char* kPieces[] = {
        "Hello",
        " ",
        "world.",
        "\t",
        "\n",
        "\r\n",
        "\r",
        "&amp;",
        "&lt;",
        "&gt;",
        "&quot;",
        "&apos;",
        "&#10;",
        "&#13;",
        "&#x263A;",
        "&#65;",
        "caf\xC3\xA9",
        "\xE2\x80\x94",
        "\xF0\x9F\x98\x80",
        ">",
        "]]",
        "]",
        "'",
        "\"",
        "-",
        "?",
        "=",
    };
    static constexpr const char* kBadPieces[] = {
        "&bogus;", "&", "&#1;", "&#xD800;", "\x01", "\xC3", "\xED\xA0\x80", "]]>", "<", "\xEF\xBF\xBE",
    };

    bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(mRandom) < percent; }
    template <std::size_t N>
    const char* Pick(const char* const (&from)[N]) {
        return from[std::uniform_int_distribution<std::size_t>(0, N - 1)(mRandom)];
    }
    int Count(int most) { return std::uniform_int_distribution<int>(0, most)(mRandom); }

    std::string Name() { return Chance(1) ? Pick(kBadNames) : Pick(kNames); }
    static void ReplaceFourByteCharacters(std::string& run) {
        for (std::size_t at = run.find("\xF0\x9F\x98\x80"); at != std::string::npos;
             at = run.find("\xF0\x9F\x98\x80"))
            run.replace(at, 4, "\xC3\xA9");
    }
    std::string Run(int pieces) {
        std::string run;
        for (int i = 0; i < pieces; ++i) run += Chance(1) ? Pick(kBadPieces) : Pick(kPieces);
        return run;
    }

    void Attributes(std::string& text) {
        const int count = Count(3);
        for (int i = 0; i < count; ++i) {
            text += Chance(2) ? "" : (Chance(5) ? "\n\t" : " ");
            text += Chance(97) ? kAttributeNames[static_cast<std::size_t>(Count(3))] : Name();
            text += Chance(5) ? " = " : "=";
            const char quote = Chance(20) ? '\'' : '"';
            std::string value = Run(Count(4));
            // The quote of the value ends it: it stays out but for a fault now and then.
            if (!Chance(1))
                for (char& c : value)
                    if (c == quote) c = 'q';
            text += quote + value + quote;
        }
        if (Chance(2)) text += " ";
    }

    void Element(std::string& text, int depth) {
        const std::string name = Name();
        text += "<" + name;
        Attributes(text);
        if (depth > 3 || Chance(25)) {
            text += Chance(1) ? "/ >" : "/>";
            return;
        }
        text += ">";
        const int children = Count(4);
        for (int i = 0; i < children; ++i) {
            const int kind = Count(99);
            if (kind < 40) {
                text += Run(Count(5));
            } else if (kind < 80) {
                Element(text, depth + 1);
            } else if (kind < 87) {
                const std::string body = Run(Count(3));
                text += "<!--" + body + (Chance(3) ? "--" : "") + "-->";
            } else if (kind < 93) {
                text += "<![CDATA[" + Run(Count(3)) + "]]>";
            } else {
                text += Chance(5) ? "<?xml" : "<?pi";
                const bool spaced = Chance(70);
                std::string data = Run(Count(2));
                // Run straight on, the data is part of the target's name. The DOM refuses a
                // four-byte character in a target though it takes one in element and attribute
                // names, as XML names allow; the open takes it in every name.
                if (!spaced) ReplaceFourByteCharacters(data);
                text += (spaced ? " " : "") + data + "?>";
            }
        }
        const std::string end = Chance(1) ? std::string("other") : name;
        text += "</" + end + (Chance(10) ? " " : "") + ">";
    }

    std::mt19937 mRandom;
};

// Before, the common case was read by a parse and two more walks over its nodes (pugixml's tree,
// then a table of it); the one pass must give every verdict and node the DOM gives.
TEST(KVXMLOnePassParseTest, RandomDocumentsGetTheDOMsVerdictAndNodes) {
    LibraryStarted started;
    int read = 0;
    int readByTheOnePass = 0;
    int refused = 0;
    for (unsigned seed = 1; seed <= 4000; ++seed) {
        const std::string text = DocumentMaker(seed).Make();
        SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << text);
        KVXercesXML dom;
        const bool taken = dom.LoadText(text);
        const std::unique_ptr<KVXML> opened = KVXMLFactory::GetInstance().OpenXML(Block(text));
        ASSERT_EQ(taken, opened != nullptr);
        const std::optional<KVTreeXMLFastReader::Parsed> fast =
            KVTreeXMLFastReader::ParseCommon(text.data(), text.size());
        if (!taken) {
            ++refused;
            continue;
        }
        ++read;
        if (fast && !fast->refused) ++readByTheOnePass;
        ASSERT_EQ(Walk(dom), Walk(*opened));
    }
    // Most documents are read and most of those by the one pass; some faults are refused.
    EXPECT_GT(read, 2000);
    EXPECT_GT(readByTheOnePass, read * 3 / 4);
    EXPECT_GT(refused, 200);
}

// Documents at the edges of what a node of the table holds: names longer than it keeps (left to
// the full parser), instructions, siblings after deep branches, values decoded or read in place.
TEST(KVXMLOnePassParseTest, DocumentsAtTheEdgesOfTheTableGetTheDOMsNodes) {
    LibraryStarted started;
    const std::string longName(3000, 'n');
    const std::string deep = "<a><b><c><d><e>deep</e></d></c></b></a>";
    const std::vector<std::string> texts = {
        "<" + longName + " a=\"1\"/>",
        "<r><" + longName + ">x</" + longName + "></r>",
        "<r " + longName + "=\"v\"/>",
        "<r><?" + longName + " data?></r>",
        "<r><?pi?><?pi  two words ?><?pi x?y?></r>",
        "<r>" + deep + "<a/>" + deep + "text" + deep + "<!--c--><a b=\"x\"/></r>",
        "<r a=\"&amp;&lt;\" b=\"tab\there\" x:y=\"&#10;line\r\nbreak\" Type=''/>",
        "<r a=\"\"><a a='\"'/><a a=\"'\"/></r>",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 120));
        KVXercesXML dom;
        ASSERT_TRUE(dom.LoadText(text));
        const std::unique_ptr<KVXML> opened = KVXMLFactory::GetInstance().OpenXML(Block(text));
        ASSERT_NE(nullptr, opened);
        EXPECT_EQ(Walk(dom), Walk(*opened));
    }
}

// A four-byte character is a name character in an element's, an attribute's and an instruction's
// name alike; the open takes all three (the DOM refuses it in an instruction's target only).
TEST(KVXMLOnePassParseTest, FourByteCharactersAreNameCharactersInEveryName) {
    LibraryStarted started;
    for (const std::string text : {"<a\xF0\x9F\x98\x80/>", "<r a\xF0\x9F\x98\x80='1'/>",
                                   "<r><?pi\xF0\x9F\x98\x80?></r>", "<r><?\xF0\x9F\x98\x80 x?></r>"}) {
        SCOPED_TRACE(text);
        EXPECT_NE(nullptr, KVXMLFactory::GetInstance().OpenXML(Block(text)));
    }
    // Characters that are no name characters are refused in a target as anywhere.
    EXPECT_EQ(nullptr, KVXMLFactory::GetInstance().OpenXML(Block("<r><?pi\xE2\x80\x94?></r>")));
}

// Before, the open copied the file's bytes into the parse and kept the block as well until the
// document was made: two copies at once.
TEST(KVXMLOnePassParseTest, TheDocumentOpenedFromABlockKeepsItsBytes) {
    LibraryStarted started;
    const std::string text = "<Korvel A=\"1\"><Text>Hello &amp; more</Text></Korvel>";
    KVMemObject block = Block(text);
    const std::uint8_t* bytes = block.GetData();
    bool refused = true;
    const std::unique_ptr<KVReadXML> read = KVReadXML::ParseTaking(block, refused);
    ASSERT_NE(nullptr, read);
    EXPECT_FALSE(refused);
    EXPECT_EQ(nullptr, block.GetData());
    EXPECT_EQ(0, block.GetLength());
    read->SetCurrentNode(read->GetRootNode());
    EXPECT_EQ("1", read->GetAttribute("A"));
    ASSERT_TRUE(read->MoveToChild("Text"));
    EXPECT_EQ("Hello & more", read->GetText());
    // The values read in place are in the block's own bytes.
    bool inPlace = false;
    read->MoveToParent();
    read->VisitAttributes([&](std::string_view, std::string_view value) {
        inPlace = value.data() >= reinterpret_cast<const char*>(bytes) &&
                  value.data() < reinterpret_cast<const char*>(bytes) + text.size();
    });
    EXPECT_TRUE(inPlace);

    // A document the one pass leaves to the full parser leaves the block whole for it.
    const std::string uncommon = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Korvel>caf\xE9</Korvel>";
    KVMemObject other = Block(uncommon);
    EXPECT_EQ(nullptr, KVReadXML::ParseTaking(other, refused));
    EXPECT_FALSE(refused);
    ASSERT_EQ(static_cast<int>(uncommon.size()), other.GetLength());
    EXPECT_EQ(uncommon, std::string(reinterpret_cast<const char*>(other.GetData()), uncommon.size()));
    EXPECT_NE(nullptr, KVXMLFactory::GetInstance().OpenXML(Block(uncommon)));
}

}  // namespace
