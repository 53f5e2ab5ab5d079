// The lists of shared board items: the status code of every operation, both maps, and the state
// flag of every constructor.

#include "script/Lists/KVList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "script/Lists/KVItemList.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVSubscriberList.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

// Each call makes a new object, so two calls with one text give different beats with equal ids,
// which the tests for held ids depend on. A malformed text fails the test but does not stop it.
std::shared_ptr<KVListItem> Beat(const std::string& id) {
    KVUUID uuid;
    EXPECT_TRUE(KVUUID::FromString(id, uuid));
    return std::make_shared<KVListItem>(kBeatListItem, uuid);
}

// The ids differ only at their end and sort in the order kFirst, kSecond, kAbsent.
const std::string kFirst = "00000000-0000-4000-8000-000000000001";
const std::string kSecond = "00000000-0000-4000-8000-000000000002";
const std::string kAbsent = "00000000-0000-4000-8000-0000000000ff";

// Turns the text into the key the maps use; a malformed text is reported as a failure of the
// calling test.
KVUUID Id(const std::string& text) {
    KVUUID uuid;
    EXPECT_TRUE(KVUUID::FromString(text, uuid));
    return uuid;
}

// A subscriber list that counts the calls of its presence hook.
class CountingSubscriberList : public KVSubscriberList {
public:
    // Notes the id and passes the call on, so the list behaves as it would without the counting.
    int ItemAlreadyPresent(KVUUID id) override {
        hooked.push_back(id);
        return KVSubscriberList::ItemAlreadyPresent(id);
    }
    std::vector<KVUUID> hooked;
};

// Runs every test once for each kind of list, through the base class, so both kinds must give the
// same codes.
class KVListStatusTest : public FolioTesting::FTTextFixture,
                         public ::testing::WithParamInterface<const char*> {
protected:
    // The parameter is turned into a std::string because comparing two C strings with == would
    // compare their addresses. Any name but "item list" gives a subscriber list.
    std::unique_ptr<KVList> Make() const {
        if (std::string(GetParam()) == "item list") return std::make_unique<KVItemList>(2);
        return std::make_unique<KVSubscriberList>();
    }
};

// The second add is refused by a code, not an exception, and the map keeps its single entry.
TEST_P(KVListStatusTest, AddingTheSameItemTwiceAnswersAddedThenAlreadyPresent) {
    auto list = Make();
    const auto beat = Beat(kFirst);
    EXPECT_EQ(KVList::kAdded, list->AddItem(beat));
    EXPECT_EQ(KVList::kAlreadyPresent, list->AddItem(beat));
    EXPECT_EQ(1u, list->GetItemMap().size());
}

// Items count as the same by their id and not by their address. The numbers are written out here,
// which pins the values of the codes: 10 for added, 1 for already present, 9 for found.
TEST_P(KVListStatusTest, ADifferentObjectWithAHeldIdLeavesTheFirstInTheList) {
    auto list = Make();
    const auto first = Beat(kFirst);
    EXPECT_EQ(10, list->AddItem(first));
    EXPECT_EQ(1, list->AddItem(Beat(kFirst)));
    int status = 0;
    EXPECT_EQ(first, list->GetItem(Id(kFirst), status));
    EXPECT_EQ(9, status);
}

// The null pointer has to be noticed before the item is asked for its id.
TEST_P(KVListStatusTest, AnEmptyItemAnswersFiveAndAddsNothing) {
    auto list = Make();
    EXPECT_EQ(5, list->AddItem(nullptr));
    EXPECT_TRUE(list->GetItemMap().empty());
}

// 12 is the answer to a removal and 7 to an id that is not held. A second removal counts as the
// latter, so removing twice does no harm.
TEST_P(KVListStatusTest, RemovingAnAbsentIdAnswersSevenAlsoAfterARemoval) {
    auto list = Make();
    EXPECT_EQ(7, list->RemoveItem(Id(kAbsent)));
    list->AddItem(Beat(kFirst));
    EXPECT_EQ(12, list->RemoveItem(Id(kFirst)));
    EXPECT_EQ(7, list->RemoveItem(Id(kFirst)));
    EXPECT_TRUE(list->GetItemMap().empty());
}

