// Undo of the board actions: each action undone gives back the boards as they were before it,
// and redone as they were after it, its neighbours untouched; a seeded random run of actions
// undone to the start and redone to the end; a record that outlives its items.
#include "boards/Undo/KVBeatUndoObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoScope.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVItemList.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVBoardActions.h"
#include "tests/boards/support/BDBoardFixture.h"
#include "tests/support/KVMemoryClipboard.h"

namespace {

// Gives each test its own loaded script, with the beat board, a recording delegate and the
// script's undo manager at hand. Tests compare State() texts taken around an action, so a
// difference shows up as readable text and not as a single failed field.
class KVBeatUndoObjectTest : public boardtest::BDBoardFixture {
public:
    // Public because the action table's lambdas stand outside the class and reach the fixture
    // through a reference; the ids mean something once MakeFour has run.
    const KVUUID& A() const { return mA; }
    const KVUUID& B() const { return mB; }

protected:
    void SetUp() override {
        BDBoardFixture::SetUp();
        // Installed before the script is made, so cut, copy and paste in the tests go to this
        // clipboard.
        KVClipboardImp::SetInstance(std::make_unique<kvtest::MemoryClipboard>());
        mScript = MakeLoadedScript();
        mBoard = &BeatBoardOf(*mScript);
        mDelegate = std::make_shared<boardtest::BDRecordingDelegate>();
        mDelegate->active = true;
        // The cards of MakeFour end at x 640 and y 400, so they all lie within this area.
        mDelegate->visibleArea = {0, 0, 1600, 1200};
        mBoard->AddDelegate(mDelegate);
        mUndo = mScript->GetUndoMgr();
        // A fatal failure here makes the test framework skip the test body, so tests may use mUndo
        // without checking it.
        ASSERT_NE(nullptr, mUndo);
    }
    // Runs in the reverse order of SetUp: the script goes while the clipboard and the base fixture
    // still stand. mBoard and mUndo point at nothing valid after the reset.
    void TearDown() override {
        mScript.reset();
        KVClipboardImp::Reset();
        BDBoardFixture::TearDown();
    }

    // Makes a beat through the board's own calls. NewListItem takes just the position, so the size
    // has to be set by SetItemRect afterwards.
    KVUUID Card(const std::string& title, KVGenericRect<int> rect) {
        const KVUUID id = mBoard->NewListItem({rect.x, rect.y}, kBeatListItem);
        mBoard->SetItemRect(*mBoard->GetItem(id), rect);
        mBoard->GetListItem(id)->FindValue(kTitleAttributeKey)->SetValue(KVString(title));
        mBoard->GetItem(id)->ClearFocusArea();
        return id;
    }
    // Four cards, B and D selected, A with a page goal; the history starts empty.
    void MakeFour() {
        // Two columns at x 0 and 400 and two rows at y 0 and 300 leave gaps of 160 and 200 between
        // the cards, so none overlap.
        mA = Card("A", {0, 0, 240, 100});
        mB = Card("B", {400, 0, 240, 100});
        mC = Card("C", {0, 300, 240, 100});
        mD = Card("D", {400, 300, 240, 100});
        // A carries the one page goal and stays unselected, which is why the "remove page goal"
        // row changes the selection first.
        mScript->SetItemPageGoal(mA, 3);
        // Clears whatever selection making the cards left behind, so that exactly B and D are
        // selected.
        mBoard->UnSelectAll();
        mBoard->SelectItemByID(mB);
        mBoard->SelectItemByID(mD);
        // Has to come last: a record left from the set-up would spoil the check for exactly one
        // record and would let an undo loop run back past the four cards.
        mUndo->ClearAll();
    }

