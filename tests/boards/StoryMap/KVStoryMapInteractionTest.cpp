// How the story map answers the pointer and its context menu: the entries, the commands behind
// them, double clicks, moving beats by page, drops from other boards and auto-scrolling; and the
// structure point items of both boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Events/KVMouseEvent.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotification.h"
#include "boards/Items/KVStoryMapItems.h"
#include "boards/Items/KVStructurePointItem.h"
#include "boards/StoryMap/KVStoryMapCommandHandler.h"
#include "script/Lists/KVListItemType.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Messages/KVUpdateBoardMessage.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/boards/StoryMap/SMStoryMapFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;

// A stand-in for the application's handler, installed for one test and the previous one put
// back: records the commands it runs and the scenes it is asked to go to.
class RecordingCommands : public KVStoryMapCommandHandler {
public:
    // The handler object keeps whatever the base class's Install hands back, so Uninstall can
    // restore it later. The inner call needs its qualifier because this static function hides the
    // base one of the same name.
    static std::shared_ptr<RecordingCommands> Install() {
        auto handler = std::make_shared<RecordingCommands>();
        handler->mPrevious = KVStoryMapCommandHandler::Install(handler);
        return handler;
    }
    // Static but still a member, so it can read the private mPrevious of the handler it is given.
    // Nested recorders have to come off in reverse order, or an outer one would be put back after
    // it was meant to be gone.
    static void Uninstall(const std::shared_ptr<RecordingCommands>& handler) {
        KVStoryMapCommandHandler::Install(handler->mPrevious);
    }
    // Claims just these two ids. The menu test depends on this: the last two entries become
    // enabled as soon as a recorder is installed.
    bool HandlesCommand(int commandID) const override {
        return commandID == KVStoryMapDisplayBoard::kTargetLengthCommand ||
               commandID == KVStoryMapDisplayBoard::kHideStoryMapCommand;
    }
    // Ids are appended in call order and never cleared here, so a test reads the whole history
    // since the recorder was installed.
    void RunCommand(KVStoryMapDisplayBoard&, int commandID) override { commands.push_back(commandID); }
    void NavigateToScene(KVStoryMapDisplayBoard&, int sceneIndex) override { scenes.push_back(sceneIndex); }

    std::vector<int> commands;
    std::vector<int> scenes;

private:
    // Shared ownership keeps the replaced handler alive while the recorder stands in its place.
    std::shared_ptr<KVStoryMapCommandHandler> mPrevious;
};

// Installs the recorder while it lives.
class InstalledCommands {
public:
    // Installing in the constructor and restoring in the destructor puts the old handler back even
    // when a failed ASSERT returns from the test early.
    InstalledCommands() : handler(RecordingCommands::Install()) {}
    ~InstalledCommands() { RecordingCommands::Uninstall(handler); }
    // A copy would run the destructor a second time and install the previous handler again,
    // possibly over a newer one.
    InstalledCommands(const InstalledCommands&) = delete;
    InstalledCommands& operator=(const InstalledCommands&) = delete;
    RecordingCommands* operator->() const { return handler.get(); }

    std::shared_ptr<RecordingCommands> handler;
};

}  // namespace

