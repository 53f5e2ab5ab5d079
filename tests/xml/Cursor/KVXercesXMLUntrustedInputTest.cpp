// Tests that outside input reads nothing beyond its own bytes: no document type, with its
// entities and DTDs, is read, and a document check reads only a bundled schema.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "tests/support/KVTestSupport.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"

namespace {

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

KVMemObject Block(const std::string& text) {
    KVMemObject block;
    block.Write(text.data(), static_cast<int>(text.size()));
    return block;
}

// The program's files never hold a document type, and one is refused wherever it stands, so no
// entity it declares is ever read or expanded. Each document below names outside content that,
// were it read, would show in the text ("SECRET") or make the parse fail (a refused connection,
// a DTD that is not well formed); before, they were read with their entities as empty.
const char* const kDocumentTypes[] = {
    "<!DOCTYPE root [<!ENTITY ext SYSTEM \"%s\">]>",
    "<!DOCTYPE root [<!ENTITY ext SYSTEM \"file://%s\">]>",
    "<!DOCTYPE root [<!ENTITY ext SYSTEM \"http://127.0.0.1:1/secret\">]>",
    "<!DOCTYPE root SYSTEM \"http://127.0.0.1:1/korvel.dtd\" [<!ENTITY ext \"\">]>",
    "<!DOCTYPE root SYSTEM \"%s.dtd\" [<!ENTITY ext \"\">]>",
    "<!DOCTYPE root [<!ENTITY % p SYSTEM \"%s.dtd\"> %p; <!ENTITY ext \"\">]>",
};

// The document's own entities are refused too: a nest that would grow to 10^9 copies (about
// 3 GB), and one long entity referenced under the expansion limit, which counts expansions, not
// characters (at a million characters, as here a thousand, it grew to 18 GB and ended the program).
std::string BillionLaughs() {
    std::string doctype = "<!DOCTYPE root [<!ENTITY e0 \"lol\">";
    for (int level = 1; level <= 9; ++level) {
        doctype += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int copy = 0; copy < 10; ++copy) doctype += "&e" + std::to_string(level - 1) + ";";
        doctype += "\">";
    }
    return doctype + "]><root>&e9;</root>";
}

std::string LongEntityManyTimes() {
    std::string text = "<!DOCTYPE root [<!ENTITY big \"" + std::string(1000, 'x') + "\">]><root>";
    for (int i = 0; i < 9000; ++i) text += "&big;";
    return text + "</root>";
}

TEST(KVXMLDocumentTypeTest, EveryDocumentTypeIsRefusedAndTheDocumentHeldIsKept) {
    kvtest::TempDir dir;
    const std::string secret = dir.File("secret");
    WriteFile(secret, "SECRET");
    WriteFile(secret + ".dtd", "<!ENTITY ext \"SECRET\"> <<< not a DTD");
    std::vector<std::string> texts = {
        BillionLaughs(), LongEntityManyTimes(), "<!DOCTYPE root><root/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!-- c --><!DOCTYPE root><root/>",
        "<!DOCTYPE root [<!ENTITY who \"the writer\">]><root A=\"&who;\">by &who;</root>"};
    for (std::string doctype : kDocumentTypes) {
        if (auto at = doctype.find("%s"); at != std::string::npos) doctype.replace(at, 2, secret);
        texts.push_back(doctype + "<root>before&ext;after</root>");
    }
    for (const std::string& text : texts) {
        auto document = KVXMLFactory::GetInstance().CreateXML();
        ASSERT_TRUE(document->LoadText("<held>kept</held>"));
        EXPECT_FALSE(document->LoadText(text)) << text.substr(0, 120);
        EXPECT_EQ("held", document->GetNodeName());
        EXPECT_EQ("kept", document->GetText());
    }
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

// Before, a document type was read (its external entities as empty) and the check passed.
TEST_F(KVXercesXMLCheckTest, TheCheckRefusesADocumentType) {
    WriteFile(elsewhere.File("broken"), "<<< not XML");
    const std::string text =
        "<!DOCTYPE root [<!ENTITY ext SYSTEM \"" + elsewhere.File("broken") + "\">]><root>&ext;</root>";
    EXPECT_FALSE(Check(text, "korvel.xsd"));
    EXPECT_FALSE(Check(LongEntityManyTimes(), "korvel.xsd"));
}

}  // namespace
