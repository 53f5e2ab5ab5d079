// The index cards and the outline in a script window, chosen as the writer chooses them from the
// View menu: the cards showing each scene's script text, the window's own commands among the
// colour ids, the cards' font kept over a switch of panel, the selection handed between panels,
// and no switch of panel marking the script modified.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Events/KVKeyboardState.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDisplayPane.h"
#include "Common/Undo/KVUndoMgr.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVSplitViewCommands.h"
#include "app/platform/Colors/KMColorPicker.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Commands/KMCommandUtils.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMPrintCardsDialog.h"
#include "app/platform/Panes/KMScenePaneMenus.h"
#include "app/platform/Panes/KMScenePaneWidget.h"
#include "app/platform/SplitView/KMSceneView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "panes/Cards/KVIndexCard.h"
#include "platform/Graphics/KMColor.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Panes/KVIndexCardPrefs.h"
#include "script/Panes/KVSceneItemImp.h"
#include "script/Panes/KVScenePane.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/Common/Events/KVEventTestSupport.h"
#include "tests/app/support/APContextMenuDoubles.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using Show = KMKorvelDocument::Show;
using Commands = KVSplitViewCommands;

class KMScenePanesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVKeyboardState::SetInstance(std::make_unique<kvtest::ScriptedKeyboardState>());
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
        mController = static_cast<KMScriptWindowController*>(document->GetFirstWindowController());
        mController->ShowWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(mController->GetWindow()));
        QApplication::processEvents();
    }
    void TearDown() override { KVKeyboardState::Reset(); }

    KVSPDocument& Document() { return *mController->GetKVSPDocument(); }
    KVScript& Script() { return *Document().GetScript(); }
    KVSplitView& Split() { return *mController->GetSplitView(); }

    // Four scenes, each with an action line of its own and no summary; saved as it stands.
    void MakeScenes() {
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        for (int n = 1; n <= 4; ++n) {
            paragraphs.push_back({"INT. ROOM " + std::to_string(n), KVElementTypes::kSceneHeading});
            paragraphs.push_back({"The keeper climbs the stairs to the lamp " + std::to_string(n) + ".",
                                  KVElementTypes::kAction});
        }
        ScriptTesting::FillParagraphs(Script(), paragraphs);
        Script().ScriptChanged();
        Document().SetModified(false);
    }
    // The window's command as its menu item runs it, then what it queued.
    void Choose(std::int32_t command) {
        mController->PerformCommand(KMCommandSender::ForCommand(command, KMCommandSender::Kind::kMenuItem));
        QApplication::processEvents();
    }
    KMSceneView* ActiveScenes() { return dynamic_cast<KMSceneView*>(Split().GetActiveView()); }
    KMScenePaneWidget& Cards() {
        KMSceneView* view = ActiveScenes();
        EXPECT_NE(nullptr, view);
        return *view->GetPaneWidget();
    }
    // The dark pixels inside the first card's body, below its heading: text, not the placeholder's
    // light grey nor the frame.
    int BodyInk() {
        KMScenePaneWidget& cards = Cards();
        cards.RedrawItems();
        QApplication::processEvents();
        const QImage picture = cards.viewport()->grab().toImage();
        const QRect card = cards.GetItemRect(0).translated(0, -cards.verticalScrollBar()->value());
        KVScenePane& pane = *ActiveScenes()->GetScenePane();
        KVGraphics measuring = pane.CreateGraphics();
        const KVGenericRect<int> inside =
            pane.CreateItemForDrawing(measuring, 0, {card.width(), card.height()}, false)->GetBodyRect();
        const QRect body = QRect(inside.x, inside.y, inside.width, inside.height).translated(card.topLeft());
        int ink = 0;
        for (int y = body.top(); y <= body.bottom(); ++y)
            for (int x = body.left(); x <= body.right(); ++x)
                if (QColor(picture.pixel(x, y)).lightness() < 110) ++ink;
        return ink;
    }

    apptest::DocumentEnvironment mEnvironment;
    KMScriptWindowController* mController = nullptr;
};

