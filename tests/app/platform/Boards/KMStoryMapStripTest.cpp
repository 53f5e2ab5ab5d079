// The story map strip of a real script window as the writer works it: markers dragged by page,
// Show reaching the beat board, a scene bar's double click moving the script text without the
// navigator, the application's entries of the strip's menu, the zoom commands and the divider.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVStoryMapCommands.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVSplitViewCommands.h"
#include "app/platform/Boards/KMBeatBoardViewController.h"
#include "app/platform/Boards/KMBoardView.h"
#include "app/platform/Boards/KMStoryMapStrip.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/SplitView/KMBeatBoardModel.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMDisplayMgr.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "boards/StoryMap/KVStoryMapCommandHandler.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Commands/KVTargetScriptLengthCommand.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListItemType.h"
#include "script/Script/KVScript.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APBeatBoardPanel.h"
#include "tests/app/support/APBoardParts.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APShortScene.h"

namespace {

// A validated item: what the validation set on it.
class RecordedItem : public KVCommandUIObjectImp {
public:
    explicit RecordedItem(std::int32_t tag) : mTag(tag) {}
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return {}; }
    void SetEnabled(bool on) override { enabled = on; }
    void SetState(int s) override { state = s; }
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return mTag; }

    int enabled = -1;
    int state = -1;

private:
    std::int32_t mTag;
};

class KMStoryMapStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's display manager and the story map's handler, as its start-up installs them.
        KVDisplayMgr::SetInstance(std::make_unique<KMDisplayMgr>());
        KMDisplayMgr::GetInstance()->RegisterNotifications(KVNotificationCenter::GetInstance());
        mPrevious = KVStoryMapCommandHandler::Install(nullptr);
        KVStoryMapCommands::Install();
        if (!KVAppPrefs::GetInstance().GetStoryMapShown()) KVAppPrefs::GetInstance().SetStoryMapShown(true);
    }
    void TearDown() override {
        if (!KVAppPrefs::GetInstance().GetStoryMapShown()) KVAppPrefs::GetInstance().SetStoryMapShown(true);
        KVStoryMapCommandHandler::Install(mPrevious);
        KVDisplayMgr::Reset();
    }

    KMScriptWindowController& Open() {
        KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
        EXPECT_NE(nullptr, controller.GetStoryMap());
        return controller;
    }
    static KVStoryMapDisplayBoard& Map(KMScriptWindowController& controller) {
        return *controller.GetStoryMap();
    }
    static KMBoardView& View(KMScriptWindowController& controller) {
        return *controller.GetStoryMapStrip()->GetBoardView();
    }
    // The board x inside the page position (0: the first page's left edge).
    static int XAt(const KVStoryMapDisplayBoard& map, double page) {
        return static_cast<int>(map.GetLeftMargin() + page * map.GetPixelsPerPage());
    }
    static KVGenericPoint<int> CentreOf(const KVStoryMapDisplayBoard& map, const KVUUID& id) {
        const KVGenericRect<int> r = map.GetItem(id)->GetRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // A beat made from the strip's menu at the page.
    static KVUUID NewBeat(KVStoryMapDisplayBoard& map, int page) {
        map.DoContextCommand(KVStoryMapDisplayBoard::kNewBeatCommand, {XAt(map, page + 0.5), 45});
        for (const KVUUID& id : map.GetStackingOrder())
            if (map.GetListItem(id)->GetType() == kBeatListItem) return id;
        ADD_FAILURE() << "no beat on the story map";
        return KVUUID::Nil();
    }
    static std::shared_ptr<RecordedItem> Validate(KMScriptWindowController& controller, std::int32_t tag) {
        auto item = std::make_shared<RecordedItem>(tag);
        KVCommandUIObject handle(item);
        controller.UpdateCommand(handle);
        return item;
    }

    apptest::DocumentEnvironment mEnvironment;
    apptest::BoardParts mParts;
    std::shared_ptr<KVStoryMapCommandHandler> mPrevious;
};

