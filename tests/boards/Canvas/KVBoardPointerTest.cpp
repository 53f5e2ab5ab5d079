// Pointer gestures on a beat board as scripted event sequences, the way the board view hands them
// over: clicks and their selection posts, Command-clicks, the lasso, moving and resizing with
// snapping, double clicks, and the board's keys.
#include "boards/Canvas/KVBoardPointer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Script/KVScript.h"
#include "tests/boards/support/BDBoardFixture.h"

namespace {

// Counts "Board Item Selection Changed".
// Counts the board's own selection posts (the script's story map posts its own).
class SelectionPosts : public KVObserver {
public:
    // Filters on this board as the sender. Tests create the counter after their setup, so what the
    // setup posted is not in the count.
    explicit SelectionPosts(const KVDisplayBoard& board) {
        KVNotificationCenter::GetInstance().AddObserver(this, KVDisplayBoard::kSelectionChanged,
                                                        board.GetSubjectSender());
    }
    // The centre was given a plain pointer to this observer, so it has to be taken out before the
    // object dies.
    ~SelectionPosts() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    void Notify(const KVNotification&) override { ++count; }
    int count = 0;
};

// Also records where a click into a card was handed to it.
class EditRecorder : public boardtest::BDRecordingDelegate {
public:
    // The point arrives in the card's own coordinates, not the board's.
    void EditItemAtPoint(KVDisplayBoard&, const KVGenericPoint<int>& p, const KVUUID& id) override {
        edits.emplace_back(id, p);
    }
    std::vector<std::pair<KVUUID, KVGenericPoint<int>>> edits;
};

class KVBoardPointerTest : public boardtest::BDBoardFixture {
protected:
    void SetUp() override {
        BDBoardFixture::SetUp();
        mScript = MakeLoadedScript();
        mBoard = &BeatBoardOf(*mScript);
        // The fixture keeps its own reference because a board does not keep its delegates alive.
        // With a local pointer here the recorder would be gone after SetUp.
        mDelegate = std::make_shared<EditRecorder>();
        // The count check comes first because operator[] would add an entry for an id that is not
        // in the map.
        mDelegate->name = [this](const KVUUID& id) {
            return std::string(1, mNames.count(id) ? mNames[id] : '?');
        };
        mBoard->AddDelegate(mDelegate);
    }
    void TearDown() override {
        mScript.reset();
        BDBoardFixture::TearDown();
    }
    KVUUID Card(char name, KVGenericRect<int> rect) {
        const KVUUID id = mBoard->NewListItem({rect.x, rect.y}, 0);
        mBoard->SetItemRect(*mBoard->GetItem(id), rect);
        mNames[id] = name;
        // A new card's title is being edited until its editor closes, as the view's does here.
        mBoard->GetItem(id)->ClearFocusArea();
        // Leaves nothing selected, so a test states its whole starting selection itself.
        mBoard->UnSelectAll();
        return id;
    }
    // Position, click count and the Command key are what these tests vary, and the remaining
    // arguments stay fixed.
    static KVMouseEvent At(KVGenericPoint<int> p, int clicks = 1, bool command = false) {
        return KVMouseEvent(command, false, false, 0, clicks, p, false);
    }
    // Press and release share one point with no drag in between. Both carry the Command flag,
    // since the toggle is decided on the release.
    void Click(KVGenericPoint<int> p, bool command = false) {
        mBoard->MouseDown(At(p, 1, command));
        mBoard->MouseUp(At(p, 1, command));
    }
    // Most recent first: selecting A and then B reads "BA".
    std::string Selection() {
        std::string names;
        for (const KVUUID& id : mBoard->GetSelectedItems()) names += mNames[id];
        return names;
    }
    KVGenericRect<int> Rect(const KVUUID& id) const { return mBoard->GetItem(id)->GetRect(); }

