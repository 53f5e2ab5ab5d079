// Character filters: equality by name, index and value; the hashes of a filter and of a set; the
// filter-set store, which keeps each set once and remembers a default.
#include "script/Characters/Filters/KVFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "script/Characters/Filters/KVFilterSetManager.h"
#include "script/Characters/Filters/KVNavCharacterFilterSetHasher.h"

namespace {

// Makes the shared pointer that a KVFilterSet holds; without a fourth argument the filter has no
// sub filter.
std::shared_ptr<KVFilter> Make(const std::string& name, int index, const std::string& value,
                               std::shared_ptr<KVFilter> sub = nullptr) {
    return std::make_shared<KVFilter>(name, index, value, std::move(sub));
}

// Expected hashes are worked out at run time, because std::hash may give other numbers with
// another standard library.
std::size_t StringHash(const std::string& text) {
    return std::hash<std::string>{}(text);
}

TEST(KVFilterTest, TheConstructorsFillTheFields) {
    const KVFilter empty;
    EXPECT_EQ("", empty.GetName());
    EXPECT_EQ(0, empty.GetIndex());
    EXPECT_EQ("", empty.GetValue());
    EXPECT_EQ(nullptr, empty.GetSubFilter());
    // A single string fills the value and not the name, which stays empty with index 0.
    const KVFilter match("female");
    EXPECT_EQ("", match.GetName());
    EXPECT_EQ(0, match.GetIndex());
    EXPECT_EQ("female", match.GetValue());
    const auto sub = std::make_shared<KVFilter>("x");
    const KVFilter full("Gender", 2, "female", sub);
    // The pointers themselves are compared: the filter shares the sub filter it was given and
    // makes no copy of it.
    EXPECT_EQ(sub, full.GetSubFilter());
}

TEST(KVFilterTest, TheHashIsTheStringHashOfNameAndIndexWithSeparators) {
    // The value takes no part in the hash, so "anything" hashes like an empty filter. Filters that
    // differ just in value collide, and equality has to tell them apart.
    EXPECT_EQ(StringHash("Gender:2:"), KVFilter("Gender", 2, "female", nullptr).Hash());
    EXPECT_EQ(StringHash(":0:"), KVFilter().Hash());
    EXPECT_EQ(StringHash(":0:"), KVFilter("anything").Hash());
}

TEST(KVFilterTest, TheSeparatorKeepsNameAndIndexApart) {
    // Joined without a separator both would read A12; with it they are "A:12:" and "A1:2:".
    const KVFilter a("A", 12, "v", nullptr);
    const KVFilter a1("A1", 2, "v", nullptr);
    EXPECT_NE(a.Hash(), a1.Hash());
    EXPECT_FALSE(a == a1);
    KVFilterSet set{std::make_shared<KVFilter>(a), std::make_shared<KVFilter>(a1)};
    EXPECT_EQ(2u, set.size());
}

struct EqualityCase {
    KVFilter left;
    KVFilter right;
    bool equal;
};

TEST(KVFilterTest, EqualityComparesNameIndexAndValueOnly) {
    const auto sub = std::make_shared<KVFilter>("sub");
    // The equal rows have a sub filter on the right side only, which shows that equality leaves it
    // out. The unequal rows change one thing each: the case of the name, the index, the case of
    // the value.
    const EqualityCase cases[] = {
        {KVFilter("Role", 1, "Lead", nullptr), KVFilter("Role", 1, "Lead", sub), true},
        {KVFilter("Role", 1, "Lead", nullptr), KVFilter("role", 1, "Lead", nullptr), false},
        {KVFilter("Role", 1, "Lead", nullptr), KVFilter("Role", 2, "Lead", nullptr), false},
        {KVFilter("Role", 1, "Lead", nullptr), KVFilter("Role", 1, "lead", nullptr), false},
        {KVFilter("x"), KVFilter("", 0, "x", sub), true},
    };
    for (const EqualityCase& c : cases) {
        EXPECT_EQ(c.equal, c.left == c.right) << c.left.GetName() << "/" << c.right.GetName();
        // Equal filters must hash alike, or a hashed set could keep both. Nothing is asked of
        // unequal ones, since "Lead" and "lead" differ and still share the hash of "Role:1:".
        if (c.equal) {
            EXPECT_EQ(c.left.Hash(), c.right.Hash());
        }
    }
}

TEST(KVFilterTest, FiltersThatDifferOnlyInTheirSubFilterAreOneKey) {
    KVFilterSet set;
    // Three separate objects end up as one entry, so the set compares the filters behind the
    // pointers and not the addresses.
    set.insert(Make("Role", 1, "Lead", std::make_shared<KVFilter>("a")));
    set.insert(Make("Role", 1, "Lead", std::make_shared<KVFilter>("b")));
    set.insert(Make("Role", 1, "Lead"));
    EXPECT_EQ(1u, set.size());
}

TEST(KVFilterSetHasherTest, TheEmptySetHashesAsTheEmptyText) {
    EXPECT_EQ(StringHash(""), KVNavCharacterFilterSetHasher{}(KVFilterSet{}));
}

TEST(KVFilterSetHasherTest, ASetHashesAsItsFiltersHashesInDecimalEachFollowedByASeparator) {
    // With a single filter the order of joining plays no part, so the exact text behind the hash
    // can be checked.
    const auto filter = Make("Gender", 2, "female");
    EXPECT_EQ(StringHash(std::to_string(filter->Hash()) + ":"),
              KVNavCharacterFilterSetHasher{}(KVFilterSet{filter}));
}

// Equal sets built in any order (and so iterating in any order) hash alike and compare equal.
TEST(KVFilterSetHasherTest, EqualSetsHashAlikeWhateverTheirInsertionOrder) {
    std::vector<std::shared_ptr<KVFilter>> filters;
    // The index differs in each of the 40 filters, so none are equal, while the seven names
    // repeat: Trait0 comes at 0, 7, 14 and so on.
    for (int i = 0; i < 40; ++i)
        filters.push_back(Make("Trait" + std::to_string(i % 7), i, "v" + std::to_string(i)));
    // The fixed seed repeats the same shuffles from run to run, so a failing round can be found
    // again.
    std::mt19937 random(7);
    const KVFilterSet first(filters.begin(), filters.end());
    for (int round = 0; round < 20; ++round) {
        std::shuffle(filters.begin(), filters.end(), random);
        // The bucket count asked for also changes, from 1 to 20, so the order of iteration can
        // vary for a second reason besides the order of insertion.
        KVFilterSet other(filters.begin(), filters.end(), round + 1);
        ASSERT_TRUE(KVFilterSetsEqual(first, other));
        EXPECT_EQ(KVNavCharacterFilterSetHasher{}(first), KVNavCharacterFilterSetHasher{}(other)) << round;
    }
}

TEST(KVFilterSetsEqualTest, SetsAreEqualWithTheSameNumberOfEqualFilters) {
    const KVFilterSet a{Make("R", 1, "x"), Make("G", 2, "y")};
    // Turned round and with a sub filter added under R, this still equals the first set, as
    // neither order nor sub filter counts.
    const KVFilterSet sameFilters{Make("G", 2, "y"), Make("R", 1, "x", Make("", 0, "sub"))};
    const KVFilterSet fewer{Make("R", 1, "x")};
    // G keeps its index and so its hash; y against z is found just by comparing the values.
    const KVFilterSet otherValue{Make("R", 1, "x"), Make("G", 2, "z")};
    EXPECT_TRUE(KVFilterSetsEqual(a, sameFilters));
    EXPECT_FALSE(KVFilterSetsEqual(a, fewer));
    // Asked this way round, each filter on the left is also on the right, so the sets differ by
    // their number alone.
    EXPECT_FALSE(KVFilterSetsEqual(fewer, a));
    EXPECT_FALSE(KVFilterSetsEqual(a, otherValue));
}

// GoogleTest builds a new fixture object for each test, so no stored set, default or current set
// carries over to the next.
class KVFilterSetManagerTest : public testing::Test {
protected:
    KVFilterSetManager<KVNavCharacterFilterSetHasher> mManager;
};

TEST_F(KVFilterSetManagerTest, ANewManagerHasNoSetsNoDefaultAndNoCurrentSet) {
    EXPECT_TRUE(mManager.GetFilterSets().empty());
    EXPECT_EQ(nullptr, mManager.GetDefaultFilterSet());
    EXPECT_EQ(nullptr, mManager.GetCurrentFilterSet());
}

TEST_F(KVFilterSetManagerTest, SetsKeepTheirOrderAndAnEqualSetIsStoredOnce) {
    const KVFilterSet first{Make("R", 1, "x")};
    const KVFilterSet second{Make("G", 1, "y")};
    // The address returned serves as the identity of the stored set: adding an equal set later
    // gives the same address back, a different set another one.
    const KVFilterSet* stored = mManager.AddFilterSet(first);
    EXPECT_NE(stored, mManager.AddFilterSet(second));
    EXPECT_EQ(stored, mManager.AddFilterSet(KVFilterSet{Make("R", 1, "x")}));
    ASSERT_EQ(2u, mManager.GetFilterSets().size());
    EXPECT_TRUE(KVFilterSetsEqual(first, mManager.GetFilterSets()[0]));
    EXPECT_TRUE(KVFilterSetsEqual(second, mManager.GetFilterSets()[1]));
    EXPECT_EQ(&mManager.GetFilterSets()[1], mManager.FindFilterSet(KVFilterSet{Make("G", 1, "y")}));
    // This set hashes like the stored one with y, because values are not hashed, so a lookup that
    // trusted the hash would wrongly find it.
    EXPECT_EQ(nullptr, mManager.FindFilterSet(KVFilterSet{Make("G", 1, "z")}));
}

TEST_F(KVFilterSetManagerTest, OnlyAStoredSetCanBeTheDefault) {
    const KVFilterSet stored{Make("R", 1, "x")};
    mManager.AddFilterSet(stored);
    // R is stored with x and not with y, so the request is refused and the default stays null.
    EXPECT_FALSE(mManager.SetDefaultFilterSet(KVFilterSet{Make("R", 1, "y")}));
    EXPECT_EQ(nullptr, mManager.GetDefaultFilterSet());
    // The argument is matched by equality, but the default then points at the set in the store,
    // not at this temporary one.
    EXPECT_TRUE(mManager.SetDefaultFilterSet(KVFilterSet{Make("R", 1, "x")}));
    EXPECT_EQ(&mManager.GetFilterSets()[0], mManager.GetDefaultFilterSet());
}

TEST_F(KVFilterSetManagerTest, StoredSetsStayWhereTheyAreWhileOthersAreAdded) {
    // Callers keep these addresses, so growing to 500 sets must not move the first. A container
    // that moved its elements to grow, as std::vector does, would fail here.
    const KVFilterSet* first = mManager.AddFilterSet(KVFilterSet{Make("R", 0, "0")});
    for (int i = 1; i < 500; ++i) mManager.AddFilterSet(KVFilterSet{Make("R", i, std::to_string(i))});
    EXPECT_EQ(first, &mManager.GetFilterSets().front());
    EXPECT_EQ(first, mManager.FindFilterSet(KVFilterSet{Make("R", 0, "0")}));
    EXPECT_EQ(500u, mManager.GetFilterSets().size());
}

}  // namespace

