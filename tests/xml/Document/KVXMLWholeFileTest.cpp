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

using KVXMLWholeFileTest = xmltest::XMLDocumentFixture;

TEST_F(KVXMLWholeFileTest, EveryFeatureElementSurvivesAnOpenAndASave) {
    const std::string children = xmltest::EveryFeatureChildren();
    ASSERT_FALSE(children.empty());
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
