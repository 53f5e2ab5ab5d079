// A script opened with the program's parts, its story map shown: the open lays out only the pages
// the window shows, the story map waits for the idle layout rather than laying every page out, and
// once that layout ends its page records, bars and page marks are those of a story map made on
// the fully laid-out script.
#include <gtest/gtest.h>

#include <QApplication>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Windows/KMDisplayMgr.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "boards/Items/KVStoryMapItems.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "boards/StoryMap/KVStoryMapPageSource.h"
#include "engine/layout/TELineLayout.h"
#include "platform/App/KMPeriodicActionFactory.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListItemType.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/FolioText/support/FTSteppedIdleLayout.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"

namespace {

// What the story map shows of its pages: the page records and, for each scene bar, whether it is
// shown, its rectangle and its page marks.
struct MapPicture {
    struct Bar {
        bool shown = false;
        KVGenericRect<int> rect;
        double pixelsPerPage = 0;
        std::vector<int> inserted;
        bool operator==(const Bar&) const = default;
    };
    std::vector<KVStoryMapPage> pages;
    std::vector<Bar> bars;
};

MapPicture PictureOf(KVStoryMapDisplayBoard& map) {
    MapPicture picture;
    picture.pages = map.GetPageTables().GetPages();
    for (const KVUUID& id : map.GetStackingOrder()) {
        const std::shared_ptr<KVListItem> item = map.GetListItem(id);
        if (!item || item->GetType() != kSceneListItem) continue;
        const std::shared_ptr<KVItem> display = map.GetItem(id);
        const auto* bar = dynamic_cast<const KVStoryMapSceneItem*>(display.get());
        if (!bar) continue;
        picture.bars.push_back(
            {bar->IsActive(), bar->GetRect(), bar->GetPixelsPerPage(), bar->GetInsertedPages()});
    }
    return picture;
}

class KMStoryMapOpenLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVDisplayMgr::SetInstance(std::make_unique<KMDisplayMgr>());
        KMDisplayMgr::GetInstance()->RegisterNotifications(KVNotificationCenter::GetInstance());
        mShown = KVAppPrefs::GetInstance().GetStoryMapShown();
        if (!mShown) KVAppPrefs::GetInstance().SetStoryMapShown(true);
        // The idle layout's slices run when the test says; every other timer is the platform's.
        auto idle =
            std::make_unique<FolioTesting::FTSteppedIdleLayout>(std::make_unique<KMPeriodicActionFactory>());
        mIdle = idle.get();
        KVPeriodicActionFactory::SetInstance(std::move(idle));
    }
    void TearDown() override {
        KMDocumentController::GetShared().CloseAllDocuments();
        KVNotificationCenter::GetInstance().Perform();
        KVPeriodicActionFactory::Reset();
        if (KVAppPrefs::GetInstance().GetStoryMapShown() != mShown)
            KVAppPrefs::GetInstance().SetStoryMapShown(mShown);
        KVDisplayMgr::Reset();
        std::error_code ignored;
        std::filesystem::remove(mPath, ignored);
    }

    // The reference screenplay with two beats placed on later pages, saved as the program saves it.
    void SaveReference(int scenes) {
        KMSPDocument made;
        ScriptTesting::FillParagraphs(*made.GetSPDocument()->GetScript(),
                                      ScriptTesting::ReferenceScriptParagraphs(scenes));
        KVNotificationCenter::GetInstance().Perform();
        mPath = (std::filesystem::temp_directory_path() /
                 ("korvel-open-map-" + std::to_string(::getpid()) + ".kvx"))
                    .string();
        std::ofstream(mPath) << made.GetXMLString();
    }
    // File > Open of the saved script, its window shown and its events run; the idle layout's
    // slices do not run.
    KMScriptWindowController& Open() {
        KMNSDocument* opened = KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
            mPath, KMDocumentController::Display::kShown);
        EXPECT_NE(nullptr, opened);
        apptest::SettlePaints();
        auto* controller = dynamic_cast<KMScriptWindowController*>(opened->GetFirstWindowController());
        EXPECT_NE(nullptr, controller);
        EXPECT_NE(nullptr, controller->GetStoryMap());
        return *controller;
    }
    static KVSPText& TextOf(KMScriptWindowController& controller) {
        return *controller.GetStoryMap()->GetScript()->GetText();
    }
    // The story map made again from the script's text as it stands (laid out by then).
    static MapPicture FreshPictureOf(KVStoryMapDisplayBoard& map) {
        map.SetPageSource(nullptr);
        map.RefreshDisplayArea(-1);
        return PictureOf(map);
    }
    static void ExpectSamePicture(const MapPicture& shown, const MapPicture& fresh) {
        EXPECT_EQ(shown.pages, fresh.pages);
        ASSERT_EQ(shown.bars.size(), fresh.bars.size());
        for (std::size_t i = 0; i < shown.bars.size(); ++i)
            EXPECT_EQ(shown.bars[i], fresh.bars[i]) << "bar " << i;
    }

    apptest::DocumentEnvironment mEnvironment;
    FolioTesting::FTSteppedIdleLayout* mIdle = nullptr;  // owned by the factory slot
    std::string mPath;
    bool mShown = true;
};