namespace {

class KVStoryMapInteractionTest : public storymaptest::SMStoryMapFixture {
protected:
    // The base fixture is set up first, then every test gets the same map of two scenes, each a
    // heading followed by one action line.
    void SetUp() override {
        SMStoryMapFixture::SetUp();
        MakeMap({{"INT. HOUSE - DAY", SH}, {"Anna waits.", A}, {"EXT. PARK - NIGHT", SH}, {"Rain.", A}}, 95);
        // XInPage depends on this width: 120 pages share 2000 pixels starting at x 50, about 16.7
        // pixels each. Page 3 therefore runs from x 100 to about 116, and XInPage(3) gives 108, in
        // its middle. Another width here would send the clicks to other pages.
        mMap->RefreshDisplayArea(2100);
    }
    // The x inside numbered page index `page`.
    int XInPage(int page) const { return static_cast<int>(50 + (page + 0.5) * 2000.0 / 120); }
    // The y goes down by half the shorter side, so in a tall, narrow item the point stays near the
    // top: a rectangle 10 wide and 30 high gives y + 5, not y + 15. The item must already be on
    // the map, as the looked-up item is used without a check.
    KVGenericPoint<int> CentreOf(const std::shared_ptr<KVListItem>& item) const {
        const KVGenericRect<int> r = mMap->GetItem(item->GetID())->GetRect();
        return {r.x + r.width / 2, r.y + std::min(r.width, r.height) / 2};
    }
    static std::vector<std::string> Titles(const KVContextMenuItem::ItemList& entries) {
        std::vector<std::string> titles;
        for (const auto& entry : entries) titles.push_back(entry->title);
        return titles;
    }
    // The result follows the stacking order, not the order of creation.
    std::vector<std::shared_ptr<KVListItem>> MapItemsOfType(int type) const {
        std::vector<std::shared_ptr<KVListItem>> items;
        for (const KVUUID& id : mMap->GetStackingOrder())
            if (const std::shared_ptr<KVListItem> item = mMap->GetListItem(id); item->GetType() == type)
                items.push_back(item);
        return items;
    }
};

TEST_F(KVStoryMapInteractionTest, TheMenuHasEightEntriesOverABeatAndFiveElsewhere) {
    // Page 10 lies around x 225, far from x 500, which the test uses as empty board.
    const std::shared_ptr<KVListItem> beat = NewListItem(kBeatListItem, 10);
    const std::vector<std::string> five{"New Beat", "New Structure Point", "-",
                                        "Change Target Script Length...", "Hide Story Map"};
    // Over a beat, Show, Remove and a second separator are put between the creating entries and
    // the application's two, which moves those from positions 3 and 4 to 6 and 7.
    const std::vector<std::string> eight{
        "New Beat",      "New Structure Point", "-", "Show", "Remove", "-", "Change Target Script Length...",
        "Hide Story Map"};
    EXPECT_EQ(five, Titles(mMap->GetContextMenuEntries({500, 45})));
    // Over a scene bar.
    EXPECT_EQ(five, Titles(mMap->GetContextMenuEntries({60, 18})));
    const KVContextMenuItem::ItemList entries = mMap->GetContextMenuEntries(CentreOf(beat));
    // Has to be an ASSERT: the loop below indexes ids by the size of entries, and a longer menu
    // would read past the end.
    ASSERT_EQ(eight, Titles(entries));
    // One id for each title in the same order, with 0 standing for a separator.
    const std::vector<int> ids{2800, 2801, 0, 2852, 2850, 0, 2900, 1441};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(ids[i], entries[i]->commandID) << i;
        EXPECT_EQ(ids[i] == 0 ? "seperator" : "command", entries[i]->extra1) << i;
        EXPECT_FALSE(entries[i]->marked);
        EXPECT_TRUE(entries[i]->subItems.empty());
    }
    // The application's commands are disabled until the application runs them.
    EXPECT_FALSE(entries[6]->enabled);
    EXPECT_FALSE(entries[7]->enabled);
    EXPECT_TRUE(entries[0]->enabled);
    // Installed only after the disabled entries were checked. The entries fetched earlier are not
    // reused; the menu is asked for again so that it can consult the new handler.
    const InstalledCommands commands;
    EXPECT_TRUE(mMap->GetContextMenuEntries({500, 45})[3]->enabled);
    EXPECT_TRUE(mMap->GetContextMenuEntries({500, 45})[4]->enabled);
}

TEST_F(KVStoryMapInteractionTest, NewBeatTakesThePageUnderThePointer) {
    mMap->DoContextCommand(KVStoryMapDisplayBoard::kNewBeatCommand, {XInPage(3), 45});
    std::vector<std::shared_ptr<KVListItem>> beats = MapItemsOfType(kBeatListItem);
    ASSERT_EQ(1u, beats.size());
    EXPECT_EQ(3.0, beats[0]->GetSubordinateToNumber());
    // The first argument is 3 for beats and 5 for structure points throughout these tests; the
    // second is the page.
    EXPECT_EQ(mMap->GetItemRectAtPage(3, 3), mMap->GetItem(beats[0]->GetID())->GetRect());
    // Right of the last page: the page at the right edge.
    mMap->DoContextCommand(KVStoryMapDisplayBoard::kNewStructurePointCommand, {9000, 10});
    const std::vector<std::shared_ptr<KVListItem>> points = MapItemsOfType(kStructurePointListItem);
    ASSERT_EQ(1u, points.size());
    // Pages count from 0, so the last of 120 is 119. An x of 9000 is held to that page rather than
    // refused.
    EXPECT_EQ(119.0, points[0]->GetSubordinateToNumber());
}