// Storing a set equal to a stored one (the same trait names, other choices) replaces it and makes
// it current: the store never holds two sets for one pair of traits.
TEST(KVFilterSetStoreTest, StoreReplacesTheEqualSetAndMakesItCurrent) {
    KVFilterSetManager<KVNavCharacterFilterSetHasher> manager;
    // The trait name is the filter's value and the choice sits in its sub filter. As equality
    // skips sub filters, Gender with female and Gender with male are equal sets.
    const auto set = [](const std::string& trait, const std::string& attribute) {
        return KVFilterSet{
            std::make_shared<KVFilter>("Trait", 0, trait, std::make_shared<KVFilter>(attribute))};
    };
    manager.Store(set("Gender", "female"));
    // An equal set is already there, so the count stays at 1 while the stored choice turns from
    // female to male.
    const KVFilterSet* stored = manager.Store(set("Gender", "male"));
    EXPECT_EQ(manager.GetFilterSets().size(), 1u);
    EXPECT_EQ(manager.GetCurrentFilterSet(), stored);
    EXPECT_EQ((*stored->begin())->GetSubFilter()->GetValue(), "male");
    manager.Store(set("Role", "lead"));
    EXPECT_EQ(manager.GetFilterSets().size(), 2u);
    EXPECT_EQ((*manager.GetCurrentFilterSet()->begin())->GetValue(), "Role");
}

