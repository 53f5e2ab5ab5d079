// A board's change count: every change of what the board holds moves it, and a store of what it
// already holds does not.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "boards/Canvas/KVStackingList.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"
#include "tests/boards/support/BDBoardFixture.h"

namespace {

// The board's own setters, the subclasses' included.
class OpenBoard : public KVDisplayBoard {
public:
    // The board accepts nothing and ignores double clicks. The cases below use neither.
    bool AcceptsItem(const KVUUID&) override { return false; }
    void MouseDoubleClick(const KVMouseEvent&, std::shared_ptr<KVListItem>) override {}
    using KVDisplayBoard::AppendToStacking;
    using KVDisplayBoard::ClearStacking;
    using KVDisplayBoard::EraseFromStacking;
    using KVDisplayBoard::PlaceInStacking;
    using KVDisplayBoard::SetBoardList;
    using KVDisplayBoard::SetSnapToGrid;
};

// Declared ahead because the two types need each other: the fixture takes a BoardCase as its
// parameter, and the functions in a BoardCase take the fixture.
struct BoardCase;

// The beat board (its canvas fixed) of a loaded script with two cards, a and b (b in front),
// nothing selected, and an active view scrolled to (9, 9); and a board of no script.
class KVDisplayBoardChangeCountTest : public boardtest::BDBoardFixture,
                                      public testing::WithParamInterface<BoardCase> {
public:
    void SetUp() override {
        BDBoardFixture::SetUp();
        script = MakeLoadedScript();
        board = &BeatBoardOf(*script);
        a = board->NewListItem({0, 0}, 0);
        // The second card lands in front of the first, so pushing a to the front or b to the back
        // is a real move.
        b = board->NewListItem({300, 0}, 0);
        board->UnSelectAll();
        view = std::make_shared<boardtest::BDRecordingDelegate>();
        // An active view at (9, 9) gives SaveActiveScrollPosition something to capture. Without
        // one the query would answer the default point.
        view->active = true;
        view->scrollOrigin = {9, 9};
        board->AddDelegate(view);
    }
    void TearDown() override {
        // One case gives the script to this second board, which is a member and outlives the
        // script. It has to let go before the reset below.
        open.SetScript(nullptr);
        script.reset();
        BDBoardFixture::TearDown();
    }

    std::unique_ptr<KVScript> script;
    KVBeatDisplayBoard* board = nullptr;
    std::shared_ptr<boardtest::BDRecordingDelegate> view;
    OpenBoard open;
    KVUUID a;
    KVUUID b;
};

using BoardUnderTest = KVDisplayBoardChangeCountTest;

struct BoardCase {
    const char* name;
    // Brings the board to where the change starts; may be empty.
    std::function<void(BoardUnderTest&)> prepare;
    std::function<void(BoardUnderTest&)> change;
};

TEST_P(KVDisplayBoardChangeCountTest, EveryChangeMovesTheBoardsCount) {
    const BoardCase& c = GetParam();
    if (c.prepare) c.prepare(*this);
    // Both counts are read after prepare has run, so what prepare changed cannot make the test
    // pass.
    const std::uint64_t beat = board->GetChangeCount();
    const std::uint64_t plain = open.GetChangeCount();
    c.change(*this);
    // Each case touches one of the two boards, and either count moving is enough. The comparison
    // is for a difference, not for a step of one.
    EXPECT_TRUE(board->GetChangeCount() != beat || open.GetChangeCount() != plain);
}

// Serves as the change in one case and as the preparation in those that need a card selected
// first.
void SelectA(BoardUnderTest& u) {
    u.board->SelectItemByID(u.a);
}

// A value in this table must differ from what the board holds, since a store of the same value
// moves nothing: the zoom starts at 100 and the grid at 40, so 150, 200 and 20 are changes.
// Erasing and clearing first need an entry, which their prepare step appends.
INSTANTIATE_TEST_SUITE_P(
    Mutators, KVDisplayBoardChangeCountTest,
    testing::Values(
        BoardCase{"script", {}, [](BoardUnderTest& u) { u.open.SetScript(u.script.get()); }},
        BoardCase{
            "board list", {}, [](BoardUnderTest& u) { u.open.SetBoardList(KVUUID::Create(), nullptr); }},
        BoardCase{"initialised", {}, [](BoardUnderTest& u) { u.open.SetInitialized(); }},
        BoardCase{"enabled", {}, [](BoardUnderTest& u) { u.board->SetEnabled(false); }},
        BoardCase{"snapping set", {}, [](BoardUnderTest& u) { u.open.SetSnapToGrid(false); }},
        BoardCase{"snapping toggled", {}, [](BoardUnderTest& u) { u.board->ToggleSnapToGrid(); }},
        BoardCase{"grid", {}, [](BoardUnderTest& u) { u.board->SetGridSize(20); }},
        BoardCase{"zoom", {}, [](BoardUnderTest& u) { u.board->SetZoomLevel(150); }},
        BoardCase{"zoom value", {}, [](BoardUnderTest& u) { u.board->SetZoomLevelValue(200); }},
        BoardCase{"display area",
                  {},
                  [](BoardUnderTest& u) {
                      u.open.SetDisplayArea({0, 0, 9000, 9000});
                  }},
        BoardCase{"display area grown", {}, [](BoardUnderTest& u) { u.open.GrowDisplayArea(10, 0); }},
        BoardCase{"saved scroll",
                  {},
                  [](BoardUnderTest& u) {
                      u.board->SetSavedScrollPosition({5, 5});
                  }},
        BoardCase{"active scroll",
                  {},
                  [](BoardUnderTest& u) {
                      u.board->SetActiveScrollPosition({7, 7});
                  }},
        BoardCase{"scroll captured", {}, [](BoardUnderTest& u) { u.board->SaveActiveScrollPosition(); }},
        BoardCase{"scrollable", {}, [](BoardUnderTest& u) { u.board->SetScrollable(3, true); }},
        BoardCase{"to front", {}, [](BoardUnderTest& u) { u.board->PushListItemToFront(u.a); }},
        BoardCase{"to back", {}, [](BoardUnderTest& u) { u.board->PushListItemToBack(u.b); }},
        BoardCase{"removed", {}, [](BoardUnderTest& u) { u.board->RemoveItem(u.a); }},
        BoardCase{"stacking appended", {}, [](BoardUnderTest& u) { u.open.AppendToStacking(u.a); }},
        BoardCase{"stacking placed", {}, [](BoardUnderTest& u) { u.open.PlaceInStacking(u.a, -1, true); }},
        BoardCase{"stacking erased", [](BoardUnderTest& u) { u.open.AppendToStacking(u.a); },
                  [](BoardUnderTest& u) { u.open.EraseFromStacking(u.a); }},
        BoardCase{"stacking cleared", [](BoardUnderTest& u) { u.open.AppendToStacking(u.a); },
                  [](BoardUnderTest& u) { u.open.ClearStacking(); }},
        BoardCase{"stacking restored",
                  {},
                  [](BoardUnderTest& u) {
                      // Both cards are on the board already, and restoring them still has to move
                      // the count.
                      u.board->RestoreItems({{-1, u.a}, {-1, u.b}}, {}, {});
                  }},
        BoardCase{"selected", {}, SelectA},
        BoardCase{"second selected", SelectA, [](BoardUnderTest& u) { u.board->SelectItemByID(u.b); }},
        BoardCase{"unselected", SelectA, [](BoardUnderTest& u) { u.board->UnSelectItem(u.a, true); }},
        BoardCase{"all unselected", SelectA, [](BoardUnderTest& u) { u.board->UnSelectAll(); }},
        BoardCase{"focus", {}, [](BoardUnderTest& u) { u.board->SetCurrentFocusedItem(u.b); }}),
    [](const testing::TestParamInfo<BoardCase>& info) {
        std::string name = info.param.name;
        // googletest test names cannot hold spaces, so "to front" becomes "to_front". The cast is
        // needed because isalnum is undefined for negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(KVDisplayBoardChangeCountTest, StoringWhatIsHeldMovesNothing) {
    // Stores the view's own scroll origin first, so the capture two lines down finds the same
    // value already held. The count is read after this store, which may itself move it.
    board->SetSavedScrollPosition({9, 9});
    const std::uint64_t before = board->GetChangeCount();
    board->SaveActiveScrollPosition();
    board->SetZoomLevel(board->GetZoomLevel());
    board->SetDisplayArea(board->GetDisplayArea());
    board->SetGridSize(board->GetGridSize());
    board->SetEnabled(board->IsEnabled());
    board->SetCurrentFocusedItem(board->GetCurrentFocusedItem());
    // Nothing is selected at this point, so there is nothing to take away and nothing to count.
    board->UnSelectAll();
    EXPECT_EQ(before, board->GetChangeCount());
}

TEST(KVStackingListChangeCountTest, EachEntryPutInMovedOrTakenOffMovesTheCount) {
    KVStackingList list;
    const KVUUID a = KVUUID::Create();
    std::uint64_t last = list.GetChangeCount();
    // Answers whether the count differs from the last call and then takes the new value as the
    // base. It has to be called after every step, or two steps would be judged together.
    const auto moved = [&] {
        const bool changed = list.GetChangeCount() != last;
        last = list.GetChangeCount();
        return changed;
    };
    list.PushBack(a);
    EXPECT_TRUE(moved());
    list.PushFront(KVUUID::Create());
    EXPECT_TRUE(moved());
    // a is the last entry already, because the other one went in front of it. Putting it in again
    // counts all the same.
    list.PushBack(a);
    EXPECT_TRUE(moved());
    EXPECT_TRUE(list.Erase(a));
    EXPECT_TRUE(moved());
    // The second erase finds nothing, which also shows that pushing a twice left a single entry.
    EXPECT_FALSE(list.Erase(a));
    EXPECT_FALSE(moved());
    // The other entry is still in the list, so this clear is a change. The next one meets an empty
    // list and is not.
    list.Clear();
    EXPECT_TRUE(moved());
    list.Clear();
    EXPECT_FALSE(moved());
}

}  // namespace
