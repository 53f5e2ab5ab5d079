// What the beat board's card menus do on the model: colours in one step, page goals removed and
// announced together, and beats and structure points converted into one another.
#include "boards/Beat/KVBeatDisplayBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Events/KVMouseEvent.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVClipboardType.h"
#include "script/Lists/KVAttributeValueText.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Paragraphs/KVSubordinateTo.h"
#include "script/Script/KVScript.h"
#include "tests/app/support/APContextMenuDoubles.h"
#include "tests/boards/support/BDBoardFixture.h"
#include "tests/support/KVMemoryClipboard.h"

namespace {

class KVBeatBoardMenusTest : public boardtest::BDBoardFixture {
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
    // Makes a card with exactly the given rectangle, neither focused nor selected. NewListItem
    // takes only an origin, so the size is set afterwards, and the selection is cleared so that
    // each test starts from one it built itself. Kind 0 is a beat and kind 2 a structure point.
    KVUUID Card(int kind, KVGenericRect<int> rect) {
        const KVUUID id = mBoard->NewListItem({rect.x, rect.y}, kind);
        mBoard->SetItemRect(*mBoard->GetItem(id), rect);
        mBoard->GetItem(id)->ClearFocusArea();
        mBoard->UnSelectAll();
        return id;
    }
    // Reads the colour from the list item's attribute, not from anything drawn. The id must still
    // be on the board: GetListItem answers null for a card that is gone, and this goes straight
    // through the pointer.
    KVColor ColorOf(const KVUUID& id) const {
        return mBoard->GetListItem(id)->FindValue(kColorAttributeKey)->GetValue();
    }

    std::unique_ptr<KVScript> mScript;
    KVBeatDisplayBoard* mBoard = nullptr;
};

TEST_F(KVBeatBoardMenusTest, AColourGoesToEverySelectedCard) {
    const KVUUID a = Card(0, {0, 0, 240, 100});
    const KVUUID b = Card(0, {400, 0, 240, 100});
    // This card is never selected, so it shows that the colour doesn't spread past the selection.
    const KVUUID c = Card(0, {800, 0, 240, 100});
    mBoard->SelectItemByID(a);
    mBoard->SelectItemByID(b);
    const KVColor red(0xFFFF, 0, 0);
    mBoard->ApplyColorToSelection(red);
    EXPECT_EQ(red, ColorOf(a));
    EXPECT_EQ(red, ColorOf(b));
    EXPECT_EQ(KVColor::White, ColorOf(c));
    // A colour the cards already have changes nothing.
    mBoard->ApplyColorToSelection(red);
    EXPECT_EQ(red, ColorOf(a));
}

TEST_F(KVBeatBoardMenusTest, RemovingPageGoalsAnnouncesBothCardsInOneMessage) {
    const KVUUID a = Card(0, {0, 0, 240, 100});
    const KVUUID b = Card(0, {400, 0, 240, 100});
    const KVUUID c = Card(0, {800, 0, 240, 100});
    mScript->SetItemPageGoal(a, 2);
    mScript->SetItemPageGoal(b, 3);
    // A selected card without a goal is not enough for HasSelectedPageGoal; goals on cards outside
    // the selection don't count either.
    mBoard->SelectItemByID(c);
    EXPECT_FALSE(mBoard->HasSelectedPageGoal());
    // SelectItemByID adds to the selection, so c stays selected too and the removal also meets a
    // card that has no goal.
    for (const KVUUID& id : {a, b}) mBoard->SelectItemByID(id);
    EXPECT_TRUE(mBoard->HasSelectedPageGoal());
    // Made only after the goals are set, so that the count below covers just what the removal
    // posts.
    boardtest::BDMessageRecorder recorder;
    mBoard->RemoveSelectedPageGoals();
    EXPECT_EQ(1, std::count(recorder.messages.begin(), recorder.messages.end(), KVBeatStatus::kSubToChanged));
    for (const KVUUID& id : {a, b}) {
        // The removal shows in two places that must agree: the card is no longer subordinate to a
        // page goal, and its goal attribute reads -1.
        EXPECT_NE(KVSubordinateTo::kPageGoal, mBoard->GetListItem(id)->GetSubordinateTo().GetType());
        EXPECT_EQ(-1.0, mBoard->GetListItem(id)->FindValue(kPageGoalAttributeKey)->GetValue());
    }
    EXPECT_FALSE(mBoard->HasSelectedPageGoal());
}

// The selection mixes a beat with a card that already has the wanted kind. The structure point
// keeps its id, while the beat is removed and a new card with a new id takes over its title,
// colour, goal and rectangle.
TEST_F(KVBeatBoardMenusTest, ConvertingKeepsTheStructurePointAndReplacesTheBeat) {
    const KVUUID beat = Card(0, {100, 100, 300, 150});
    const KVUUID point = Card(2, {500, 100, 240, 100});
    mBoard->GetListItem(beat)->FindValue(kTitleAttributeKey)->SetValue(KVString("Midpoint"));
    mBoard->GetListItem(beat)->SetColor(KVColor(0, 0xFFFF, 0));
    mScript->SetItemPageGoal(beat, 2.5);
    mBoard->SelectItemByID(beat);
    mBoard->SelectItemByID(point);
    boardtest::BDMessageRecorder recorder;
    mBoard->ConvertSelection(2);
    EXPECT_EQ(nullptr, mBoard->GetListItem(beat));
    EXPECT_EQ(1, std::count(recorder.messages.begin(), recorder.messages.end(), KVBeatStatus::kRemoved));
    ASSERT_EQ(2, mBoard->GetSelectedCount());
    EXPECT_TRUE(mBoard->IsItemSelected(point));
    // The new card's id can't be known beforehand, so it is found as the selected card that isn't
    // the old structure point.
    KVUUID made;
    for (const KVUUID& id : mBoard->GetSelectedItems())
        if (id != point) made = id;
    const std::shared_ptr<KVListItem> copy = mBoard->GetListItem(made);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(2, copy->GetType());
    EXPECT_EQ("Midpoint", copy->FindValue(kTitleAttributeKey)->GetValue().StdString());
    EXPECT_EQ(KVColor(0, 0xFFFF, 0), copy->FindValue(kColorAttributeKey)->GetValue());
    EXPECT_EQ(2.5, copy->FindValue(kPageGoalAttributeKey)->GetValue());
    // The beat was given 300 by 150 rather than a new card's usual 240 by 100, so a copy that lost
    // its size would fail here.
    EXPECT_EQ(KVGenericRect<int>(100, 100, 300, 150), mBoard->GetItem(made)->GetRect());
    EXPECT_EQ(2, mBoard->GetItemCount());
}

}  // namespace