// View > Index Cards - Script draws each scene's paragraphs on its card, where Index Cards -
// Summary draws the summary (here none): the two pictures differ, the script text's has ink in the
// body, and Summary brings the first picture back. (Before, both looked like Summary.)
TEST_F(KMScenePanesWindowTest, IndexCardsScriptDrawsTheScenesText) {
    MakeScenes();
    Choose(Commands::kIndexCardsSummary);
    ASSERT_NE(nullptr, ActiveScenes());
    EXPECT_EQ(KVScenePane::kSummaryCards, ActiveScenes()->GetScenePane()->GetPaneType());
    const int summaryInk = BodyInk();
    const QImage summary = Cards().viewport()->grab().toImage();
    Choose(Commands::kIndexCardsScript);
    ASSERT_NE(nullptr, ActiveScenes());
    EXPECT_EQ(KVSplitViewState::kScriptCardsMode, ActiveScenes()->GetDisplayMode());
    EXPECT_EQ(KVScenePane::kScriptTextCards, ActiveScenes()->GetScenePane()->GetPaneType());
    const int scriptInk = BodyInk();
    EXPECT_GT(scriptInk, summaryInk + 100);
    EXPECT_NE(summary, Cards().viewport()->grab().toImage());
    Choose(Commands::kIndexCardsSummary);
    EXPECT_EQ(KVScenePane::kSummaryCards, ActiveScenes()->GetScenePane()->GetPaneType());
    EXPECT_EQ(summaryInk, BodyInk());
}

// The cards' context menu switches them between summaries and script text, as the View menu does:
// the pane leaves those entries to the window. (Before, choosing them did nothing.)
TEST_F(KMScenePanesWindowTest, TheCardsContextMenuSwitchesToScriptTextAndBack) {
    MakeScenes();
    Choose(Commands::kIndexCardsSummary);
    apptest::ContextMenuRecorder menus;
    const auto chooseFromMenu = [this, &menus](std::int32_t command) {
        menus.answer = command;
        KMScenePaneWidget& cards = Cards();
        // The right button's press gives the cards the focus before the menu shows.
        cards.setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // The View menu's items as the window validates them while the cards have the focus.
        for (const std::int32_t id : {Commands::kIndexCardsSummary, Commands::kIndexCardsScript})
            if (QAction* item = KMScriptMenuBar::FindItem(mController->GetMenuBar(), id))
                item->setEnabled(KMCommandUtils::IsCommandEnabled(id, *mController));
        const QPoint at = cards.GetItemRect(1).center() - QPoint(0, cards.verticalScrollBar()->value());
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, cards.viewport()->mapToGlobal(at));
        QApplication::sendEvent(cards.viewport(), &event);
        QApplication::processEvents();
    };
    chooseFromMenu(Commands::kIndexCardsScript);
    ASSERT_EQ(1u, menus.shown.size());
    ASSERT_NE(nullptr, ActiveScenes());
    EXPECT_EQ(KVScenePane::kScriptTextCards, ActiveScenes()->GetScenePane()->GetPaneType());
    EXPECT_EQ(KVSplitViewState::kScriptCardsMode, ActiveScenes()->GetDisplayMode());
    EXPECT_EQ(std::vector<int>{1}, ActiveScenes()->GetScenePane()->GetSelectedSceneIndexes());
    chooseFromMenu(Commands::kIndexCardsSummary);
    EXPECT_EQ(KVScenePane::kSummaryCards, ActiveScenes()->GetScenePane()->GetPaneType());
    EXPECT_FALSE(Document().IsModified());
}

// With the cards active, Script > Character Extensions and Production > Revisions... are disabled,
// and their keys change nothing: the extensions would edit the script text behind the cards.
// (Before, CONT'D was added to the hidden caret's paragraph.)
TEST_F(KMScenePanesWindowTest, TheScriptTextsExtensionsAreDisabledWhileTheCardsAreActive) {
    MakeScenes();
    Choose(Commands::kIndexCardsSummary);
    Cards().setFocus(Qt::OtherFocusReason);
    Cards().SelectOnly(1);
    QApplication::processEvents();
    const int length = Script().GetText()->GetTextLength();
    for (const std::int32_t id : {1505, 1506, 1507, 1508, 1509, 2209}) {
        EXPECT_FALSE(KMCommandUtils::IsCommandEnabled(id, *mController)) << id;
        if (id != 2209) Choose(id);
        EXPECT_EQ(length, Script().GetText()->GetTextLength()) << id;
    }
    EXPECT_FALSE(Document().IsModified());
}