// Before, the view moved the marker by pixels and its page goal stayed where it was.
TEST_F(KMStoryMapStripTest, AMarkerDraggedAlongTheStripTakesThePageUnderThePointerInOneUndoStep) {
    KMScriptWindowController& controller = Open();
    KVStoryMapDisplayBoard& map = Map(controller);
    KMBoardView& view = View(controller);
    const KVUUID beat = NewBeat(map, 3);
    const std::shared_ptr<KVListItem> item = map.GetListItem(beat);
    ASSERT_EQ(3.0, item->GetSubordinateToNumber());
    const KVGenericPoint<int> from = CentreOf(map, beat);
    const KVGenericPoint<int> to{XAt(map, 40.5), from.y};
    // The usage events are recorded here for the drag, and the sink put back.
    std::vector<std::string> events;
    const KVUsageAnalytics::Sink sink = KVUsageAnalytics::SetSink(
        [&events](const KVUsageAnalytics::Event& event) { events.push_back(event.name); });
    QTest::mousePress(&view, Qt::LeftButton, {}, view.ToWidget(from));
    QTest::mouseMove(&view, view.ToWidget({(from.x + to.x) / 2, from.y}));
    // While it moves, its picture waits on the page under the pointer.
    EXPECT_EQ(KMBoardView::kMoveDrag, view.GetDragMode());
    QTest::mouseMove(&view, view.ToWidget(to));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, view.ToWidget(to));
    KVUsageAnalytics::SetSink(sink);
    EXPECT_EQ((std::vector<std::string>{"SMMoveBeat"}), events);
    EXPECT_EQ(40.0, item->GetSubordinateToNumber());
    EXPECT_EQ(map.GetItemRectAtPage(KVStoryMapDisplayBoard::kBeatMarkerKind, 40),
              map.GetItem(beat)->GetRect());
    EXPECT_EQ(KMBoardView::kNoDrag, view.GetDragMode());
    controller.PerformCommand(KMScriptMenuBar::kUndoCommand);
    EXPECT_EQ(3.0, item->GetSubordinateToNumber());

    // Released below the strip, the marker stays where it was.
    const KVGenericPoint<int> again = CentreOf(map, beat);
    QTest::mousePress(&view, Qt::LeftButton, {}, view.ToWidget(again));
    QTest::mouseMove(&view, view.ToWidget({XAt(map, 20.5), again.y}));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, view.ToWidget({XAt(map, 20.5), 200}));
    EXPECT_EQ(3.0, item->GetSubordinateToNumber());
}

// Before, the beat board's view compared the script's address with the sender, which is the
// script's subject part, and left the card unselected.
TEST_F(KMStoryMapStripTest, ShowOnAMarkerSelectsItsCardOnTheBeatBoard) {
    KMScriptWindowController& controller = Open();
    auto* panel = apptest::ShowBeatBoard(controller);
    ASSERT_NE(nullptr, panel);
    const std::shared_ptr<KVDisplayBoard> board = panel->GetController()->GetBoard();
    controller.PerformCommand(2800);
    ASSERT_EQ(1, board->GetItemCount());
    const KVUUID card = board->GetSelectedItems().front();
    board->GetItem(card)->ClearFocusArea();
    KVStoryMapDisplayBoard& map = Map(controller);
    ASSERT_TRUE(map.DropListItems({XAt(map, 12.5), 45}, {card}));
    board->UnSelectAll();
    ASSERT_EQ(0, board->GetSelectedCount());
    map.DoContextCommand(KVStoryMapDisplayBoard::kShowCommand, CentreOf(map, card));
    EXPECT_EQ((std::deque<KVUUID>{card}), board->GetSelectedItems());
}

// Before, the story map only posted "navigate scene", which nothing but the navigator window
// hears: without it a double click on a bar moved nothing.
// A short scene typed in the window, then a double click on its bar: the caret goes to the scene's
// heading, the start of the text.
void ExpectADoubleClickOnTheBarToMoveTheText(KMScriptWindowController& controller) {
    KMFolioTextView& text = *controller.GetTextView();
    apptest::TypeShortScene(text);
    KVScript& script = *controller.GetKVSPDocument()->GetScript();
    KVStoryMapDisplayBoard& map = *controller.GetStoryMap();
    script.UpdateSceneList();
    map.UpdateScenes();
    map.RefreshDisplayArea(-1);
    ASSERT_EQ(1, script.GetSceneCount());
    ASSERT_GT(text.GetTextDisplay()->GetSelection().start, 0);
    std::optional<KVGenericPoint<int>> bar;
    for (const KVUUID& id : map.GetStackingOrder()) {
        const std::shared_ptr<KVItem> item = map.GetItem(id);
        if (item->GetKind() == KVStoryMapDisplayBoard::kSceneBarKind && item->GetIndex() == 0 &&
            item->GetRect().width > 0)
            bar = {item->GetRect().x + item->GetRect().width / 2,
                   item->GetRect().y + item->GetRect().height / 2};
    }
    ASSERT_TRUE(bar);
    KMBoardView& view = *controller.GetStoryMapStrip()->GetBoardView();
    QTest::mouseDClick(&view, Qt::LeftButton, {}, view.ToWidget(*bar));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, view.ToWidget(*bar));  // QTest's double click ends pressed
    EXPECT_EQ(0, text.GetTextDisplay()->GetSelection().start);
    EXPECT_EQ(0, text.GetTextDisplay()->GetSelection().end);
}

