// Tests of the header and footer element: the switches and the starting page as written and read,
// texts with header fields read back into a fresh manager, and what reading without it leaves.
#include "xml/Nodes/KVXMLHeaderAndFooterNode.h"

#include <gtest/gtest.h>

#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/xml/Nodes/XMLNodeTexts.h"
#include "xml/Cursor/KVXML.h"

namespace {

using Part = KVHeaderMgr::Part;

// Runs the node against a manager that the test supplies, so each test sets up the state before a
// read and inspects the same object after it. StartTag narrows the output to the attributes, and
// Fill gives both texts known words.
class KVXMLHeaderAndFooterNodeTest : public FolioTesting::FTTextFixture {
protected:
    static std::string Write(KVHeaderMgr& manager) {
        return xmlnodes::WriteUnderRoot([&](KVXML& xml) { KVXMLHeaderAndFooterNode(xml, manager).Write(); });
    }
    static void Read(const std::string& xml, KVHeaderMgr& manager) {
        xmlnodes::ReadFromRoot(xml,
                               [&](KVXML& document) { KVXMLHeaderAndFooterNode(document, manager).Read(); });
    }
    // The element's start tag as written for the manager.
    static std::string StartTag(KVHeaderMgr& manager) {
        const std::string xml = Write(manager);
        const std::size_t start = xml.find("<HeaderAndFooter");
        // The cut runs through the first ">" after the element's name, hence the added 1, and
        // leaves out the child elements.
        return xml.substr(start, xml.find('>', start) + 1 - start);
    }
    // The manager with both texts emptied and filled anew.
    static void Fill(KVHeaderMgr& manager, const std::string& header, const std::string& footer) {
        // A new manager already has a default header, so each part is emptied first; otherwise the
        // new words would follow the default ones.
        xmlnodes::AppendText(manager.EmptyText(Part::kHeader), header);
        xmlnodes::AppendText(manager.EmptyText(Part::kFooter), footer);
    }
};

TEST_F(KVXMLHeaderAndFooterNodeTest, ANewManagerIsWrittenWithItsSwitchesAndItsDefaultHeader) {
    KVHeaderMgr manager;
    // The serialiser puts attributes in name order.
    EXPECT_EQ(
        "<HeaderAndFooter HeaderVisible=\"Yes\" HeaderFirstPage=\"No\" FooterVisible=\"No\" "
        "FooterFirstPage=\"Yes\" StartingPage=\"1\">",
        StartTag(manager));
    const std::string xml = Write(manager);
    // The default header is a page-number field followed by a full stop; the footer one space.
    EXPECT_NE(std::string::npos, xml.find("<DynamicLabel Type=\"Page #\" "));
    // The footer is switched off in a new manager, yet its element is written: visibility does not
    // decide whether a text is saved.
    EXPECT_NE(std::string::npos, xml.find("<Footer>"));
}

// One value on its way through the node: the attribute text read, the number the manager then
// holds, and the start of the attribute value when written again. The last includes the closing
// quote, so that "1" cannot match "12".
struct StartingPageCase {
    const char* written;
    int stored;
    const char* writtenBack;
};

class KVXMLStartingPageTest : public KVXMLHeaderAndFooterNodeTest,
                              public testing::WithParamInterface<StartingPageCase> {};

TEST_P(KVXMLStartingPageTest, IsStoredFromZeroAndWrittenFromOne) {
    KVHeaderMgr manager;
    // No case expects 7, so a read that left the old page in place would fail. Unreadable texts
    // must therefore set 0 and not merely be ignored.
    manager.startingPage = 7;
    Read(std::string("<Korvel><HeaderAndFooter StartingPage=\"") + GetParam().written + "\"/></Korvel>",
         manager);
    EXPECT_EQ(GetParam().stored, manager.startingPage);
    EXPECT_NE(std::string::npos,
              StartTag(manager).find(std::string("StartingPage=\"") + GetParam().writtenBack));
}

// The stored page is the written one less 1: "3" is held as 2 and written as "3" again. "0" is
// kept as -1, but "-5" does not become -6; it falls back to 0, the first page, as do "abc" and an
// empty value.
INSTANTIATE_TEST_SUITE_P(Values, KVXMLStartingPageTest,
                         testing::Values(StartingPageCase{"3", 2, "3\""}, StartingPageCase{"1", 0, "1\""},
                                         StartingPageCase{"0", -1, "0\""}, StartingPageCase{"-5", 0, "1\""},
                                         StartingPageCase{"abc", 0, "1\""}, StartingPageCase{"", 0, "1\""}));

// The attributes to read, followed by the state of all four switches afterwards, including those
// the attributes do not name.
struct SwitchCase {
    const char* attributes;
    bool headerVisible;
    bool headerFirstPage;
    bool footerVisible;
    bool footerFirstPage;
};

class KVXMLHeaderSwitchesTest : public KVXMLHeaderAndFooterNodeTest,
                                public testing::WithParamInterface<SwitchCase> {};

TEST_P(KVXMLHeaderSwitchesTest, OnlyExactYesAndNoWordsChangeASwitch) {
    KVHeaderMgr manager;
    Read(std::string("<Korvel><HeaderAndFooter ") + GetParam().attributes + "/></Korvel>", manager);
    EXPECT_EQ(GetParam().headerVisible, manager.headerVisible);
    EXPECT_EQ(GetParam().headerFirstPage, manager.headerFirstPage);
    EXPECT_EQ(GetParam().footerVisible, manager.footerVisible);
    EXPECT_EQ(GetParam().footerFirstPage, manager.footerFirstPage);
}

// The first case has no attributes and so shows the state of a new manager, against which the
// others are to be read. "yes", "NO" and "1" leave their switch as it was, and each attribute is
// judged alone: in the fourth case "NO" is ignored while the "Yes" beside it takes effect.
INSTANTIATE_TEST_SUITE_P(
    Words, KVXMLHeaderSwitchesTest,
    testing::Values(SwitchCase{"", true, false, false, true},
                    SwitchCase{"HeaderVisible=\"No\"", false, false, false, true},
                    SwitchCase{"HeaderVisible=\"yes\" FooterFirstPage=\"1\"", true, false, false, true},
                    SwitchCase{"HeaderVisible=\"NO\" FooterVisible=\"Yes\"", true, false, true, true},
                    SwitchCase{"HeaderFirstPage=\"Yes\" FooterFirstPage=\"No\"", true, true, false, false}));

TEST_F(KVXMLHeaderAndFooterNodeTest, ADocumentWithoutTheElementEmptiesTheTextsAndKeepsTheSwitches) {
    KVHeaderMgr manager;
    Fill(manager, "Draft", "Footnote");
    // These three differ from a new manager's values, so a read that reset them to the defaults
    // would be noticed.
    manager.headerVisible = false;
    manager.footerVisible = true;
    manager.startingPage = 4;
    Read("<Korvel><Content/></Korvel>", manager);
    EXPECT_EQ("", xmlnodes::Describe(manager.GetHeaderText()));
    EXPECT_EQ("", xmlnodes::Describe(manager.GetFooterText()));
    EXPECT_FALSE(manager.headerVisible);
    EXPECT_TRUE(manager.footerVisible);
    EXPECT_EQ(4, manager.startingPage);
}

// The element is present here, so its switch applies, but texts without a child element of their
// own are emptied just as when the whole element is absent.
TEST_F(KVXMLHeaderAndFooterNodeTest, MissingTextChildrenLeaveTheTextsEmpty) {
    KVHeaderMgr manager;
    Fill(manager, "Draft", "Footnote");
    Read("<Korvel><HeaderAndFooter FooterVisible=\"Yes\"/></Korvel>", manager);
    EXPECT_EQ("", xmlnodes::Describe(manager.GetHeaderText()));
    EXPECT_EQ("", xmlnodes::Describe(manager.GetFooterText()));
    EXPECT_TRUE(manager.footerVisible);
}

TEST_F(KVXMLHeaderAndFooterNodeTest, AHeaderWithPageAndDateFieldsReadsBackIntoAFreshManager) {
    KVHeaderMgr written;
    KVFolioText& header = written.EmptyText(Part::kHeader);
    xmlnodes::AppendText(header, "Page ");
    xmlnodes::AppendField(header, KVEmbeddedHeaderObject::kPageNumberField, KVFontDesc::MakeStyles(1));
    xmlnodes::AppendText(header, " of ");
    xmlnodes::AppendField(header, KVEmbeddedHeaderObject::kDateField);
    xmlnodes::AppendText(written.EmptyText(Part::kFooter), "Confidential");
    // The switches and the page are moved off their defaults too, as a value that was never read
    // would otherwise look correct in the fresh manager.
    written.headerFirstPage = true;
    written.footerVisible = true;
    written.startingPage = 2;

    const std::string xml = Write(written);
    KVHeaderMgr read;
    Read(xml, read);
    // The fresh manager began with its default page-number header. The exact match shows that the
    // header read replaces that text and is not appended to it.
    EXPECT_EQ("Page [Page #] of [Date]", xmlnodes::Describe(read.GetHeaderText()));
    EXPECT_EQ("Confidential", xmlnodes::Describe(read.GetFooterText()));
    // The page-number field keeps its bold, the date field stays plain.
    EXPECT_EQ(1, read.GetHeaderText().GetFontDesc(KVRangeSpec(5, 7)).GetStyle() & 1);
    // The ranges follow from the text: "Page " fills 0 to 5, the first field 5 to 7, " of " 7 to
    // 11 and the date field 11 to 13.
    EXPECT_EQ(0, read.GetHeaderText().GetFontDesc(KVRangeSpec(11, 13)).GetStyle() & 1);
    EXPECT_TRUE(read.headerFirstPage);
    EXPECT_TRUE(read.footerVisible);
    EXPECT_EQ(2, read.startingPage);
    // And the copy writes what the original wrote.
    EXPECT_EQ(xml, Write(read));
}

}  // namespace
