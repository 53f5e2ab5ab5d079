// A document gets one verdict whichever parser reads it: the common-case parse (one pass) either
// leaves a document to the full parser or decides as Xerces-C decides, and the program's open
// (KVXMLFactory::LoadXML) answers as Xerces-C does. Also: many attributes on one element read in
// a time that grows with their count, a repeated one among them is still refused, and the count
// of items and the size of a document stay within the parse limits on every road.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Streams/KVMemObject.h"
#include "platform/App/KMPlatform.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVTreeXML.h"
#include "xml/Cursor/detail/KVTreeXMLFastReader.h"
#include "xml/Cursor/detail/KVTreeXMLReader.h"
#include "xml/Cursor/detail/KVXMLParseLimits.h"
#include "xml/Cursor/detail/KVXercesLibrary.h"
#include "xml/Cursor/detail/KVXercesXML.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

struct LibraryStarted {
    LibraryStarted() {
        KVXMLFactory::GetInstance();
        KVXercesLibrary::Start();
    }
};

KVMemObject Block(const std::string& text) {
    KVMemObject block(static_cast<int>(text.size()));
    block.Write(text.data(), static_cast<int>(text.size()));
    return block;
}

// Xerces-C's verdict alone: whether its DOM parser takes the text as a document.
bool FullParserTakes(const std::string& text) {
    KVXercesXML dom;
    return dom.LoadText(text);
}

struct Row {
    std::string text;
    bool wellFormed;
};

// The faults the common case once let through, each beside documents of the same shape that are
// well formed.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"<root>]]></root>", false},
        {"<root>a]]>b</root>", false},
        {"<root>]]&gt;</root>", true},
        {"<root>]] ></root>", true},
        {"<root><![CDATA[x]]></root>", true},
        {"<root a=\"]]>\"/>", true},
        {"<root><!-- a -- b --></root>", false},
        {"<root><!-- a ---></root>", false},
        {"<!-- a -- b --><root/>", false},
        {"<root/><!-- a -- b -->", false},
        {"<root><!-- a - b --></root>", true},
        {"<root><!----></root>", true},
        {"<!-- first --><?xml version=\"1.0\"?><root/>", false},
        {"<?xml version=\"1.0\"?><!-- first --><root/>", true},
        {"<?xml version=\"1.0\"?><?xml version=\"1.0\"?><root/>", false},
        {"<?xml version=\"1.0\"?><root><?xml version=\"1.0\"?></root>", false},
        {"<?xml version=\"1.0\"?><root/><?xml version=\"1.0\"?>", false},
        {"<?xml version=\"1.0\"?><root><?XML a?></root>", false},
        {"<?xml version=\"1.0\"?><root><?xml-stylesheet a?></root>", true},
        {" <?xml version=\"1.0\"?><root/>", false},
        {"<?xml version=\"1.0\" standalone=\"maybe\"?><root/>", false},
        {"<?xml version=\"1.0\" standalone=\"yes\"?><root/>", true},
        {"<?xml version=\"1.0\" standalone=\"no\"?><root/>", true},
        {"<?xml version='1.0' encoding='UTF-8' standalone='no' ?><root/>", true},
        {"<?xml version=\"1.0\" standalone=\"no\" encoding=\"UTF-8\"?><root/>", false},
        {"<?xml version=\"2.0\"?><root/>", false},
        {"<?xml version=\"1.0\"?><root/>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root/>", true},
        {"<?xml encoding=\"UTF-8\"?><root/>", false},
        {"<?xml version=\"1.0\"encoding=\"UTF-8\"?><root/>", false},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" extra=\"1\"?><root/>", false},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><root/>", true},
        {"<root a=\"1\" a=\"2\"/>", false},
        {"<root a=\"1\" b=\"2\"/>", true},
        // Names alike in length and in their first and last letters, and a repeat among others.
        {"<root abc=\"1\" axc=\"2\" ayc=\"3\"/>", true},
        {"<root b=\"1\" abc=\"2\" c=\"3\" axc=\"4\" abc=\"5\"/>", false},
        {"<root a=\"1\"b=\"2\"/>", false},
        {"<root a='1'/>", true},
        {"<root a=\"1\" / >", false},
        {"<root></root >", true},
        {"<root><?pi?></root>", true},
        {"<root><?pi data?></root>", true},
        {"<root><!- x --></root>", false},
        {"<root><![CDATA[x]]]></root>", true},
        {"<root a=\"1\"></root a>", false},
        {"<root a=1/>", false},
        {"<root a=\"x<\"/>", false},
        {"<root a=\"<\"/>", false},
        {"<root a=\"&lt;\"/>", true},
        {"<root>x&y</root>", false},
    };
    return rows;
}

// Before, the common case took `]]>` in a text, `--` in a comment, a comment before the
// declaration, two declarations, standalone="maybe" and version 2.0, which Xerces-C refuses.
TEST(KVXMLCommonCaseVerdictTest, EveryParserGivesTheSameVerdict) {
    LibraryStarted started;
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.wellFormed, FullParserTakes(row.text));
        // The common case decides or leaves the document to the full parser; when it decides,
        // it decides alike.
        if (const auto fast = KVTreeXMLFastReader::Parse(row.text.data(), row.text.size())) {
            EXPECT_EQ(row.wellFormed, fast->document != nullptr);
        }
        EXPECT_EQ(row.wellFormed, KVXMLFactory::GetInstance().LoadXML(Block(row.text)) != nullptr);
        KVTreeXML tree;
        EXPECT_EQ(row.wellFormed, tree.LoadText(row.text));
    }
}

std::string WithAttributes(const char* declaration, int count, int repeated) {
    std::string text = std::string(declaration) + "<Korvel";
    for (int i = 0; i < count; ++i) text += " a" + std::to_string(i == repeated ? 0 : i) + "=\"\"";
    return text + "/>";
}