TEST_F(KMStoryMapStripTest, ADoubleClickOnASceneBarMovesTheScriptTextThereWithoutTheNavigator) {
    ExpectADoubleClickOnTheBarToMoveTheText(Open());
}

// A strip narrower than its pages scrolls to the caret's marker when the caret leaves its sight,
// and back. Before, the marker of a caret on a later page stayed out of sight.
TEST_F(KMStoryMapStripTest, TheStripKeepsTheCaretsMarkerInView) {
    KMScriptWindowController& controller = Open();
    KMFolioTextView& view = *controller.GetTextView();
    apptest::TypeShortScene(view);
    KVScript& script = *controller.GetKVSPDocument()->GetScript();
    // One page to the whole map: the end of the text is at its right end, far past the window.
    script.SetTargetScriptLength(1);
    KVStoryMapDisplayBoard& map = Map(controller);
    KMStoryMapStrip& strip = *controller.GetStoryMapStrip();
    const auto markerIsShown = [&] {
        const KVGenericRect<int> rect = map.GetItem(map.GetScriptLocationID())->GetRect();
        const int left = View(controller).ToWidget({rect.x, 0}).x();
        const int value = strip.horizontalScrollBar()->value();
        return left >= value && left + rect.width <= value + strip.viewport()->width();
    };
    KVTextDisplay& text = *view.GetTextDisplay();
    const int end = text.GetSelection().start;
    const auto moveCaret = [&](int offset) {
        text.SetSelection(KVRangeSpec(offset), true);
        KVNotificationCenter::GetInstance().PostNotification(
            KVStoryMapDisplayBoard::kBufferedSelectionChanged, nullptr);
        QApplication::processEvents();
    };
    moveCaret(0);
    ASSERT_LT(strip.viewport()->width(), View(controller).width());
    EXPECT_EQ(0, strip.horizontalScrollBar()->value());
    EXPECT_TRUE(markerIsShown());
    moveCaret(end);
    EXPECT_GT(strip.horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(markerIsShown());
    moveCaret(0);
    EXPECT_EQ(0, strip.horizontalScrollBar()->value());
    EXPECT_TRUE(markerIsShown());
}

// The pane a scene navigation moves: the active panel's when it shows the script text, else the
// other panel's of a split window; a board in an unsplit window goes nowhere.
TEST_F(KMStoryMapStripTest, SceneNavigationSkipsABoardPanelForTheOtherPanel) {
    KMScriptWindowController& controller = Open();
    KVSplitView& split = *controller.GetSplitView();
    KVDisplayPane* textPane = split.GetActiveView()->GetDisplayPane();
    ASSERT_NE(nullptr, textPane);
    EXPECT_TRUE(KVStoryMapCommands::GoesToScenes(textPane));
    EXPECT_FALSE(KVStoryMapCommands::GoesToScenes(nullptr));
    EXPECT_EQ(textPane, KVStoryMapCommands::SceneTarget(split, nullptr));
    controller.PerformCommand(KVSplitViewCommands::kBeatBoard);
    QApplication::processEvents();
    EXPECT_EQ(nullptr, KVStoryMapCommands::SceneTarget(split, nullptr));
}

// Before, nothing gave the story map its command handler and both entries were grey.
TEST_F(KMStoryMapStripTest, HideStoryMapFromTheStripsMenuHidesTheStrip) {
    KMScriptWindowController& controller = Open();
    KVStoryMapDisplayBoard& map = Map(controller);
    const KVContextMenuItem::ItemList entries = map.GetContextMenuEntries({XAt(map, 60), 45});
    ASSERT_EQ(5u, entries.size());
    EXPECT_TRUE(entries[3]->enabled);
    EXPECT_TRUE(entries[4]->enabled);
    ASSERT_TRUE(controller.GetStoryMapStrip()->isVisible());
    map.DoContextCommand(KVStoryMapDisplayBoard::kHideStoryMapCommand, {XAt(map, 60), 45});
    EXPECT_FALSE(KVAppPrefs::GetInstance().GetStoryMapShown());
    EXPECT_FALSE(controller.GetStoryMapStrip()->isVisible());
}

// Before, the entry was grey and a double click on the ruler did nothing. The test answers the
// length question itself and puts the asker back.
TEST_F(KMStoryMapStripTest, ADoubleClickOnTheRulerAsksTheTargetLengthAndMarksTheDocumentModified) {
    KMScriptWindowController& controller = Open();
    KVStoryMapDisplayBoard& map = Map(controller);
    const KVUUID beat = NewBeat(map, 100);
    KVSPDocument& document = *controller.GetKVSPDocument();
    document.SetModified(false);
    std::vector<std::string> asked;
    const KVDialogUtils::StringAsker previous = KVDialogUtils::SetStringAsker(
        [&asked](const KVStringQuestion& question) -> std::optional<std::string> {
            asked.push_back(question.title);
            return std::string("200");
        });
    KMBoardView& view = View(controller);
    const KVGenericRect<int> ruler = map.GetRulerRect();
    const QPoint onRuler = view.ToWidget({XAt(map, 60.5), ruler.y + ruler.height / 2});
    QTest::mouseDClick(&view, Qt::LeftButton, {}, onRuler);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, onRuler);  // QTest's double click ends pressed
    KVDialogUtils::SetStringAsker(previous);
    EXPECT_EQ((std::vector<std::string>{KVTargetScriptLengthCommand::kTitle}), asked);
    EXPECT_EQ(200, document.GetScript()->GetTargetScriptLength());
    EXPECT_TRUE(document.IsModified());
    // The pages now count to 200: the marker keeps its page, which lies further left.
    EXPECT_EQ(200, map.GetPageCount());
    EXPECT_EQ(map.GetItemRectAtPage(KVStoryMapDisplayBoard::kBeatMarkerKind, 100),
              map.GetItem(beat)->GetRect());
}

