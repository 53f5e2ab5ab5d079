// Tests of the title page element: a title page of styled paragraphs with its own header and
// footer read back into a fresh title page, and what a document without parts of it leaves.
#include "FolioText/Paged/KVMultiPageData.h"
#include "xml/Nodes/KVXMLTitlePageNode.h"

#include <gtest/gtest.h>

#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Rich/KVRTText.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/Nodes/XMLNodeTexts.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"

namespace {

using Part = KVHeaderMgr::Part;

constexpr KVColor kRed{0xFFFF, 0, 0};

// Write() and Read() run the node on a small document of its own, so the tests deal in plain
// strings. FillTitlePage() supplies the page that the tests write or try to overwrite.
class KVXMLTitlePageNodeTest : public FolioTesting::FTTextFixture {
protected:
    static std::string Write(KVMultiPageText& titlePage) {
        return xmlnodes::WriteUnderRoot([&](KVXML& xml) { KVXMLTitlePageNode(xml, titlePage).Write(); });
    }
    static void Read(const std::string& xml, KVMultiPageText& titlePage) {
        xmlnodes::ReadFromRoot(xml, [&](KVXML& document) { KVXMLTitlePageNode(document, titlePage).Read(); });
    }
    // A reference into the text's own data, so what a test changes through it belongs to the title
    // page itself.
    static KVHeaderMgr& HeadersOf(KVMultiPageText& text) { return text.GetMultiPageData().headerMgr; }

    // "THE LONG ROAD" centred in red bold, then "by" and "Ann Author" in italics.
    static void FillTitlePage(KVRTText& text) {
        // The title takes positions 0 to 13, "by" 14 to 16 and "Ann Author" 17 to 27, with a
        // carriage return at 13 and at 16. The ranges here and in the tests rest on these numbers.
        text.SetText(KVString("THE LONG ROAD\rby\rAnn Author"), KVRangeSpec(0, 0));
        // The range ends before 17, where the third paragraph begins, so the first two paragraphs
        // are centred.
        text.SetParagraphDesc(KVParagraphDesc::MakeAlignment(KVParagraphSpec::kAlignCenter),
                              KVRangeSpec(0, 16));
        KVFontDesc title = KVFontDesc::MakeStyles(1);
        title.SetTextColor(kRed);
        text.ApplyFontDesc(title, KVRangeSpec(0, 13), KVFolioText::UndoRecording::kNone);
        text.ApplyFontDesc(KVFontDesc::MakeStyles(2), KVRangeSpec(17, 27), KVFolioText::UndoRecording::kNone);
    }
};

TEST_F(KVXMLTitlePageNodeTest, ATitlePageOfStyledParagraphsReadsBackIntoAFreshOne) {
    KVRTText written;
    FillTitlePage(written);
    KVHeaderMgr& headers = HeadersOf(written);
    xmlnodes::AppendText(headers.EmptyText(Part::kHeader), "Title ");
    // The field goes through GetHeaderText(), because a second EmptyText() would throw away the
    // "Title " just added.
    xmlnodes::AppendField(headers.GetHeaderText(), KVEmbeddedHeaderObject::kFileNameField);
    headers.EmptyText(Part::kFooter);
    headers.headerFirstPage = true;
    const std::string xml = Write(written);
    // A find() result of 0 means that the text begins with this, so the indentation and the blank
    // line after the root are checked as well.
    EXPECT_EQ(0u, xml.find("<Korvel>\n\n  <TitlePage>\n    <HeaderAndFooter ")) << xml;
    EXPECT_LT(xml.find("</HeaderAndFooter>"), xml.find("<Content>")) << xml;

    KVRTText read;
    Read(xml, read);
    EXPECT_EQ("THE LONG ROAD\rby\rAnn Author", xmlnodes::Describe(read));
    EXPECT_EQ(kRed, read.GetFontDesc(KVRangeSpec(0, 13)).GetTextColor());
    EXPECT_EQ(1, read.GetFontDesc(KVRangeSpec(0, 13)).GetStyle() & 1);
    EXPECT_EQ(2, read.GetFontDesc(KVRangeSpec(17, 27)).GetStyle() & 2);
    // The mask 3 joins bold (1) and italic (2). The middle paragraph was given neither, so a style
    // that spread from its neighbours would show here.
    EXPECT_EQ(0, read.GetFontDesc(KVRangeSpec(14, 16)).GetStyle() & 3);
    // Position 14 is the start of "by", the second of the centred paragraphs.
    EXPECT_EQ(KVParagraphSpec::kAlignCenter, read.GetParagraphDesc(KVRangeSpec(14)).GetAlignment());
    EXPECT_EQ("Title [File Name]", xmlnodes::Describe(HeadersOf(read).GetHeaderText()));
    EXPECT_TRUE(HeadersOf(read).headerFirstPage);
    // Writing the page that was read must give the same text again, which also covers attributes
    // that no expectation above names.
    EXPECT_EQ(xml, Write(read));
}

TEST_F(KVXMLTitlePageNodeTest, WithoutTheElementTheTitlePageKeepsWhatItHas) {
    KVRTText titlePage;
    FillTitlePage(titlePage);
    xmlnodes::AppendText(HeadersOf(titlePage).EmptyText(Part::kHeader), "Kept");
    // The Content directly under the root is not the title page's own, so it must not empty the
    // page.
    Read("<Korvel><Content/></Korvel>", titlePage);
    EXPECT_EQ("THE LONG ROAD\rby\rAnn Author", xmlnodes::Describe(titlePage));
    EXPECT_EQ("Kept", xmlnodes::Describe(HeadersOf(titlePage).GetHeaderText()));
}

TEST_F(KVXMLTitlePageNodeTest, AnElementWithoutContentLeavesAnEmptyTitlePageWithEmptiedHeaders) {
    KVRTText titlePage;
    xmlnodes::AppendText(HeadersOf(titlePage).EmptyText(Part::kHeader), "Old header");
    xmlnodes::AppendText(HeadersOf(titlePage).EmptyText(Part::kFooter), "Old footer");
    // An element that is there but empty differs from a missing one: it clears the header and
    // footer that a missing element would leave.
    Read("<Korvel><TitlePage/></Korvel>", titlePage);
    EXPECT_EQ("", xmlnodes::Describe(titlePage));
    EXPECT_EQ("", xmlnodes::Describe(HeadersOf(titlePage).GetHeaderText()));
    EXPECT_EQ("", xmlnodes::Describe(HeadersOf(titlePage).GetFooterText()));
}

TEST_F(KVXMLTitlePageNodeTest, AWrittenTitlePagePassesXmllint) {
    KVRTText titlePage;
    FillTitlePage(titlePage);
    auto document = xmlnodetest::EmptyRoot();
    KVXMLTitlePageNode(*document, titlePage).Write();
    const std::string xml = xmltest::Serialise(*document);
    // This goes through Serialise(), whose text opens with the XML declaration, whereas the text
    // from Write() starts at the root element.
    EXPECT_EQ(0u, xml.find("<?xml")) << xml;
    EXPECT_TRUE(xmltest::PassesXmllint(xml)) << xml;
}

}  // namespace