TEST_F(KVStoryMapInteractionTest, DraggingTwoSelectedBeatsMovesBothToThePage) {
    const std::shared_ptr<KVListItem> first = NewListItem(kBeatListItem, 2);
    const std::shared_ptr<KVListItem> second = NewListItem(kBeatListItem, 4);
    // The qualified call goes straight to the base board's selection. The map's own SelectItem
    // keeps a single item, so calling it here would leave just the second beat selected.
    mMap->KVDisplayBoard::SelectItem(first);
    mMap->KVDisplayBoard::SelectItem(second);
    ASSERT_EQ(2, mMap->GetSelectedCount());
    const KVGenericPoint<int> press = CentreOf(first);
    mMap->PressAt(press);
    // Forty pixels are enough to turn the press into a move, which the state check confirms before
    // the release.
    mMap->DragMoved({press.x + 40, press.y});
    EXPECT_EQ(KVDisplayBoard::kMovingItems, mMap->GetMouseState());
    // The page comes from the release point, not from the distance dragged: x 175 lies in page 7.
    // Beats from pages 2 and 4 both end there, and the gap between them is not kept.
    mMap->MouseUpAt({XInPage(7), 45});
    EXPECT_EQ(7.0, first->GetSubordinateToNumber());
    EXPECT_EQ(7.0, second->GetSubordinateToNumber());
    EXPECT_EQ(mMap->GetItemRectAtPage(3, 7), mMap->GetItem(first->GetID())->GetRect());
    EXPECT_EQ(0, mMap->GetSelectedCount());
    EXPECT_EQ(KVDisplayBoard::kIdle, mMap->GetMouseState());
}

TEST_F(KVStoryMapInteractionTest, ReleasingOutsideTheBoardLeavesThePageGoals) {
    const std::shared_ptr<KVListItem> beat = NewListItem(kBeatListItem, 2);
    mMap->SelectItem(beat);
    mMap->PressAt(CentreOf(beat));
    mMap->DragMoved({XInPage(9), 45});
    // The x is still over page 9, so only the y of 200 puts the release off the board.
    mMap->MouseUpAt({XInPage(9), 200});
    EXPECT_EQ(2.0, beat->GetSubordinateToNumber());
    // A press on empty board never moves anything.
    mMap->PressAt({500, 45});
    mMap->DragMoved({600, 45});
    EXPECT_EQ(KVDisplayBoard::kIdle, mMap->GetMouseState());
}

TEST_F(KVStoryMapInteractionTest, TheStorymapSelectsOneItemAtATime) {
    const std::shared_ptr<KVListItem> first = NewListItem(kBeatListItem, 2);
    const std::shared_ptr<KVListItem> second = NewListItem(kBeatListItem, 4);
    mMap->SelectItem(first);
    mMap->SelectItem(second);
    // The second selection replaces the first, which is why the test that drags two beats selects
    // through the base class.
    EXPECT_EQ((std::deque<KVUUID>{second->GetID()}), mMap->GetSelectedItems());
}

TEST_F(KVStoryMapInteractionTest, RemoveClearsThePageGoalAndTakesTheItemOff) {
    const std::shared_ptr<KVListItem> beat = NewListItem(kBeatListItem, 5);
    ASSERT_TRUE(mMap->ContainsItem(beat->GetID()));
    // The command carries no id; the item to remove is found from the point alone.
    mMap->DoContextCommand(KVStoryMapDisplayBoard::kRemoveCommand, CentreOf(beat));
    // -1 stands for no page goal. The list item itself lives on in the test's pointer, and only
    // its place on the map is gone.
    EXPECT_EQ(-1.0, beat->GetSubordinateToNumber());
    EXPECT_FALSE(mMap->ContainsItem(beat->GetID()));
    // Over empty space nothing happens.
    mMap->DoContextCommand(KVStoryMapDisplayBoard::kRemoveCommand, {500, 45});
}

