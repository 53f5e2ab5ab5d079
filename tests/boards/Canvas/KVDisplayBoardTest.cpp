// The board canvas: snapping, zoom, display-area growth, selection and focus, the delegate
// fan-out and its answers, and the messages a board posts, each checked by a recording delegate.
#include "boards/Canvas/KVDisplayBoard.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Messages/KVDidUpdateItem.h"
#include "script/Script/KVScript.h"
#include "tests/boards/support/BDBoardFixture.h"

namespace {

// A board of no script, for the rules that need none.
class PlainBoard : public KVDisplayBoard {
public:
    // Accepts no item and ignores double clicks, so what the tests see comes from KVDisplayBoard
    // itself.
    bool AcceptsItem(const KVUUID&) override { return false; }
    void MouseDoubleClick(const KVMouseEvent&, std::shared_ptr<KVListItem>) override {}
};

struct SnapCase {
    KVGenericPoint<int> point;
    KVGenericPoint<int> snapped;
};

class KVDisplayBoardSnapTest : public testing::TestWithParam<SnapCase> {};

// With the grid of 40 the step is 20. -10 / 20 = -0.5 goes to -20 and not to 0, 30 / 20 = 1.5 goes
// to 40, and -30 goes to -40. 9 is below the half and falls to 0.
TEST_P(KVDisplayBoardSnapTest, SnapsToTheHalfGridHalvesAwayFromZero) {
    PlainBoard board;
    EXPECT_EQ(GetParam().snapped, board.SnapPointToGrid(GetParam().point));
}

INSTANTIATE_TEST_SUITE_P(Table, KVDisplayBoardSnapTest,
                         testing::Values(SnapCase{{29, 31}, {20, 40}}, SnapCase{{-10, 10}, {-20, 20}},
                                         SnapCase{{30, -30}, {40, -40}}, SnapCase{{0, 9}, {0, 0}}));

TEST(KVDisplayBoardGridTest, GridSizesBelowTwoAreRefused) {
    // Before, a grid of 1 or 0 made snapping divide by zero.
    PlainBoard board;
    for (int size : {1, 0, -40}) {
        EXPECT_FALSE(board.SetGridSize(size)) << size;
        // A refused size leaves the old one in force, so snapping keeps its step of 20.
        EXPECT_EQ(40, board.GetGridSize());
    }
    EXPECT_TRUE(board.SetGridSize(2));
    // The smallest grid allowed has a step of 1, so each whole point is its own nearest grid
    // point.
    EXPECT_EQ(KVGenericPoint<int>(3, 1), board.SnapPointToGrid({3, 1}));
}

struct ZoomCase {
    const char* name;
    double start;
    int operation;  // 0 set, 1 in, 2 out
    // Read by the set operation alone. The cases that zoom in or out pass 0.
    double value;
    double level;
    // Two calls for a change of level, one before and one after it, and none when the level stays.
    int announcements;
};

class KVDisplayBoardZoomTest : public testing::TestWithParam<ZoomCase> {};

TEST_P(KVDisplayBoardZoomTest, KeepsTheLevelWithinTheSteps) {
    const ZoomCase& c = GetParam();
    auto board = std::make_shared<PlainBoard>();
    // The start level is set before the delegate joins, so its announcements are not among the
    // recorded calls.
    board->SetZoomLevelValue(c.start);
    auto delegate = std::make_shared<boardtest::BDRecordingDelegate>();
    board->AddDelegate(delegate);
    if (c.operation == 0) board->SetZoomLevel(c.value);
    if (c.operation == 1) board->ZoomIn();
    if (c.operation == 2) board->ZoomOut();
    EXPECT_EQ(c.level, board->GetZoomLevel());
    EXPECT_EQ(static_cast<std::size_t>(c.announcements), delegate->calls.size());
}

// 110 lies between two steps: zooming in goes up to 150 and zooming out down to 100. At 300 and at
// 5 there is no further step, so the level stays and the delegates hear nothing.
INSTANTIATE_TEST_SUITE_P(Table, KVDisplayBoardZoomTest,
                         testing::Values(ZoomCase{"400 ends at 300", 100, 0, 400, 300, 2},
                                         ZoomCase{"1 ends at 5", 100, 0, 1, 5, 2},
                                         ZoomCase{"the same level announces nothing", 150, 0, 150, 150, 0},
                                         ZoomCase{"in from 110", 110, 1, 0, 150, 2},
                                         ZoomCase{"in from 300", 300, 1, 0, 300, 0},
                                         ZoomCase{"out from 5", 5, 2, 0, 5, 0},
                                         ZoomCase{"out from 110", 110, 2, 0, 100, 2}));

TEST(KVDisplayBoardZoomOrderTest, TheDelegatesHearTheClampedLevelThenThePreviousOne) {
    auto board = std::make_shared<PlainBoard>();
    auto delegate = std::make_shared<boardtest::BDRecordingDelegate>();
    board->AddDelegate(delegate);
    board->SetZoomLevel(400);
    // The limit is applied before the first call, so no delegate hears 400. The second call
    // carries the level that was left, not the new one.
    EXPECT_EQ((std::vector<std::string>{"will zoom 300", "zoomed from 100"}), delegate->calls);
}

TEST(KVDisplayBoardDelegatesTest, WithoutDelegatesTheQueriesAnswerTheirStartValues) {
    PlainBoard board;
    EXPECT_EQ(KVGenericPoint<int>(), board.GetActiveScrollPosition());
    EXPECT_EQ(KVGenericRect<int>(), board.GetActiveVisibleArea());
    EXPECT_FALSE(board.PrepareUndo());
    EXPECT_EQ(nullptr, board.FindItemAtPoint({10, 10}));
    // A drag is allowed unless a delegate refuses it, so a board without delegates answers true
    // here, while PrepareUndo answers false.
    EXPECT_TRUE(board.AskDragSelected({0, 0}, {5, 5}));
}

TEST(KVDisplayBoardDelegatesTest, AnswersAreCollectedAndGoneDelegatesDropped) {
    auto board = std::make_shared<PlainBoard>();
    auto refusing = std::make_shared<boardtest::BDRecordingDelegate>();
    auto second = std::make_shared<boardtest::BDRecordingDelegate>();
    auto third = std::make_shared<boardtest::BDRecordingDelegate>();
    refusing->allowDrag = false;
    second->active = true;
    second->scrollOrigin = {5, 6};
    third->active = true;
    third->scrollOrigin = {7, 8};
    board->AddDelegate(refusing);
    board->AddDelegate(second);
    {
        // This delegate dies at the end of the block, because the board holds no reference that
        // would keep it alive. Its place in the list lies between two living ones, so a walk has
        // to step over it.
        auto gone = std::make_shared<boardtest::BDRecordingDelegate>();
        board->AddDelegate(gone);
    }
    board->AddDelegate(third);
    EXPECT_FALSE(board->AskDragSelected({0, 0}, {1, 1}));
    // The first delegate refused, and the question went no further, so the order of adding decides
    // who is asked.
    EXPECT_TRUE(second->calls.empty()) << "asked after the first refusal";
    // The last active answer wins.
    EXPECT_EQ(KVGenericPoint<int>(7, 8), board->GetActiveScrollPosition());
    int heard = 0;
    board->ForEachDelegate([&](KVDisplayBoardDelegate&) { ++heard; });
    // Four were added, and the one that is gone is not visited.
    EXPECT_EQ(3, heard);
}

TEST(KVDisplayBoardAreaTest, GrowingLeftwardsWidensMovesAndScrolls) {
    auto board = std::make_shared<PlainBoard>();
    board->SetDisplayArea({0, 0, 100, 100});
    auto delegate = std::make_shared<boardtest::BDRecordingDelegate>();
    board->AddDelegate(delegate);
    // The area's origin stays at 0. Room on the left is made by widening from 100 to 130 and
    // scrolling the views by 30, and they hear of the new area before the scroll.
    board->GrowDisplayArea(-30, 0);
    EXPECT_EQ(KVGenericRect<int>(0, 0, 130, 100), board->GetDisplayArea());
    EXPECT_EQ((std::vector<std::string>{"area 0,0 130,100", "scroll 30,0"}), delegate->calls);
    // The answer is the growth that was needed: a width of 50 fits into 130, while a height of 120
    // exceeds 100 by 20.
    EXPECT_EQ(KVGenericPoint<int>(0, 20), board->GrowDisplayAreaToFit({0, 0, 50, 120}));
    EXPECT_EQ(KVGenericPoint<int>(35, 0), board->GrowDisplayAreaForMove(5, 0, {100, 0, 50, 10}));
}

TEST(KVDisplayBoardScrollableTest, OrientationsAndBoth) {
    PlainBoard board;
    board.SetScrollable(0, true);
    EXPECT_TRUE(board.IsScrollable(0));
    // 3 asks for both orientations at once, so it stays false until 0 and 1 have both been
    // switched on.
    EXPECT_FALSE(board.IsScrollable(3));
    board.SetScrollable(1, true);
    EXPECT_TRUE(board.IsScrollable(3));
    // 2 is neither a single orientation nor the value for both, and it answers false.
    EXPECT_FALSE(board.IsScrollable(2));
}

// Records the status and the sender of every board message.
class MessageSenders : public KVObserver {
public:
    MessageSenders() {
        // No sender is given, so messages from a board, from the script and from nobody all arrive
        // here.
        KVNotificationCenter::GetInstance().AddObserver(this, "Update Boards");
        KVNotificationCenter::GetInstance().AddObserver(this, "Beat Status Changed");
    }
    ~MessageSenders() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    void Notify(const KVNotification& notification) override {
        // A message without data is recorded under its name, so each one leaves an entry and the
        // two vectors stay in step.
        statuses.push_back(notification.GetData().empty() ? notification.GetName() : notification.GetData());
        // Kept for comparing addresses. The pointer must not be followed, since the sender may be
        // gone by then.
        senders.push_back(notification.GetSender());
    }
    std::vector<std::string> statuses;
    std::vector<const void*> senders;
};

class KVDisplayBoardScriptTest : public boardtest::BDBoardFixture {
protected:
    void SetUp() override {
        BDBoardFixture::SetUp();
        mScript = MakeLoadedScript();
        mBoard = &BeatBoardOf(*mScript);
        mDelegate = std::make_shared<boardtest::BDRecordingDelegate>();
        mDelegate->name = [this](const KVUUID& id) {
            return mNames.contains(id) ? mNames[id] : std::string("?");
        };
        // The recorder joins before the beats are made, so their creation is recorded too. Tests
        // that compare the whole list of calls clear it first.
        mBoard->AddDelegate(mDelegate);
    }
    void TearDown() override {
        mScript.reset();
        BDBoardFixture::TearDown();
    }
    KVUUID NewBeat(const std::string& name, KVGenericPoint<int> at) {
        // The id is not known until this returns, so calls made during the creation are recorded
        // with "?" in place of the name.
        const KVUUID id = mBoard->NewListItem(at, 0);
        mNames[id] = name;
        return id;
    }