    // Everything the boards show: per board, its cards front to back with title, type,
    // rectangle, colour and page goal; the typed lists; and, when asked, the selection.
    std::string State(bool withSelection = true) const {
        // Two calls give equal text when the parts written here are equal, so new board data must
        // be added here before the undo tests can notice it.
        std::ostringstream out;
        // Goes through all the script's boards and not just mBoard, so a side effect on another
        // board breaks the comparison too.
        for (const auto& [type, entry] : mScript->GetDisplayBoards()) {
            const KVDisplayBoard& board = *entry.board;
            out << "board " << type << ":";
            // The stacking order is part of the text: a card restored with the right contents but
            // at another depth still counts as a difference.
            for (const KVUUID& id : board.GetStackingOrder()) {
                const std::shared_ptr<KVListItem> item = board.GetListItem(id);
                const std::shared_ptr<KVItem> card = board.GetItem(id);
                // Eight characters of the id keep a failure message readable while still telling
                // the cards apart.
                out << " [" << KVUUID::ToString(id).substr(0, 8);
                if (item) {
                    const auto* title = item->FindValue(kTitleAttributeKey);
                    const auto* color = item->FindValue(kColorAttributeKey);
                    const auto* goal = item->FindValue(kPageGoalAttributeKey);
                    out << " t" << item->GetType() << " " << (title ? title->GetValue().StdString() : "");
                    // Colour and goal are written just when the attribute exists, so a missing
                    // goal and a goal of 0 give different texts.
                    if (color)
                        out << " c" << color->GetValue().GetRed() << "," << color->GetValue().GetGreen();
                    if (goal) out << " g" << goal->GetValue();
                    out << " s" << item->GetSubordinateTo().GetType();
                }
                if (card) {
                    const KVGenericRect<int>& r = card->GetRect();
                    out << " " << r.x << "," << r.y << "," << r.width << "," << r.height;
                }
                out << "]";
            }
            if (withSelection) {
                out << " selected:";
                for (const KVUUID& id : board.GetSelectedItems())
                    out << " " << KVUUID::ToString(id).substr(0, 8);
            }
            out << "\n";
        }
        // A conversion moves an item between types, so the lists are compared as well as the
        // boards; a missing list reads as an empty one.
        for (int listType : {kBeatListItem, kStructurePointListItem}) {
            std::vector<std::string> ids;
            if (const std::shared_ptr<KVItemList> list = mScript->GetList(listType))
                for (const auto& [id, item] : list->GetItemMap())
                    ids.push_back(KVUUID::ToString(id).substr(0, 8));
            // Sorted so that the map's iteration order has no influence on the comparison.
            std::sort(ids.begin(), ids.end());
            out << "list " << listType << ":";
            for (const std::string& id : ids) out << " " << id;
            out << "\n";
        }
        return out.str();
    }