// ---- The context menus shown by a context click ----

class KVBeatBoardContextMenuTest : public KVBeatBoardMenusTest {
protected:
    void SetUp() override {
        KVBeatBoardMenusTest::SetUp();
        auto clipboard = std::make_unique<kvtest::MemoryClipboard>();
        // SetInstance takes the clipboard over on the next line; this pointer lets the tests fill
        // it and is good until Reset in TearDown.
        mClipboard = clipboard.get();
        KVClipboardImp::SetInstance(std::move(clipboard));
        // The view's hit test, as the window's board view answers it.
        mBoard->AddDelegate(mDelegate);
    }
    void TearDown() override {
        // The board looks at the clipboard to enable Paste, so the script and its board go first
        // and the clipboard after them.
        KVBeatBoardMenusTest::TearDown();
        KVClipboardImp::Reset();
    }
    // A context click at the board point with the menu answering the id (0: dismissed).
    void ContextClick(KVGenericPoint<int> at, int answer) {
        // The answer has to be in place before the events are sent, because the menu is shown and
        // answered while they are handled.
        mMenus.answer = answer;
        const KVMouseEvent event(false, false, false, 0, 1, at, false);
        mBoard->RightMouseDown(event, {70, 80});
        mBoard->RightMouseUp(event, {70, 80});
    }
    // "title id on|off" per entry, sub-entries in brackets, marks as "*".
    static std::string Describe(const KVContextMenuItem::ItemList& items) {
        // Flattens a menu into one string, so that a single comparison checks titles, order, ids,
        // states and nesting. A separator reads "- 0 off", and a marked entry like "Custom... 1442
        // on*".
        std::string text;
        for (const auto& item : items) {
            if (!text.empty()) text += ", ";
            text += item->title + " " + std::to_string(item->commandID) + (item->enabled ? " on" : " off");
            if (item->marked) text += "*";
            // Calls itself for the sub-entries, and puts the brackets after the parent's own state
            // and mark.
            if (!item->subItems.empty()) text += " [" + Describe(item->subItems) + "]";
        }
        return text;
    }
    // Looks at the top level only; a mark inside a submenu would not be found.
    std::vector<std::string> Marked(const KVContextMenuItem::ItemList& items) {
        std::vector<std::string> marked;
        for (const auto& item : items)
            if (item->marked) marked.push_back(item->title);
        return marked;
    }

