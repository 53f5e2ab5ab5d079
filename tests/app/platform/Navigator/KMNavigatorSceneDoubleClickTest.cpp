// A double click on a scene in a split window's scene pane shows that scene in the other half,
// which becomes the active half, through what the program installs for the navigator.

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVDisplayPane.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVView.h"
#include "app/platform/Navigator/KMNavigatorWindow.h"
#include "app/platform/Windows/KMDisplayMgr.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "navigator/Panes/KVNavBottomPaneObserver.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Panes/KVScenePane.h"
#include "script/Script/KVScript.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using State = KVSplitViewState;

// The application as the program starts it, without its documents.
class ShellApp : public KVKorvelApp {
public:
    int NewDocument() override { return 0; }

protected:
    bool ReopenWorkspace() override { return false; }
};

class KMNavigatorSceneDoubleClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The navigator's models follow the front window's active pane, as the start-up says.
        mApp.StartServices();
        KVDisplayMgr::SetInstance(std::make_unique<KMDisplayMgr>());
        KMDisplayMgr::GetInstance()->RegisterNotifications(KVNotificationCenter::GetInstance());
        // The program's installation; the maker and the source it replaces come back after.
        mPreviousMaker = KVNavigatorSingleton::SetWindowMaker({});
        mPreviousSource = KVNavBottomPaneObserver::SetOtherPaneSource({});
        KMNavigatorWindow::Install();
    }
    void TearDown() override {
        KVNavBottomPaneObserver::SetOtherPaneSource(mPreviousSource);
        KVNavigatorSingleton::SetWindowMaker(mPreviousMaker);
        mApp.Terminate();
        KVDisplayMgr::Reset();
    }

    apptest::DocumentEnvironment mEnvironment;
    ShellApp mApp;
    KVNavigatorSingleton::WindowMaker mPreviousMaker;
    KVNavBottomPaneObserver::OtherPaneSource mPreviousSource;
};

// Before, nothing in the program said where the other half was: the double click did nothing.
TEST_F(KMNavigatorSceneDoubleClickTest, TheSceneShowsInTheOtherHalfWhichBecomesActive) {
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    KVScript& script = *controller.GetKVSPDocument()->GetScript();
    ScriptTesting::FillParagraphs(script, {{"INT. HOUSE - DAY", SH},
                                           {"Anna waits.", A},
                                           {"EXT. PARK - NIGHT", SH},
                                           {"Rain.", A},
                                           {"INT. CAR - DAY", SH},
                                           {"Cars.", A}});
    script.ScriptChanged();
    script.UpdateSceneList();
    KVSplitView& split = *controller.GetSplitView();
    ASSERT_TRUE(split.RunCommand(50305));
    ASSERT_TRUE(split.SetPanelType(2, State::kIndexCardPanel, State::kSummaryCardsMode));
    ASSERT_TRUE(split.ActivateView(split.GetSecondView()));
    QApplication::processEvents();
    auto* cards = dynamic_cast<KVScenePane*>(split.GetSecondView()->GetDisplayPane());
    ASSERT_NE(cards, nullptr);
    KVDisplayPane* text = split.GetFirstView()->GetDisplayPane();
    ASSERT_NE(text, nullptr);
    cards->SelectScene(2);
    ASSERT_EQ(KVNavigatorPanes::GetActiveDisplayPane(), cards);
    ASSERT_EQ(KVDisplayMgr::GetInstance().GetActiveSplitView(), &split);
    ASSERT_EQ(cards->GetCurrentScene(), 2);
    // The navigator's lower panes take the double click.
    const KMNavigatorWindow navigator;
    KVNotificationCenter::GetInstance().PostNotification(KVNavBottomPaneObserver::kSceneDoubleClick, cards);
    QApplication::processEvents();
    EXPECT_EQ(split.GetActivePanel(), 1);
    const KVDisplayPane::RangeList ranges = text->GetSelectedRanges();
    ASSERT_FALSE(ranges.empty());
    EXPECT_EQ(ranges.front().start, script.GetScene(2).GetOffset());
    // Unsplit: nothing to show it in, nothing changes.
    ASSERT_TRUE(split.ActivateView(split.GetSecondView()));
    text->SelectRanges({{0, 0}});
    ASSERT_TRUE(split.RunCommand(50306));
    QApplication::processEvents();
    KVNotificationCenter::GetInstance().PostNotification(KVNavBottomPaneObserver::kSceneDoubleClick, cards);
    EXPECT_FALSE(split.IsSplit());
}

}  // namespace