// The sets of a renamed trait kept its old name and never matched the pair again.
TEST(KVFilterSetStoreTest, ARenamedValueIsRenamedInEverySetAndTheCurrentSetFollows) {
    KVFilterSetManager<KVNavCharacterFilterSetHasher> manager;
    // Two traits at index 0 and 1 plus a count, whose number sits in a sub filter. Between sets
    // made here just the two trait names decide equality, so lookups below may leave the attribute
    // empty.
    const auto set = [](const std::string& first, const std::string& second, const std::string& attribute) {
        return KVFilterSet{
            std::make_shared<KVFilter>("Trait", 0, first, std::make_shared<KVFilter>(attribute)),
            std::make_shared<KVFilter>("Trait", 1, second, std::make_shared<KVFilter>("")),
            std::make_shared<KVFilter>("Count", 0, "MIN", std::make_shared<KVFilter>("2"))};
    };
    manager.Store(set("Gender", "Role", "female"));
    manager.Store(set("Role", "Gender", "lead"));
    manager.Store(set("Age", "", "old"));
    // The second set becomes the default, while the third, stored last, is the current one; the
    // rename has to keep both choices.
    manager.SetDefaultFilterSet(set("Role", "Gender", ""));
    // ROLE finds the stored Role, so the rename ignores case, unlike equality of filters. Role
    // stands at index 1 in the first set and at 0 in the second, and both are changed.
    manager.RenameFilterValues("Trait", "ROLE", "Part");
    ASSERT_EQ(manager.GetFilterSets().size(), 3u);
    const KVFilterSet* renamed = manager.FindFilterSet(set("Gender", "Part", ""));
    ASSERT_NE(renamed, nullptr);
    // Looked up by its new names, the second set is still the default, so that choice followed the
    // rename.
    EXPECT_EQ(manager.FindFilterSet(set("Part", "Gender", "")), manager.GetDefaultFilterSet());
    // The Age set holds no Role and must stay current although the sets beside it changed.
    EXPECT_EQ(manager.FindFilterSet(set("Age", "", "")), manager.GetCurrentFilterSet());
    EXPECT_EQ(manager.FindFilterSet(set("Gender", "Role", "")), nullptr);
    // The attribute, the count and the other filters come along.
    const auto trait0 = renamed->find(std::make_shared<KVFilter>("Trait", 0, "Gender", nullptr));
    ASSERT_NE(trait0, renamed->end());
    EXPECT_EQ((*trait0)->GetSubFilter()->GetValue(), "female");
    EXPECT_TRUE(renamed->contains(std::make_shared<KVFilter>("Count", 0, "MIN", nullptr)));
}

