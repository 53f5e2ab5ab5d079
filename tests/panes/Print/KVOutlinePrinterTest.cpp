// The outline printer: the content, header and items rectangles of a page, how many rows a page
// holds, which scenes go on which page, the page header, and rows taller than a page.

#include "panes/Print/KVOutlinePrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Print/KVPrintSpec.h"
#include "Common/Text/KVParagraphSpec.h"
#include "script/Script/KVScript.h"
#include "tests/panes/support/PNCardScript.h"
#include "tests/panes/support/PNRecordingPrint.h"

namespace {

using namespace PanesTesting;
using Rect = KVGenericRect<int>;

// A row of the recording font: the header line (14) and each shown line (14), plus 12.
constexpr int kTitleRowHeight = 40;

class KVOutlinePrinterTest : public PNCardScriptFixture {
protected:
    std::unique_ptr<KVOutlinePrinter> MakePrinter(std::vector<int> selected = {}, int rowHeight = 30,
                                                  KVOutlineRow::Lines lines = {true, false, false}) {
        return std::make_unique<KVOutlinePrinter>(KVPrintSpec(mSpec), "Story.kvx", *mScript,
                                                  std::move(selected), lines, rowHeight);
    }
    // The headings drawn, in order.
    std::vector<std::string> Headings() const {
        std::vector<std::string> texts;
        for (const PNDrawn& drawn : mSpec->drawn)
            if (drawn.what == "text" && drawn.text.rfind("INT. ", 0) == 0) texts.push_back(drawn.text);
        return texts;
    }
    std::vector<const PNDrawn*> TextsStarting(const std::string& start) const {
        std::vector<const PNDrawn*> texts;
        for (const PNDrawn& drawn : mSpec->drawn)
            if (drawn.what == "text" && drawn.text.rfind(start, 0) == 0) texts.push_back(&drawn);
        return texts;
    }

    std::shared_ptr<PNRecordingSpecImp> mSpec = std::make_shared<PNRecordingSpecImp>();
};

TEST_F(KVOutlinePrinterTest, APageHalfAnInchInHoldsTheHeaderLineAndTheRowsUnderIt) {
    mSpec->paper = {0, 0, 540, 720};
    auto printer = MakePrinter();
    KVGraphics graphics = printer->CreateGraphics();
    EXPECT_EQ((Rect{36, 36, 468, 648}), printer->GetContentRect(graphics));
    // The header line is as high as the header font, without leading: 12 points.
    EXPECT_EQ((Rect{36, 36, 468, 12}), printer->GetHeaderRect(graphics));
    EXPECT_EQ((Rect{36, 48, 468, 636}), printer->GetItemsRect(graphics));
    // Before the job starts the pane's row height counts: 636 / 30.
    EXPECT_EQ(21, printer->GetItemsPerPage());
    MakeScenes(50);
    EXPECT_EQ(3, printer->GetPageCount());
    EXPECT_EQ(8u, printer->GetScenesOnPage(2).size());
    EXPECT_EQ(20, printer->GetScenesOnPage(0).back() - printer->GetScenesOnPage(0).front());
}

TEST_F(KVOutlinePrinterTest, EachPageHasItsRowsUnderAHeaderOfTitleAndPageNumber) {
    mSpec->paper = {0, 0, 541, 720};
    MakeScenes(50);
    auto printer = MakePrinter();
    ASSERT_TRUE(printer->Print());
    // The job measures its rows (40 high): 636 / 40 = 15 a page, so 4 pages, the last with 5.
    EXPECT_EQ(kTitleRowHeight, printer->GetRowHeight());
    EXPECT_EQ(4, mSpec->pages);
    EXPECT_EQ(50u, Headings().size());
    const std::vector<const PNDrawn*> titles = TextsStarting("Story.kvx");
    const std::vector<const PNDrawn*> pages = TextsStarting(KVScenePrinter::kPageLabel);
    ASSERT_EQ(4u, titles.size());
    ASSERT_EQ(4u, pages.size());
    // A content width of 469 halves into 234 and 235.
    EXPECT_EQ((Rect{36, 36, 234, 12}), titles[0]->rect);
    EXPECT_EQ((Rect{270, 36, 235, 12}), pages[0]->rect);
    EXPECT_EQ("Page 3", pages[2]->text);
    // Rows stack from the header line down, one row height apart, across the content width.
    const std::vector<const PNDrawn*> first = TextsStarting(SceneHeading(0));
    const std::vector<const PNDrawn*> second = TextsStarting(SceneHeading(1));
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(48 + 6, first[0]->rect.y);
    EXPECT_EQ(kTitleRowHeight, second[0]->rect.y - first[0]->rect.y);
}

TEST_F(KVOutlinePrinterTest, TheSelectionOnlyPrintsTheSelectedScenesInOrder) {
    MakeScenes(45);
    auto printer = MakePrinter({40, 2, 7});
    printer->SetSelectionOnly(true);
    EXPECT_EQ((std::vector<int>{2, 7, 40}), printer->GetScenesOnPage(0));
    ASSERT_TRUE(printer->Print());
    EXPECT_EQ(1, mSpec->pages);
    EXPECT_EQ((std::vector<std::string>{SceneHeading(2), SceneHeading(7), SceneHeading(40)}), Headings());
}

TEST_F(KVOutlinePrinterTest, RowsTallerThanThePageOrOfNoHeightStillPrintEveryScene) {
    // Before: a row taller than the items rectangle gave 0 rows a page and the page count
    // divided by zero; a row height of 0 did the same.
    MakeScenes(3);
    mSpec->paper = {0, 0, 300, 120};  // items 36 high, rows of all lines 68
    for (const int rowHeight : {0, 500}) {
        mSpec->drawn.clear();
        mSpec->pages = 0;
        auto printer = MakePrinter({}, rowHeight, {true, true, true});
        EXPECT_EQ(1, printer->GetItemsPerPage());
        EXPECT_EQ(3, printer->GetPageCount());
        ASSERT_TRUE(printer->Print());
        EXPECT_EQ(3, mSpec->pages);
        EXPECT_EQ(3u, Headings().size());
    }
    // No scene: nothing printed.
    MakeScenes(0);
    mSpec->pages = 0;
    auto printer = MakePrinter();
    EXPECT_EQ(0, printer->GetPageCount());
    EXPECT_FALSE(printer->Print());
    EXPECT_EQ(0, mSpec->pages);
}

}  // namespace