    std::unique_ptr<KVScript> mScript;
    KVBeatDisplayBoard* mBoard = nullptr;
    std::shared_ptr<boardtest::BDRecordingDelegate> mDelegate;
    std::map<KVUUID, std::string> mNames;
};

TEST_F(KVDisplayBoardScriptTest, SelectionKeepsOneEntryPerItemAndTheFocusOnASingleSelection) {
    const KVUUID a = NewBeat("a", {0, 0});
    const KVUUID b = NewBeat("b", {300, 0});
    mBoard->UnSelectAll();
    mDelegate->calls.clear();
    mBoard->SelectItemByID(a);
    EXPECT_EQ(a, mBoard->GetCurrentFocusedItem());
    mBoard->SelectItemByID(b);
    // The focus belongs to a single selected item. With the second one selected it goes to nil
    // instead of moving to b.
    EXPECT_EQ(KVUUID::Nil(), mBoard->GetCurrentFocusedItem());
    // Selecting a again moves it to the front of the selection without a second entry. The
    // delegates still hear a select, and the focus stays empty.
    mBoard->SelectItemByID(a);
    EXPECT_EQ((std::deque<KVUUID>{a, b}), mBoard->GetSelectedItems());
    EXPECT_EQ(
        (std::vector<std::string>{"will focus a", "focus a", "select a", "will focus none", "focus none",
                                  "select b", "will focus none", "focus none", "select a"}),
        mDelegate->calls);
    mDelegate->calls.clear();
    // With false the delegates are told but the entry stays, so the count is still 2. That is why
    // "unselect b" appears twice below, the second time from UnSelectAll.
    mBoard->UnSelectItem(b, false);
    EXPECT_EQ(2, mBoard->GetSelectedCount());
    mBoard->UnSelectAll();
    EXPECT_EQ(0, mBoard->GetSelectedCount());
    EXPECT_EQ((std::vector<std::string>{"unselect b", "unselect a", "unselect b"}), mDelegate->calls);
}

TEST_F(KVDisplayBoardScriptTest, SelectingTheOnlySelectedItemAgainChangesNothing) {
    const KVUUID a = NewBeat("a", {0, 0});
    NewBeat("b", {300, 0});
    mBoard->SelectOnlyItem(mBoard->GetListItem(a));
    // A copy of the order, taken when a is already the only selected item, so a restack by the
    // second call would show.
    const std::list<KVUUID> order = mBoard->GetStackingOrder();
    mDelegate->calls.clear();
    // False means that nothing had to change: no restacking and no word to the delegates.
    EXPECT_FALSE(mBoard->SelectOnlyItem(mBoard->GetListItem(a)));
    EXPECT_EQ(order, mBoard->GetStackingOrder());
    EXPECT_TRUE(mDelegate->calls.empty());
}

TEST_F(KVDisplayBoardScriptTest, ItemUpdatesPostedByItsOwnScriptReachTheViews) {
    // Before, the board ignored every notification its own script sent, so cards never redrew.
    const KVUUID a = NewBeat("a", {0, 0});
    mDelegate->calls.clear();
    // The update names the board it is for. Both notifications come from the same script, so the
    // board's id is what tells them apart, and the second one, with a fresh id, must not reach the
    // views.
    const KVDidUpdateItem update(a, mBoard->GetBoardID());
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&update, mScript->GetSubjectSender()));
    const KVDidUpdateItem other(a, KVUUID::Create());
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&other, mScript->GetSubjectSender()));
    EXPECT_EQ((std::vector<std::string>{"update a"}), mDelegate->calls);
}

