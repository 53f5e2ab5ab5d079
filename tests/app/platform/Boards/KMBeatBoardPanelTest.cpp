// The beat board and the story map in a real script window: the View menu's Beat Board item makes
// the active panel the beat board, which then fills the placards, and Show/Hide Story Map opens
// and closes the strip above the panels.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocument.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "app/Documents/KVDocumentCommandTable.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVShowHideStoryMapCommand.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVSplitViewCommands.h"
#include "app/platform/Boards/KMBeatBoardPDFWriter.h"
#include "app/platform/Boards/KMBeatBoardViewController.h"
#include "app/platform/Boards/KMBoardView.h"
#include "app/platform/Boards/KMStoryMapStrip.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/SplitView/KMBeatBoardModel.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "platform/UI/KMMenuMnemonics.h"
#include "script/Document/KVSPCommandIDs.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Lists/KVItem.h"
#include "script/Panes/KVBeatBoardPane.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APBeatBoardPanel.h"
#include "tests/app/support/APBoardParts.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVTestSupport.h"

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
    auto* panel = apptest::ShowBeatBoard(controller);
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
    const std::shared_ptr<KVDisplayBoard> map =
        controller.GetKVSPDocument()->GetScript()->GetDisplayBoard(KVScript::kStoryMapBoardType, 0);
    // A new script's story map has its area at once, so the strip shows; without an area it takes
    // no room.
    QApplication::processEvents();
    EXPECT_TRUE(strip->isVisible());
    // An area-less map: no item has a place either (the caret's marker has one from the start).
    auto& storyMap = dynamic_cast<KVStoryMapDisplayBoard&>(*map);
    const std::shared_ptr<KVItem> marker = storyMap.GetItem(storyMap.GetScriptLocationID());
    ASSERT_NE(nullptr, marker);
    const KVGenericRect<int> placed = marker->GetRect();
    EXPECT_FALSE(placed.IsEmpty());
    marker->SetRect({}, storyMap.GetBoardType());
    map->SetDisplayArea({0, 0, 0, 0});
    QApplication::processEvents();
    EXPECT_FALSE(strip->isVisible());
    marker->SetRect(placed, storyMap.GetBoardType());
    map->SetDisplayArea({0, 0, 2000, 55});
    QApplication::processEvents();
    EXPECT_TRUE(strip->isVisible());
    EXPECT_LT(strip->geometry().bottom(), controller.GetSplitter()->geometry().top());
    EXPECT_EQ(map, strip->GetBoardView()->GetBoard());
    EXPECT_FALSE(strip->GetBoardView()->AllowsFirstResponder());

    // What the application runs for the View menu's item.
    KVShowHideStoryMapCommand().Execute();
    EXPECT_FALSE(strip->isVisible());
    KVShowHideStoryMapCommand().Execute();
    EXPECT_TRUE(strip->isVisible());
}

}  // namespace

namespace {

// A validated item: what the validation set on it.
class RecordedItem : public KVCommandUIObjectImp {
public:
    explicit RecordedItem(std::int32_t tag) : mTag(tag) {}
    void SetTitle(const std::string& t) override { title = t; }
    std::string GetTitle() const override { return title; }
    void SetEnabled(bool on) override { enabled = on; }
    void SetState(int s) override { state = s; }
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return mTag; }

    std::string title;
    int enabled = -1;
    int state = -1;

private:
    std::int32_t mTag;
};

std::shared_ptr<RecordedItem> Validate(KMScriptWindowController& controller, std::int32_t tag) {
    auto item = std::make_shared<RecordedItem>(tag);
    KVCommandUIObject handle(item);
    controller.UpdateCommand(handle);
    return item;
}

