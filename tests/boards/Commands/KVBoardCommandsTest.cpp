// The board's command table: which items are enabled for how many selected cards, that an
// enabled command does something, and that a failing command reports its failure.
#include "boards/Commands/KVBoardCommands.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "Common/Events/KVMouseEvent.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Script/KVScript.h"
#include "tests/FolioText/support/FTCommandDoubles.h"
#include "tests/boards/support/BDBoardFixture.h"
#include "tests/support/KVMemoryClipboard.h"

namespace {

using FolioTesting::FTRecordingItem;

// Runs the commands on a beat board that belongs to a loaded script, with the clipboard swapped
// for one in memory, so that commands using it neither read nor change the system's.
class KVBoardCommandsTest : public boardtest::BDBoardFixture {
protected:
    void SetUp() override {
        BDBoardFixture::SetUp();
        KVClipboardImp::SetInstance(std::make_unique<kvtest::MemoryClipboard>());
        mScript = MakeLoadedScript();
        // This plain pointer is good only as long as mScript holds the script.
        mBoard = &BeatBoardOf(*mScript);
    }
    void TearDown() override {
        // The reverse of SetUp: the script and its board go while the clipboard and the base
        // fixture are still there. mBoard dangles from here on.
        mScript.reset();
        KVClipboardImp::Reset();
        BDBoardFixture::TearDown();
    }
    // Makes a card that covers exactly rect and leaves nothing selected, so a test decides itself
    // how many cards are selected.
    KVUUID Card(KVGenericRect<int> rect) {
        const KVUUID id = mBoard->NewListItem({rect.x, rect.y}, 0);
        // NewListItem takes just a position, so the size has to be set afterwards.
        mBoard->SetItemRect(*mBoard->GetItem(id), rect);
        // A new card starts with its title being edited, and commands such as select all would
        // then go to the text instead of the board.
        mBoard->GetItem(id)->ClearFocusArea();
        mBoard->UnSelectAll();
        return id;
    }
    // Whether the board handles the id and enables its item.
    std::pair<bool, bool> Update(int id) {
        FTRecordingItem item(id);
        const bool handled = mBoard->UpdateCommandUI(item.item);
        // An item the board leaves untouched counts as disabled, so handled is returned beside it
        // to tell an unknown id from a disabled one.
        return {handled, item.Recorded().enabled.value_or(false)};
    }