TEST_F(KVStoryMapInteractionTest, DoubleClicksShowItemsGoToScenesAndChangeTheTarget) {
    boardtest::BDMessageRecorder recorder;
    const InstalledCommands app;
    // A reference into the recorder, so commands run later show up in it.
    const std::vector<int>& commands = app->commands;
    const std::shared_ptr<KVListItem> beat = NewListItem(kBeatListItem, 5);
    // Cleared because creating the beat may post messages of its own, and the next check expects
    // exactly one.
    recorder.messages.clear();
    mMap->DoubleClickAt(CentreOf(beat), beat);
    EXPECT_EQ((std::vector<std::string>{KVUpdateBoardStatus::kShowBoardItem}), recorder.messages);
    // A y of 18 falls on the row of scene bars.
    const std::shared_ptr<KVListItem> bar = mMap->HitTestItems({XInPage(5), 18});
    ASSERT_NE(nullptr, bar);
    mMap->DoubleClickAt({XInPage(5), 18}, bar);
    EXPECT_EQ((std::vector<int>{mMap->GetItem(bar->GetID())->GetIndex()}), app->scenes);
    // With no item under the pointer the height decides: y 30 is on the ruler and runs the
    // command, y 45 is below it.
    mMap->DoubleClickAt({XInPage(60), 30}, nullptr);
    EXPECT_EQ((std::vector<int>{KVStoryMapDisplayBoard::kTargetLengthCommand}), commands);
    // Below the ruler nothing happens.
    mMap->DoubleClickAt({XInPage(60), 45}, nullptr);
    EXPECT_EQ(1u, commands.size());
    // The view's event carries the point.
    KVMouseEvent event;
    event.SetLocation({XInPage(70), 30});
    event.SetClickCount(2);
    mMap->MouseDoubleClick(event, nullptr);
    EXPECT_EQ(2u, commands.size());
}

TEST_F(KVStoryMapInteractionTest, ABeatDroppedFromElsewhereJoinsOnceAndMovesAfterwards) {
    boardtest::BDMessageRecorder recorder;
    // Made without a page goal, so it starts off the map and the drop has something to add.
    const std::shared_ptr<KVListItem> beat = NewListItem(kBeatListItem, -1);
    ASSERT_FALSE(mMap->ContainsItem(beat->GetID()));
    recorder.messages.clear();
    // True because the beat was not on the map before; the page is again taken from the drop
    // point.
    EXPECT_TRUE(mMap->DropListItems({XInPage(8), 45}, {beat->GetID()}));
    EXPECT_TRUE(mMap->ContainsItem(beat->GetID()));
    EXPECT_EQ(8.0, beat->GetSubordinateToNumber());
    EXPECT_NE(recorder.messages.end(),
              std::find(recorder.messages.begin(), recorder.messages.end(), KVBeatStatus::kAdded));
    const std::shared_ptr<KVListItem> other = NewListItem(kBeatListItem, 20);
    // Emptied after the other beat is made, so that the absence of an added message below speaks
    // for the drop alone.
    recorder.messages.clear();
    // False although the beat moves from page 8 to 9: the result tells whether something joined
    // the map, not whether anything changed.
    EXPECT_FALSE(mMap->DropListItems({XInPage(9), 45}, {beat->GetID()}));
    EXPECT_EQ(9.0, beat->GetSubordinateToNumber());
    EXPECT_EQ(beat->GetID(), mMap->GetItemIDs()[1]);
    EXPECT_EQ(recorder.messages.end(),
              std::find(recorder.messages.begin(), recorder.messages.end(), KVBeatStatus::kAdded));
    EXPECT_NE(recorder.messages.end(),
              std::find(recorder.messages.begin(), recorder.messages.end(), KVBeatStatus::kSubToChanged));
    // Scenes and unknown ids are passed over.
    EXPECT_FALSE(
        mMap->DropListItems({XInPage(9), 45}, {mMap->GetStackingOrder().back(), KVUUID::Generate()}));
    (void)other;
}

TEST_F(KVStoryMapInteractionTest, AutoScrollStopsAtTheEndsAndNeverGoesUpOrDown) {
    // The view's left edge is at 12, so a request for 30 pixels is cut to the 12 that remain.
    EXPECT_EQ(-12, mMap->GetAutoScrollLeft(-30, {12, 0, 500, 55}));
    EXPECT_EQ(-30, mMap->GetAutoScrollLeft(-30, {300, 0, 500, 55}));
    const int right = mMap->GetDisplayArea().Right();
    EXPECT_EQ(30, mMap->GetAutoScrollRight(30, {0, 0, 500, 55}));
    // The view ends at right - 510 + 500, ten pixels short of the display area's edge, so 30 is
    // cut to 10.
    EXPECT_EQ(10, mMap->GetAutoScrollRight(30, {right - 510, 0, 500, 55}));
    EXPECT_EQ(0, mMap->GetAutoScrollUp(-30, {0, 0, 500, 55}));
    EXPECT_EQ(0, mMap->GetAutoScrollDown(30, {0, 0, 500, 55}));
}