TEST_F(KMBeatBoardPanelTest, TheBoardsMenuCommandsWorkOnlyWhileTheBeatBoardIsActive) {
    KMScriptWindowController& controller = OpenActive();
    // The script text is active: the board's items are not enabled.
    EXPECT_NE(1, Validate(controller, 2800)->enabled);
    EXPECT_NE(1, Validate(controller, 2855)->enabled);
    auto* panel = apptest::ShowBeatBoard(controller);
    ASSERT_NE(nullptr, panel);
    const std::shared_ptr<KVDisplayBoard> board = panel->GetController()->GetBoard();
    if (board->IsSnapToGrid()) controller.PerformCommand(2855);
    EXPECT_EQ(KVCommandUIObjectImp::kStateOff, Validate(controller, 2855)->state);
    EXPECT_EQ(1, Validate(controller, 2800)->enabled);
    EXPECT_EQ(0, Validate(controller, 15)->enabled);

    // A new beat at (5, 5), the next 5 below the selected one, a structure point below that.
    controller.PerformCommand(2800);
    ASSERT_EQ(1, board->GetItemCount());
    const KVUUID first = board->GetSelectedItems().front();
    EXPECT_EQ(KVGenericRect<int>(5, 5, 240, 100), board->GetItem(first)->GetRect());
    board->GetItem(first)->ClearFocusArea();
    controller.PerformCommand(2801);
    const KVUUID second = board->GetSelectedItems().front();
    EXPECT_EQ(KVGenericRect<int>(5, 110, 240, 100), board->GetItem(second)->GetRect());
    board->GetItem(second)->ClearFocusArea();

    // The zoom step at the board's level is the one checked.
    struct Case {
        std::int32_t tag;
        const char* title;
        int state;
    };
    for (const Case c : {Case{13125, "100%", KVCommandUIObjectImp::kStateOn},
                         Case{13126, "150%", KVCommandUIObjectImp::kStateOff}}) {
        const auto item = Validate(controller, c.tag);
        EXPECT_EQ(c.title, item->title);
        EXPECT_EQ(c.state, item->state);
    }
    controller.PerformCommand(13127);
    EXPECT_EQ(200.0, board->GetZoomLevel());
    controller.PerformCommand(13120);
    EXPECT_EQ(150.0, board->GetZoomLevel());

    // Select All, then Clear removes both.
    controller.PerformCommand(16);
    EXPECT_EQ(2, board->GetSelectedCount());
    EXPECT_EQ(1, Validate(controller, 15)->enabled);
    controller.PerformCommand(15);
    // Both cards are gone from the script.
    EXPECT_EQ(nullptr, board->GetListItem(first));
    EXPECT_EQ(nullptr, board->GetListItem(second));
    EXPECT_EQ(0, board->GetSelectedCount());
    // Before, the cards stayed on a new script's board, which does not hear the script yet.
    EXPECT_EQ(0, board->GetItemCount());
}

}  // namespace

namespace {

TEST_F(KMBeatBoardPanelTest, TheEditMenusUndoAndRedoTakeBackTheBoardsActions) {
    // Before, undoing a card made or cleared in the window left the board as it was.
    KMScriptWindowController& controller = OpenActive();
    auto* panel = apptest::ShowBeatBoard(controller);
    ASSERT_NE(nullptr, panel);
    const std::shared_ptr<KVDisplayBoard> board = panel->GetController()->GetBoard();
    controller.PerformCommand(2800);
    ASSERT_EQ(1, board->GetItemCount());
    const KVUUID made = board->GetSelectedItems().front();
    board->GetItem(made)->ClearFocusArea();
    controller.PerformCommand(2800);
    ASSERT_EQ(2, board->GetItemCount());
    const KVUUID second = board->GetSelectedItems().front();
    board->GetItem(second)->ClearFocusArea();
    const KVGenericRect<int> secondRect = board->GetItem(second)->GetRect();

    EXPECT_EQ(1, Validate(controller, 11)->enabled);
    controller.PerformCommand(11);
    QApplication::processEvents();
    EXPECT_EQ(1, board->GetItemCount());
    EXPECT_FALSE(board->ContainsItem(second));
    EXPECT_EQ(nullptr, board->GetListItem(second));

    controller.PerformCommand(28);
    QApplication::processEvents();
    ASSERT_EQ(2, board->GetItemCount());
    EXPECT_EQ(secondRect, board->GetItem(second)->GetRect());

    // Clearing both and undoing brings both back where they were.
    controller.PerformCommand(16);
    controller.PerformCommand(15);
    ASSERT_EQ(0, board->GetItemCount());
    controller.PerformCommand(11);
    QApplication::processEvents();
    EXPECT_EQ(2, board->GetItemCount());
    ASSERT_NE(nullptr, board->GetItem(second));
    EXPECT_EQ(secondRect, board->GetItem(second)->GetRect());
    EXPECT_NE(nullptr, board->GetItem(made));
}

}  // namespace