// Before, the attributes of an element were compared pairwise: 100,000 took 7.7 s. A repeated
// one among as many as an element may have is refused on both roads; without it they all read,
// in order.
TEST(KVXMLCommonCaseVerdictTest, ARepeatedAttributeAmongManyIsRefused) {
    LibraryStarted started;
    constexpr int kCount = static_cast<int>(KVXMLParseLimits::kMaxElementAttributes);
    for (const char* declaration : {"", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"}) {
        SCOPED_TRACE(declaration);
        KVTreeXML tree;
        ASSERT_TRUE(tree.LoadText(WithAttributes(declaration, kCount, -1)));
        EXPECT_EQ("", tree.GetAttribute("a9999"));
        EXPECT_TRUE(tree.HasAttribute("a9999"));
        EXPECT_NE(std::string::npos, tree.SaveToString().find("<Korvel a0=\"\" a1=\"\" a2=\"\""));
        for (const int repeated : {1, kCount / 2, kCount - 1}) {
            ASSERT_TRUE(tree.LoadText("<held>kept</held>"));
            EXPECT_FALSE(tree.LoadText(WithAttributes(declaration, kCount, repeated))) << repeated;
            EXPECT_EQ("kept", tree.GetText());
            EXPECT_EQ(nullptr, KVXMLFactory::GetInstance().LoadXML(
                                   Block(WithAttributes(declaration, kCount, repeated))));
        }
    }
}

// Elements under the root, each with as many attributes as an element may have, `total` of them
// in all.
std::string WithAttributesInElements(int total) {
    const int perElement = static_cast<int>(KVXMLParseLimits::kMaxElementAttributes);
    std::string text = "<Korvel>";
    for (int at = 0; at < total; at += perElement) {
        text += "<E";
        for (int i = 0; i < std::min(perElement, total - at); ++i) text += " a" + std::to_string(i) + "=\"\"";
        text += "/>";
    }
    return text + "</Korvel>";
}

// The items of one document are counted as its attributes are read: one past the limit refuses it.
TEST(KVXMLCommonCaseVerdictTest, AttributesPastTheItemLimitAreRefused) {
    LibraryStarted started;
    // The root element and each element holding attributes are items.
    const int elements =
        static_cast<int>(KVXMLParseLimits::kMaxItems / KVXMLParseLimits::kMaxElementAttributes);
    const int count = static_cast<int>(KVXMLParseLimits::kMaxItems) - elements;
    KVTreeXML tree;
    ASSERT_TRUE(tree.LoadText("<held>kept</held>"));
    EXPECT_FALSE(tree.LoadText(WithAttributesInElements(count)));
    EXPECT_EQ("kept", tree.GetText());
    EXPECT_TRUE(tree.LoadText(WithAttributesInElements(count - 1)));
}

// Before, an element took any number of attributes: 300,000 on one were held at 7.7 times the
// file's bytes. One past the limit is refused on every road before a parse holds them, whatever
// '=' comments, sections, instructions and values hold; the limit itself reads.
TEST(KVXMLCommonCaseVerdictTest, AnElementWithTooManyAttributesIsRefused) {
    LibraryStarted started;
    const int limit = static_cast<int>(KVXMLParseLimits::kMaxElementAttributes);
    const std::string equals(static_cast<std::size_t>(limit) + 1, '=');
    const std::string beside = "<!--" + equals + "--><Korvel b=\"" + equals + "\" c='" + equals +
                               "'><![CDATA[" + equals + "]]><?pi " + equals + "?>" + equals + "</Korvel>";
    const Row rows[] = {
        {WithAttributes("", limit, -1), true},
        {WithAttributes("", limit + 1, -1), false},
        {WithAttributes("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", limit + 1, -1), false},
        {beside, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 60));
        EXPECT_EQ(!row.wellFormed, KVXMLParseLimits::HasTagPastAttributeLimit(row.text));
        EXPECT_EQ(row.wellFormed, FullParserTakes(row.text));
        EXPECT_EQ(row.wellFormed, KVXMLFactory::GetInstance().LoadXML(Block(row.text)) != nullptr);
        KVTreeXML tree;
        EXPECT_EQ(row.wellFormed, tree.LoadText(row.text));
    }
}

// Before, the program's open took a block of any size down the common road: a 300 MB file was read
// into 954 MB. A block past the largest document is refused by the common road too (the block is
// memory never written: the refusal must not read it), and a file past it is refused before a
// byte of it is read (the file is sparse: no byte of it is written).
TEST(KVXMLCommonCaseVerdictTest, ADocumentPastTheLargestIsRefusedUnread) {
    LibraryStarted started;
    const std::size_t length = KVXMLParseLimits::kMaxDocumentBytes + 1;
    void* block = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(MAP_FAILED, block);
    const std::optional<KVTreeXMLFastReader::Parsed> fast = KVTreeXMLFastReader::ParseCommon(block, length);
    ASSERT_TRUE(fast.has_value());
    EXPECT_TRUE(fast->refused);
    KVTreeXMLReader reader;
    EXPECT_EQ(nullptr, reader.Parse(block, length).document);
    ::munmap(block, length);

    KMPlatform::InstallFileSystem();
    KMPlatform::InstallStreams();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("korvel-large-" + std::to_string(::getpid()) + ".kvx");
    {
        std::filesystem::remove(path);
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        std::fclose(file);
        std::filesystem::resize_file(path, std::uintmax_t{300} << 20);
    }
    EXPECT_EQ(nullptr, KVXMLDocumentFactory::GetInstance().OpenFile(KVFile(KVFileSpec(path.string()))));
    std::filesystem::remove(path);
}

}  // namespace
