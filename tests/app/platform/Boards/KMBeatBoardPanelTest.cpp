// The beat board and the story map in a real script window: the View menu's Beat Board item makes
// the active panel the beat board, which then fills the placards, and Show/Hide Story Map opens
// and closes the strip above the panels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTest>

#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVShowHideStoryMapCommand.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVSplitViewCommands.h"
#include "app/platform/Boards/KMBeatBoardViewController.h"
#include "app/platform/Boards/KMBoardView.h"
#include "app/platform/Boards/KMStoryMapStrip.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/SplitView/KMBeatBoardModel.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "tests/app/support/APBoardParts.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

using Show = KMKorvelDocument::Show;

class KMBeatBoardPanelTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (!KVAppPrefs::GetInstance().GetStoryMapShown()) KVAppPrefs::GetInstance().SetStoryMapShown(true);
    }
    KMScriptWindowController& OpenActive() {
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
        auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
        controller.ShowWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(controller.GetWindow()));
        QApplication::processEvents();
        return controller;
    }

    apptest::DocumentEnvironment mEnvironment;
    apptest::BoardParts mParts;
};

TEST_F(KMBeatBoardPanelTest, TheBeatBoardPanelShowsTheScriptsBoardAndFillsThePlacards) {
    KMScriptWindowController& controller = OpenActive();
    controller.PerformCommand(KVSplitViewCommands::kBeatBoard);
    QApplication::processEvents();
    auto* panel = dynamic_cast<KMBeatBoardModel*>(controller.GetSplitView()->GetActiveView());
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(6, panel->GetType());
    KMBeatBoardViewController* board = panel->GetController();
    ASSERT_NE(nullptr, board);
    KVScript* script = controller.GetKVSPDocument()->GetScript();
    EXPECT_EQ(script->GetDisplayBoard(KVScript::kBeatBoardType, 0), board->GetBoard());
    controller.UpdatePlacards(board);
    EXPECT_EQ(9, controller.GetZoomPopup().count());
    EXPECT_EQ(QStringLiteral("100%"), controller.GetZoomPopup().currentText());
    EXPECT_EQ(300, controller.GetZoomSlider().maximum());
    EXPECT_FALSE(controller.GetPageButton().isVisible());
    // The slider zooms the board.
    controller.GetZoomSlider().setValue(200);
    EXPECT_EQ(200.0, board->GetBoard()->GetZoomLevel());
}

TEST_F(KMBeatBoardPanelTest, TheStoryMapStripLiesAboveThePanelsAndFollowsShowHide) {
    KMScriptWindowController& controller = OpenActive();
    KMStoryMapStrip* strip = controller.GetStoryMapStrip();
    ASSERT_NE(nullptr, strip);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_LT(strip->geometry().bottom(), controller.GetSplitter()->geometry().top());
    EXPECT_EQ(controller.GetKVSPDocument()->GetScript()->GetDisplayBoard(KVScript::kStoryMapBoardType, 0),
              strip->GetBoardView()->GetBoard());
    EXPECT_FALSE(strip->GetBoardView()->AllowsFirstResponder());

    // What the application runs for the View menu's item.
    KVShowHideStoryMapCommand().Execute();
    EXPECT_FALSE(strip->isVisible());
    KVShowHideStoryMapCommand().Execute();
    EXPECT_TRUE(strip->isVisible());
}

}  // namespace
