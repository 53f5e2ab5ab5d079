// Tests of the watermark element: the written element, a watermark read back into fresh settings,
// and the settings an element that leaves things out keeps.
#include "xml/Nodes/KVXMLWatermarkingNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Paged/KVWatermark.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/xml/Nodes/XMLNodeTexts.h"
#include "xml/Cursor/KVXML.h"

namespace {

using Names = std::vector<std::string>;

// The tests pass the watermark element alone as a string. Read() puts the root around it, and
// Write() answers the text with the root included.
class KVXMLWatermarkingNodeTest : public FolioTesting::FTTextFixture {
protected:
    static std::string Write(KVWatermark& watermark) {
        return xmlnodes::WriteUnderRoot([&](KVXML& xml) { KVXMLWatermarkingNode(xml, watermark).Write(); });
    }
    static void Read(const std::string& element, KVWatermark& watermark) {
        xmlnodes::ReadFromRoot("<Korvel>" + element + "</Korvel>",
                               [&](KVXML& document) { KVXMLWatermarkingNode(document, watermark).Read(); });
    }
};

TEST_F(KVXMLWatermarkingNodeTest, NewSettingsAreWrittenWithTheirDefaultsAndAnEmptyDistribution) {
    KVWatermark watermark;
    const std::string xml = Write(watermark);
    // The new watermark has no text, and still a paragraph is written inside DynamicContent.
    EXPECT_EQ(0u, xml.find("<Korvel>\n\n  <Watermarking Opacity=\"70\" Position=\"Diagonal Descending\">\n"
                           "    <DynamicContent>\n      <Paragraph "))
        << xml;
    // Without names or an image the two elements are still written, closed in place, and the image
    // element carries the height of 144.
    EXPECT_NE(std::string::npos, xml.find("    </DynamicContent>\n"
                                          "    <Distribution/>\n"
                                          "    <WatermarkImage Height=\"144\"/>\n"
                                          "  </Watermarking>\n"))
        << xml;
}

TEST_F(KVXMLWatermarkingNodeTest, AWatermarkWithAFileNameFieldReadsBackIntoFreshSettings) {
    KVWatermark written;
    written.SetOpacity(35);
    written.SetPosition("Horizontal");
    written.SetHeight(200);
    written.SetImage("stamp.png");
    // The ampersand in the second name has to be escaped in the file and come back as a plain
    // character.
    written.SetDistribution({"Ann", "Bo & Co"});
    xmlnodes::AppendText(*written.GetText(), "COPY ");
    xmlnodes::AppendField(*written.GetText(), KVEmbeddedHeaderObject::kFileNameField);
    const std::string xml = Write(written);
    EXPECT_NE(std::string::npos, xml.find("<DynamicLabel Type=\"File Name\" ")) << xml;
    EXPECT_NE(std::string::npos, xml.find("<Name>Bo &amp; Co</Name>")) << xml;

    KVWatermark read;
    // Read() adds a root of its own, so the element is cut out of the written text, from its
    // opening tag up to the closing root tag.
    Read(xml.substr(xml.find("<Watermarking"), xml.find("</Korvel>") - xml.find("<Watermarking")), read);
    EXPECT_EQ(35, read.GetOpacity());
    EXPECT_EQ("Horizontal", read.GetPosition());
    EXPECT_EQ(200, read.GetHeight());
    EXPECT_EQ("stamp.png", read.GetImage());
    EXPECT_EQ((Names{"Ann", "Bo & Co"}), read.GetDistribution());
    EXPECT_EQ("COPY [File Name]", xmlnodes::Describe(*read.GetText()));
    // A second writing has to match the first to the letter, which also covers parts of the text
    // that are not compared above.
    EXPECT_EQ(xml, Write(read));
}

// One element to read and the settings expected after it, with the values from before the read
// wherever the element is silent.
struct PartialCase {
    const char* element;
    int opacity;
    // Compared with GetPosition().
    const char* direction;
    // Compared with GetHeight(). -1 stands for an image element whose height is missing or not a
    // number.
    int size;
    const char* image;
    Names distribution;
    const char* text;
};

// Keeps Write() and Read() from the fixture above and adds the parameter, so each case runs as a
// test with a new watermark.
class KVXMLWatermarkingPartialTest : public KVXMLWatermarkingNodeTest,
                                     public testing::WithParamInterface<PartialCase> {};

// The settings before each read: opacity 50, "Horizontal", size 100, image "old.png", the
// distribution "Old" and the text "OLD".
TEST_P(KVXMLWatermarkingPartialTest, WhatTheElementLeavesOutKeepsItsValue) {
    KVWatermark watermark;
    watermark.SetOpacity(50);
    watermark.SetPosition("Horizontal");
    watermark.SetHeight(100);
    watermark.SetImage("old.png");
    watermark.SetDistribution({"Old"});
    // Old text is needed to show that text which is read replaces it: the last case ends as "NEW",
    // not "OLDNEW".
    xmlnodes::AppendText(*watermark.GetText(), "OLD");
    Read(GetParam().element, watermark);
    EXPECT_EQ(GetParam().opacity, watermark.GetOpacity());
    EXPECT_EQ(GetParam().direction, watermark.GetPosition());
    EXPECT_EQ(GetParam().size, watermark.GetHeight());
    EXPECT_EQ(GetParam().image, watermark.GetImage());
    EXPECT_EQ(GetParam().distribution, watermark.GetDistribution());
    EXPECT_EQ(GetParam().text, xmlnodes::Describe(*watermark.GetText()));
}

// What counts is whether an attribute or element is there, not whether it holds anything useful. A
// missing Opacity keeps 50, but "dim" gives -1. An empty Position gives an empty string, and an
// empty Distribution clears the names. An image element replaces image and height together, so a
// bare one leaves "" and -1. Inside a distribution, elements other than Name are passed over,
// which gives "A" and "B".
INSTANTIATE_TEST_SUITE_P(
    Elements, KVXMLWatermarkingPartialTest,
    testing::Values(
        PartialCase{"<Content/>", 50, "Horizontal", 100, "old.png", {"Old"}, "OLD"},
        PartialCase{"<Watermarking Opacity=\"40\"/>", 40, "Horizontal", 100, "old.png", {"Old"}, "OLD"},
        PartialCase{"<Watermarking Opacity=\"dim\"/>", -1, "Horizontal", 100, "old.png", {"Old"}, "OLD"},
        PartialCase{"<Watermarking Position=\"\"/>", 50, "", 100, "old.png", {"Old"}, "OLD"},
        PartialCase{
            "<Watermarking><Distribution/></Watermarking>", 50, "Horizontal", 100, "old.png", {}, "OLD"},
        PartialCase{"<Watermarking><Distribution><Name>A</Name><Other/><Name>B</Name></Distribution>"
                    "</Watermarking>",
                    50,
                    "Horizontal",
                    100,
                    "old.png",
                    {"A", "B"},
                    "OLD"},
        PartialCase{
            "<Watermarking><WatermarkImage/></Watermarking>", 50, "Horizontal", -1, "", {"Old"}, "OLD"},
        PartialCase{"<Watermarking><WatermarkImage Height=\"tall\">x.png</WatermarkImage></Watermarking>",
                    50,
                    "Horizontal",
                    -1,
                    "x.png",
                    {"Old"},
                    "OLD"},
        PartialCase{"<Watermarking><DynamicContent><Paragraph><Text>NEW</Text></Paragraph></DynamicContent>"
                    "</Watermarking>",
                    50,
                    "Horizontal",
                    100,
                    "old.png",
                    {"Old"},
                    "NEW"}));

TEST_F(KVXMLWatermarkingNodeTest, ANewDocumentReadingOnlyAnOpacityKeepsTheDefaultPosition) {
    KVWatermark watermark;
    // The settings are new, so what the element leaves out stays at the class defaults and does
    // not become empty or -1.
    Read("<Watermarking Opacity=\"40\"/>", watermark);
    EXPECT_EQ(40, watermark.GetOpacity());
    EXPECT_EQ(KVWatermark::kDefaultPosition, watermark.GetPosition());
    EXPECT_EQ(KVWatermark::kDefaultHeight, watermark.GetHeight());
}

}  // namespace