// A set left from a trait deleted before, with the new name, gives way to the renamed set.
TEST(KVFilterSetStoreTest, ARenamedSetReplacesAStoredSetItNowEquals) {
    const auto set = [](const std::string& trait, const std::string& attribute) {
        return KVFilterSet{
            std::make_shared<KVFilter>("Trait", 0, trait, std::make_shared<KVFilter>(attribute))};
    };
    for (const bool staleFirst : {true, false}) {
        SCOPED_TRACE(staleFirst ? "the stale set first" : "the renamed set first");
        KVFilterSetManager<KVNavCharacterFilterSetHasher> sets;
        // Both orders are tried, since the set that has to go may stand before or after the
        // renamed one. First the store holds Age with stale, then Years with live; in the second
        // pass it is the reverse.
        sets.Store(set(staleFirst ? "Age" : "Years", staleFirst ? "stale" : "live"));
        sets.Store(set(staleFirst ? "Years" : "Age", staleFirst ? "live" : "stale"));
        // Years becomes Age and now equals the other set. One must go, and the attribute tells
        // which stayed: it has to be live.
        sets.RenameFilterValues("Trait", "Years", "Age");
        ASSERT_EQ(sets.GetFilterSets().size(), 1u);
        const KVFilterSet& kept = sets.GetFilterSets().front();
        EXPECT_EQ((*kept.begin())->GetValue(), "Age");
        EXPECT_EQ((*kept.begin())->GetSubFilter()->GetValue(), "live");
        // With the live set stored last it was current already. In the other pass the stale set
        // was current and disappears, so the current set has to move to the one kept.
        EXPECT_EQ(sets.GetCurrentFilterSet(), &kept);
    }
}
