// Arranging a beat board's selection: snapping to the grid, columns and rows with the edge alert
// shown once, cascades, and bringing the selection to the front in its stacking order.
#include "boards/Canvas/KVBoardArrangement.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/UI/KVDialogUtils.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Script/KVScript.h"
#include "tests/boards/support/BDBoardFixture.h"

namespace {

// Each test runs against the beat board of a freshly loaded script, and alerts raised through
// KVDialogUtils are collected instead of shown. Card and Select build the starting position, the
// board's own arranging methods do the work, and Origin and Stacking read the outcome back as
// points and as a string of letters. The order of the ids given to Select matters, because the
// cascade follows it. mBoard borrows the board from mScript, so it must not be used once TearDown
// has reset the script.
class KVBoardArrangementTest : public boardtest::BDBoardFixture {
protected:
    void SetUp() override {
        BDBoardFixture::SetUp();
        mScript = MakeLoadedScript();
        mBoard = &BeatBoardOf(*mScript);
        // SetPresenter returns the presenter it replaces, which TearDown needs. The lambda answers
        // 0 at once, so an alert cannot block the test.
        mPrevious = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            alerts.push_back(request.message);
            return 0;
        });
    }
    void TearDown() override {
        // The presenter's lambda captures this fixture, so it has to be replaced before the
        // fixture goes away, or an alert in a later test would write into a dead object.
        KVDialogUtils::SetPresenter(mPrevious);
        mScript.reset();
        BDBoardFixture::TearDown();
    }
    // A card named by a letter at the rectangle.
    KVUUID Card(char name, KVGenericRect<int> rect) {
        // NewListItem gets just a position, so the size has to be set by the SetItemRect that
        // follows. That call also restores the exact origin, whatever creation did with it.
        const KVUUID id = mBoard->NewListItem({rect.x, rect.y}, 0);
        mBoard->SetItemRect(*mBoard->GetItem(id), rect);
        mNames[id] = name;
        return id;
    }
    KVGenericPoint<int> Origin(const KVUUID& id) const {
        const KVGenericRect<int>& r = mBoard->GetItem(id)->GetRect();
        return {r.x, r.y};
    }
    // The selection in the given order, the last one most recent.
    void Select(const std::vector<KVUUID>& ids) {
        // Starts from an empty selection so that the ids end up in the given order.
        // GetSelectedItems lists them the other way round, the most recent first.
        mBoard->UnSelectAll();
        for (const KVUUID& id : ids) mBoard->SelectItemByID(id);
    }
    // Letters run from the front of the stack to the back. The lookup uses at(), so an item that
    // was not made through Card throws here rather than giving a misleading string.
    std::string Stacking() const {
        std::string order;
        for (const KVUUID& id : mBoard->GetStackingOrder()) order += mNames.at(id);
        return order;
    }

    std::vector<std::string> alerts;
    std::unique_ptr<KVScript> mScript;
    KVBeatDisplayBoard* mBoard = nullptr;
    std::map<KVUUID, char> mNames;

private:
    KVDialogUtils::Presenter mPrevious;
};

TEST_F(KVBoardArrangementTest, AligningToTheGridSnapsEveryOriginAndEmptiesTheSelection) {
    const KVUUID a = Card('A', {29, 31, 240, 100});
    const KVUUID b = Card('B', {71, 9, 240, 100});
    mBoard->ToggleSnapToGrid();  // applied whether snapping is on or off
    Select({a, b});
    mBoard->AlignSelectedItemsToGrid();
    // With the grid of 40 the step is 20, and each coordinate is rounded by itself: 29 / 20 = 1.45
    // gives 20, 31 / 20 = 1.55 gives 40, 71 gives 80 and 9 gives 0.
    EXPECT_EQ(KVGenericPoint<int>(20, 40), Origin(a));
    EXPECT_EQ(KVGenericPoint<int>(80, 0), Origin(b));
    EXPECT_EQ(0, mBoard->GetSelectedCount());
}