// Before, the story map asked for the page count as the script opened, and the whole script was
// laid out before its window could show its first page.
TEST_F(KMStoryMapOpenLayoutTest, TheOpenLeavesTheLaterPagesToTheIdleLayoutWithTheStoryMapShown) {
    SaveReference(124);
    KMScriptWindowController& controller = Open();
    KVStoryMapDisplayBoard& map = *controller.GetStoryMap();
    KVSPText& text = TextOf(controller);
    EXPECT_TRUE(TextEngine::HasMarkedBlocks(text.GetEngineRef()));
    EXPECT_LT(text.GetPageCount(KVFolioText::PageLayout::kAsLaidOut), 20);
    EXPECT_TRUE(map.AwaitsLayout());
    // No bar stands at a page the layout may move it from.
    for (const MapPicture::Bar& bar : PictureOf(map).bars) EXPECT_FALSE(bar.shown);
    EXPECT_TRUE(mIdle->IsWaiting());
}

// The idle layout in slices, a paint between them, then its end: the map shows the pages and bars
// of a story map made on the laid-out script.
TEST_F(KMStoryMapOpenLayoutTest, AfterTheIdleLayoutTheStoryMapIsThatOfAFreshMap) {
    SaveReference(124);
    KMScriptWindowController& controller = Open();
    KVStoryMapDisplayBoard& map = *controller.GetStoryMap();
    ASSERT_TRUE(map.AwaitsLayout());
    for (int round = 0; round < 3 && mIdle->IsWaiting(); ++round) {
        mIdle->RunSlices(5);
        apptest::SettlePaints();
    }
    mIdle->RunToEnd();
    apptest::SettlePaints();
    EXPECT_FALSE(map.AwaitsLayout());
    const MapPicture shown = PictureOf(map);
    ASSERT_GT(shown.pages.size(), 100u);
    for (const MapPicture::Bar& bar : shown.bars) EXPECT_TRUE(bar.shown);
    ExpectSamePicture(shown, FreshPictureOf(map));
}

// A press on the strip (a marker's drag, a page goal set from its menu) reads the true pages: the
// wait ends and the text is laid out first.
TEST_F(KMStoryMapOpenLayoutTest, APressOnTheStripLaysTheScriptOutFirst) {
    SaveReference(124);
    KMScriptWindowController& controller = Open();
    KVStoryMapDisplayBoard& map = *controller.GetStoryMap();
    ASSERT_TRUE(map.AwaitsLayout());
    map.PressAt({map.GetLeftMargin() + 10, 45});
    map.MouseUpAt({map.GetLeftMargin() + 10, 45});
    EXPECT_FALSE(map.AwaitsLayout());
    EXPECT_FALSE(TextEngine::HasMarkedBlocks(TextOf(controller).GetEngineRef()));
    const MapPicture shown = PictureOf(map);
    ASSERT_GT(shown.pages.size(), 100u);
    ExpectSamePicture(shown, FreshPictureOf(map));
}

}  // namespace