    apptest::ContextMenuRecorder mMenus;
    kvtest::MemoryClipboard* mClipboard = nullptr;
    std::shared_ptr<boardtest::BDRecordingDelegate> mDelegate =
        std::make_shared<boardtest::BDRecordingDelegate>();
};

TEST_F(KVBeatBoardContextMenuTest, TheBoardMenuEnablesPasteForClipboardDataAndTheAlignmentsForASelection) {
    const std::string align =
        "Align Selected 2856 on [To Grid 2857 off, - 0 off, Make Column 2861 off, "
        "Make Row 2863 off, Cascade 2859 off]";
    // The entries that make new cards depend on neither selection nor clipboard, so the same tail
    // serves both comparisons.
    const std::string rest =
        ", - 0 off, New Beat 2800 on, New Structure Point 2801 on, "
        "New Beat from Image... 5013 on";
    // Null asks for the board's own menu, a list item for that card's. With nothing selected the
    // "Align Selected" parent stays enabled and only its sub-entries are off.
    EXPECT_EQ(align + ", - 0 off, Paste 2851 off" + rest, Describe(mBoard->GetItemContextMenuItems(nullptr)));
    mClipboard->data[KVClipboardType::kPlainTextTypeString] = "A beat";
    const KVUUID a = Card(0, {0, 0, 240, 100});
    const KVUUID b = Card(0, {400, 0, 240, 100});
    mBoard->SelectItemByID(a);
    mBoard->SelectItemByID(b);
    EXPECT_EQ(
        "Align Selected 2856 on [To Grid 2857 on, - 0 off, Make Column 2861 on, Make Row 2863 on, "
        "Cascade 2859 on], - 0 off, Paste 2851 on" +
            rest,
        Describe(mBoard->GetItemContextMenuItems(nullptr)));
}

TEST_F(KVBeatBoardContextMenuTest, TheCardMenuNamesTheConversionAndMarksTheOneSelectedCardsColour) {
    const KVUUID beat = Card(0, {0, 0, 240, 100});
    const KVUUID point = Card(2, {400, 0, 240, 100});
    mBoard->SelectItemByID(beat);
    const auto menu = mBoard->GetItemContextMenuItems(mBoard->GetListItem(beat));
    // Guards the fixed positions read below; a shorter menu ends the test here.
    ASSERT_GE(menu.size(), 5u);
    EXPECT_EQ("Remove Page Goal 2850 off", Describe({menu[1]}));
    EXPECT_EQ("Convert to Structure Point 2853 on", Describe({menu[2]}));
    // A white card is marked as None; without a picker "Custom..." is disabled.
    EXPECT_EQ(std::vector<std::string>{"None"}, Marked(menu));
    EXPECT_EQ("Custom... 1442 off", Describe({menu.back()}));
    // Eighteen entries in all, so adding or dropping one means changing this sum too.
    EXPECT_EQ(4u + 13u + 1u, menu.size());

    // This picker refuses every colour, yet "Custom..." becomes enabled: the menu asks only
    // whether there is a picker.
    mBoard->SetColorPicker([](const KVColor&, KVColor&) { return false; });
    mScript->SetItemPageGoal(point, 4);
    mBoard->UnSelectAll();
    mBoard->SelectItemByID(point);
    // No menu entry has this colour, so the mark falls on "Custom..." instead of a named one.
    mBoard->GetListItem(point)->SetColor(KVColor(1, 2, 3));
    const auto other = mBoard->GetItemContextMenuItems(mBoard->GetListItem(point));
    EXPECT_EQ("Remove Page Goal 2850 on", Describe({other[1]}));
    EXPECT_EQ("Convert to Beat 2854 on", Describe({other[2]}));
    EXPECT_EQ(std::vector<std::string>{"Custom..."}, Marked(other));
    EXPECT_EQ("Custom... 1442 on*", Describe({other.back()}));
    // Two selected cards mark no colour.
    mBoard->SelectItemByID(beat);
    EXPECT_TRUE(Marked(mBoard->GetItemContextMenuItems(mBoard->GetListItem(point))).empty());
}