TEST_F(KVStoryMapInteractionTest, AStructurePointDragsByWholePages) {
    const std::shared_ptr<KVListItem> point = NewListItem(kStructurePointListItem, 2);
    const auto* item = dynamic_cast<const KVStoryMapStructurePointItem*>(mMap->GetItem(point->GetID()).get());
    ASSERT_NE(nullptr, item);
    const KVGenericRect<int> at7 = mMap->GetItemRectAtPage(5, 7);
    EXPECT_EQ(KVGenericPoint<int>(at7.x, 0), item->GetDraggedPosition({XInPage(7), 30}, {0, 0}));
    // Three pixels further right, x 178 is still inside page 7, which ends near 183, so the
    // position stays put. The different y changes nothing either, as the result's y is 0 in both
    // cases.
    EXPECT_EQ(KVGenericPoint<int>(at7.x, 0), item->GetDraggedPosition({XInPage(7) + 3, 40}, {0, 0}));
}

TEST(KVStructurePointItemTest, FramesAreHeavierThanABeatsAndTheTitleItsOwn) {
    KVStructurePointItem point;
    KVBeatItem beat;
    EXPECT_EQ("Structure Point Title", point.GetTitlePlaceholder());
    EXPECT_EQ("Beat Title", beat.GetTitlePlaceholder());
    EXPECT_EQ(3, point.GetBorderWidth());
    EXPECT_EQ(1, beat.GetBorderWidth());
    EXPECT_EQ(5, point.GetColorFrameWidth());
    EXPECT_EQ(3, beat.GetColorFrameWidth());
    point.SetSelected(true);
    beat.SetSelected(true);
    // Selection adds 2 to either border, 3 to 5 here and 1 to 3 for the beat, so the structure
    // point stays the heavier.
    EXPECT_EQ(5, point.GetBorderWidth());
    EXPECT_EQ(3, beat.GetBorderWidth());
}

TEST_F(KVStoryMapInteractionTest, TheStructurePointPopupShowsItsCardFilledAndFramed) {
    const std::shared_ptr<KVListItem> point = NewListItem(kStructurePointListItem, 2);
    point->SetColor(KVColor(0, 0xFFFF, 0));
    auto imp = std::make_unique<kvtest::FakeGraphicsImp>();
    // Taken before the move below, after which graphics owns the object. The raw pointer is good
    // only while graphics lives.
    kvtest::FakeGraphicsImp* recorder = imp.get();
    KVGraphics graphics(std::move(imp));
    const auto* item = dynamic_cast<const KVStoryMapStructurePointItem*>(mMap->GetItem(point->GetID()).get());
    ASSERT_NE(nullptr, item);
    const KVGenericRect<int> rect = item->GetPopupRect(graphics);
    EXPECT_EQ(240, rect.width);
    // Working out the popup's rectangle may already have logged calls, so the log is emptied
    // before drawing.
    recorder->calls.clear();
    item->DrawPopup(graphics);
    // Text measurements are logged too; dropping them leaves the drawing calls, whose number and
    // order are then checked.
    std::erase_if(recorder->calls,
                  [](const kvtest::GraphicsCall& call) { return call.name.starts_with("Measure"); });
    ASSERT_EQ(4u, recorder->calls.size());
    // The fill has to come first, since it would otherwise cover the frame and the two texts.
    EXPECT_EQ("FillRect", recorder->calls[0].name);
    EXPECT_EQ(KVColor(0, 0xFFFF, 0), recorder->calls[0].brush.GetColor());
    EXPECT_EQ("DrawRect", recorder->calls[1].name);
    EXPECT_EQ(KVColor::Black, recorder->calls[1].pen.GetColor());
    EXPECT_EQ("DrawTextInRect", recorder->calls[2].name);
    EXPECT_EQ("DrawTextInRect", recorder->calls[3].name);
}

}  // namespace
