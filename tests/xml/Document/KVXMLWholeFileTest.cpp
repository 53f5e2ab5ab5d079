// A hand-made screenplay file holding every feature element survives an open and a save: the
// saved file has the same element tree, and saving what it opens again gives the same bytes.
//
// The file is assembled from the fragments of data/features: "content-*.xml" hold paragraphs put
// inside "Content" (the pictures' last), every other fragment holds top-level elements; they are
// placed in the write order of the top-level children.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "script/Document/KVSPDocument.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Document/KVXMLDocumentSteps.h"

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
    return static_cast<std::size_t>(it - order.begin());
}

// A scene's "Page" and "Length" are computed from the pages at every save and never read: the
// outline leaves them out.
void DropComputedAttributes(xmltest::XMLOutline& outline) {
    std::vector<xmltest::XMLOutline*> pending{&outline};
    while (!pending.empty()) {
        xmltest::XMLOutline* element = pending.back();
        pending.pop_back();
        if (element->name == "SceneProperties") {
            std::erase_if(element->attributes, [](const auto& attribute) {
                return attribute.first == "Page" || attribute.first == "Length";
            });
        }
        for (xmltest::XMLOutline& child : element->children) pending.push_back(&child);
    }
}

class KVXMLWholeFileTest : public xmltest::XMLDocumentFixture {
protected:
    // The root's children: "Content" with every content fragment, then the top-level fragments
    // in the write order of their first element.
    static std::string Children(const std::map<std::string, std::string>& fragments) {
        std::string content;
        std::vector<std::pair<std::size_t, std::string>> elements;
        for (const auto& [name, text] : fragments) {
            if (name == kPicturesContent) continue;
            if (name.rfind("content-", 0) == 0) {
                content += text;
                continue;
            }
            const xmltest::XMLOutline outline = xmltest::ParseOutline("<R>" + text + "</R>");
            const std::string first = outline.children.empty() ? name : outline.children.front().name;
            elements.emplace_back(WritePosition(first), text);
        }
        std::stable_sort(elements.begin(), elements.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (fragments.count(kPicturesContent)) content += fragments.at(kPicturesContent);
        std::string children = "<Content>" + content + "</Content>";
        for (const auto& element : elements) children += element.second;
        return children;
    }
};

TEST_F(KVXMLWholeFileTest, EveryFeatureElementSurvivesAnOpenAndASave) {
    const std::map<std::string, std::string> fragments = Fragments();
    ASSERT_FALSE(fragments.empty()) << kFeatures;
    const std::string children = Children(fragments);
    const std::string file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvel Version=\"4\" "
        "DocumentType=\"Script\" Template=\"No\">" +
        children + "</Korvel>\n";
    ASSERT_TRUE(xmltest::PassesXmllint(file));
    xmltest::XMLOutline opened = xmltest::ParseOutline(file);
    DropComputedAttributes(opened);

    const std::string saved = OpenAndSave(MakeScreenplay(), children);
    ASSERT_TRUE(xmltest::PassesXmllint(saved));
    xmltest::XMLOutline written = xmltest::ParseOutline(saved);
    DropComputedAttributes(written);
    for (const xmltest::XMLOutline& element : opened.children) {
        const xmltest::XMLOutline* back = written.Child(element.name);
        ASSERT_NE(nullptr, back) << element.name << " was dropped";
        EXPECT_EQ(element.Dump(), back->Dump()) << element.name;
    }

    const std::string body = saved.substr(saved.find('>', saved.find("<Korvel")) + 1);
    const std::string again = OpenAndSave(MakeScreenplay(), body.substr(0, body.rfind("</Korvel>")));
    EXPECT_EQ(saved, again);
}

}  // namespace
