// The list manager's codes for adding, finding and removing items on one or two boards, and the
// item-kind registry's two refusals.
#include "script/Lists/KVListMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "script/Lists/KVItem.h"
#include "script/Lists/KVItemRegistry.h"
#include "script/Lists/KVListItem.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/script/support/SCListTesting.h"

namespace {

// The operation whose code is compared. Some of them need steps before it, which the switch in the
// test carries out.
enum class Op { kAdd, kAddAgain, kAddToSecond, kRemove, kRemoveUnshown, kRemoveEverywhere };

// One row of the table: the state before, the operation, its code and whether the typed list still
// holds the item.
struct ListCase {
    const char* name;
    Op operation;
    int boards;  // boards subscribed before the operation: 1 or 2
    int type;    // the item's type
    // The answer of the operation itself; codes of the adds that prepare it are not looked at.
    int code;
    bool inTypeList;  // the item is in its typed list afterwards
};

// A beat or structure point makes a body text, so the table runs on the text fixture as well.
class KVListMgrCodesTest : public FolioTesting::FTTextFixture,
                           public testing::WithParamInterface<ListCase> {};

// List items observe their values through the notification centre of the text fixture.
class KVListMgrTest : public FolioTesting::FTTextFixture {};

// Each row starts with a manager of its own, so only the steps of its operation decide the result.
// The test keeps its own pointer and a copy of the id, so both remain usable after the manager has
// dropped the item.
TEST_P(KVListMgrCodesTest, AnswersTheCodeOfTheTable) {
    const ListCase& c = GetParam();
    KVListMgr lists;
    const KVUUID first = lists.GetBoardIDForType(kBeatBoard);
    // With one board this is the nil id, so a row that adds to a second board has to ask for two.
    const KVUUID second = c.boards > 1 ? lists.GetBoardIDForType(kStoryMapBoard) : KVUUID::Nil();
    auto item = std::make_shared<KVListItem>(c.type);
    const KVUUID id = item->GetID();
    int code = 0;
    switch (c.operation) {
        case Op::kAdd:
            code = lists.AddItem(first, item);
            break;
        case Op::kAddAgain:
            lists.AddItem(first, item);
            code = lists.AddItem(first, item);
            break;
        case Op::kAddToSecond:
            lists.AddItem(first, item);
            code = lists.AddItem(second, item);
            // Two boards share one item, and the typed list holds it once, not once for each
            // board.
            EXPECT_EQ(1u, lists.GetItemList(c.type)->GetSize());
            break;
        case Op::kRemove:
            lists.AddItem(first, item);
            if (c.boards > 1) lists.AddItem(second, item);
            code = lists.RemoveItem(first, id);
            break;
        case Op::kRemoveUnshown:
            // Puts the item in its typed list without any board, so the board has nothing to
            // remove and the lookup misses.
            lists.AddItemToList(item);
            code = lists.RemoveItem(first, id);
            break;
        case Op::kRemoveEverywhere:
            lists.AddItem(first, item);
            if (c.boards > 1) lists.AddItem(second, item);
            code = lists.RemoveItemEverywhere(id);
            break;
    }
    EXPECT_EQ(c.code, code);
    int found = 0;
    // The list is asked for first, so a type without a list counts as not found and is not
    // searched.
    const bool typed = lists.GetItemList(c.type) && lists.FindItemInTypeList(id, c.type, found);
    EXPECT_EQ(c.inTypeList, typed);
}

// Removing an item from its last board also takes it out of the typed list, while a second board
// keeps it there: with one board the flag is false, with two it is true. A missed lookup leaves
// the typed list alone, even though no board shows the item.
INSTANTIATE_TEST_SUITE_P(
    Table, KVListMgrCodesTest,
    testing::Values(
        ListCase{"add", Op::kAdd, 1, kBeatListItem, kListAdded, true},
        ListCase{"add twice to one board", Op::kAddAgain, 1, kBeatListItem, kListAlreadyPresent, true},
        ListCase{"add to a second board", Op::kAddToSecond, 2, kStructurePointListItem, kListAdded, true},
        ListCase{"remove, the only board", Op::kRemove, 1, kBeatListItem, kListRemoved, false},
        ListCase{"remove from one of two boards", Op::kRemove, 2, kBeatListItem, kListRemoved, true},
        ListCase{"remove what the board does not show", Op::kRemoveUnshown, 1, kBeatListItem,
                 kListLookupMissed, true},
        ListCase{"remove everywhere", Op::kRemoveEverywhere, 2, kStructurePointListItem, kListRemoved, false},
        // Outside data: an item type no list takes is refused with a code.
        ListCase{"add an item of type 7", Op::kAdd, 1, 7, kListNotFound, false}));

// The two refusals have different codes, and neither may leave anything behind, so the size of the
// typed list is checked after both.
TEST_F(KVListMgrTest, AddingToABoardWithoutListOrWithoutItemAnswersACode) {
    // Before, a board id without subscriber list was dereferenced.
    KVListMgr lists;
    EXPECT_EQ(kListNotFound, lists.AddItem(KVUUID::Create(), std::make_shared<KVListItem>(kBeatListItem)));
    EXPECT_EQ(kListEmptyItem, lists.AddItem(lists.GetBoardIDForType(kBeatBoard), nullptr));
    EXPECT_EQ(0u, lists.GetItemList(kBeatListItem)->GetSize());
}

TEST_F(KVListMgrTest, LookupsAndBoardTypes) {
    KVListMgr lists;
    // Starts at a number other than -1, so the check below proves that a missed lookup writes the
    // type.
    int type = 5;
    EXPECT_EQ(nullptr, lists.FindItem(KVUUID::Create(), type));
    EXPECT_EQ(-1, type);
    EXPECT_EQ(-1, lists.GetSubscriberType(KVUUID::Create()));
    EXPECT_EQ(KVUUID::Nil(), lists.GetFirstSubscriberOfType(kStoryMapBoard));
    // GetBoardIDOfType only looks and answers nil, whereas GetBoardIDForType makes the board's
    // list on first use and answers the same id from then on. The empty list of subscribers below
    // shows that no lookup made one.
    EXPECT_EQ(KVUUID::Nil(), lists.GetBoardIDOfType(kNavigatorBoard));
    EXPECT_TRUE(lists.GetSubscribers().empty());
    const KVUUID map = lists.GetBoardIDForType(kStoryMapBoard);
    EXPECT_EQ(map, lists.GetBoardIDForType(kStoryMapBoard));
    EXPECT_EQ(kStoryMapBoard, lists.GetSubscriberType(map));
    EXPECT_EQ(map, lists.GetFirstSubscriberOfType(kStoryMapBoard));
    EXPECT_EQ(map, lists.GetSubscriberList(map)->GetBoardID());
    int result = 0;
    // A type that cannot be made gives a null pointer along with the code; the next call
    // overwrites the code with its own.
    EXPECT_EQ(nullptr, lists.CreateItem(4, result));
    EXPECT_EQ(kListCreateFailed, result);
    EXPECT_NE(nullptr, lists.CreateItem(kScriptLocationListItem, result));
    EXPECT_EQ(kListCreated, result);
}

// Taking an item off a board has to drop its display item too, or the item would go on announcing
// changes to a board that no longer lists it. The test's own pointer keeps the item alive after
// the manager lets it go, so its count can still be read.
TEST_F(KVListMgrTest, RemovingFromABoardDropsTheItemsDisplayItemThere) {
    ScriptTesting::SCItemKindsScope kinds;
    KVListMgr lists;
    const KVUUID board = lists.GetBoardIDForType(kBeatBoard);
    auto item = std::make_shared<KVListItem>(kBeatListItem);
    lists.AddItem(board, item);
    item->GetOrCreateDisplayItem(board, 0, nullptr);
    ASSERT_EQ(1u, item->GetDisplayCount());
    lists.RemoveItem(board, item->GetID());
    EXPECT_EQ(0u, item->GetDisplayCount());
}

// The registry is one object for the whole process, so whatever a test defines stays until it is
// taken out. Both refusals are exceptions, and their texts are compared because the display item
// tests rely on the first one too.
TEST(KVItemRegistryTest, RefusesAnUnknownNameAndASecondDefinition) {
    KVItemRegistry& registry = KVItemRegistry::GetInstance();
    try {
        registry.Create("");
        ADD_FAILURE() << "made an item of no class";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string("create: key not registered"), error.what());
    }
    registry.DefineItem("TestOnlyItem", [] { return std::make_shared<KVItem>(); });
    try {
        registry.DefineItem("TestOnlyItem", [] { return std::make_shared<KVItem>(); });
        ADD_FAILURE() << "defined a name twice";
    } catch (const std::logic_error& error) {
        // std::invalid_argument is a std::logic_error as well and would be caught here, so the
        // text tells the two refusals apart.
        EXPECT_EQ(std::string("DefineItem: name already registered"), error.what());
    }
    // Takes the name out again; otherwise a second run in the same process would fail at the first
    // definition.
    registry.Unregister("TestOnlyItem");
}

}  // namespace
