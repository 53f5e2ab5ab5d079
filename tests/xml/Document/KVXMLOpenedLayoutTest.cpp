// An opened native file is laid out after all of it is read (as far as it is shown or asked for):
// its lines and pages must be those of the same text laid out afresh, also when later nodes (the
// header, locked pages) change the pages the content was read into.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Document/KVSPDocument.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

using ScriptTesting::SCPlacedLine;

// What the saved screenplay holds besides the reference script's opening.
struct OpenedCase {
    const char* name;
    int scenes;
    bool header;        // a header of three lines
    bool lockedPages;   // its pages locked before the save
    bool dualDialogue;  // a dual dialogue block after the first paragraph
};

class KVXMLOpenedLayoutTest : public xmltest::XMLDocumentFixture,
                              public ::testing::WithParamInterface<OpenedCase> {
protected:
    void Fill(KVSPDocument& document, const OpenedCase& c) {
        KVSPText& text = *document.GetText();
        text.SetPaperSize(8.5, 11.0);
        text.SetPageView();
        ScriptTesting::FillParagraphs(*document.GetScript(),
                                      ScriptTesting::ReferenceScriptParagraphs(c.scenes));
        if (c.dualDialogue) {
            const int end = text.GetParagraphRange(0).end;
            text.InsertDualDialogue(KVRangeSpec(end));
        }
        if (c.header) {
            KVFolioText& header = text.GetMultiPageData().headerMgr.GetHeaderText();
            header.InsertTextAt(KVString("FIRST DRAFT\rSecond line\rThird line"), KVRangeSpec(0));
        }
        text.GetPageCount(KVFolioText::PageLayout::kLayOut);
        if (c.lockedPages) {
            ASSERT_TRUE(text.GetTextData().GetLockedPageMgr().LockPages());
        }
    }

    KVSPDocument& SaveAndOpen(KVSPDocument& made) {
        const std::string path = PathOf("opened.kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));
        KVSPDocument& opened = MakeScreenplay();
        EXPECT_TRUE(KVFolioXMLFile::OpenXMLFile(opened, KVFile(KVFileSpec(path))));
        return opened;
    }
};

TEST_P(KVXMLOpenedLayoutTest, TheOpenedLinesAndPagesAreThoseOfAFreshLayout) {
    KVSPDocument& made = MakeScreenplay();
    Fill(made, GetParam());
    KVSPDocument& opened = SaveAndOpen(made);
    KVSPText& text = *opened.GetText();
    // What the case saved came back: the nodes read after the content do change the pages.
    const OpenedCase& c = GetParam();
    EXPECT_EQ(c.lockedPages, text.GetTextData().GetLockedPageMgr().HasLockedPages());
    auto headerLength = [](KVSPText& of) {
        return of.GetMultiPageData().headerMgr.GetHeaderText().GetTextLength();
    };
    EXPECT_EQ(headerLength(*made.GetText()), headerLength(text));
    const int pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    const std::vector<SCPlacedLine> lines = ScriptTesting::PlacedLinesOf(text);

    std::unique_ptr<KVScript> fresh = ReadBackInNewScript(text);
    EXPECT_EQ(ScriptTesting::PlacedLinesOf(*fresh->GetText()), lines);
    EXPECT_EQ(fresh->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut), pages);
    EXPECT_EQ(made.GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut), pages);
    EXPECT_GT(pages, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KVXMLOpenedLayoutTest,
    ::testing::Values(OpenedCase{"ReferenceOpening", 6, false, false, false},
                      OpenedCase{"LockedPagesHeaderAndDualDialogue", 6, true, true, true}),
    [](const ::testing::TestParamInfo<OpenedCase>& info) { return std::string(info.param.name); });

}  // namespace