// Before, the six zoom items were always disabled.
TEST_F(KMStoryMapStripTest, TheZoomItemsCheckTheStoryMapsZoomAndZoomIt) {
    KMScriptWindowController& controller = Open();
    KVStoryMapDisplayBoard& map = Map(controller);
    struct Case {
        std::int32_t tag;
        int state;
    };
    for (const Case c :
         {Case{13130, KVCommandUIObjectImp::kStateOff}, Case{13131, KVCommandUIObjectImp::kStateOff},
          Case{13132, KVCommandUIObjectImp::kStateOn}, Case{13133, KVCommandUIObjectImp::kStateOff},
          Case{13134, KVCommandUIObjectImp::kStateOff}, Case{13135, KVCommandUIObjectImp::kStateOff}}) {
        const std::shared_ptr<RecordedItem> item = Validate(controller, c.tag);
        EXPECT_EQ(1, item->enabled) << c.tag;
        EXPECT_EQ(c.state, item->state) << c.tag;
    }
    const int width = View(controller).width();
    const KVUUID beat = NewBeat(map, 10);
    controller.PerformCommand(13133);
    EXPECT_EQ(200.0, map.GetZoomLevel());
    EXPECT_EQ(KVCommandUIObjectImp::kStateOn, Validate(controller, 13133)->state);
    EXPECT_EQ(KVCommandUIObjectImp::kStateOff, Validate(controller, 13132)->state);
    // The pages are twice as wide and the marker stays on its page.
    EXPECT_EQ(4000, map.GetZoomedWidth());
    EXPECT_GE(View(controller).width(), width + 2000);
    EXPECT_EQ(map.GetItemRectAtPage(KVStoryMapDisplayBoard::kBeatMarkerKind, 10),
              map.GetItem(beat)->GetRect());
    controller.PerformCommand(13135);
    EXPECT_EQ(400.0, map.GetZoomLevel());
    controller.PerformCommand(13132);

    // Hidden, the story map's zoom items are disabled and unchecked.
    KVAppPrefs::GetInstance().SetStoryMapShown(false);
    const std::shared_ptr<RecordedItem> hidden = Validate(controller, 13132);
    EXPECT_EQ(0, hidden->enabled);
    EXPECT_EQ(KVCommandUIObjectImp::kStateOff, hidden->state);
}