    // Owns the board and the undo manager that mBoard and mUndo point to, so these must not be
    // used once it is reset.
    std::unique_ptr<KVScript> mScript;
    KVBeatDisplayBoard* mBoard = nullptr;
    std::shared_ptr<boardtest::BDRecordingDelegate> mDelegate;
    KVUndoMgr* mUndo = nullptr;
    KVUUID mA, mB, mC, mD;
};

using BoardStep = std::function<void(KVBeatUndoObjectTest&, KVBeatDisplayBoard&, KVScript&)>;
// One row of the table: the name becomes the test's suffix and the failure text, and run must
// change State() and leave exactly one undo record.
struct BoardAction {
    const char* name;
    BoardStep run;
    // Run before the state to come back to is taken; not undone.
    BoardStep prepare = nullptr;
};

class KVBeatUndoActionTest : public KVBeatUndoObjectTest, public testing::WithParamInterface<BoardAction> {};

TEST_P(KVBeatUndoActionTest, UndoGivesTheBoardsBackAndRedoMakesTheChangeAgain) {
    // Before, only the board view's own move step was undone: a card made, deleted, pasted,
    // recoloured or converted stayed as it was after an undo.
    MakeFour();
    // Runs before the history is cleared, so its steps leave nothing to undo and its result
    // belongs to the state expected back.
    if (GetParam().prepare) GetParam().prepare(*this, *mBoard, *mScript);
    mUndo->ClearAll();
    const std::string before = State();
    GetParam().run(*this, *mBoard, *mScript);
    const std::string after = State();
    // Without this check an action that did nothing would pass the comparisons below.
    ASSERT_NE(before, after) << GetParam().name << ": the action changed nothing";
    // An action on several cards, such as colouring B and D, must be a single record, because one
    // Undo has to take all of it back.
    ASSERT_EQ(1u, mUndo->GetUndoCount()) << GetParam().name;
    mUndo->Undo();
    EXPECT_EQ(before, State()) << GetParam().name;
    mUndo->Redo();
    EXPECT_EQ(after, State()) << GetParam().name;
    // The second undo shows that a redo leaves the record fit to be undone again.
    mUndo->Undo();
    EXPECT_EQ(before, State()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Actions, KVBeatUndoActionTest,
    testing::Values(
        BoardAction{"new",
                    [](auto&, KVBeatDisplayBoard& board, KVScript&) {
                        // Clear of the four cards, the lowest of which ends at y 400.
                        board.NewItemAt({800, 800}, 0);
                    }},
        BoardAction{"delete", [](auto&, KVBeatDisplayBoard& board,
                                 KVScript&) { board.KeyDown(KVKey(KVKey::kDelete)); }},
        BoardAction{"cut", [](auto&, KVBeatDisplayBoard& board, KVScript&) { board.Cut(); }},
        BoardAction{"paste",
                    [](auto&, KVBeatDisplayBoard& board, KVScript&) {
                        // Copying happens in the prepare step, so B and D are on the clipboard
                        // before the state to come back to is taken.
                        board.Paste({600, 600});
                    },
                    [](auto&, KVBeatDisplayBoard& board, KVScript&) { board.Copy(); }},
        BoardAction{"move",
                    [](auto&, KVBeatDisplayBoard& board, KVScript&) {
                        // The drag starts inside B, which covers x 400 to 640 and y 0 to 100, and
                        // goes 120 right and 80 down.
                        board.DragSelected({410, 10}, {530, 90});
                    }},
        BoardAction{"column",
                    [](auto&, KVBeatDisplayBoard& board, KVScript&) {
                        board.AlignSelectedItemsAsColumn({-1, -1});
                    }},
        BoardAction{"row",
                    [](auto&, KVBeatDisplayBoard& board, KVScript&) {
                        board.AlignSelectedItemsAsRow({100, 700});
                    }},
        BoardAction{"cascade",
                    [](auto&, KVBeatDisplayBoard& board, KVScript&) {
                        board.CascadeSelectedItems({0, 0});
                    }},
        BoardAction{
            "grid", [](auto&, KVBeatDisplayBoard& board, KVScript&) { board.AlignSelectedItemsToGrid(); },
            [](auto&, KVBeatDisplayBoard& board, KVScript&) {
                // Puts the first selected card at 413, 7 so that aligning has something to change;
                // otherwise the row could fail as an action without effect.
                board.SetItemRect(*board.GetItem(board.GetSelectedItems().front()), {413, 7, 240, 100});
            }},
        BoardAction{"colour", [](auto&, KVBeatDisplayBoard& board,
                                 KVScript&) { board.ApplyColorToSelection(KVColor::Red); }},
        BoardAction{"page goal",
                    [](auto& test, KVBeatDisplayBoard&, KVScript& script) {
                        // The script's setter is called directly, so the row opens the scope
                        // itself. It closes when the lambda returns, before the records are
                        // counted. B had no goal, so undo must remove the attribute and not just
                        // restore a number.
                        const KVUndoScope undo(&script, KVBoardAction::kPageGoal);
                        script.SetItemPageGoal(test.B(), 7);
                    }},
        BoardAction{"remove page goal",
                    [](auto&, KVBeatDisplayBoard& board, KVScript&) { board.RemoveSelectedPageGoals(); },
                    [](auto& test, KVBeatDisplayBoard& board, KVScript&) {
                        // B and D, selected by MakeFour, have no goal to remove; A has.
                        board.UnSelectAll();
                        board.SelectItemByID(test.A());
                    }},
        BoardAction{"to structure point",
                    [](auto&, KVBeatDisplayBoard& board, KVScript&) {
                        board.ConvertSelection(kStructurePointListItem);
                    }}),
    [](const testing::TestParamInfo<BoardAction>& info) {
        // The framework accepts only letters, digits and underscores in these names, and they must
        // be unique: "page goal" becomes "page_goal".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(KVBeatUndoObjectTest, ConvertingBackToABeatUndoesToTheStructurePoint) {
    MakeFour();
    // This conversion is just set-up; clearing the history next leaves the way back to a beat as
    // the one step under test.
    mBoard->ConvertSelection(kStructurePointListItem);
    mUndo->ClearAll();
    const std::string before = State();
    mBoard->ConvertSelection(kBeatListItem);
    const std::string after = State();
    ASSERT_NE(before, after);
    mUndo->Undo();
    EXPECT_EQ(before, State());
    mUndo->Redo();
    EXPECT_EQ(after, State());
}

TEST_F(KVBeatUndoObjectTest, TheRecordsAreNamedAfterTheirActions) {
    for (const auto& [action, name] :
         std::vector<std::pair<int, std::string>>{{1045, "New Beat"},
                                                  {1046, "Delete Beat"},
                                                  {1049, "Move Beat"},
                                                  {1053, "Beat Color"},
                                                  {1055, "Arrange Beats"},
                                                  {1061, "Resize Beat"},
                                                  {1063, "Convert to Structure Point"}}) {
        // Made without any action taking place, so the record has its name but must still be
        // empty.
        const std::unique_ptr<KVUndoObject> record = mScript->CreateUndoObject(action);
        ASSERT_NE(nullptr, dynamic_cast<KVBeatUndoObject*>(record.get())) << action;
        EXPECT_EQ(name, record->GetName());
        EXPECT_TRUE(record->IsEmpty());
    }
    // For a number it does not handle, Make returns null and not an unnamed record.
    EXPECT_EQ(nullptr, KVBeatUndoObject::Make(1044, *mScript));
    EXPECT_EQ(nullptr, KVBeatUndoObject::Make(1065, *mScript));
}

TEST_F(KVBeatUndoObjectTest, UndoingANewCardTellsTheViewItLeftAndRedoThatItCameBack) {
    const KVUUID id = mBoard->NewItemAt({800, 800}, 0);
    // Drops the calls made while creating the card, so what is found below comes from the undo.
    mDelegate->calls.clear();
    mUndo->Undo();
    const std::string removed = "remove " + KVUUID::ToString(id);
    EXPECT_NE(mDelegate->calls.end(), std::find(mDelegate->calls.begin(), mDelegate->calls.end(), removed));
    EXPECT_FALSE(mBoard->ContainsItem(id));
    EXPECT_EQ(nullptr, mScript->FindItemInBoards(id));
    // Needed because creating and restoring a card could both report "add" with the same id; after
    // this, a match can come only from the redo.
    mDelegate->calls.clear();
    mUndo->Redo();
    const std::string added = "add " + KVUUID::ToString(id);
    EXPECT_NE(mDelegate->calls.end(), std::find(mDelegate->calls.begin(), mDelegate->calls.end(), added));
    EXPECT_TRUE(mBoard->ContainsItem(id));
    EXPECT_EQ(KVGenericRect<int>(800, 800, 240, 100), mBoard->GetItem(id)->GetRect());
}

TEST_F(KVBeatUndoObjectTest, ADeletedCardComesBackWithItsTextOnEveryBoard) {
    MakeFour();
    // Holding the pointer across the deletion lets the test check that undo brings back the very
    // same item, not an equal copy.
    const std::shared_ptr<KVListItem> b = mBoard->GetListItem(mB);
    // MakeFour leaves D selected too, and the delete key would take it along.
    mBoard->UnSelectAll();
    mBoard->SelectItemByID(mB);
    mBoard->KeyDown(KVKey(KVKey::kDelete));
    ASSERT_EQ(nullptr, mScript->FindItemInBoards(mB));
    mUndo->Undo();
    EXPECT_EQ(b, mScript->FindItemInBoards(mB));
    EXPECT_EQ("B", b->FindValue(kTitleAttributeKey)->GetValue().StdString());
    EXPECT_EQ(KVGenericRect<int>(400, 0, 240, 100), mBoard->GetItem(mB)->GetRect());
}

TEST_F(KVBeatUndoObjectTest, ARandomRunUndoneIsTheStartAndRedoneIsTheEnd) {
    MakeFour();
    // The fixed seed makes a failure repeatable with the same build; another standard library may
    // draw other numbers from the distribution.
    std::mt19937 random(20261231);
    // Gives 0 to n - 1, so n must be at least 1.
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // Left without the selection, which the loop changes outside any undo step and which undo
    // therefore need not restore.
    const std::string start = State(false);
    int steps = 0;
    for (int n = 0; n < 120; ++n) {
        // Chosen between the steps: a selection is no step of its own.
        const std::list<KVUUID> ids = mBoard->GetStackingOrder();
        mBoard->UnSelectAll();
        // Each card is chosen with a chance of one in three, so a round may have no selection at
        // all. The ids are a copy, so selecting cannot disturb the loop.
        for (const KVUUID& id : ids)
            if (pick(3) == 0) mBoard->SelectItemByID(id);
        // Read after the selection is made, so just the records of the action below are counted.
        const std::size_t count = mUndo->GetUndoCount();
        switch (pick(9)) {
            case 0:
                mBoard->NewItemAt({pick(40) * 40, pick(40) * 40},
                                  pick(2) == 0 ? kBeatListItem : kStructurePointListItem);
                break;
            case 1:
                mBoard->KeyDown(KVKey(KVKey::kDelete));
                break;
            case 2:
                // Calling front() on an empty selection would be undefined, so such a round does
                // nothing.
                if (mBoard->GetSelectedCount() > 0) {
                    const KVGenericRect<int> r =
                        mBoard->GetItem(mBoard->GetSelectedItems().front())->GetRect();
                    // Grabs the card 5 in from its corner and drags it by 0 to 299 each way.
                    mBoard->DragSelected({r.x + 5, r.y + 5}, {r.x + 5 + pick(300), r.y + 5 + pick(300)});
                }
                break;
            case 3:
                mBoard->ApplyColorToSelection(pick(2) == 0 ? KVColor::Red : KVColor::Blue);
                break;
            case 4:
                mBoard->AlignSelectedItemsAsRow({pick(20) * 40, pick(20) * 40});
                break;
            case 5:
                mBoard->ConvertSelection(pick(2) == 0 ? kBeatListItem : kStructurePointListItem);
                break;
            case 6:
                mBoard->Copy();
                mBoard->Paste({pick(1000), pick(1000)});
                break;
            case 7:
                if (mBoard->GetSelectedCount() > 0) {
                    // Ends with this block, so the record is closed before the count is read after
                    // the switch.
                    const KVUndoScope undo(mScript.get(), KVBoardAction::kPageGoal);
                    mScript->SetItemPageGoal(mBoard->GetSelectedItems().front(), pick(20));
                }
                break;
            case 8:
                mBoard->CascadeSelectedItems({pick(20) * 40, pick(20) * 40});
                break;
        }
        // Adds 0 for a round that left no record, such as a drag with nothing selected.
        steps += static_cast<int>(mUndo->GetUndoCount() - count);
    }
    // Makes sure the run really built a history; with few or no records the comparisons below
    // would prove little.
    ASSERT_GT(steps, 40);
    const std::string end = State(false);
    while (mUndo->CanUndo()) mUndo->Undo();
    // The history was empty when the start was taken, so undoing all there is must lead back to
    // exactly that state.
    EXPECT_EQ(start, State(false));
    while (mUndo->CanRedo()) mUndo->Redo();
    // Redoing rebuilds the whole run from the start, so a record that restores its cards slightly
    // wrong can also upset the later ones and show here.
    EXPECT_EQ(end, State(false));
}

}  // namespace
