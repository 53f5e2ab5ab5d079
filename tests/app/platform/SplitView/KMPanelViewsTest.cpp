// The panel views of a script window: what the view factory makes of each kind, the other panel
// brought up to date after an undo, and a new split panel starting where the first one is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "Common/App/KVTimeHandler.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "app/SplitView/KVSPWindow.h"
#include "app/platform/SplitView/KMBeatBoardModel.h"
#include "app/platform/SplitView/KMPaneViewFactory.h"
#include "app/platform/SplitView/KMRTView.h"
#include "app/platform/SplitView/KMSceneView.h"
#include "app/platform/SplitView/KMScriptView.h"
#include "app/platform/SplitView/KMSplitView.h"
#include "app/platform/SplitView/KMView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APSplitViewDoubles.h"
#include "tests/app/support/APSplitWindowTest.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using State = KVSplitViewState;

// The split window of the fixture over the stand-in's new screenplay.
class KMPanelViewsTest : public apptest::SplitWindowTest {
protected:
    KVSPText& Text() { return *mShell.GetDocument().GetText(); }
    KMScriptView& ScriptPanel(KVView* view) { return dynamic_cast<KMScriptView&>(*view); }
};

TEST_F(KMPanelViewsTest, TheFactoryMakesAViewForTheScriptSceneAndBoardTypesOnly) {
    struct Case {
        int kind;
        bool made;
        std::int32_t mode;
        bool hasPane;
    };
    const Case cases[] = {
        {0, false, 0, false},
        {1, true, State::kPageViewMode, true},
        {2, false, 0, false},
        {3, true, State::kSummaryCardsMode, true},
        {4, false, 0, false},
        {5, true, State::kOutlineMode, true},
        // The beat board panel has its display pane too.
        {6, true, State::kBeatBoardMode, true},
        {7, false, 0, false},
        {-1, false, 0, false},
        {0x7fff, false, 0, false},
    };
    const KMPaneViewFactory factory;
    for (const Case& c : cases) {
        std::unique_ptr<KMView> view = factory.CreatePaneView(static_cast<short>(c.kind), mSplit);
        ASSERT_EQ(c.made, view != nullptr) << c.kind;
        if (!view) continue;
        EXPECT_EQ(c.kind, view->GetType()) << c.kind;
        EXPECT_EQ(c.mode, view->GetDisplayMode()) << c.kind;
        EXPECT_EQ(c.hasPane, view->GetDisplayPane() != nullptr) << c.kind;
    }
    EXPECT_NE(nullptr,
              dynamic_cast<KMScriptView*>(factory.CreatePaneView(State::kScriptPanel, mSplit).get()));
    EXPECT_NE(nullptr,
              dynamic_cast<KMSceneView*>(factory.CreatePaneView(State::kIndexCardPanel, mSplit).get()));
    EXPECT_NE(nullptr,
              dynamic_cast<KMSceneView*>(factory.CreatePaneView(State::kOutlinePanel, mSplit).get()));
    EXPECT_NE(nullptr,
              dynamic_cast<KMBeatBoardModel*>(factory.CreatePaneView(State::kBeatBoardPanel, mSplit).get()));
    // A split view that belongs to no screenplay window has nothing to show.
    QSplitter lone;
    KMSplitView orphan(&lone);
    EXPECT_EQ(nullptr, factory.CreatePaneView(State::kScriptPanel, &orphan));
    EXPECT_EQ(nullptr, factory.CreatePaneView(State::kScriptPanel, nullptr));
}

// A script view that counts how often it is brought up to date after another panel's undo.
class CountingScriptView : public KMScriptView {
public:
    using KMScriptView::KMScriptView;
    int refreshes = 0;

protected:
    void RefreshAfterUndo() override {
        ++refreshes;
        KMScriptView::RefreshAfterUndo();
    }
};

