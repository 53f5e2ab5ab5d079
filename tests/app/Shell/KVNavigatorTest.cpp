// The navigator window moves the front pane through its pane navigator.

#include "app/Shell/KVNavigator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Windows/KVDisplayMgr.h"
#include "navigator/Window/KVNavigatorWindow.h"
#include "script/Panes/KVScenePane.h"
#include "tests/script/support/SCScenePaneHalf.h"

namespace {

// A scene pane that records what it is asked.
class RecordingScenePane : public ScriptTesting::SCRecordingScenePane {
public:
    RecordingScenePane() : ScriptTesting::SCRecordingScenePane(nullptr) {}
};

// Answers the pane it is given as the front window's active pane.
class FrontPaneDisplayMgr : public KVDisplayMgr {
public:
    explicit FrontPaneDisplayMgr(KVDisplayPane* pane) : mPane(pane) {}
    KVDisplayPane* GetActiveDisplayPane() const override { return mPane; }
    KVTextDisplay* GetActiveTextDisplay() const override { return nullptr; }
    KVTextDisplay* GetFocusedTextDisplay() const override { return nullptr; }
    KVFolioDocument* GetCurrentDocument() const override { return nullptr; }
    std::shared_ptr<KVDocument> GetCurrentDocumentPtr() const override { return nullptr; }
    KVSplitView* GetActiveSplitView() const override { return nullptr; }
    bool IsScriptWindowActive() const override { return true; }
    KVTextDisplay* GetTextDisplayOfDocument(const KVDocument*) const override { return nullptr; }
    void RegisterNotifications(KVNotificationCenter&) override {}

private:
    KVDisplayPane* mPane;
};

TEST(KVNavigatorTest, GoesToASceneInTheFrontPane) {
    RecordingScenePane pane;
    KVDisplayMgr::SetInstance(std::make_unique<FrontPaneDisplayMgr>(&pane));
    KVNavigator navigator;
    navigator.GoToScene(3);
    // The pane has no script, so no note is found.
    navigator.GoToScriptNote(1, true);
    EXPECT_EQ((std::vector<std::string>{"select 3", "top 3"}), pane.log);
    KVDisplayMgr::Reset();
}

TEST(KVNavigatorTest, WithoutAFrontPaneNothingMoves) {
    KVNavigator navigator;
    navigator.GoToScene(0);
    navigator.GoToScriptNote(1, false);
    KVDisplayMgr::SetInstance(std::make_unique<FrontPaneDisplayMgr>(nullptr));
    navigator.GoToScene(0);
    KVDisplayMgr::Reset();
}

// Asking whether the window is shown, as each refresh of the toolbar does, used to make the whole
// navigator window at start-up when the settings kept it hidden. Run in a process of its own: the
// navigator is made once a process.
TEST(KVNavigatorDeathTest, AskingWhetherTheWindowIsShownMakesNoWindow) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static int made = 0;
            KVNavigatorSingleton::SetWindowMaker([] {
                ++made;
                return std::unique_ptr<KVNavigatorWindow>();
            });
            const KVNavigator& navigator = KVNavigator::GetNavigator();
            const bool answered = !navigator.IsWindowVisible() && !navigator.HasWindow() &&
                                  KVNavigatorSingleton::TryGetNavigatorWindow() == nullptr;
            std::exit(answered && made == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
