// The page layout window's sheet over a screenplay: what it loads, what OK applies (and the pages
// equal a fresh layout of the saved file), and that Cancel changes nothing.

#include "dialogs/PageLayout/KVPageLayoutSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paged/KVPaperTable.h"
#include "dialogs/PageLayout/KVDocumentMarginsPage.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/dialogs/support/DLScreenplayFixture.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

using namespace ScriptTesting::ElementShorthands;

// Opens the page layout sheet on a screenplay, changes its working values and checks what reaches
// the text. The constructor loads the settings, Apply writes them back and marks the document
// modified, and the end of the sheet's scope closes it either way. The largest test then saves the
// result, reads it into a second document and compares the two paginations.
class KVPageLayoutSheetTest : public DialogTesting::DLScreenplayFixture {
protected:
    void SetUp() override {
        DLScreenplayFixture::SetUp();
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        // Twelve rounds of four paragraphs give 48 paragraphs, enough text for margins, paper and
        // spacing to affect the pages.
        for (int scene = 0; scene < 12; ++scene) {
            paragraphs.push_back({"INT. HOUSE - DAY", A});
            paragraphs.push_back({"Ann walks in and looks around the room for a long while.", A});
            paragraphs.push_back({"ANN", A});
            paragraphs.push_back({"Hello there, is anybody home tonight?", A});
        }
        Fill(paragraphs);
        // Filling the text can set the flag, so it is cleared here; a set flag seen later then
        // comes from the sheet.
        mPlatform->SetModified(false);
    }

    KVMultiPageText& Pages() { return *mScreenplay->GetText(); }
};

TEST_F(KVPageLayoutSheetTest, LoadsTheTextsSettings) {
    KVMultiPageText& pages = Pages();
    const KVPageLayoutSheet sheet(*mScreenplay);
    EXPECT_EQ(sheet.GetMargin(KVPageLayoutSheet::kTop).GetPoints(), pages.GetTopMargin());
    EXPECT_EQ(sheet.GetMargin(KVPageLayoutSheet::kBottom).GetPoints(), pages.GetBottomMargin());
    EXPECT_EQ(sheet.GetMargin(KVPageLayoutSheet::kHeader).GetPoints(), pages.GetHeaderMargin());
    EXPECT_EQ(sheet.GetMargin(KVPageLayoutSheet::kFooter).GetPoints(), pages.GetFooterMargin());
    EXPECT_EQ(sheet.paperName, pages.GetPaperName());
    // The list index is one higher than the text's spacing mode, so mode 2 is index 3.
    EXPECT_EQ(sheet.options.lineSpacingIndex, pages.GetSpacingMode() + 1);
    EXPECT_TRUE(sheet.options.dialogueBreakAvailable);
    EXPECT_EQ(KVPageLayoutSheet::GetPaperNames(), (std::vector<std::string>{"US Letter", "A4"}));
}