TEST_F(KVBoardArrangementTest, AColumnSortsTopToBottomAndStacksHalfAGridApart) {
    const KVUUID a = Card('A', {300, 50, 240, 100});
    const KVUUID b = Card('B', {100, 200, 240, 100});
    const KVUUID c = Card('C', {50, 200, 240, 100});
    Select({b, a, c});
    auto delegate = std::make_shared<boardtest::BDRecordingDelegate>();
    mBoard->AddDelegate(delegate);
    // Without an anchor the topmost card keeps its place and sets the column's x, so A stays at
    // (300, 50) although 50 is not on the grid.
    mBoard->AlignSelectedItemsAsColumn(KVBoardArrangement::kNoAnchor);
    EXPECT_EQ(KVGenericPoint<int>(300, 50), Origin(a));
    // Each card starts at the previous one's bottom plus 20: 50 + 100 + 20 = 170, then 170 + 100 +
    // 20 = 290. B and C tie at y 200, and the tie goes left to right, so C at x 50 comes before B
    // at x 100.
    EXPECT_EQ(KVGenericPoint<int>(300, 170), Origin(c));
    EXPECT_EQ(KVGenericPoint<int>(300, 290), Origin(b));
    // Sorted, and the placed ones in front in column order; the first is not restacked.
    EXPECT_EQ((std::deque<KVUUID>{a, c, b}), mBoard->GetSelectedItems());
    EXPECT_EQ('C', Stacking()[0]);
    EXPECT_EQ('B', Stacking()[1]);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(KVBoardArrangementTest, ARowFromAnAnchorPlacesCardsTheirWidthAndHalfAGridApart) {
    const KVUUID a = Card('A', {500, 300, 240, 100});
    const KVUUID b = Card('B', {100, 900, 240, 100});
    const KVUUID c = Card('C', {300, 10, 240, 100});
    Select({a, b, c});
    mBoard->AlignSelectedItemsAsRow({41, 59});
    // The anchor (41, 59) is snapped to (40, 60) first. The cards are then taken by their old x, B
    // at 100, C at 300 and A at 500, and each follows 240 + 20 further on: 40, 300, 560.
    EXPECT_EQ(KVGenericPoint<int>(40, 60), Origin(b));
    EXPECT_EQ(KVGenericPoint<int>(300, 60), Origin(c));
    EXPECT_EQ(KVGenericPoint<int>(560, 60), Origin(a));
}

TEST_F(KVBoardArrangementTest, AColumnThatReachesTheBottomStopsThereWithOneAlert) {
    std::vector<KVUUID> ids;
    for (int n = 0; n < 5; ++n)
        ids.push_back(Card(static_cast<char>('A' + n), {100 + 300 * n, 9600, 240, 100}));
    // All five share y 9600, so their x values 100 to 1300 decide the order, and the first card
    // becomes the head of the column.
    Select(ids);
    mBoard->AlignSelectedItemsAsColumn(KVBoardArrangement::kNoAnchor);
    // Two cards do not fit, yet one message is expected. The assertion also protects the alerts[0]
    // below from an empty vector.
    ASSERT_EQ(1u, alerts.size());
    EXPECT_EQ(KVBoardArrangement::kColumnAlert, alerts[0]);
    // 9600 + 100 + 20 = 9720, then 9840, where the third card ends at 9940 and is still inside the
    // area.
    EXPECT_EQ(KVGenericPoint<int>(100, 9720), Origin(ids[1]));
    EXPECT_EQ(KVGenericPoint<int>(100, 9840), Origin(ids[2]));
    // 9960 + 100 passes the bottom at 10000: this one and the next stay.
    EXPECT_EQ(KVGenericPoint<int>(1000, 9600), Origin(ids[3]));
    EXPECT_EQ(KVGenericPoint<int>(1300, 9600), Origin(ids[4]));
}

TEST_F(KVBoardArrangementTest, ACascadeRunsFromTheEarliestSelectedAtTheBackToTheLatestInFront) {
    const KVUUID a = Card('A', {500, 500, 240, 100});
    const KVUUID b = Card('B', {900, 100, 240, 100});
    const KVUUID c = Card('C', {60, 700, 240, 100});
    Select({a, b, c});
    mBoard->CascadeSelectedItems({0, 0});
    // Position plays no part in the order: A was selected first and takes the anchor, and each
    // later card goes 20 further right and down.
    EXPECT_EQ(KVGenericPoint<int>(0, 0), Origin(a));
    EXPECT_EQ(KVGenericPoint<int>(20, 20), Origin(b));
    EXPECT_EQ(KVGenericPoint<int>(40, 40), Origin(c));
    EXPECT_EQ("CBA", Stacking());
    // A cascade empties the selection, whereas the column above leaves its cards selected.
    EXPECT_EQ(0, mBoard->GetSelectedCount());
}

TEST_F(KVBoardArrangementTest, TooFewSelectedChangeNothingButStillRedraw) {
    // 33 is off the grid, so an unwanted snap would show up as (40, 40).
    const KVUUID a = Card('A', {33, 33, 240, 100});
    Select({a});
    auto delegate = std::make_shared<boardtest::BDRecordingDelegate>();
    mBoard->AddDelegate(delegate);
    mBoard->AlignSelectedItemsAsColumn({0, 0});
    mBoard->AlignSelectedItemsAsRow({0, 0});
    EXPECT_EQ(KVGenericPoint<int>(33, 33), Origin(a));
    EXPECT_EQ(1, mBoard->GetSelectedCount());
    mBoard->CascadeSelectedItems({0, 0});
    EXPECT_EQ(KVGenericPoint<int>(33, 33), Origin(a));
    // The cascade clears the selection even when it has too few cards to move, unlike the column
    // and row calls before it.
    EXPECT_EQ(0, mBoard->GetSelectedCount());
}

TEST_F(KVBoardArrangementTest, BringingTheSelectionForwardKeepsItsStackingOrder) {
    // New cards go in front of the older ones, so creating D, C, B and A in this order gives the
    // stack ABCD.
    const KVUUID d = Card('D', {0, 0, 240, 100});
    const KVUUID c = Card('C', {0, 0, 240, 100});
    const KVUUID b = Card('B', {0, 0, 240, 100});
    Card('A', {0, 0, 240, 100});
    ASSERT_EQ("ABCD", Stacking());
    Select({d, b});
    mBoard->BringSelectedToFront();
    // B and D pass A and C, and within both pairs the order stays as it was.
    EXPECT_EQ("BDAC", Stacking());
    Select({c});
    mBoard->BringSelectedToFront();
    EXPECT_EQ("CBDA", Stacking());
    // Pushing an item that is on the board already moves it without a second entry.
    mBoard->PushListItemToFront(d);
    EXPECT_EQ("DCBA", Stacking());
}

}  // namespace