namespace {

// Before, Print, Export as PDF, the Script and Production menus and the Format menu's Highlight
// Characters stayed enabled on the beat board, and choosing them worked on the script text.
TEST_F(KMBeatBoardPanelTest, TheScriptTextsCommandsAreDisabledAndDoNothingOnTheBeatBoard) {
    KMScriptWindowController& controller = OpenActive();
    const std::int32_t scriptCommands[] = {KVDocumentCommandTable::kPrint,
                                           KVDocumentCommandTable::kSaveAsPDF,
                                           KVDocumentCommandTable::kPageLayout,
                                           KVDocumentCommandTable::kHighlightCharacters,
                                           KVDocumentCommandTable::kRevisionsDialog,
                                           KVSPCommandIDs::kScriptNotes,
                                           KVSPCommandIDs::kAddScriptNote,
                                           KVSPCommandIDs::kEditSceneNumber,
                                           KVSPCommandIDs::kLabelParagraph,
                                           KVSPCommandIDs::kContdExtension,
                                           KVSPCommandIDs::kRevertParagraph,
                                           KVSPCommandIDs::kTagMode,
                                           KVSPCommandIDs::kRevisionMode,
                                           KVSPCommandIDs::kLockPages,
                                           KMTextCommandIDs::kBold,
                                           KMFolioTextViewController::kShowHideAltsCommand};
    // On the script text they are enabled.
    for (const std::int32_t id : {KVDocumentCommandTable::kPrint, KVSPCommandIDs::kRevisionMode,
                                  KVSPCommandIDs::kScriptNotes, KVDocumentCommandTable::kHighlightCharacters})
        EXPECT_EQ(1, Validate(controller, id)->enabled) << id;
    ASSERT_NE(nullptr, apptest::ShowBeatBoard(controller));
    for (const std::int32_t id : scriptCommands) {
        EXPECT_TRUE(KMBeatBoardViewController::DisablesCommand(id)) << id;
        EXPECT_EQ(0, Validate(controller, id)->enabled) << id;
    }
    // The board's own commands and the window's stay as they were; the board is exported as PDF
    // from the File menu's item of its own.
    for (const std::int32_t id :
         {2800, 2801, 2855, 13119, KVSplitViewCommands::kIndexCardsSummary, KVDocument::kSaveCommand,
          KVDocumentCommandTable::kTitlePage, KVDocumentCommandTable::kBeatBoardPDFExport})
        EXPECT_EQ(1, Validate(controller, id)->enabled) << id;
    QAction* exportBoard =
        KMScriptMenuBar::FindItem(controller.GetMenuBar(), KVDocumentCommandTable::kBeatBoardPDFExport);
    ASSERT_NE(nullptr, exportBoard);
    EXPECT_EQ(QStringLiteral("Export Beat Board as PDF..."), KMMenuMnemonics::Plain(exportBoard->text()));
    // A key that reaches the window for one of them does nothing.
    KVRevisionMgr& revisions = controller.GetKVSPDocument()->GetText()->GetTextData().GetRevisionMgr();
    ASSERT_FALSE(revisions.GetRevisionMode());
    controller.PerformCommand(KVSPCommandIDs::kRevisionMode);
    EXPECT_FALSE(revisions.GetRevisionMode());
}

// Before, showing the beat board (or any other pane) in a panel marked the script modified, and
// so did undoing and redoing the switch.
TEST_F(KMBeatBoardPanelTest, SwitchingPanelsLeavesTheScriptUnmodified) {
    kvtest::TempDir folder;
    const std::string path = folder.File("Panels.kvx");
    KMKorvelDocument* made = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
    ASSERT_NE(nullptr, made);
    made->SetFileURL(path);
    ASSERT_TRUE(made->SaveDocument());
    made->Close();
    QApplication::processEvents();
    KMNSDocument* opened = KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
        path, KMDocumentController::Display::kShown);
    ASSERT_NE(nullptr, opened);
    QApplication::processEvents();
    auto& controller = static_cast<KMScriptWindowController&>(*opened->GetFirstWindowController());
    ASSERT_FALSE(opened->IsModified());
    for (const int kind : {KVSplitViewCommands::kBeatBoard, KVSplitViewCommands::kIndexCardsSummary,
                           KVSplitViewCommands::kIndexCardsScript, KVSplitViewCommands::kSceneView,
                           KVSplitViewCommands::kBeatBoard, KVSplitViewCommands::kScriptPageView}) {
        controller.PerformCommand(kind);
        QApplication::processEvents();
        EXPECT_FALSE(opened->IsModified()) << kind;
    }
    controller.PerformCommand(KVSplitViewCommands::kBeatBoard);
    QApplication::processEvents();
    controller.PerformCommand(KMScriptMenuBar::kUndoCommand);
    QApplication::processEvents();
    EXPECT_EQ(KVSplitViewState::kScriptPanel, controller.GetSplitView()->GetActiveView()->GetType());
    controller.PerformCommand(KMScriptMenuBar::kRedoCommand);
    QApplication::processEvents();
    EXPECT_EQ(KVSplitViewState::kBeatBoardPanel, controller.GetSplitView()->GetActiveView()->GetType());
    EXPECT_FALSE(opened->IsModified());
    // A card made on the board is a change of the script.
    controller.PerformCommand(2800);
    EXPECT_TRUE(opened->IsModified());
    opened->Close();
    QApplication::processEvents();
}

}  // namespace

