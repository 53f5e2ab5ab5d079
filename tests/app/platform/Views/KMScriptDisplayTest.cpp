// The script text view's pane: a script pane of its window that the pane navigators reach, and
// the holder of the automatic spell checker.

#include "app/platform/Views/KMScriptDisplay.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <typeinfo>

#include "Common/Spelling/KVSPAutoSpellChecker.h"
#include "Common/Spelling/KVSpellCheckEngine.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "app/platform/Views/KMScriptFolioTextView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Panes/KVPaneNavigator.h"
#include "script/Panes/KVScriptTextPaneNavigator.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APStandInShell.h"

namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with its own shell
// and document.
class KMScriptDisplayTest : public ::testing::Test {
protected:
    std::shared_ptr<KVSPText> SharedText() { return mShell.GetDocument().GetSharedText(); }

    apptest::StandInShell mShell;
};

TEST_F(KMScriptDisplayTest, ScriptTextViewsShowTheirTextInAScriptDisplay) {
    QWidget parent;
    // The view is made with the local widget as its parent and is not deleted here, because a Qt
    // widget deletes its children when it goes.
    auto* view = new KMScriptFolioTextView(&parent);
    auto* pane = dynamic_cast<KMScriptDisplay*>(view->GetDisplayPane());
    ASSERT_NE(nullptr, pane);
    // A pane without a text answers null for its script, so callers have to check before using it.
    EXPECT_EQ(nullptr, pane->GetScript());
    view->SetTheFolioText(SharedText());
    EXPECT_EQ(SharedText().get(), pane->GetScriptText());
    EXPECT_EQ(SharedText()->GetScript(), pane->GetScript());
    const auto navigator = KVPaneNavigator::Create(pane);
    EXPECT_EQ(typeid(KVScriptTextPaneNavigator), typeid(*navigator));
    // An empty shared pointer takes the text off the view again, and the pane must then stop
    // reporting the old one.
    view->SetTheFolioText({});
    EXPECT_EQ(nullptr, pane->GetScriptText());
}

// Activating the pane again and again leaves the checker's queue as it was.
TEST_F(KMScriptDisplayTest, ActivationQueuesNoCheckedText) {
    QWidget parent;
    auto* view = new KMScriptFolioTextView(&parent);
    view->SetTheFolioText(SharedText());
    auto* pane = dynamic_cast<KMScriptDisplay*>(view->GetDisplayPane());
    ASSERT_NE(nullptr, pane);
    auto manager = std::make_shared<KVFolioTextSpellMgr>(
        SharedText(), nullptr, std::make_shared<KVWordListSpellCheckEngine>(std::set<std::string>{}));
    auto checker = std::make_shared<KVSPAutoSpellChecker>(*SharedText(), manager);
    checker->SetVisibleOnly(false);
    pane->SetAutoSpellChecker(checker);
    // The budget of 1 << 20 (1,048,576) is far more than the text needs, so one call drains the
    // queue. The assertion after it matters: with work still pending, the empty regions checked
    // later would prove nothing.
    checker->Process(1 << 20);
    ASSERT_TRUE(checker->GetPendingRegion().empty());
    pane->Activate();
    pane->Activate();
    EXPECT_TRUE(checker->GetNormalRegion().empty());
    EXPECT_TRUE(checker->GetPriorityRegion().empty());
    // The checker and manager are declared after the parent widget and so leave scope before the
    // view does; the pane is parted from the checker first.
    pane->RemoveAutoSpellChecker();
}

}  // namespace