// File > Print and File > Print Cards... with the cards active open the print-cards dialog for the
// selected cards, printing what the cards show: the script text in Script mode. (Before, Print
// printed the script and Print Cards always offered summaries of no selection.)
TEST_F(KMScenePanesWindowTest, PrintWithTheCardsActivePrintsTheSelectedCardsAsShown) {
    MakeScenes();
    Choose(Commands::kIndexCardsScript);
    Cards().setFocus(Qt::OtherFocusReason);
    Cards().SelectOnly(1);
    Cards().AddToSelection(3);
    QApplication::processEvents();
    for (const std::int32_t command : {9, 1010}) {
        SCOPED_TRACE(command);
        Choose(command);
        const QList<KMPrintCardsDialog*> dialogs =
            mController->GetWindow()->findChildren<KMPrintCardsDialog*>();
        ASSERT_EQ(1, dialogs.size());
        EXPECT_EQ((std::vector<int>{1, 3}), dialogs.front()->GetSelected());
        EXPECT_EQ(KVIndexCard::Content::kScriptText, dialogs.front()->GetContent());
        delete dialogs.front();
    }
}

// The ids between the colour menu's Gray and Custom... are the window's: View > Show Story Map
// with a card selected opens no colour panel and leaves the scene's colour. (Before, the cards
// took 1441 as a colour and asked for one.)
TEST_F(KMScenePanesWindowTest, ShowStoryMapWithACardSelectedOpensNoColourPanel) {
    MakeScenes();
    Choose(Commands::kIndexCardsSummary);
    KMScenePaneWidget& cards = Cards();
    cards.setFocus(Qt::OtherFocusReason);
    cards.SelectOnly(1);
    QApplication::processEvents();
    // A dialog that opens is closed at once, and counted.
    int dialogs = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&dialogs] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++dialogs;
            modal->close();
        }
    });
    closer.start(20);
    const KVColor colour = Script().GetScene(1).GetColor().GetColor();
    Choose(1441);
    Choose(1441);
    EXPECT_EQ(0, dialogs);
    EXPECT_EQ(colour, Script().GetScene(1).GetColor().GetColor());
}

// Custom... on the cards opens the one colour panel without holding the window: the writer
// selects another card meanwhile, and OK colours the card selected then, as one undo step.
TEST_F(KMScenePanesWindowTest, CustomColourOpensThePanelThatIsNotModalAndColoursTheSelectedCard) {
    MakeScenes();
    Choose(Commands::kIndexCardsSummary);
    KMScenePaneWidget& cards = Cards();
    cards.setFocus(Qt::OtherFocusReason);
    cards.SelectOnly(1);
    QApplication::processEvents();
    const KVColor before = Script().GetScene(2).GetColor().GetColor();
    KVUndoMgr& history = *Document().GetText()->GetUndoMgr();
    const std::size_t steps = history.GetUndoCount();
    Choose(KVScenePane::kCustomColorCommand);
    QColorDialog* panel = KMColorPicker::GetPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    cards.SelectOnly(2);
    QApplication::processEvents();
    panel->setCurrentColor(QColor(0x20, 0x40, 0x60));
    panel->accept();
    QApplication::processEvents();
    EXPECT_EQ(KMColor::FromQColor(QColor(0x20, 0x40, 0x60)), Script().GetScene(2).GetColor().GetColor());
    EXPECT_NE(Script().GetScene(1).GetColor().GetColor(), Script().GetScene(2).GetColor().GetColor());
    EXPECT_EQ(steps + 1, history.GetUndoCount());
    history.Undo();
    QApplication::processEvents();
    EXPECT_EQ(before, Script().GetScene(2).GetColor().GetColor());
}

