// The navigator window moves the front pane through its pane navigator.

#include "app/Shell/KVNavigator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Windows/KVDisplayMgr.h"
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

}  // namespace