TEST_F(KVPageLayoutSheetTest, CancelChangesNothingAndLeavesTheDocumentUnmodified) {
    const std::string before = SavedBytes();
    {
        KVPageLayoutSheet sheet(*mScreenplay);
        // Steps the sheet's own copy of the margin, not the text's margin.
        sheet.GetMargin(KVPageLayoutSheet::kTop).Step(3);
        sheet.paperName = "A4";
        sheet.options.lineSpacingIndex = KVDocOptionsDataTransfer::kLooseIndex;
    }
    EXPECT_FALSE(mPlatform->modified);
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(KVPageLayoutSheetTest, OkWithNothingChangedSavesTheSameFileButMarksTheDocumentModified) {
    const std::string before = SavedBytes();
    // The sheet is a temporary, so it is built, applied and closed within this statement.
    KVPageLayoutSheet(*mScreenplay).Apply();
    // Apply sets the flag without looking for a difference, which is why the flag and the bytes
    // are checked apart.
    EXPECT_TRUE(mPlatform->modified);
    EXPECT_EQ(SavedBytes(), before);
}

// A text in speed view reads every margin as 0: the sheet shows the real ones and the view comes
// back after OK and after Cancel.
TEST_F(KVPageLayoutSheetTest, SpeedViewShowsTheRealMarginsAndComesBackAfterOkAndCancel) {
    KVMultiPageText& pages = Pages();
    pages.SetSpeedView();
    ASSERT_EQ(pages.GetTopMargin(), 0);
    // Cancel comes first, and the OK round depends on it: the speed view is set once before the
    // loop, so the first sheet has to bring it back for the second.
    for (const bool ok : {false, true}) {
        {
            KVPageLayoutSheet sheet(*mScreenplay);
            // Building the sheet leaves speed view, since margins read there would be 0 and OK
            // would write those zeros to the text.
            EXPECT_FALSE(pages.IsSpeedView());
            EXPECT_EQ(sheet.GetMargin(KVPageLayoutSheet::kTop).GetPoints(), 72);
            if (ok) sheet.Apply();
        }
        // Checked after the scope has ended, because the view comes back when the sheet is
        // destroyed.
        EXPECT_TRUE(pages.IsSpeedView()) << ok;
    }
    pages.SetPageView();
    EXPECT_EQ(pages.GetTopMargin(), 72);
}

TEST_F(KVPageLayoutSheetTest, OkAppliesTheThreeTabsAndThePagesEqualAFreshLayoutOfTheSavedFile) {
    {
        KVPageLayoutSheet sheet(*mScreenplay);
        // One step is an eighth of an inch, 9 points, so the top margin goes from 72 to 81.
        sheet.GetMargin(KVPageLayoutSheet::kTop).Step(1);
        // 100 is not a whole number of 9-point steps and must arrive as it is, not rounded to a
        // step.
        sheet.GetMargin(KVPageLayoutSheet::kBottom).SetPoints(100);
        sheet.paperName = "A4";
        sheet.options.lineSpacingIndex = KVDocOptionsDataTransfer::kLooseIndex;
        sheet.options.smartQuotes = !sheet.options.smartQuotes;
        sheet.colors.background = KVColor(0xFFFF, 0xF000, 0xF000);
        sheet.Apply();
    }
    KVMultiPageText& pages = Pages();
    EXPECT_EQ(pages.GetTopMargin(), 81);
    EXPECT_EQ(pages.GetBottomMargin(), 100);
    EXPECT_EQ(pages.GetPaperName(), "A4");
    EXPECT_EQ(pages.GetSpacingMode(), 2);
    EXPECT_TRUE(mPlatform->modified);
    // Asks for the layout to be done, so the count reflects the new settings and not pages left
    // from before Apply.
    const int shown = pages.GetPageCount(KVFolioText::PageLayout::kLayOut);

    // The saved file read into a new document lays out to the same pages.
    const std::string saved = SavedBytes();
    const std::unique_ptr<KVXMLDocument> xml = KVXMLDocumentFactory::GetInstance().OpenText(saved);
    ASSERT_TRUE(xml);
    // Declared before the document that holds its address, so it is destroyed after it.
    kvtest::FakePlatformDocument platform;
    auto fresh = std::make_shared<KVSPDocument>(&platform);
    KVFolioXMLFile::ReadXMLDocument(*fresh, *xml);
    KVMultiPageText& freshPages = *fresh->GetText();
    EXPECT_EQ(freshPages.GetTopMargin(), 81);
    EXPECT_EQ(freshPages.GetPaperName(), "A4");
    EXPECT_EQ(freshPages.GetSpacingMode(), 2);
    ASSERT_EQ(freshPages.GetPageCount(KVFolioText::PageLayout::kLayOut), shown);
    // Every line starts on the same page in both.
    const int length = pages.GetTextLength();
    // The loop uses the same offsets in both texts, which makes sense only if their lengths agree.
    ASSERT_EQ(freshPages.GetTextLength(), length);
    // Samples every seventh character instead of each one; the first offset on a different page
    // stops the test and is printed.
    for (int offset = 0; offset < length; offset += 7)
        ASSERT_EQ(freshPages.GetPageIndexAt(KVRangeSpec(offset, offset), KVFolioText::PageLayout::kLayOut),
                  pages.GetPageIndexAt(KVRangeSpec(offset, offset), KVFolioText::PageLayout::kLayOut))
            << offset;
}

TEST_F(KVPageLayoutSheetTest, AnUnknownOrEmptyPaperGivesTheDefaultPaper) {
    // The empty name and one outside the list of US Letter and A4 take the same path to the
    // default paper.
    for (const char* name : {"", "Tabloid"}) {
        KVPageLayoutSheet sheet(*mScreenplay);
        sheet.paperName = name;
        sheet.Apply();
        EXPECT_EQ(Pages().GetPaperName(), KVPaperTable::GetDefaultPaper().name) << name;
    }
}

}  // namespace
