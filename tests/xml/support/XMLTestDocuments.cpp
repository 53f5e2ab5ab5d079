#include "tests/xml/support/XMLTestDocuments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/support/KVTestSupport.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"

namespace xmltest {

std::unique_ptr<KVXML> Parse(const std::string& text) {
    auto document = KVXMLFactory::GetInstance().CreateXML();
    EXPECT_TRUE(document->LoadText(text)) << text;
    return document;
}

std::unique_ptr<KVXML> Create(const std::string& rootName) {
    auto document = KVXMLFactory::GetInstance().CreateXML();
    document->CreateDocument(rootName);
    return document;
}

std::string Serialise(KVXML& document) {
    KVMemObject block;
    KVOStream stream(block);
    document.Save(stream);
    return std::string(reinterpret_cast<const char*>(block.GetData()),
                       static_cast<std::size_t>(block.GetLength()));
}

bool PassesXmllint(const std::string& xml) {
    kvtest::TempDir dir;
    const std::string file = dir.File("written.kvx");
    std::ofstream(file, std::ios::binary) << xml;
    return std::system(("xmllint --noout '" + file + "'").c_str()) == 0;
}

std::string WalkNames(KVXML& document) {
    std::string names;
    do {
        if (document.GetNodeType() != KVXML::kElementNode) continue;
        if (!names.empty()) names += ' ';
        names += document.GetNodeName();
    } while (document.MoveToNextNode());
    return names;
}

std::string FeatureFragment(const std::string& name) {
    std::ifstream file(std::string(KORVEL_TEST_DATA_DIR) + "/features/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_FALSE(bytes.str().empty()) << name;
    return bytes.str();
}

}  // namespace xmltest