// AddItem fills the map by id only; the test enters the numbers 4 and 9 itself. One removal takes
// out the entry in the id map and one number entry, 4, so an object held under two numbers remains
// under 9.
TEST_P(KVListStatusTest, OneRemovalErasesTheItemFromBothMaps) {
    auto list = Make();
    const auto beat = Beat(kFirst);
    list->AddItem(beat);
    list->GetNumberMap()[4] = beat;
    list->GetNumberMap()[9] = beat;
    EXPECT_EQ(12, list->RemoveItem(Id(kFirst)));
    EXPECT_TRUE(list->GetItemMap().empty());
    // The first entry in number order holding the object goes.
    ASSERT_EQ(1u, list->GetNumberMap().size());
    EXPECT_EQ(9u, list->GetNumberMap().begin()->first);
}

// The search goes through the numbers in rising order and compares ids. It has to step over the
// null pointer at 3, then removes 5 and stops, so 7 stays although its beat has the same id. The
// absent id makes the search pass the null pointer once more.
TEST_P(KVListStatusTest, AnIdHeldOnlyInTheNumberMapIsRemovedByItsFirstEntry) {
    auto list = Make();
    list->GetNumberMap()[3] = nullptr;
    list->GetNumberMap()[5] = Beat(kSecond);
    list->GetNumberMap()[7] = Beat(kSecond);
    EXPECT_EQ(12, list->RemoveItem(Id(kSecond)));
    ASSERT_EQ(2u, list->GetNumberMap().size());
    EXPECT_TRUE(list->GetNumberMap().contains(3));
    EXPECT_TRUE(list->GetNumberMap().contains(7));
    EXPECT_EQ(7, list->RemoveItem(Id(kAbsent)));
}

// A key whose pointer is null answers 2, the same code as a missing key, so a caller never gets
// the code for found together with a null pointer.
TEST_P(KVListStatusTest, AnEntryHoldingAnEmptyPointerIsNotFound) {
    auto list = Make();
    list->GetItemMap()[Id(kFirst)] = nullptr;
    int status = 0;
    EXPECT_EQ(nullptr, list->GetItem(Id(kFirst), status));
    EXPECT_EQ(2, status);
    EXPECT_EQ(nullptr, list->GetItem(Id(kAbsent), status));
    EXPECT_EQ(2, status);
}

// Read as a signed 32-bit number, 0xFFFFFFF0 would be -16 and come before 1. Unsigned it comes
// last, so the map begins with 1.
TEST_P(KVListStatusTest, NumbersAreComparedUnsigned) {
    auto list = Make();
    const auto high = Beat(kFirst);
    const auto low = Beat(kSecond);
    list->GetNumberMap()[0xFFFFFFF0u] = high;
    list->GetNumberMap()[1] = low;
    EXPECT_EQ(1u, list->GetNumberMap().begin()->first);
    int status = 0;
    EXPECT_EQ(high, list->GetItemByNumber(0xFFFFFFF0u, status));
    EXPECT_EQ(9, status);
    EXPECT_EQ(nullptr, list->GetItemByNumber(2, status));
    EXPECT_EQ(2, status);
}

// The higher id is added first, so an order of adding would put it in front.
TEST_P(KVListStatusTest, ItemsAreKeptInTheOrderOfTheirIds) {
    auto list = Make();
    list->AddItem(Beat(kSecond));
    list->AddItem(Beat(kFirst));
    ASSERT_EQ(2u, list->GetItemMap().size());
    EXPECT_EQ(Id(kFirst), list->GetItemMap().begin()->first);
}

// The hook answers 6, a code of its own, and adds nothing to the list.
TEST_P(KVListStatusTest, ThePresenceHookDoesNothing) {
    auto list = Make();
    EXPECT_EQ(6, list->ItemAlreadyPresent(Id(kFirst)));
    EXPECT_TRUE(list->GetItemMap().empty());
}

TEST_P(KVListStatusTest, TheStateFlagIsSet) {
    EXPECT_TRUE(Make()->GetStateFlag());
}