// Every enabled entry does what it names: a right click shows the menu at the window point and
// runs the choice there.
TEST_F(KVBeatBoardContextMenuTest, AChoiceFromTheMenusRunsItsCommand) {
    // On empty canvas: a new beat at the clicked point, snapped to the half grid.
    ContextClick({1005, 1009}, 2800);
    ASSERT_EQ(1u, mMenus.shown.size());
    EXPECT_EQ(KVGenericPoint<int>(70, 80), mMenus.shown.back().point);
    ASSERT_EQ(1, mBoard->GetItemCount());
    const KVUUID made = mBoard->GetStackingOrder().front();
    // The half grid is 20, and 1005 and 1009 both go to 50 * 20 = 1000. A card left at the clicked
    // point would fail both checks.
    EXPECT_EQ(1000, mBoard->GetItem(made)->GetRect().x);
    EXPECT_EQ(1000, mBoard->GetItem(made)->GetRect().y);

    // On a card: a colour for every selected card.
    const KVUUID a = Card(0, {0, 0, 240, 100});
    const KVUUID b = Card(0, {400, 400, 240, 100});
    mBoard->SelectItemByID(a);
    mBoard->SelectItemByID(b);
    // The point lies on the first card only. A context click on a selected card keeps the whole
    // selection, which is why the second card is coloured too.
    ContextClick({10, 10}, 1426);
    ASSERT_EQ(2u, mMenus.shown.size());
    // Command 1426 applies the menu colour at index 2.
    const KVColor red = KVColor::GetMenuColors()[2];
    EXPECT_EQ(red, ColorOf(a));
    EXPECT_EQ(red, ColorOf(b));
    // Converting the selection, then "Custom..." with a picker.
    mBoard->SetColorPicker([](const KVColor&, KVColor& chosen) {
        // The colour goes back through the reference, and true accepts it.
        chosen = KVColor(10, 20, 30);
        return true;
    });
    ContextClick({10, 10}, 1442);
    // This check has to come before the conversion, which replaces both cards: afterwards their
    // old ids lead to no list item and ColorOf would go through null.
    EXPECT_EQ(KVColor(10, 20, 30), ColorOf(a));
    ContextClick({10, 10}, 2853);
    // The new cards are reached through the selection, since a and b no longer name anything on
    // the board.
    ASSERT_EQ(2, mBoard->GetSelectedCount());
    for (const KVUUID& id : mBoard->GetSelectedItems()) EXPECT_EQ(2, mBoard->GetItem(id)->GetKind());
    // The submenu's column starts where the card menu was opened.
    ContextClick({410, 410}, 2861);
    const auto converted = mBoard->GetSelectedItems();
    // The cards started at x 0 and x 400, so an equal x proves that they were moved; the differing
    // y below proves that they form a column and not a pile.
    EXPECT_EQ(mBoard->GetItem(converted.front())->GetRect().x,
              mBoard->GetItem(converted.back())->GetRect().x);
    EXPECT_NE(mBoard->GetItem(converted.front())->GetRect().y,
              mBoard->GetItem(converted.back())->GetRect().y);

    // A dismissed menu changes nothing.
    const int cards = mBoard->GetItemCount();
    ContextClick({5000, 5000}, 0);
    EXPECT_EQ(cards, mBoard->GetItemCount());
    // Paste at the context point takes the clipboard's text as a card.
    mClipboard->data[KVClipboardType::kPlainTextTypeString] = "Pasted";
    ContextClick({5000, 5000}, 2851);
    EXPECT_EQ(cards + 1, mBoard->GetItemCount());
}
