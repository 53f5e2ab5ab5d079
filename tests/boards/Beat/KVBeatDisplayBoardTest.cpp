// The beat board: new beats by double click, adoption of announced beats, linked cards that
// coincide, deletion through the script, the fixed canvas and the auto-scroll answers.
#include "boards/Beat/KVBeatDisplayBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Common/Events/KVMouseEvent.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Script/KVScript.h"
#include "tests/boards/support/BDBoardFixture.h"

namespace {

class KVBeatDisplayBoardTest : public boardtest::BDBoardFixture {
protected:
    void SetUp() override {
        BDBoardFixture::SetUp();
        mScript = MakeLoadedScript();
        mBoard = &BeatBoardOf(*mScript);
    }
    void TearDown() override {
        mScript.reset();
        BDBoardFixture::TearDown();
    }
    static KVMouseEvent DoubleClickAt(KVGenericPoint<int> at) {
        return KVMouseEvent(false, false, false, 0, 2, at, false);
    }

    std::unique_ptr<KVScript> mScript;
    KVBeatDisplayBoard* mBoard = nullptr;
};

TEST_F(KVBeatDisplayBoardTest, ADoubleClickMakesOneBeatSelectedAloneAnnouncedOnce) {
    // Snapping is on for a new board. It is turned off so that the card's origin is the clicked
    // point itself.
    mBoard->ToggleSnapToGrid();
    ASSERT_FALSE(mBoard->IsSnapToGrid());
    boardtest::BDMessageRecorder recorder;
    // The null item says that the click hit no card, which is what makes a new beat; with a card's
    // list item the same call edits that card.
    mBoard->MouseDoubleClick(DoubleClickAt({100, 200}), nullptr);
    ASSERT_EQ(1, mBoard->GetItemCount());
    const KVUUID id = mBoard->GetStackingOrder().front();
    const std::shared_ptr<KVItem> card = mBoard->GetItem(id);
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(KVGenericRect<int>(100, 200, 240, 100), card->GetRect());
    EXPECT_EQ((std::deque<KVUUID>{id}), mBoard->GetSelectedItems());
    EXPECT_EQ(0, card->GetFocusArea());
    EXPECT_EQ(1, std::count(recorder.messages.begin(), recorder.messages.end(), KVBeatStatus::kAdded));
    // A beat without a page goal stays off the story map.
    EXPECT_FALSE(StoryMapOf(*mScript).ContainsItem(id));
}

TEST_F(KVBeatDisplayBoardTest, ADoubleClickOnACardEditsIt) {
    const KVUUID id = mBoard->NewItemAt({0, 0}, 0);
    auto delegate = std::make_shared<boardtest::BDRecordingDelegate>();
    // The recorder gets a card's name from this function, so the expected call reads "edit card"
    // whatever id the card was given.
    delegate->name = [](const KVUUID&) { return std::string("card"); };
    mBoard->AddDelegate(delegate);
    mBoard->MouseDoubleClick(DoubleClickAt({10, 10}), mBoard->GetListItem(id));
    EXPECT_EQ((std::vector<std::string>{"edit card"}), delegate->calls);
    EXPECT_EQ(1, mBoard->GetItemCount());
}

TEST_F(KVBeatDisplayBoardTest, LinkedCardsOnAnotherCardsOriginShiftUntilAlone) {
    std::vector<KVUUID> ids;
    // All four cards start on the same origin, so each later one has more taken places to pass.
    for (int i = 0; i < 4; ++i) ids.push_back(mBoard->NewListItem({40, 40}, 0));
    // The page goal is what links a card; without one, as with the loose card below, LayoutItem
    // leaves it where it is.
    for (const KVUUID& id : ids) mScript->SetItemPageGoal(id, 1);
    // The first card keeps its place. The card at index 2 finds (40, 40) taken, steps by 32 to
    // (72, 72), where the card at index 1 now lies, and steps again to (104, 104), which is free.
    for (std::size_t i = 1; i < ids.size(); ++i) {
        mBoard->LayoutItem(mBoard->GetListItem(ids[i]));
        EXPECT_EQ(KVGenericRect<int>(40 + 32 * static_cast<int>(i), 40 + 32 * static_cast<int>(i), 240, 100),
                  mBoard->GetItem(ids[i])->GetRect())
            << i;
    }
    // An unlinked card stays where it is.
    const KVUUID loose = mBoard->NewListItem({40, 40}, 2);
    mBoard->LayoutItem(mBoard->GetListItem(loose));
    EXPECT_EQ(KVGenericRect<int>(40, 40, 240, 100), mBoard->GetItem(loose)->GetRect());
}

TEST_F(KVBeatDisplayBoardTest, DeletingGoesThroughTheScriptAndPostsRemoved) {
    const KVUUID id = mBoard->NewItemAt({0, 0}, 0);
    boardtest::BDMessageRecorder recorder;
    EXPECT_TRUE(mBoard->RemoveItemByID(id));
    EXPECT_FALSE(mBoard->ContainsItem(id));
    EXPECT_EQ(0, mBoard->GetSelectedCount());
    int type = 0;
    // Searches the whole script, so this proves that the beat itself is gone and not just its card
    // on the board.
    EXPECT_EQ(nullptr, mScript->FindListItemAnywhere(id, type));
    // Sorted because the order of the posts doesn't matter here. The expected list must be kept in
    // sorted order too, and comparing whole lists also catches any extra message.
    std::vector<std::string> heard = recorder.messages;
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ((std::vector<std::string>{KVBeatStatus::kRemoved, "Update Boards: Invalidate Display",
                                        "Update Boards: Remove"}),
              heard);
}

TEST_F(KVBeatDisplayBoardTest, AnEmptyOrSubordinationMessageChangesNothing) {
    mBoard->NewItemAt({0, 0}, 0);
    const std::list<KVUUID> before = mBoard->GetStackingOrder();
    // This message carries no id, and the next names a card already on the board but reports only
    // its subordination. Neither may adopt, drop or reorder a card.
    mScript->PostBoardMessage(KVBeatAddedMessage());
    mScript->PostBoardMessage(KVBeatSubToMessage(before.front()));
    EXPECT_EQ(before, mBoard->GetStackingOrder());
}

TEST_F(KVBeatDisplayBoardTest, AnAnnouncedBeatIsAdoptedAndSelected) {
    int result = 0;
    const std::shared_ptr<KVListItem> beat = mScript->CreateListItem(0, result);
    // Puts the beat straight into the script's list, past the board. It has to be there before the
    // post, because the message carries only the id.
    mScript->GetListMgr().AddItemToList(beat);
    mScript->PostBoardMessage(KVBeatAddedMessage(beat->GetID()));
    EXPECT_TRUE(mBoard->ContainsItem(beat->GetID()));
    EXPECT_EQ((std::deque<KVUUID>{beat->GetID()}), mBoard->GetSelectedItems());
}

TEST_F(KVBeatDisplayBoardTest, TheCanvasIsFixed) {
    // Both ways of changing the area are tried, setting and growing; neither has an effect.
    mBoard->SetDisplayArea({0, 0, 500, 500});
    EXPECT_EQ(KVBeatDisplayBoard::kCanvas, mBoard->GetDisplayArea());
    mBoard->GrowDisplayArea(-30, 40);
    EXPECT_EQ(KVBeatDisplayBoard::kCanvas, mBoard->GetDisplayArea());
}

// One question to the auto-scroll: the distance is signed, negative for left and up, and the
// answer is how far the board lets the view go. The edge is also the index into the answers array
// of the test.
struct ScrollCase {
    int edge;  // 0 left, 1 right, 2 up, 3 down
    double distance;
    KVGenericRect<int> visible;
    double answer;
};

class KVBeatAutoScrollTest : public KVBeatDisplayBoardTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(KVBeatAutoScrollTest, StaysInsideTheCanvas) {
    const ScrollCase& c = GetParam();
    // All four directions are asked but only the one the case names is compared, so the order here
    // must match the numbering of edge.
    const double answers[] = {
        mBoard->GetAutoScrollLeft(c.distance, c.visible), mBoard->GetAutoScrollRight(c.distance, c.visible),
        mBoard->GetAutoScrollUp(c.distance, c.visible), mBoard->GetAutoScrollDown(c.distance, c.visible)};
    EXPECT_EQ(c.answer, answers[c.edge]);
}

// The table takes the canvas as 24000 by 10000. Left with 20 to go, a request for -50 is cut to
// -20; with 80 to go it passes whole. Right is different: the view ends at 23970, only 30 short of
// the edge, and a request for 50 answers 0, not 30. Up behaves like left, down like right, with 10
// to go in both.
INSTANTIATE_TEST_SUITE_P(Table, KVBeatAutoScrollTest,
                         testing::Values(ScrollCase{0, -50, {20, 0, 100, 100}, -20},
                                         ScrollCase{0, -50, {80, 0, 100, 100}, -50},
                                         ScrollCase{1, 50, {24000 - 130, 0, 100, 100}, 0},
                                         ScrollCase{1, 50, {100, 0, 100, 100}, 50},
                                         ScrollCase{2, -30, {0, 10, 100, 100}, -10},
                                         ScrollCase{3, 30, {0, 10000 - 110, 100, 100}, 0}));

TEST_F(KVBeatDisplayBoardTest, SelectAllSelectsEveryCardUnlessOneIsEdited) {
    mBoard->NewListItem({0, 0}, 0);
    mBoard->NewListItem({300, 0}, 2);
    // SelectAll reports through this reference whether it selected.
    bool selected = false;
    mBoard->SelectAll(selected);
    EXPECT_TRUE(selected);
    EXPECT_EQ(2, mBoard->GetSelectedCount());
    const KVUUID edited = mBoard->GetStackingOrder().front();
    // While a card is being edited SelectAll refuses: it answers false and that card remains the
    // only one selected.
    mBoard->SelectOnlyItemForEditing(mBoard->GetListItem(edited));
    mBoard->SelectAll(selected);
    EXPECT_FALSE(selected);
    EXPECT_EQ(1, mBoard->GetSelectedCount());
}

}  // namespace
