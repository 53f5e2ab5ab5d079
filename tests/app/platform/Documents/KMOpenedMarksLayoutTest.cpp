// A script whose scene MOREs and CONTINUEDs are on (their lines change its page bands) opened as
// the program opens it, shown or hidden: the settings read after the text leave its lines marked
// for the views and the idle layout, and its pages, once asked for, are those of the script it was
// saved from. Before, reading the settings laid the whole text out during the open, and the first
// query of a page count laid it out again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Windows/KMDisplayMgr.h"
#include "engine/layout/TELineLayout.h"
#include "platform/App/KMPeriodicActionFactory.h"
#include "script/Document/KVSPDocument.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/FolioText/support/FTSteppedIdleLayout.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCReferenceScript.h"

namespace {

// A text's pages as a reader meets them: the page count and each page's start, then every line.
struct Pages {
    std::vector<int> starts;
    std::vector<ScriptTesting::SCPlacedLine> lines;
};

Pages PagesOf(KVSPText& text) {
    Pages pages;
    const int count = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    for (int page = 0; page < count; ++page) pages.starts.push_back(text.GetPageRange(page).start);
    pages.lines = ScriptTesting::PlacedLinesOf(text);
    return pages;
}

class KMOpenedMarksLayoutTest : public ::testing::TestWithParam<KMDocumentController::Display> {
protected:
    void SetUp() override {
        KVDisplayMgr::SetInstance(std::make_unique<KMDisplayMgr>());
        KMDisplayMgr::GetInstance()->RegisterNotifications(KVNotificationCenter::GetInstance());
        // The idle layout's slices run only when a test says.
        KVPeriodicActionFactory::SetInstance(
            std::make_unique<FolioTesting::FTSteppedIdleLayout>(std::make_unique<KMPeriodicActionFactory>()));
    }
    void TearDown() override {
        KMDocumentController::GetShared().CloseAllDocuments();
        KVNotificationCenter::GetInstance().Perform();
        KVPeriodicActionFactory::Reset();
        KVDisplayMgr::Reset();
        std::error_code ignored;
        std::filesystem::remove(mPath, ignored);
    }

    apptest::DocumentEnvironment mEnvironment;
    std::string mPath = (std::filesystem::temp_directory_path() /
                         ("korvel-open-marks-" + std::to_string(::getpid()) + ".kvx"))
                            .string();
};

TEST_P(KMOpenedMarksLayoutTest, TheMarksReadAfterTheTextLeaveItsLinesAndItsPagesAreTheSavedOnes) {
    Pages saved;
    {
        KMSPDocument made;
        KVSPText& text = *made.GetSPDocument()->GetText();
        ScriptTesting::FillParagraphs(*made.GetSPDocument()->GetScript(),
                                      ScriptTesting::ReferenceScriptParagraphs(124));
        KVMoreContinued marks = KVMoreContinued::StandardSettings();
        marks.SetSceneBottomOfPage(true);
        marks.SetSceneTopOfNext(true);
        marks.SetContinuedNumber(true);
        text.SetMoreContinued(marks);
        text.SetPageView();
        KVNotificationCenter::GetInstance().Perform();
        saved = PagesOf(text);
        std::ofstream(mPath) << made.GetXMLString();
    }
    ASSERT_GT(saved.starts.size(), 100u);
    KMNSDocument* opened = KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(mPath, GetParam());
    ASSERT_NE(nullptr, opened);
    apptest::SettlePaints();
    auto* script = dynamic_cast<KMSPDocument*>(opened->GetMacDocument());
    ASSERT_NE(nullptr, script);
    KVSPText& text = *script->GetSPDocument()->GetText();
    EXPECT_TRUE(text.GetMoreContinued().GetSceneBottomOfPage());
    EXPECT_TRUE(TextEngine::HasMarkedBlocks(text.GetEngineRef()));
    // Laid out so far: what a window shows and a page below, not every page.
    EXPECT_LT(text.GetPageCount(KVFolioText::PageLayout::kAsLaidOut), 20);
    const Pages read = PagesOf(text);
    EXPECT_EQ(saved.starts, read.starts);
    ASSERT_EQ(saved.lines.size(), read.lines.size());
    for (std::size_t i = 0; i < read.lines.size(); ++i)
        ASSERT_EQ(saved.lines[i], read.lines[i]) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(ShownAndHidden, KMOpenedMarksLayoutTest,
                         testing::Values(KMDocumentController::Display::kShown,
                                         KMDocumentController::Display::kHidden));

}  // namespace
