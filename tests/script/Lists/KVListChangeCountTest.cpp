// Change counts of list items, their display items and lists: every change moves them, a store of
// what is already held moves nothing, and a body's edits reach its item.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Notify/KVValueBase.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Lists/KVAttributeValueText.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVItemList.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVMetaData.h"
#include "script/Paragraphs/KVSubordinateTo.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/script/support/SCListTesting.h"

namespace {

// A beat with a title, a page goal, a body with words and a display item on one board whose
// fourth area has the focus.
struct ItemUnderTest {
    // Order matters here: the words go in before the undo manager is attached, so this first text
    // is not an edit the manager was there to record. The display item comes last because its
    // focus area can be set only once it exists.
    ItemUnderTest() {
        item.FindValue(kTitleAttributeKey)->SetValue("Midpoint");
        item.SetPageGoal(1.0);
        Body().SetText(KVString("They meet."), KVRangeSpec(0, Body().GetTextLength()));
        Body().SetUndoMgr(&undo);
        display = item.GetOrCreateDisplayItem(board, 0, nullptr);
        // Areas count from zero, so 3 is the fourth. The focus area rows below depend on it:
        // storing 1 or clearing the area then is a real change, while storing 3 again is not.
        display->SetFocusArea(3);
    }
    // Gives a reference into the text the item holds, going through two pointers that are not
    // tested, so the item's kind must have a content value with a text in it.
    KVFolioText& Body() { return *item.FindValue(kContentAttributeKey)->GetValue(); }