TEST_F(KVDisplayBoardScriptTest, ThemeChangesUnselectBeforeTheViewsHear) {
    NewBeat("a", {0, 0});
    mDelegate->calls.clear();
    KVNotificationCenter::GetInstance().PostNotification("Theme changed");
    // Guards the back() below, which must not be called on an empty vector.
    ASSERT_FALSE(mDelegate->calls.empty());
    // The theme call is the last one recorded, so whatever the unselecting announced came before
    // it.
    EXPECT_EQ("theme", mDelegate->calls.back());
    EXPECT_EQ(0, mBoard->GetSelectedCount());
}

TEST_F(KVDisplayBoardScriptTest, RemovingTheLastItemsAlsoInvalidatesTheDisplay) {
    const KVUUID a = NewBeat("a", {0, 0});
    boardtest::BDMessageRecorder recorder;
    // Posting removes nothing by itself. The beat is still on the board, so the message about the
    // display is not sent.
    mBoard->PostItemsRemoved({a});
    EXPECT_EQ((std::vector<std::string>{"Update Boards: Remove"}), recorder.messages);
    recorder.messages.clear();
    // The qualified name calls the base class version and passes by the beat board's own handling.
    // The beat leaves the board, and the next post finds the board empty.
    mBoard->KVDisplayBoard::RemoveItem(a);
    mBoard->PostItemsRemoved({a});
    EXPECT_EQ((std::vector<std::string>{"Update Boards: Remove", "Update Boards: Invalidate Display"}),
              recorder.messages);
}