// The panel without the focus shows the text as the undo left it; a hidden panel is left alone.
TEST_F(KMPanelViewsTest, AnUndoRefreshesTheOtherVisiblePanelOnly) {
    struct Case {
        int undoneIn;  // the panel with the focus, where the undo is made
        bool otherHidden;
        int firstRefreshes, secondRefreshes;
    };
    const Case cases[] = {
        {1, false, 0, 1},
        {2, false, 1, 0},
        {1, true, 0, 0},
        {2, true, 0, 0},
    };
    for (const Case& c : cases) {
        auto* first = new CountingScriptView(mShell.GetDocument().GetSharedText());
        auto* second = new CountingScriptView(mShell.GetDocument().GetSharedText());
        const std::unique_ptr<CountingScriptView> firstOwner(first), secondOwner(second);
        QSplitter splitter(&mHost);
        splitter.addWidget(first->GetWidget());
        splitter.addWidget(second->GetWidget());
        splitter.resize(800, 500);
        splitter.show();
        CountingScriptView& typed = c.undoneIn == 1 ? *first : *second;
        CountingScriptView& other = c.undoneIn == 1 ? *second : *first;
        if (c.otherHidden) other.GetWidget()->hide();
        typed.Activate();
        QApplication::processEvents();
        ASSERT_TRUE(typed.IsActive()) << c.undoneIn;
        ASSERT_FALSE(other.IsActive()) << c.undoneIn;
        QTest::keyClicks(&typed.GetTextView(), "xy");
        const int length = Text().GetTextLength();
        ASSERT_TRUE(typed.GetTextPane()->RunUndo(KMFolioTextPP::UndoStep::kUndo)) << c.undoneIn;
        ASSERT_LT(Text().GetTextLength(), length) << c.undoneIn;
        EXPECT_EQ(c.firstRefreshes, first->refreshes) << c.undoneIn << c.otherHidden;
        EXPECT_EQ(c.secondRefreshes, second->refreshes) << c.undoneIn << c.otherHidden;
        splitter.setParent(nullptr);
        first->GetWidget()->setParent(nullptr);
        second->GetWidget()->setParent(nullptr);
    }
}

// Before, splitting scrolled both panels back to the top: the new view's pane reset the text.
TEST_F(KMPanelViewsTest, ANewSplitPanelStartsAtTheFirstPanelsScrollPosition) {
    using namespace ScriptTesting::ElementShorthands;
    std::vector<ScriptTesting::SCParagraph> paragraphs;
    for (int i = 0; i < 120; ++i) paragraphs.push_back({ScriptTesting::RepeatedSentence("He waits.", 12), A});
    ScriptTesting::FillParagraphs(*Text().GetScript(), paragraphs);
    QApplication::processEvents();
    for (const int top : {0, 400, 2400}) {
        KMScriptView& first = ScriptPanel(mSplit->GetFirstView());
        first.GetTextPane()->SetScrollCoordinate(true, top);
        const KVGenericPoint<int> position = first.GetTextPane()->GetScrollPosition();
        ASSERT_EQ(top, position.y) << top;
        mSplit->RunCommand(50305);
        QApplication::processEvents();
        KMScriptView& second = ScriptPanel(mSplit->GetSecondView());
        EXPECT_EQ(position, second.GetTextPane()->GetScrollPosition()) << top;
        mSplit->RunCommand(50306);
        QApplication::processEvents();
    }
}

// A script panel takes nothing from a panel of another kind, and says what that kind is.
TEST_F(KMPanelViewsTest, CopyingFromAnotherKindAnswersItsKindAndKeepsThePosition) {
    KMScriptView& script = ScriptPanel(mSplit->GetFirstView());
    const KVGenericPoint<int> before = script.GetTextPane()->GetScrollPosition();
    for (const int kind : {State::kIndexCardPanel, State::kOutlinePanel, State::kBeatBoardPanel}) {
        std::unique_ptr<KMView> other = KMPaneViewFactory().CreatePaneView(static_cast<short>(kind), mSplit);
        EXPECT_EQ(kind, script.CopyFrom(*other)) << kind;
        EXPECT_EQ(before, script.GetTextPane()->GetScrollPosition()) << kind;
    }
}

// A pane that asks for the focus ("Switch Document Pane") gets it for its panel.
TEST_F(KMPanelViewsTest, APaneAskingForTheFocusActivatesItsPanel) {
    mSplit->RunCommand(50305);
    QApplication::processEvents();
    KMScriptView& first = ScriptPanel(mSplit->GetFirstView());
    KMScriptView& second = ScriptPanel(mSplit->GetSecondView());
    for (KMScriptView* asking : {&second, &first, &second}) {
        const KVDisplayPane* pane = asking->GetDisplayPane();
        KVNotificationCenter::GetInstance().PostNotification(KMFolioTextView::kSwitchDocumentPane,
                                                             pane->GetSubjectSender());
        QApplication::processEvents();
        EXPECT_TRUE(asking->IsActive());
        EXPECT_NE(asking == &first, second.IsActive());
    }
}

// The rich-text panel's ruler follows the selection on every idle pass while the panel lives.
TEST_F(KMPanelViewsTest, TheRichTextPanelsRulerRunsFromConstructionToDestruction) {
    auto view =
        std::make_unique<KMRTView>(new KMFolioTextViewController(mShell.GetDocument().GetSharedText()));
    const KVTimeHandler* handler = view.get();
    EXPECT_TRUE(view->IsRichTextView());
    EXPECT_EQ(State::kScriptPanel, view->GetType());
    EXPECT_FALSE(ScriptPanel(mSplit->GetFirstView()).IsRichTextView());
    KVTimeHandler::ProcessAll();
    EXPECT_TRUE(KVTimeHandler::IsScheduled(handler));
    view.reset();
    KVTimeHandler::ProcessAll();
    EXPECT_FALSE(KVTimeHandler::IsScheduled(handler));
}

}  // namespace