    // Members are built top to bottom and destroyed in reverse. The kinds scope is therefore in
    // place before the item is made and outlasts it, and the undo manager, whose address the body
    // is given, is still alive when the item goes.
    ScriptTesting::SCItemKindsScope kinds;
    KVUndoMgr undo;
    KVListItem item{kBeatListItem};
    // A fresh id serves as the board's key; no board object is made for it, and null is passed
    // where the display item is created.
    const KVUUID board = KVUUID::Create();
    // Shared ownership keeps the display item usable here even after a row has released it from
    // the item.
    std::shared_ptr<KVItem> display;
};

struct ChangeCase {
    const char* name;
    // Takes the whole set-up rather than the item, because some rows reach in through the body,
    // the board id or the display item.
    std::function<void(ItemUnderTest&)> change;
};

// The text fixture supplies the test base, so the parameter interface is added alone. The plain
// TEST_F tests below use the same fixture and must not call GetParam, which has no value there.
class KVListItemChangeCountTest : public FolioTesting::FTTextFixture,
                                  public testing::WithParamInterface<ChangeCase> {};

TEST_P(KVListItemChangeCountTest, EveryChangeMovesTheItemsCount) {
    ItemUnderTest under;
    // Read after the set-up is complete, since filling the item moves the count too. The check
    // asks for a difference and not for one step, as a single change may move the count more than
    // once.
    const KVListItem::ChangeCount before = under.item.GetChangeCount();
    GetParam().change(under);
    EXPECT_NE(before, under.item.GetChangeCount());
}

// Each row has to leave the item different from what the set-up made: the goal goes from 1.0 to
// 2.0, the title from "Midpoint" to "End". A row that stored the held value again would fail.
INSTANTIATE_TEST_SUITE_P(
    Mutators, KVListItemChangeCountTest,
    testing::Values(
        ChangeCase{"title", [](ItemUnderTest& u) { u.item.FindValue(kTitleAttributeKey)->SetValue("End"); }},
        ChangeCase{"colour", [](ItemUnderTest& u) { u.item.SetColor(KVColor::Red); }},
        // The number and colour values store silently: no report reaches the item.
        ChangeCase{"page goal stored silently",
                   [](ItemUnderTest& u) { u.item.FindValue(kPageGoalAttributeKey)->SetValue(7.0); }},
        ChangeCase{"page goal from text",
                   [](ItemUnderTest& u) { u.item.FindValue(kPageGoalAttributeKey)->FromString("3"); }},
        ChangeCase{"colour stored silently",
                   [](ItemUnderTest& u) { u.item.FindValue(kColorAttributeKey)->SetValue(KVColor::Blue); }},
        ChangeCase{"page goal label",
                   [](ItemUnderTest& u) { u.item.FindValue(kPageGoalLabelAttributeKey)->SetValue("x"); }},
        ChangeCase{"page goal", [](ItemUnderTest& u) { u.item.SetPageGoal(2.0); }},
        ChangeCase{"page goal cleared", [](ItemUnderTest& u) { u.item.ClearPageGoal(); }},
        ChangeCase{"link", [](ItemUnderTest& u) { u.item.SetSubordinateTo(KVSubordinateTo::kBeat, 1, 2); }},
        ChangeCase{"link object",
                   [](ItemUnderTest& u) {
                       u.item.SetSubordinateTo(KVSubordinateTo(KVSubordinateTo::kScene, 3, 4));
                   }},
        ChangeCase{"id", [](ItemUnderTest& u) { u.item.SetID(KVUUID::Create()); }},
        ChangeCase{"id text", [](ItemUnderTest& u) { u.item.SetID(KVUUID::ToString(KVUUID::Create())); }},
        ChangeCase{"body replaced",
                   [](ItemUnderTest& u) {
                       u.item.FindValue(kContentAttributeKey)->SetValue(std::make_shared<KVFolioText>());
                   }},
        ChangeCase{"body typed",
                   [](ItemUnderTest& u) { u.Body().SetText(KVString("Rain."), KVRangeSpec(0, 3)); }},
        ChangeCase{"body formatted",
                   [](ItemUnderTest& u) {
                       // The range covers "They" in "They meet."; the letters stay as they are, so
                       // the styling alone has to move the count.
                       u.Body().ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), KVRangeSpec(0, 4),
                                              KVFolioText::UndoRecording::kRecord);
                   }},
        ChangeCase{"display item made",
                   [](ItemUnderTest& u) { u.item.GetOrCreateDisplayItem(KVUUID::Create(), 0, nullptr); }},
        ChangeCase{"display item released", [](ItemUnderTest& u) { u.item.RemoveDisplayItem(u.board); }},
        ChangeCase{"metadata made", [](ItemUnderTest& u) { u.item.GetOrCreateMetaData(KVUUID::Create()); }},
        ChangeCase{
            "metadata stored",
            [](ItemUnderTest& u) { u.item.SetMetaData(KVUUID::Create(), std::make_shared<KVMetaData>()); }},
        ChangeCase{"display rectangle",
                   [](ItemUnderTest& u) {
                       // The change is made on the display item while the count is read from the
                       // list item, so this row checks that the change is passed up.
                       u.display->SetRect({5, 5, 300, 80}, 0);
                   }}),
    [](const testing::TestParamInfo<ChangeCase>& info) {
        // Test names may hold only letters, digits and underscores, so "page goal cleared" becomes
        // "page_goal_cleared". The rows' names must stay different from each other after this
        // replacement.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Before, a body's edits moved only the text's own mark: the item looked unchanged.
TEST_F(KVListItemChangeCountTest, ABodyEditAndItsUndoAndRedoReachTheItem) {
    ItemUnderTest under;
    KVListItem::ChangeCount last = under.item.GetChangeCount();
    // Compares with the last count seen and then remembers the new one, so each call answers for
    // the time since the previous call. A second call in a row gives false, which the last line of
    // the test relies on.
    const auto moved = [&] {
        const KVListItem::ChangeCount now = under.item.GetChangeCount();
        const bool changed = now != last;
        last = now;
        return changed;
    };
    // Puts the caret after "The", so typing "y" makes "Theyy meet.".
    under.Body().SetSelection(KVRangeSpec(3), KVFolioText::CaretDisplay::kHidden);
    under.Body().TypeText(KVString("y"));
    EXPECT_TRUE(moved());
    // Stops the test here if nothing was recorded, as the undo and redo steps would then prove
    // nothing.
    ASSERT_TRUE(under.undo.CanUndo());
    under.undo.Undo();
    EXPECT_TRUE(moved());
    under.undo.Redo();
    EXPECT_TRUE(moved());
    EXPECT_FALSE(moved());
}

TEST_F(KVListItemChangeCountTest, StoringWhatIsHeldMovesNothing) {
    ItemUnderTest under;
    const KVListItem::ChangeCount before = under.item.GetChangeCount();
    under.item.FindValue(kTitleAttributeKey)->SetValue("Midpoint");
    // The set-up stores no colour, so this row takes white to be what a new beat holds.
    under.item.SetColor(KVColor::White);
    under.item.SetPageGoal(1.0);
    under.item.SetID(under.item.GetID());
    // The set-up already made a display item for this board, so the call finds that one and adds
    // none.
    under.item.GetOrCreateDisplayItem(under.board, 0, nullptr);
    // Type -1 stores the rectangle as asked, without the clamping of a board type, so the held
    // rectangle comes back unaltered.
    under.display->SetRect(under.display->GetRect(), -1);
    under.display->SetFocusArea(3);
    under.display->SetActive(true);
    EXPECT_EQ(before, under.item.GetChangeCount());
}

// The changes of a display item: each moves its own count and its list item's display count.
struct DisplayCase {
    const char* name;
    // Receives the display item alone, so the list item's display count can move only by way of
    // the link between the two.
    std::function<void(KVItem&)> change;
};

class KVItemChangeCountTest : public FolioTesting::FTTextFixture,
                              public testing::WithParamInterface<DisplayCase> {};

TEST_P(KVItemChangeCountTest, EveryChangeMovesTheItemsAndItsListItemsDisplayCount) {
    ItemUnderTest under;
    const std::uint64_t own = under.display->GetChangeCount();
    const std::uint64_t shown = under.item.GetDisplayChangeCount();
    GetParam().change(*under.display);
    EXPECT_NE(own, under.display->GetChangeCount());
    // The row that unlinks the list item leaves nothing here to report to, so for it the display
    // item's own count is the one checked.
    if (under.display->GetListItem()) {
        EXPECT_NE(shown, under.item.GetDisplayChangeCount());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mutators, KVItemChangeCountTest,
    testing::Values(DisplayCase{"rect",
                                [](KVItem& i) {
                                    i.SetRect({1, 2, 200, 40}, 0);
                                }},
                    DisplayCase{"story map rect",
                                [](KVItem& i) {
                                    // Under type 2 the rectangle stays 30 by 12 while the
                                    // displayed one becomes a 30 by 30 square.
                                    i.SetRect({1, 2, 30, 12}, 2);
                                }},
                    DisplayCase{"offset",
                                [](KVItem& i) {
                                    i.Offset(5, 0, {0, 0}, 0);
                                }},
                    DisplayCase{"active", [](KVItem& i) { i.SetActive(false); }},
                    DisplayCase{"selected", [](KVItem& i) { i.SetSelected(true); }},
                    DisplayCase{"was selected", [](KVItem& i) { i.SetWasSelected(true); }},
                    DisplayCase{"focus", [](KVItem& i) { i.SetFocus(true); }},
                    DisplayCase{"drag mark", [](KVItem& i) { i.SetDragMark(true); }},
                    DisplayCase{"marked for remove", [](KVItem& i) { i.SetMarkedForRemove(true); }},
                    DisplayCase{"context target", [](KVItem& i) { i.SetContextTarget(true); }},
                    DisplayCase{"index", [](KVItem& i) { i.SetIndex(4); }},
                    DisplayCase{"focus area", [](KVItem& i) { i.SetFocusArea(1); }},
                    DisplayCase{"focus area cleared", [](KVItem& i) { i.ClearFocusArea(); }},
                    DisplayCase{"board",
                                [](KVItem& i) {
                                    // Only compared, never followed: any address names another board.
                                    static int another = 0;
                                    // The item keeps this pointer after the lambda returns; static
                                    // storage keeps the address taken, so no other object can come
                                    // to share it.
                                    i.SetBoard(reinterpret_cast<KVDisplayBoard*>(&another));
                                }},
                    DisplayCase{"list item unlinked", [](KVItem& i) { i.SetListItem(nullptr); }}),
    [](const testing::TestParamInfo<DisplayCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(KVListItemChangeCountTest, AListsCountMovesWithEachItemAddedOrRemovedOnly) {
    KVItemList list(0);
    const auto beat = std::make_shared<KVListItem>(kBeatListItem);
    std::uint64_t last = list.GetChangeCount();
    const auto moved = [&] {
        const bool changed = list.GetChangeCount() != last;
        last = list.GetChangeCount();
        return changed;
    };
    EXPECT_EQ(KVList::kAdded, list.AddItem(beat));
    EXPECT_TRUE(moved());
    EXPECT_EQ(KVList::kAlreadyPresent, list.AddItem(beat));
    EXPECT_FALSE(moved());
    EXPECT_EQ(KVList::kEmptyItem, list.AddItem(nullptr));
    EXPECT_FALSE(moved());
    // A newly created id matches no item in the list, so nothing is removed although the beat is
    // still there.
    EXPECT_EQ(KVList::kNothingRemoved, list.RemoveItem(KVUUID::Create()));
    EXPECT_FALSE(moved());
    EXPECT_EQ(KVList::kRemoved, list.RemoveItem(beat->GetID()));
    EXPECT_TRUE(moved());
    // What is stored through a writable map is not seen: handing one out is a change.
    std::as_const(list).GetItemMap();
    EXPECT_FALSE(moved());
    // The beat was removed above and is put back directly in the map, past AddItem; it is the call
    // for the writable map that moves the count.
    list.GetItemMap()[beat->GetID()] = beat;
    EXPECT_TRUE(moved());
    list.GetNumberMap()[1] = beat;
    EXPECT_TRUE(moved());
}

TEST_F(KVListItemChangeCountTest, AValueMovesOnlyItsOwnersCountAndNoneOnceTheOwnerIsGone) {
    auto item = std::make_unique<KVListItem>(kBeatListItem);
    std::shared_ptr<KVValueBase> held;
    item->ForEachAttribute([&](const KVKeyBase& key, KVValueBase&) {
        // Keys are matched by address. The walk hands out a plain reference, so the shared pointer
        // is fetched from the table to keep the value alive after the item is destroyed.
        if (&key == &kTitleAttributeKey) held = item->GetAttributes().at(&key);
    });
    ASSERT_NE(nullptr, held);
    auto& title = dynamic_cast<KVAttributeValue<KVString>&>(*held);
    const KVListItem::ChangeCount before = item->GetChangeCount();
    // A copy takes the value but not the tie to the item, so storing in it leaves the item's count
    // alone. That lets the same earlier count serve for the check on the original below.
    KVAttributeValue<KVString> copy(title);
    copy.SetValue("Copied");
    EXPECT_EQ(before, item->GetChangeCount());
    title.SetValue("Own");
    EXPECT_NE(before, item->GetChangeCount());
    // A value that outlives its item moves no count of the item's.
    item.reset();
    // With the owner gone the value still keeps its own count, and here exactly one step is
    // expected for one store.
    const std::uint64_t count = title.GetChangeCount();
    title.SetValue("Orphan");
    EXPECT_EQ(count + 1, title.GetChangeCount());
}

}  // namespace