// Items added in rising, falling and mixed order of their ids, each id twice: the first of each
// id is held, the second answered as present, and the map holds them in the order of their ids,
// each under its own id.
TEST_P(KVListStatusTest, AnyOrderOfAddingHoldsEachIdOnceInIdOrder) {
    const std::vector<std::vector<int>> orders = {
        {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {3, 1, 5, 2, 4}, {2, 5, 1, 4, 3}};
    for (const std::vector<int>& order : orders) {
        auto list = Make();
        std::vector<std::shared_ptr<KVListItem>> first;
        // The first pass adds the beats, the second offers new objects with the same ids.
        for (const int pass : {0, 1}) {
            for (const int n : order) {
                // The number fills the last digit of the id, so it must stay below 10; two digits
                // would make the text too long.
                const auto beat = Beat("00000000-0000-4000-8000-00000000000" + std::to_string(n));
                EXPECT_EQ(pass == 0 ? KVList::kAdded : KVList::kAlreadyPresent, list->AddItem(beat)) << n;
                if (pass == 0) first.push_back(beat);
            }
        }
        ASSERT_EQ(order.size(), list->GetItemMap().size());
        int expected = 1;
        // The const view selects the const GetItemMap, so reading through it is covered as well.
        for (const auto& [id, item] : std::as_const(*list).GetItemMap()) {
            EXPECT_EQ(Id("00000000-0000-4000-8000-00000000000" + std::to_string(expected)), id);
            EXPECT_EQ(id, item->GetID());
            // Compares pointers: only the objects of the first pass are in this vector, so a beat
            // from the second pass in the map would not be found.
            const auto held = std::find(first.begin(), first.end(), item);
            EXPECT_NE(first.end(), held) << "the item added first stays";
            ++expected;
        }
    }
}

// The names are compared as text in Make, so a changed spelling of the first would quietly test
// the subscriber list twice.
INSTANTIATE_TEST_SUITE_P(BothKinds, KVListStatusTest, ::testing::Values("item list", "subscriber list"));

// Beats hold a body text, which needs the text engine.
class KVListTest : public FolioTesting::FTTextFixture {};

// Each constructor is called on its own, since one that left the flag unset would not show in the
// others.
TEST_F(KVListTest, EveryConstructorSetsTheStateFlag) {
    EXPECT_TRUE(KVItemList().GetStateFlag());
    EXPECT_TRUE(KVItemList(3).GetStateFlag());
    EXPECT_TRUE(KVSubscriberList().GetStateFlag());
    EXPECT_TRUE(KVSubscriberList(KVUUID::Create()).GetStateFlag());
}

// Without an argument an item list has the number -1 and a subscriber list the nil board id, which
// mark them as not assigned.
TEST_F(KVListTest, TheFieldsOfTheConstructors) {
    EXPECT_EQ(-1, KVItemList().GetNumber());
    EXPECT_EQ(3, KVItemList(3).GetNumber());
    EXPECT_EQ(KVUUID::Nil(), KVSubscriberList().GetBoardID());
    const KVUUID board = KVUUID::Create();
    EXPECT_EQ(board, KVSubscriberList(board).GetBoardID());
}

// The hook is called from AddItem for a held id alone, once and with that id. A first add must not
// reach it, which is why the record is checked between the two adds.
TEST_F(KVListTest, AnAddOfAHeldIdTellsThePresenceHookOnce) {
    CountingSubscriberList list;
    EXPECT_EQ(10, list.AddItem(Beat(kFirst)));
    EXPECT_TRUE(list.hooked.empty());
    EXPECT_EQ(1, list.AddItem(Beat(kFirst)));
    ASSERT_EQ(1u, list.hooked.size());
    EXPECT_EQ(Id(kFirst), list.hooked[0]);
}

// The weak pointer watches the beat without owning it. The inner block ends the list's life before
// the last check.
TEST_F(KVListTest, TheListSharesOwnershipOfItsItems) {
    std::weak_ptr<KVListItem> watched;
    {
        KVItemList list(0);
        auto beat = Beat(kFirst);
        watched = beat;
        // The pointer is moved into the list, so the list is the only owner left and the beat
        // lives or dies with it.
        list.AddItem(std::move(beat));
        EXPECT_FALSE(watched.expired());
    }
    EXPECT_TRUE(watched.expired());
}

}  // namespace
