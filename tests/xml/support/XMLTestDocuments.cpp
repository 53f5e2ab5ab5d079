/*
 * Turns XML text into cursor documents and back, and assembles one large document body from the
 * fragment files. Parse and Create hand out documents owned by the caller; Serialise, WalkNames
 * and PassesXmllint check what was written. EveryFeatureChildren reads the fragments, finds each
 * one's top-level element with ParseOutline and orders them by the project's own write order, so
 * its result can be compared with a written file.
 */
#include "tests/xml/support/XMLTestDocuments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/support/KVTestSupport.h"
#include "tests/xml/support/XMLOutline.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Document/KVXMLDocumentSteps.h"

namespace xmltest {

namespace {

constexpr const char* kFeatures = KORVEL_TEST_DATA_DIR "/features";
// The pictures end the text: their fragment's last paragraph holds a picture alone, which a
// paragraph that is not the text's last follows with the empty run of its paragraph mark.
constexpr const char* kPicturesContent = "content-pictures.xml";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fragments by file name, in name order.
std::map<std::string, std::string> Fragments() {
    std::map<std::string, std::string> fragments;
    // The check comes first because directory_iterator throws on a missing directory; callers get
    // an empty map instead.
    if (!std::filesystem::is_directory(kFeatures)) return fragments;
    for (const auto& entry : std::filesystem::directory_iterator(kFeatures)) {
        if (entry.path().extension() == ".xml")
            fragments[entry.path().filename().string()] = ReadText(entry.path());
    }
    return fragments;
}

// The position of the element in the write order; past the end for an element it lacks.
std::size_t WritePosition(const std::string& element) {
    const auto order = KVXMLDocumentSteps::WriteOrder();
    const auto it = std::find_if(order.begin(), order.end(),
                                 [&](const KVXMLDocumentStep& step) { return element == step.element; });
    // An unknown element gives the size of the order, which sorts it behind every known one.
    return static_cast<std::size_t>(it - order.begin());
}

}  // namespace

std::string EveryFeatureChildren() {
    const std::map<std::string, std::string> fragments = Fragments();
    if (fragments.empty()) return {};
    std::string content;
    std::vector<std::pair<std::size_t, std::string>> elements;
    for (const auto& [name, text] : fragments) {
        // Held back here and appended after the loop, since name order would put other "content-"
        // files behind it.
        if (name == kPicturesContent) continue;
        if (name.rfind("content-", 0) == 0) {
            content += text;
            continue;
        }
        // A fragment may hold several top-level elements, so it gets a root of its own to be
        // parseable. Only its first element decides where the whole fragment goes; a fragment
        // without elements falls back to its file name.
        const XMLOutline outline = ParseOutline("<R>" + text + "</R>");
        const std::string first = outline.children.empty() ? name : outline.children.front().name;
        elements.emplace_back(WritePosition(first), text);
    }
    // Stable, so fragments with equal positions, such as two unknown elements, stay in file name
    // order.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (fragments.count(kPicturesContent)) content += fragments.at(kPicturesContent);
    std::string children = "<Content>" + content + "</Content>";
    for (const auto& element : elements) children += element.second;
    return children;
}

std::unique_ptr<KVXML> Parse(const std::string& text) {
    auto document = KVXMLFactory::GetInstance().CreateXML();
    // The expectation records a failure but does not stop the test, so the document is returned
    // even then.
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
    // The length is passed explicitly because the block is raw bytes without a promised
    // terminator; the string copies them before the block goes away.
    return std::string(reinterpret_cast<const char*>(block.GetData()),
                       static_cast<std::size_t>(block.GetLength()));
}

bool PassesXmllint(const std::string& xml) {
    kvtest::TempDir dir;
    const std::string file = dir.File("written.kvx");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // xmllint opens it.
    std::ofstream(file, std::ios::binary) << xml;
    // Only exit status 0 passes, so a machine without xmllint answers false as well.
    return std::system(("xmllint --noout '" + file + "'").c_str()) == 0;
}

std::string WalkNames(KVXML& document) {
    std::string names;
    do {
        // In a do-while loop, continue jumps to the condition, so a skipped node still moves the
        // cursor on. The starting node is examined too, and the cursor is not put back afterwards.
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
    // A file that cannot be opened yields no bytes, so this one check covers both missing and
    // empty fragments.
    EXPECT_FALSE(bytes.str().empty()) << name;
    return bytes.str();
}

}  // namespace xmltest
