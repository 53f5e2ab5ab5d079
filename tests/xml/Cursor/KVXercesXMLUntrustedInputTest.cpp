// Tests that outside input reads nothing beyond its own bytes: external entities and DTDs named
// by a document, and the schema of a document check.
#include <gtest/gtest.h>

#include <fstream>

#include "Common/Streams/KVMemObject.h"
#include "tests/support/KVTestSupport.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"

namespace {

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every value and text below the root, in document order (entity references included).
std::string ContentBelowRoot(KVXML& document) {
    std::string content;
    if (!document.MoveToFirstChild()) return content;
    do {
        content += document.GetValue();
        if (document.GetNodeType() != KVXML::kTextNode) content += document.GetText();
    } while (document.MoveToNextNode());
    return content;
}

KVMemObject Block(const std::string& text) {
    KVMemObject block;
    block.Write(text.data(), static_cast<int>(text.size()));
    return block;
}

struct EntityCase {
    const char* name;
    const char* doctype;  // "%s" stands for the secret file's path
};

// Each document names outside content that, were it read, would show in the text ("SECRET") or
// make the parse fail (a refused connection, a DTD that is not well formed).
const EntityCase kEntityCases[] = {
    {"LocalFileEntity", "<!DOCTYPE root [<!ENTITY ext SYSTEM \"%s\">]>"},
    {"FileURLEntity", "<!DOCTYPE root [<!ENTITY ext SYSTEM \"file://%s\">]>"},
    {"WebEntity", "<!DOCTYPE root [<!ENTITY ext SYSTEM \"http://127.0.0.1:1/secret\">]>"},
    {"ExternalDTDOnTheWeb", "<!DOCTYPE root SYSTEM \"http://127.0.0.1:1/korvel.dtd\" [<!ENTITY ext \"\">]>"},
    {"LocalExternalDTD", "<!DOCTYPE root SYSTEM \"%s.dtd\" [<!ENTITY ext \"\">]>"},
    {"ParameterEntity", "<!DOCTYPE root [<!ENTITY % p SYSTEM \"%s.dtd\"> %p; <!ENTITY ext \"\">]>"},
};

class KVXercesXMLEntityTest : public testing::TestWithParam<EntityCase> {};

TEST_P(KVXercesXMLEntityTest, ExternalContentIsNeverRead) {
    kvtest::TempDir dir;
    const std::string secret = dir.File("secret");
    WriteFile(secret, "SECRET");
    WriteFile(secret + ".dtd", "<!ENTITY ext \"SECRET\"> <<< not a DTD");
    std::string doctype = GetParam().doctype;
    if (auto at = doctype.find("%s"); at != std::string::npos) doctype.replace(at, 2, secret);
    const std::string text = doctype + "<root>before&ext;after</root>";
    auto document = KVXMLFactory::GetInstance().CreateXML();
    ASSERT_TRUE(document->LoadText(text)) << text;
    EXPECT_EQ(document->GetNodeName(), "root");
    const std::string content = ContentBelowRoot(*document);
    EXPECT_EQ(content.find("SECRET"), std::string::npos) << content;
}

INSTANTIATE_TEST_SUITE_P(Cases, KVXercesXMLEntityTest, testing::ValuesIn(kEntityCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Entities defined inside the document itself: a small one expands, a nest that would grow to
// 10^9 copies (about 3 GB) is refused; before, the parse went on until memory ran out.
TEST(KVXercesXMLInternalEntityTest, ANestThatExplodesIsRefusedAndASmallOneExpands) {
    auto document = KVXMLFactory::GetInstance().CreateXML();
    ASSERT_TRUE(
        document->LoadText("<!DOCTYPE root [<!ENTITY a \"ab\"><!ENTITY b \"&a;&a;\">]>"
                           "<root>&b;</root>"));
    const KVXMLNodeHandle root = document->GetRootNode();
    EXPECT_NE(ContentBelowRoot(*document).find("abab"), std::string::npos);
    std::string doctype = "<!DOCTYPE root [<!ENTITY e0 \"lol\">";
    for (int level = 1; level <= 9; ++level) {
        doctype += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int copy = 0; copy < 10; ++copy) doctype += "&e" + std::to_string(level - 1) + ";";
        doctype += "\">";
    }
    doctype += "]>";
    EXPECT_FALSE(document->LoadText(doctype + "<root>&e9;</root>"));
    // The document held before the refused parse is kept.
    EXPECT_EQ(root, document->GetRootNode());
    document->SetCurrentNode(root);
    EXPECT_NE(ContentBelowRoot(*document).find("abab"), std::string::npos);
}

class KVXercesXMLCheckTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(dir.File("korvel.xsd"),
                  "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                  "<xs:element name=\"root\" type=\"xs:string\"/></xs:schema>");
        KVXMLFactory::SetSchemaFolder(dir.Path().string());
    }
    void TearDown() override { KVXMLFactory::SetSchemaFolder({}); }

    bool Check(const std::string& text, const std::string& schema) {
        auto document = KVXMLFactory::GetInstance().CreateXML();
        return document->CheckDocument(Block(text), schema);
    }

    kvtest::TempDir dir;
    kvtest::TempDir elsewhere;
};

TEST_F(KVXercesXMLCheckTest, ABundledSchemaIsAccepted) {
    EXPECT_TRUE(Check("<root>x</root>", dir.File("korvel.xsd")));
    EXPECT_TRUE(Check("<root>x</root>", "korvel.xsd"));
    EXPECT_FALSE(Check("<root>x</unclosed>", "korvel.xsd"));
}

// Before, the check handed any location to the parser and resolved the document's entities itself.
TEST_F(KVXercesXMLCheckTest, OnlyABundledLocalSchemaIsRead) {
    WriteFile(elsewhere.File("other.xsd"), "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
    const std::string refused[] = {
        "http://127.0.0.1:1/korvel.xsd", "file://" + dir.File("korvel.xsd"),
        elsewhere.File("other.xsd"),     "../" + elsewhere.Path().filename().string() + "/other.xsd",
        dir.File("missing.xsd"),         "",
    };
    for (const std::string& location : refused) {
        EXPECT_FALSE(Check("<root>x</root>", location)) << location;
    }
}

TEST_F(KVXercesXMLCheckTest, TheCheckReadsNoEntityOfTheDocument) {
    WriteFile(elsewhere.File("broken"), "<<< not XML");
    const std::string text =
        "<!DOCTYPE root [<!ENTITY ext SYSTEM \"" + elsewhere.File("broken") + "\">]><root>&ext;</root>";
    EXPECT_TRUE(Check(text, "korvel.xsd"));
}

}  // namespace