namespace {

// Before, the beat board panel had no display pane: the window's active pane was none while it
// showed, and New Beat and New Structure Point from the menu recorded no usage event.
TEST_F(KMBeatBoardPanelTest, ThePanelsPaneHoldsTheScriptAndFollowsTheBoardsFocus) {
    std::vector<KVUsageAnalytics::Event> events;
    const KVUsageAnalytics::Sink previous = KVUsageAnalytics::SetSink(
        [&events](const KVUsageAnalytics::Event& event) { events.push_back(event); });
    KMScriptWindowController& controller = OpenActive();
    auto* panel = apptest::ShowBeatBoard(controller);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(6, panel->GetPaneType());
    auto* pane = dynamic_cast<KVBeatBoardPane*>(panel->GetDisplayPane());
    ASSERT_NE(nullptr, pane);
    EXPECT_EQ(controller.GetKVSPDocument()->GetScript(), pane->GetScript());
    EXPECT_EQ(6, pane->GetPaneType());

    panel->Activate();
    QApplication::processEvents();
    EXPECT_TRUE(pane->HasFocus());
    panel->ResignFocus();
    EXPECT_FALSE(pane->HasFocus());
    pane->TakeFocus();
    EXPECT_TRUE(pane->HasFocus());

    events.clear();
    controller.PerformCommand(2800);
    const std::shared_ptr<KVDisplayBoard> board = panel->GetController()->GetBoard();
    ASSERT_EQ(1, board->GetItemCount());
    board->GetItem(board->GetSelectedItems().front())->ClearFocusArea();
    controller.PerformCommand(2801);
    std::vector<std::string> names;
    for (const KVUsageAnalytics::Event& event : events)
        if (event.category == "BeatBoard" && event.name.rfind("Insert", 0) == 0) names.push_back(event.name);
    EXPECT_EQ((std::vector<std::string>{"InsertBeat", "InsertSP"}), names);
    KVUsageAnalytics::SetSink(previous);
}

}  // namespace

namespace {

// Before, the status bar kept the script text's scene and page placards, status text and zoom
// steps after View > Beat Board, until the window was activated again.
TEST_F(KMBeatBoardPanelTest, ShowingTheBeatBoardGivesItThePlacardsAtOnce) {
    KMScriptWindowController& controller = OpenActive();
    ASSERT_TRUE(controller.GetWindow()->isActiveWindow());
    ASSERT_NE(nullptr, apptest::ShowBeatBoard(controller));
    EXPECT_FALSE(controller.GetPageButton().isVisible());
    EXPECT_FALSE(controller.GetSceneButton().isVisible());
    EXPECT_FALSE(controller.GetStatusText().isVisible());
    ASSERT_EQ(9, controller.GetZoomPopup().count());
    EXPECT_EQ(QStringLiteral("5%"), controller.GetZoomPopup().itemText(0));
    EXPECT_EQ(300, controller.GetZoomSlider().maximum());
    EXPECT_EQ(5, controller.GetZoomSlider().minimum());
}

}  // namespace

namespace {

std::string FileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// Before, no board writer was there for the program: Export Beat Board as PDF told the writer it
// could not be created and wrote nothing.
TEST_F(KMBeatBoardPanelTest, TheBoardIsWrittenAsAPDFPageAroundItsCards) {
    KMScriptWindowController& controller = OpenActive();
    auto* panel = apptest::ShowBeatBoard(controller);
    ASSERT_NE(nullptr, panel);
    const std::shared_ptr<KVDisplayBoard> board = panel->GetController()->GetBoard();
    controller.PerformCommand(2800);
    ASSERT_EQ(1, board->GetItemCount());
    board->GetItem(board->GetSelectedItems().front())->ClearFocusArea();
    board->SetZoomLevel(200);
    kvtest::TempDir folder;
    const std::string path = folder.File("Board.pdf");
    ASSERT_TRUE(KMBeatBoardPDFWriter::Write(*board, KVFileSpec(path)));
    const std::string pdf = FileBytes(path);
    EXPECT_EQ(0u, pdf.rfind("%PDF", 0));
    // One card of 240 by 100 at 100 percent, whatever the zoom, with the margin around it.
    const int margin = KMBeatBoardPDFWriter::kMargin;
    const std::string box = "/MediaBox [0 0 " + std::to_string(240 + 2 * margin) + ".000000 " +
                            std::to_string(100 + 2 * margin) + ".000000]";
    EXPECT_NE(std::string::npos, pdf.find(box)) << box;
    EXPECT_EQ(200.0, board->GetZoomLevel());
    // A folder that is not there: nothing written, and false.
    const std::string nowhere = folder.File("missing/Board.pdf");
    EXPECT_FALSE(KMBeatBoardPDFWriter::Write(*board, KVFileSpec(nowhere)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(nowhere)));
}

}  // namespace