// The font size chosen for the cards (or the outline) shows again in the cards made for the next
// switch to them, as it is kept with the script. (Before, a new pane came back at its default.)
TEST_F(KMScenePanesWindowTest, TheCardsFontSizeIsKeptOverAPanelSwitch) {
    MakeScenes();
    struct Case {
        std::int32_t panel;
        const char* size;
    };
    for (const Case& step : {Case{Commands::kIndexCardsSummary, "14"}, Case{Commands::kSceneView, "16"},
                             Case{Commands::kIndexCardsScript, "12"}}) {
        SCOPED_TRACE(step.size);
        Choose(step.panel);
        ASSERT_NE(nullptr, ActiveScenes());
        KMCommandSender size = KMCommandSender::ForCommand(KMScenePaneMenus::kSizeItem);
        size.title = step.size;
        ASSERT_TRUE(KMScenePaneMenus::Perform(*ActiveScenes()->GetScenePane(), size));
        Choose(Commands::kScriptNormalView);
        ASSERT_EQ(nullptr, ActiveScenes());
        Choose(step.panel);
        ASSERT_NE(nullptr, ActiveScenes());
        EXPECT_EQ(std::stoi(step.size), ActiveScenes()->GetScenePane()->GetFont().GetSize());
        EXPECT_EQ(std::stoi(step.size),
                  Script().GetText()->GetTextData().GetIndexCardPrefs().GetFontSpec().GetSize());
        Choose(Commands::kScriptNormalView);
    }
}

// The selection goes with the writer from panel to panel: the caret's scene is the selected card,
// and the selected card's heading gets the caret back in the script. (Before, the cards opened with
// nothing selected and the script kept its old caret.)
TEST_F(KMScenePanesWindowTest, TheSelectionIsHandedBetweenTheScriptAndTheCards) {
    MakeScenes();
    const int inThird = Script().GetScene(2).GetOffset() + 20;
    Script().GetText()->SetSelection(KVRangeSpec(inThird, inThird), true);
    QApplication::processEvents();
    Choose(Commands::kIndexCardsSummary);
    ASSERT_NE(nullptr, ActiveScenes());
    EXPECT_EQ(std::vector<int>{2}, ActiveScenes()->GetScenePane()->GetSelectedSceneIndexes());
    Cards().SelectOnly(1);
    Choose(Commands::kScriptNormalView);
    ASSERT_EQ(nullptr, ActiveScenes());
    const KVDisplayPane::RangeList caret = Split().GetActiveView()->GetDisplayPane()->GetSelectedRanges();
    const int second = Script().GetScene(1).GetOffset();
    EXPECT_EQ((KVDisplayPane::RangeList{{second, second}}), caret);
    Choose(Commands::kSceneView);
    ASSERT_NE(nullptr, ActiveScenes());
    EXPECT_EQ(std::vector<int>{1}, ActiveScenes()->GetScenePane()->GetSelectedSceneIndexes());
}

// No switch of panel, of split or of panel order changes the script: each leaves it unmodified.
TEST_F(KMScenePanesWindowTest, NoPanelSwitchMarksTheScriptModified) {
    MakeScenes();
    ASSERT_FALSE(Document().IsModified());
    const std::int32_t steps[] = {
        Commands::kIndexCardsSummary, Commands::kIndexCardsScript,  Commands::kIndexCardsSummary,
        Commands::kSceneView,         Commands::kScriptPageView,    Commands::kScriptSpeedView,
        Commands::kScriptNormalView,  Commands::kSplitVertically,   Commands::kIndexCardsScript,
        Commands::kSwapPanels,        Commands::kSceneView,         Commands::kSplitHorizontally,
        Commands::kBeatBoard,         Commands::kIndexCardsSummary, Commands::kUnsplit,
        Commands::kBeatBoard,         Commands::kScriptNormalView,
    };
    for (const std::int32_t command : steps) {
        Choose(command);
        EXPECT_FALSE(Document().IsModified()) << "after " << command;
        Document().SetModified(false);
    }
}

}  // namespace