    std::unique_ptr<KVScript> mScript;
    KVBeatDisplayBoard* mBoard = nullptr;
};

// The enabled state expected for one command id with no card, one card and two cards selected.
struct EnableCase {
    int id;
    bool none, one, two;
};

class KVBoardCommandEnableTest : public KVBoardCommandsTest,
                                 public testing::WithParamInterface<EnableCase> {};

TEST_P(KVBoardCommandEnableTest, TheItemFollowsTheNumberOfSelectedCards) {
    const KVUUID a = Card({0, 0, 240, 100});
    const KVUUID b = Card({400, 0, 240, 100});
    EXPECT_EQ(std::make_pair(true, GetParam().none), Update(GetParam().id));
    mBoard->SelectItemByID(a);
    EXPECT_EQ(std::make_pair(true, GetParam().one), Update(GetParam().id));
    // Selecting by id adds to the selection, so a stays selected and the count is now two.
    mBoard->SelectItemByID(b);
    EXPECT_EQ(std::make_pair(true, GetParam().two), Update(GetParam().id));
}

// The rows form three groups: ids that need at least one card, 2858 to 2863 that need two, and ids
// enabled even with nothing selected.
INSTANTIATE_TEST_SUITE_P(
    Table, KVBoardCommandEnableTest,
    testing::Values(EnableCase{12, false, true, true}, EnableCase{13, false, true, true},
                    EnableCase{15, false, true, true}, EnableCase{2856, false, true, true},
                    EnableCase{2857, false, true, true}, EnableCase{2858, false, false, true},
                    EnableCase{2859, false, false, true}, EnableCase{2860, false, false, true},
                    EnableCase{2861, false, false, true}, EnableCase{2862, false, false, true},
                    EnableCase{2863, false, false, true}, EnableCase{2800, true, true, true},
                    EnableCase{2801, true, true, true}, EnableCase{16, true, true, true},
                    EnableCase{2855, true, true, true}, EnableCase{5013, true, true, true}));

// Being enabled and being executable are separate answers: 2856 is enabled in the table above, yet
// executing it must return false.
TEST_F(KVBoardCommandsTest, IdsTheBoardDoesNotKnowAreNotHandled) {
    FTRecordingItem unknown(4711);
    EXPECT_FALSE(mBoard->UpdateCommandUI(unknown.item));
    EXPECT_FALSE(mBoard->ExecuteCommand(4711));
    // The submenu title is no command.
    EXPECT_FALSE(mBoard->ExecuteCommand(2856));
}

TEST_F(KVBoardCommandsTest, TheContextMenusColumnAndRowRunFromThePressPoint) {
    // Before, 2861 and 2863 were enabled yet did nothing.
    const KVUUID a = Card({300, 50, 240, 100});
    const KVUUID b = Card({100, 400, 240, 100});
    // The press lies clear of both cards and comes before the selecting, so the commands see
    // exactly a and b selected. The point 1001, 999 snaps to 1000, 1000, where the first card is
    // expected.
    mBoard->MouseDown(KVMouseEvent(false, false, false, 0, 1, {1001, 999}, false));
    mBoard->SelectItemByID(a);
    mBoard->SelectItemByID(b);
    ASSERT_TRUE(mBoard->ExecuteCommand(2861));
    EXPECT_EQ(KVGenericRect<int>(1000, 1000, 240, 100), mBoard->GetItem(a)->GetRect());
    // One card height and a gap of 20 further down: 1000 + 100 + 20 = 1120.
    EXPECT_EQ(KVGenericRect<int>(1000, 1120, 240, 100), mBoard->GetItem(b)->GetRect());
    ASSERT_TRUE(mBoard->ExecuteCommand(2863));
    EXPECT_EQ(KVGenericRect<int>(1000, 1000, 240, 100), mBoard->GetItem(a)->GetRect());
    // The same gap sideways: 1000 + 240 + 20 = 1260.
    EXPECT_EQ(KVGenericRect<int>(1260, 1000, 240, 100), mBoard->GetItem(b)->GetRect());
}

// The steps build on each other: the cards made first are the ones later selected and removed, so
// their order matters.
TEST_F(KVBoardCommandsTest, EnabledCommandsChangeTheBoard) {
    EXPECT_TRUE(mBoard->ExecuteCommand(2800));
    ASSERT_EQ(1, mBoard->GetItemCount());
    // The newest card is at the front of the stacking order, which is also how the second card is
    // found below.
    const KVUUID first = mBoard->GetStackingOrder().front();
    EXPECT_EQ(KVGenericRect<int>(0, 0, 240, 100).width, mBoard->GetItem(first)->GetRect().width);
    // The next lands 5 below the selected card with its left edge (snapped to the half grid).
    mBoard->GetItem(first)->ClearFocusArea();
    EXPECT_TRUE(mBoard->ExecuteCommand(2801));
    ASSERT_EQ(2, mBoard->GetItemCount());
    const KVGenericRect<int> previous = mBoard->GetItem(first)->GetRect();
    const KVGenericRect<int> next = mBoard->GetItem(mBoard->GetStackingOrder().front())->GetRect();
    EXPECT_EQ(previous.x, next.x);
    EXPECT_EQ(mBoard->SnapPointToGrid({previous.x, previous.y + previous.height + 5}).y, next.y);
    // The new card's title is being edited: select all would select its text.
    mBoard->GetItem(mBoard->GetStackingOrder().front())->ClearFocusArea();
    EXPECT_TRUE(mBoard->ExecuteCommand(16));
    EXPECT_EQ(2, mBoard->GetSelectedCount());
    // Removes the selection, which holds both cards after the select all, so the board ends up
    // empty.
    EXPECT_TRUE(mBoard->ExecuteCommand(15));
    EXPECT_EQ(0, mBoard->GetItemCount());
    // Read beforehand so the check holds whichever way the setting starts.
    const bool snap = mBoard->IsSnapToGrid();
    EXPECT_TRUE(mBoard->ExecuteCommand(2855));
    EXPECT_NE(snap, mBoard->IsSnapToGrid());
}

// Fails in the middle of a command.
class ThrowingDelegate : public boardtest::BDRecordingDelegate {
public:
    // Any command that asks for the visible area fails here, inside the board's own call to its
    // delegate.
    Answer<KVGenericRect<int>> GetActiveVisibleArea(KVDisplayBoard&) override {
        throw std::runtime_error("no view");
    }
    void HandleCommandError(KVDisplayBoard&, std::exception_ptr error) override {
        try {
            // An exception_ptr gives no access to its message, so it is thrown again and caught by
            // its base type.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    }
    // One entry for each report, so a failure reported twice would show as two.
    std::vector<std::string> errors;
};

TEST_F(KVBoardCommandsTest, AFailingCommandIsReportedOnceAndAnsweredFalse) {
    // Before, a command that threw was answered as done.
    auto delegate = std::make_shared<ThrowingDelegate>();
    mBoard->AddDelegate(delegate);
    // The expected failure may write to stderr; that text is captured and dropped to keep the test
    // output readable. Each capture must be ended before another can start.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mBoard->ExecuteCommand(14));
    testing::internal::GetCapturedStderr();
    // Comparing the whole list checks the message and also that there was a single report.
    EXPECT_EQ(std::vector<std::string>{"no view"}, delegate->errors);
}

}  // namespace