TEST_F(KVDisplayBoardScriptTest, ThePostersSendTheirMessagesInOrderFromTheBoardOrTheScript) {
    const KVUUID a = NewBeat("a", {0, 0});
    boardtest::BDMessageRecorder recorder;
    MessageSenders senders;
    mBoard->PostItemsAdded({a});
    mBoard->PostItemsDisplayChanged({a});
    mBoard->PostSubordinationChanged({a});
    EXPECT_EQ((std::vector<std::string>{"Update Boards: Add", "Update Boards: Display Changed",
                                        "Beat Status Changed: SubTo changed"}),
              recorder.messages);
    // The senders are read by index below, so the test has to stop here if a message is missing.
    ASSERT_EQ(3u, senders.senders.size());
    EXPECT_EQ(mBoard->GetSubjectSender(), senders.senders[0]);
    // The change of subordination is sent in the script's name, while the added items are
    // announced in the board's.
    EXPECT_EQ(mScript->GetSubjectSender(), senders.senders[2]);
    // A board without a script posts the subordination message with no sender.
    PlainBoard detached;
    detached.PostSubordinationChanged({a});
    EXPECT_EQ(nullptr, senders.senders.back());
}

TEST_F(KVDisplayBoardScriptTest, AfterTheScriptIsGoneLookupsAnswerEmpty) {
    const KVUUID a = NewBeat("a", {0, 0});
    // Taken before the reset, because this shared pointer is what keeps the board alive after its
    // script. mBoard is a plain pointer and gives no such hold.
    auto board = mScript->GetDisplayBoard(KVScript::kBeatBoardType, 0);
    mScript.reset();
    EXPECT_EQ(nullptr, board->GetScript());
    EXPECT_EQ(nullptr, board->GetListItem(a));
    board->SelectItemByID(a);
    // The id finds no item any more, so selecting it adds no entry.
    EXPECT_EQ(0, board->GetSelectedCount());
}

}  // namespace