    std::unique_ptr<KVScript> mScript;
    KVBeatDisplayBoard* mBoard = nullptr;
    std::shared_ptr<EditRecorder> mDelegate;
    std::map<KVUUID, char> mNames;
};

TEST_F(KVBoardPointerTest, ABackgroundClickUnselectsAndPostsOnPressAndRelease) {
    const KVUUID a = Card('A', {0, 0, 240, 100});
    mBoard->SelectItemByID(a);
    SelectionPosts posts(*mBoard);
    Click({1000, 1000});
    EXPECT_EQ("", Selection());
    // Press and release post once each. The first clears the selection, and the second posts
    // although nothing is left to clear.
    EXPECT_EQ(2, posts.count);
    EXPECT_FALSE(mBoard->IsMousePressed());
    // The release resets the press point to the origin, so (1000, 1000) must not be read back
    // after it.
    EXPECT_EQ(KVGenericPoint<int>(0, 0), mBoard->GetPressPoint());
}

TEST_F(KVBoardPointerTest, ACommandClickTogglesOnReleaseOnly) {
    const KVUUID a = Card('A', {0, 0, 240, 100});
    Card('B', {400, 0, 240, 100});
    mBoard->SelectItemByID(a);
    SelectionPosts posts(*mBoard);
    // (410, 10) lies in B, which spans x 400 to 640. The press alone must leave the selection as
    // it was.
    mBoard->MouseDown(At({410, 10}, 1, true));
    EXPECT_EQ("A", Selection());
    mBoard->MouseUp(At({410, 10}, 1, true));
    EXPECT_EQ("BA", Selection());
    Click({10, 10}, true);
    EXPECT_EQ("B", Selection());
    // Two clicks with two posts each. A Command press posts as well, though the selection does not
    // change until the release.
    EXPECT_EQ(4, posts.count);
}

TEST_F(KVBoardPointerTest, APlainClickOnOneOfSeveralSelectedLeavesItAlone) {
    const KVUUID a = Card('A', {0, 0, 240, 100});
    const KVUUID b = Card('B', {400, 0, 240, 100});
    const KVUUID c = Card('C', {800, 0, 240, 100});
    for (const KVUUID& id : {a, b, c}) mBoard->SelectItemByID(id);
    // The click carries no Command key, so the selection shrinks to the card under the pointer
    // instead of toggling it.
    Click({410, 10});
    EXPECT_EQ("B", Selection());
}

TEST_F(KVBoardPointerTest, AClickIntoTheOnlySelectedCardReachesItInItsOwnCoordinates) {
    const KVUUID a = Card('A', {100, 200, 240, 100});
    Click({110, 210});
    ASSERT_EQ("A", Selection());
    // The click that selects a card is not passed on to it. It takes a later click, on a card that
    // was selected before, to reach the inside.
    EXPECT_TRUE(mDelegate->edits.empty());
    // Set by hand to mark the card as one that was already selected when the next press comes.
    mBoard->GetItem(a)->SetWasSelected(true);
    Click({150, 230});
    EXPECT_EQ("A", Selection());
    ASSERT_EQ(1u, mDelegate->edits.size());
    EXPECT_EQ(a, mDelegate->edits[0].first);
    // The card's origin is subtracted from the click: 150 - 100 = 50 and 230 - 200 = 30.
    EXPECT_EQ(KVGenericPoint<int>(50, 30), mDelegate->edits[0].second);
}

TEST_F(KVBoardPointerTest, ADoubleClickRunsOnceOnReleaseAndPostsNothing) {
    SelectionPosts posts(*mBoard);
    mBoard->MouseDown(At({300, 300}, 2));
    // The press of a double click does nothing yet. If it acted as well as the release, two cards
    // would be made.
    EXPECT_EQ(0, mBoard->GetItemCount());
    mBoard->MouseUp(At({300, 300}, 2));
    EXPECT_EQ(1, mBoard->GetItemCount());
    // A single click on the background posts twice, a double click not at all.
    EXPECT_EQ(0, posts.count);
}

TEST_F(KVBoardPointerTest, ALassoInvertsTheBeatsItCrossesAndRestoresThemWhenItLeaves) {
    Card('A', {100, 100, 240, 100});
    const KVUUID b = Card('B', {500, 100, 240, 100});
    Card('C', {100, 400, 240, 100});
    mBoard->SelectItemByID(b);
    const KVGenericRect<int> visible{0, 0, 2000, 2000};
    // This press on the background fixes the lasso's starting corner at (50, 50).
    mBoard->MouseDown(At({50, 50}));
    EXPECT_EQ("", Selection());  // the background press cleared it
    // Selected again after the press, because the lasso inverts the selection it finds when the
    // drag starts, and the test needs B in it.
    mBoard->SelectItemByID(b);
    // The lasso now covers x 50 to 600 and y 50 to 150, which crosses A and B but ends above C at
    // y 400.
    mBoard->MouseDragged(At({600, 150}), visible);
    EXPECT_EQ(KVDisplayBoard::kLasso, mBoard->GetMouseState());
    EXPECT_EQ("A", Selection());  // A added, B inverted to unselected
    // Now x 50 to 200 and y 50 to 450: A is still crossed and C joins, while B, starting at x 500,
    // is outside. The inversion is worked out against the selection from before the lasso, so
    // leaving it brings B back.
    mBoard->MouseDragged(At({200, 450}), visible);
    // C joined; B left the lasso and is selected again, as before it.
    EXPECT_EQ("BCA", Selection());
    mBoard->MouseUp(At({200, 450}));
    EXPECT_FALSE(mBoard->IsLassoActive());
    // The rectangle can still be read after the release: from (50, 50) to (200, 450) is 150 wide
    // and 400 high.
    EXPECT_EQ(KVGenericRect<int>(50, 50, 150, 400), mBoard->GetLassoRect());
}

TEST_F(KVBoardPointerTest, AZeroSizeLassoCountsAsTwoByTwo) {
    const KVUUID a = Card('A', {100, 100, 240, 100});
    // The lasso starts one unit outside the card's corner at (100, 100). Widened to 2 by 2 it
    // reaches x and y 101 and touches the card, while an empty rectangle would miss it.
    mBoard->BeginLasso({99, 99});
    mBoard->UpdateLasso({99, 99});
    EXPECT_EQ(KVGenericRect<int>(99, 99, 2, 2), mBoard->GetLassoRect());
    EXPECT_TRUE(mBoard->IsItemSelected(a));
}

struct ResizeCase {
    // A set of edge flags. Two of them joined with | stand for a corner.
    int edge;
    KVGenericPoint<int> to;
    KVGenericRect<int> result;
};

class KVBoardResizeTest : public KVBoardPointerTest, public testing::WithParamInterface<ResizeCase> {};

TEST_P(KVBoardResizeTest, EdgesSnapToTheHalfGridWithinTheBounds) {
    // The card runs from x 40 to 280 and y 40 to 140. The edges that are not dragged must stay at
    // these values.
    const KVUUID a = Card('A', {40, 40, 240, 100});
    mBoard->SelectItemByID(a);
    // Edge and bounds are given to the pointer directly, so the rule is tested without a press or
    // a drag. Both must be set before ResizeSelectedItem.
    mBoard->GetPointer().SetResizeEdge(GetParam().edge);
    mBoard->GetPointer().SetResizeBounds({20, 0, 1000, 1000});
    mBoard->ResizeSelectedItem(GetParam().to);
    EXPECT_EQ(GetParam().result, Rect(a));
}

// A dragged edge leaves its opposite in place. Left: -300 is held at the bound 20, so the width is
// 280 - 20 = 260. Bottom: 189 snaps to 180, so the height is 180 - 40 = 140. Top and right
// together: 1 snaps to 0 and 329 to 320, giving the width 320 - 40 = 280 and the height 140 - 0 =
// 140.
INSTANTIATE_TEST_SUITE_P(
    Table, KVBoardResizeTest,
    // Grid 40: edges snap to multiples of 20 (an edge pulled to 469 ends at 460, to 471 at 480).
    testing::Values(ResizeCase{KVBoardPointer::kRightEdge, {469, 0}, {40, 40, 420, 100}},
                    ResizeCase{KVBoardPointer::kRightEdge, {471, 0}, {40, 40, 440, 100}},
                    // The left edge never goes left of the bounds.
                    ResizeCase{KVBoardPointer::kLeftEdge, {-300, 0}, {20, 40, 260, 100}},
                    ResizeCase{KVBoardPointer::kBottomEdge, {0, 189}, {40, 40, 240, 140}},
                    ResizeCase{
                        KVBoardPointer::kTopEdge | KVBoardPointer::kRightEdge, {329, 1}, {40, 0, 280, 140}}));

TEST_F(KVBoardPointerTest, DraggingTheSelectionMovesItInOneStepUnlessADelegateRefuses) {
    const KVUUID a = Card('A', {100, 100, 240, 100});
    const KVUUID b = Card('B', {500, 100, 240, 100});
    mBoard->SelectItemByID(a);
    mBoard->SelectItemByID(b);
    // The selection moves by the difference of the two points, here (30, 50). Nothing is snapped
    // on this path: 130 and 150 are not multiples of 20.
    mBoard->DragSelected({0, 0}, {30, 50});
    EXPECT_EQ(KVGenericRect<int>(130, 150, 240, 100), Rect(a));
    EXPECT_EQ(KVGenericRect<int>(530, 150, 240, 100), Rect(b));
    // One refusing delegate is enough to stop the move, so the second call leaves the cards where
    // the first put them.
    mDelegate->allowDrag = false;
    mBoard->DragSelected({0, 0}, {30, 50});
    EXPECT_EQ(KVGenericRect<int>(130, 150, 240, 100), Rect(a));
}

TEST_F(KVBoardPointerTest, MovingDroppedItemsPutsTheOneUnderThePressOnTheGrid) {
    const KVUUID a = Card('A', {100, 100, 240, 100});
    const KVUUID b = Card('B', {500, 100, 240, 100});
    // The press has to come first, as it decides which of the moved items is put on the grid.
    // (110, 110) lies in A.
    mBoard->MouseDown(At({110, 110}));
    // The pointer travelled (7, 23). Snapping A turns that into (0, 20), and the same corrected
    // offset is applied to B, so the gap of 400 between them is kept.
    mBoard->MoveItems({a, b}, {110, 110}, {117, 133});
    // A would land at (107, 123): snapped to (100, 120); B keeps its distance.
    EXPECT_EQ(KVGenericRect<int>(100, 120, 240, 100), Rect(a));
    EXPECT_EQ(KVGenericRect<int>(500, 120, 240, 100), Rect(b));
}

TEST_F(KVBoardPointerTest, ADragFromAnUnselectedCardSelectsItAndStartsMoving) {
    const KVUUID a = Card('A', {100, 100, 240, 100});
    mBoard->MouseDown(At({110, 110}));
    // The press does not select an unselected card. The selection waits for the drag, or for a
    // release if no drag comes.
    EXPECT_EQ("", Selection());
    mBoard->MouseDragged(At({150, 150}), {0, 0, 2000, 2000});
    EXPECT_EQ("A", Selection());
    EXPECT_EQ(KVDisplayBoard::kMovingItems, mBoard->GetMouseState());
    // The beat board leaves the moving to the view's drag and drop.
    EXPECT_EQ(KVGenericRect<int>(100, 100, 240, 100), Rect(a));
    EXPECT_EQ(KVGenericPoint<int>(150, 150), mBoard->GetDragPoint());
}

TEST_F(KVBoardPointerTest, ADragFromACardEdgeResizesIt) {
    const KVUUID a = Card('A', {100, 100, 240, 100});
    mBoard->SelectItemByID(a);
    // The edge under the pointer is handed over before the press. The press at x 338 is then just
    // inside the right edge at 340 and starts a resize rather than a move.
    mBoard->SetTrackingEdge(KVBoardPointer::kRightEdge);
    mBoard->MouseDown(At({338, 150}));
    mBoard->MouseDragged(At({421, 150}), {0, 0, 2000, 2000});
    EXPECT_EQ(KVDisplayBoard::kResizingItem, mBoard->GetMouseState());
    // The right edge is pulled to 421 and snaps to 420, so the width becomes 420 - 100 = 320.
    EXPECT_EQ(KVGenericRect<int>(100, 100, 320, 100), Rect(a));
}

TEST_F(KVBoardPointerTest, AContextClickSelectsAnUnselectedCardAloneAndMarksIt) {
    const KVUUID a = Card('A', {0, 0, 240, 100});
    const KVUUID b = Card('B', {400, 0, 240, 100});
    mBoard->SelectItemByID(a);
    mBoard->SelectItemByID(b);
    mBoard->RightMouseDown(At({10, 10}), {0, 0});
    mBoard->RightMouseUp(At({10, 10}), {0, 0});
    // A is one of two selected cards, so the context click keeps both.
    EXPECT_EQ("BA", Selection());
    mBoard->UnSelectAll();
    mBoard->SelectItemByID(b);
    mBoard->RightMouseDown(At({10, 10}), {0, 0});
    mBoard->RightMouseUp(At({10, 10}), {0, 0});
    // This time A is not selected when the context click comes, so it replaces B instead of
    // joining it.
    EXPECT_EQ("A", Selection());
    EXPECT_TRUE(mBoard->GetItem(a)->IsContextTarget());
    // The context point outlives the release, although the pressed state does not.
    EXPECT_EQ(KVGenericPoint<int>(10, 10), mBoard->GetContextPoint());
    EXPECT_FALSE(mBoard->IsMousePressed());
}

TEST_F(KVBoardPointerTest, DeleteRemovesTheSelectedCardsAndNothingWithoutASelection) {
    const KVUUID a = Card('A', {0, 0, 240, 100});
    const KVUUID b = Card('B', {400, 0, 240, 100});
    // Without a selection the key must do nothing, so both cards are still counted.
    mBoard->KeyDown(KVKey(KVKey::kDelete));
    EXPECT_EQ(2, mBoard->GetItemCount());
    mBoard->SelectItemByID(a);
    // The forward key deletes just as kDelete does.
    mBoard->KeyDown(KVKey(KVKey::kFwdDelete));
    EXPECT_EQ(1, mBoard->GetItemCount());
    EXPECT_TRUE(mBoard->ContainsItem(b));
    EXPECT_EQ(0, mBoard->GetSelectedCount());
    // The id no longer finds a list item either, so more is gone than the card's place on the
    // board.
    EXPECT_EQ(nullptr, mBoard->GetListItem(a));
}

TEST_F(KVBoardPointerTest, KeysTypedIntoACardBeingEditedNeitherDeleteNorZoom) {
    // Before, typing "." into a card's title zoomed the board and Delete removed the card.
    const KVUUID a = Card('A', {0, 0, 240, 100});
    mBoard->SelectOnlyItemForEditing(mBoard->GetListItem(a));
    // Checked as a precondition: unless the card is being edited, Delete would remove it and the
    // period would zoom.
    ASSERT_TRUE(mBoard->IsSelectedItemEditing());
    mBoard->KeyDown(KVKey(KVKey::kDelete));
    mBoard->KeyDown(KVKey::MakeCharacterKey(".", 0));
    EXPECT_EQ(1, mBoard->GetItemCount());
    EXPECT_EQ(100, mBoard->GetZoomLevel());
}

TEST_F(KVBoardPointerTest, PeriodDoublesTheZoomAndCommaHalvesIt) {
    mBoard->KeyDown(KVKey::MakeCharacterKey(".", 0));
    EXPECT_EQ(200, mBoard->GetZoomLevel());
    mBoard->KeyUp();
    mBoard->KeyDown(KVKey::MakeCharacterKey(",", 0));
    // The key is pressed twice with no KeyUp between, and both presses count: 200 goes to 100 and
    // then to 50.
    mBoard->KeyDown(KVKey::MakeCharacterKey(",", 0));
    EXPECT_EQ(50, mBoard->GetZoomLevel());
    EXPECT_EQ(",", mBoard->GetCurrentKey().GetCharacters());
    mBoard->KeyUp();
    // KeyUp forgets the current key, which up to then is the last one pressed.
    EXPECT_EQ("", mBoard->GetCurrentKey().GetCharacters());
}

}  // namespace