// A strip wider than the pages centres them.
TEST_F(KMStoryMapStripTest, AWideStripCentresThePages) {
    KMScriptWindowController& controller = Open();
    KVStoryMapDisplayBoard& map = Map(controller);
    controller.PerformCommand(13130);
    QApplication::processEvents();
    const int viewport = controller.GetStoryMapStrip()->viewport()->width();
    ASSERT_GT(viewport, map.GetZoomedWidth() + 2 * KVStoryMapDisplayBoard::kMinLeftMargin);
    EXPECT_EQ((viewport - map.GetZoomedWidth()) / 2, map.GetLeftMargin());
    controller.PerformCommand(13132);
    EXPECT_EQ(KVStoryMapDisplayBoard::kMinLeftMargin, map.GetLeftMargin());
}

// The divider under the strip sets its height, which the next window takes.
TEST_F(KMStoryMapStripTest, TheStripsHeightFollowsTheDividerAndIsKept) {
    KVPreferences preferences;
    const bool had = preferences.HasValue(KMStoryMapStrip::kHeightPreference);
    std::int32_t before = 0;
    preferences.GetInt(KMStoryMapStrip::kHeightPreference, before);
    KMScriptWindowController& controller = Open();
    KMStoryMapStrip& strip = *controller.GetStoryMapStrip();
    QSplitter& divider = *controller.GetStoryMapDivider();
    const int height = strip.height();
    EXPECT_EQ(strip.MinimumStripHeight(), strip.minimumHeight());
    QSplitterHandle* handle = divider.handle(1);
    ASSERT_NE(nullptr, handle);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(0, 40));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(0, 40));
    QApplication::processEvents();
    // The hairline is grabbed a little off its line.
    const int dragged = strip.height();
    EXPECT_NEAR(height + 40, dragged, 2);
    EXPECT_EQ(dragged, strip.StoredHeight());
    KMScriptWindowController& next = Open();
    QApplication::processEvents();
    EXPECT_EQ(dragged, next.GetStoryMapStrip()->height());
    if (had)
        preferences.SetInt(KMStoryMapStrip::kHeightPreference, before);
    else
        preferences.RemoveValue(KMStoryMapStrip::kHeightPreference);
}

// The story map strip on the program's assembly, as the program's entry makes it, with the script
// parts its application object installs as it starts (the boards each script makes): no seam
// filled by the test.
class KMStoryMapStripOnTheAssemblyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A display manager left by another test goes: the assembly makes the program's own.
        KVDisplayMgr::Reset();
        KMApplicationParts::Install();
        if (!KVAppPrefs::GetInstance().GetStoryMapShown()) KVAppPrefs::GetInstance().SetStoryMapShown(true);
    }
    void TearDown() override { KVDisplayMgr::Reset(); }

    apptest::DocumentEnvironment mEnvironment;
    apptest::BoardParts mParts;
};

// Before, the display manager followed the windows only from the end of the program's launch and
// the story map's handler came with the application object's start: on the assembly alone a
// double click on a scene bar moved nothing.
TEST_F(KMStoryMapStripOnTheAssemblyTest, ADoubleClickOnASceneBarMovesTheFrontPane) {
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    ASSERT_NE(nullptr, controller.GetStoryMap());
    ExpectADoubleClickOnTheBarToMoveTheText(controller);
}

// The navigator's models reach the front window's active pane, and a scene navigation through the
// story map's handler moves it.
TEST_F(KMStoryMapStripOnTheAssemblyTest, TheNavigatorsActivePaneIsTheFrontWindowsAndNavigatingMovesIt) {
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    KMFolioTextView& text = *controller.GetTextView();
    EXPECT_EQ(static_cast<KVDisplayPane*>(text.GetTextDisplay()), KVNavigatorPanes::GetActiveDisplayPane());
    apptest::TypeShortScene(text);
    KVScript& script = *controller.GetKVSPDocument()->GetScript();
    script.UpdateSceneList();
    ASSERT_EQ(1, script.GetSceneCount());
    ASSERT_GT(text.GetTextDisplay()->GetSelection().start, 0);
    KVStoryMapCommandHandler* handler = KVStoryMapCommandHandler::Get();
    ASSERT_NE(nullptr, handler);
    handler->NavigateToScene(*controller.GetStoryMap(), 0);
    EXPECT_EQ(0, text.GetTextDisplay()->GetSelection().start);
}

}  // namespace
