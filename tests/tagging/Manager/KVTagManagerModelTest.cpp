// The tag manager's model: names, counters, merging and deleting, and the undo data of each change.
#include "tagging/Manager/KVTagManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"

#include "Common/Fonts/KVFontDesc.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using TaggingTesting::TGRecordingSink;
using TaggingTesting::TGTaggingFixture;

class KVTagManagerModelTest : public TGTaggingFixture {
protected:
    // Answers the nil id when the name is refused, for instance as already taken.
    KVUUID AddCategory(const std::string& name) { return Manager().AddCategoryWithNewId(name, KVFontDesc()); }

    // Runs the operation with a recording sink; answers the action ids handed over.
    template <class Operation>
    std::vector<int> Recorded(Operation operation) {
        // The sink lives on this stack frame, so the previous one must be put back before
        // returning; otherwise the manager would keep a pointer to a dead object. Setup done
        // outside the operation is not in the answer.
        TGRecordingSink sink;
        KVUndoObject* previous = Manager().SetUndoSink(&sink);
        operation();
        Manager().SetUndoSink(previous);
        return sink.ids;
    }
};

}  // namespace

TEST_F(KVTagManagerModelTest, CategoryNamesAreTrimmedAndUniqueIgnoringCase) {
    const KVUUID props = AddCategory(" Props\t");
    ASSERT_FALSE(props.is_nil());
    EXPECT_EQ("Props", Manager().FindCategory(props)->GetName());
    struct Case {
        const char* name;
        KVUUID excluded;
        bool available;
    };
    // The excluded id is the category being renamed: "Props" is free for props itself, but taken
    // for anyone else in any case and with blanks around it. A name that is empty after trimming
    // is refused even with an exclusion, as the last row shows.
    const Case cases[] = {
        {"props", KVUUID::Nil(), false}, {" PROPS ", KVUUID::Nil(), false}, {"Props", props, true},
        {"Prop", KVUUID::Nil(), true},   {" \t\r", KVUUID::Nil(), false},   {"", props, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.available, Manager().IsCategoryNameAvailable(c.name, c.excluded))
            << "\"" << c.name << "\"";
    EXPECT_TRUE(AddCategory("PROPS").is_nil());
}

TEST_F(KVTagManagerModelTest, AddingARegisteredIdChangesItAndKeepsItsOrder) {
    const KVUUID props = AddCategory("Props");
    const int order = Manager().FindCategory(props)->GetOrder();
    // The id is already registered, so this is a change and not a second category: the name is
    // replaced, while the order 40 passed here is ignored and the first one stays.
    EXPECT_TRUE(Manager().AddCategory("Set Props", props, KVFontDesc::MakeStyles(2), 40));
    EXPECT_EQ("Set Props", Manager().FindCategory(props)->GetName());
    EXPECT_EQ(order, Manager().FindCategory(props)->GetOrder());
}

TEST_F(KVTagManagerModelTest, CountersNeverDecrease) {
    const KVUUID a = AddCategory("A");
    EXPECT_EQ(1, Manager().FindCategory(a)->GetOrder());
    // An explicit order above the counter lifts it, here from 1 to 10, so that later automatic
    // orders cannot collide with it.
    EXPECT_TRUE(Manager().AddCategory("B", KVUUID::Create(), KVFontDesc(), 10));
    EXPECT_EQ(10, Manager().GetLastCategoryOrder());
    EXPECT_TRUE(Manager().AddCategory("C", KVUUID::Create(), KVFontDesc(), 4));
    EXPECT_EQ(10, Manager().GetLastCategoryOrder()) << "a smaller explicit order leaves the counter";
    const KVUUID tag = Manager().AddDefinitionWithNewId("chair", a);
    EXPECT_EQ(1, Manager().FindDefinition(tag)->GetNumber());
    // Clearing removes the categories and definitions but leaves both counters, so D gets 11 and
    // not 1. Orders and numbers handed out earlier are thus not given out again.
    Manager().Clear();
    EXPECT_EQ(10, Manager().GetLastCategoryOrder());
    EXPECT_EQ(1, Manager().GetLastDefinitionNumber());
    const KVUUID d = AddCategory("D");
    EXPECT_EQ(11, Manager().FindCategory(d)->GetOrder());
}

TEST_F(KVTagManagerModelTest, DefinitionsAreRefusedForNilIdsTakenIdsAndTakenNames) {
    const KVUUID props = AddCategory("Props");
    const KVUUID cast = AddCategory("Cast");
    const KVUUID chair = Manager().AddDefinitionWithNewId("Chair", props);
    ASSERT_FALSE(chair.is_nil());
    // "Table" is a free name in all three calls, so each refusal is due to the ids alone: one in
    // use, a nil id for the tag, and a nil category.
    EXPECT_FALSE(Manager().AddDefinition("Table", chair, props, 0)) << "taken id";
    EXPECT_FALSE(Manager().AddDefinition("Table", KVUUID::Nil(), props, 0));
    EXPECT_FALSE(Manager().AddDefinition("Table", KVUUID::Create(), KVUUID::Nil(), 0));
    EXPECT_TRUE(Manager().AddDefinitionWithNewId(" chair ", props).is_nil()) << "taken name, any case";
    EXPECT_FALSE(Manager().AddDefinitionWithNewId("Chair", cast).is_nil()) << "another category";
    EXPECT_EQ(chair, Manager().FindDefinitionIdByName(" CHAIR\t", props, KVUUID::Nil()));
    // With chair itself excluded nothing else in the category has the name, which is how a tag can
    // be checked against all the others but itself.
    EXPECT_TRUE(Manager().FindDefinitionIdByName("chair", props, chair).is_nil());
}

TEST_F(KVTagManagerModelTest, LinksAreWalkedDepthFirstEachOnce) {
    const KVUUID a = AddPropTag("A");
    const KVUUID b = AddPropTag("B");
    Manager().AddLink(a, b);
    // Closes a cycle. The walk from a reaches b, whose link back to a must not list a again or go
    // round forever; a, the tag itself, comes last, which gives b, a.
    Manager().AddLink(b, a);
    ASSERT_TRUE(Manager().AddTag(5, a, true));
    EXPECT_EQ((std::vector<KVUUID>{b, a}), IdsOf(5));
    EXPECT_EQ("B", Manager().GetLinkedTagsText(*Manager().FindDefinition(a)));
}

// A chain of 100,000 definitions, each linked to the next, tagged with its links: the walk keeps
// its own stack (before, it recursed once a link and a long chain overflowed the call stack),
// and the definitions were each added by a name look-up of the name index (before, a look-up
// read every definition added before it).
TEST_F(KVTagManagerModelTest, AChainOfAHundredThousandLinksIsWalkedWhole) {
    constexpr int kChain = 100000;
    const KVUUID props = AddCategory("Props");
    std::vector<KVUUID> chain;
    chain.reserve(kChain);
    for (int n = 0; n < kChain; ++n) {
        chain.push_back(KVUUID::Create());
        ASSERT_TRUE(Manager().AddDefinition("Tag " + std::to_string(n), chain.back(), props, 0)) << n;
    }
    // Stops one short, since the last definition has no next one to link to.
    for (int n = 0; n + 1 < kChain; ++n) ASSERT_TRUE(Manager().AddLink(chain[n], chain[n + 1]));
    ASSERT_TRUE(Manager().AddTag(7, chain.front(), true));
    const std::vector<KVUUID> ids = IdsOf(7);
    ASSERT_EQ(static_cast<std::size_t>(kChain), ids.size());
    // Depth first: each link before its own links, the tag itself last.
    for (int n = 1; n < kChain; ++n) ASSERT_EQ(chain[n], ids[n - 1]) << n;
    EXPECT_EQ(chain.front(), ids.back());
    EXPECT_EQ(chain[54321], Manager().FindDefinitionIdByName(" TAG 54321 ", props, KVUUID::Nil()));
}

// Random link graphs: the walk gives the ids in the order of a depth-first recursion over the
// link sets (the rule written out here), each once.
TEST_F(KVTagManagerModelTest, LinkWalksOfRandomGraphsFollowTheDepthFirstRule) {
    const KVUUID props = AddCategory("Props");
    // A fixed seed gives the same sequence of random numbers on every run.
    std::mt19937 random(29);
    for (int round = 0; round < 40; ++round) {
        // Also takes away the categories and the uses of number 9 from the round before, so each
        // round makes its own category and starts with an empty number.
        Manager().Clear();
        const KVUUID category =
            Manager().AddCategoryWithNewId("Props " + std::to_string(round), KVFontDesc());
        std::vector<KVUUID> tags;
        for (int n = 0; n < 12; ++n)
            tags.push_back(Manager().AddDefinitionWithNewId(std::to_string(n), category));
        for (int n = 0; n < 20; ++n) {
            // Now and then a link to an id that names no tag.
            const KVUUID to = random() % 8 == 0 ? KVUUID::Create() : tags[random() % tags.size()];
            Manager().AddLink(tags[random() % tags.size()], to);
        }
        const KVUUID start = tags[random() % tags.size()];
        std::vector<KVUUID> expected;
        // The start counts as visited from the outset, so links back to it are skipped; it is
        // appended by hand after the walk.
        std::set<KVUUID> visited{start};
        // A std::function, because the lambda calls itself by name, which a variable declared with
        // auto could not do in its own initializer.
        const std::function<void(const KVUUID&)> walk = [&](const KVUUID& id) {
            const KVTagDefinition* tag = Manager().FindDefinition(id);
            if (!tag) return;
            // The order comes from the link set itself, so the expectation holds however the new
            // ids happen to sort. An id is listed before it is looked up: one that names no tag
            // would still appear in the result, but leads no further.
            for (const KVUUID& linked : tag->GetLinks()) {
                if (!visited.insert(linked).second) continue;
                expected.push_back(linked);
                walk(linked);
            }
        };
        walk(start);
        expected.push_back(start);
        ASSERT_TRUE(Manager().AddTag(9, start, true));
        EXPECT_EQ(expected, IdsOf(9)) << "round " << round;
    }
    (void)props;
}

// The name index follows every change of the definitions (adds, renames, moves to another
// category, deletes, merges, undo's replacements): after each, a look-up by name finds what a
// walk of every definition finds.
TEST_F(KVTagManagerModelTest, LookUpsByNameEqualAWalkOfEveryDefinitionAfterEachChange) {
    const KVUUID categories[] = {AddCategory("Props"), AddCategory("Cast")};
    // Spellings that differ in case, in blanks around them or in letters outside ASCII, where case
    // rules are less plain: U+212A, the Kelvin sign, folds to k in Unicode. Which of them are
    // equal is not written down here; the walks below decide it with KVString's own comparisons.
    const char* const names[] = {"Chair", "chair", " CHAIR ", "Straße", "STRASSE", "strasse", "\u212A",
                                 "k",     "K",     "Émile",   "ÉMILE",  "émile",   "Lamp",    "lamp\t"};
    // Only the name asked for is trimmed, not the stored one. A definition stored as " CHAIR " is
    // therefore not found here by "chair" or even by " CHAIR ". If several match, the first in the
    // order of GetDefinitions() counts, and the index has to give the same one.
    const auto walked = [this](const std::string& name, const KVUUID& category, const KVUUID& excluded) {
        const KVString trimmed(KVTagManager::TrimName(name));
        for (const auto& [id, tag] : Manager().GetDefinitions())
            if (id != excluded && tag.GetCategoryId() == category &&
                trimmed.EqualsNoCase(KVString(tag.GetName())))
                return id;
        return KVUUID::Nil();
    };
    // Compares names as they stand, with no trimming on either side, so " CHAIR " finds only a
    // definition stored with its blanks. It answers the address, which means the look-up must
    // return the very object in the manager's map.
    const auto walkedExact = [this](const std::string& name, const KVUUID& category, bool ignoreCase) {
        for (const auto& [id, tag] : Manager().GetDefinitions())
            if (tag.GetCategoryId() == category &&
                (ignoreCase ? KVString(tag.GetName()).CompareNoCase(KVString(name)) == 0
                            : tag.GetName() == name))
                return &tag;
        // The cast gives this return the same type as the one in the loop; a bare nullptr would
        // make the lambda's return type ambiguous.
        return static_cast<const KVTagDefinition*>(nullptr);
    };
    std::mt19937 random(41);
    // Needs a list with at least one element, since the remainder by a size of zero is undefined;
    // hence the checks of ids before each use below. The reference it answers points into the
    // list.
    const auto pick = [&random](auto& list) -> const auto& {
        return list[random() % std::size(list)];
    };
    for (int step = 0; step < 600; ++step) {
        // A copy of the ids taken before the change, so the step can delete or merge definitions
        // without disturbing the list it picks from.
        std::vector<KVUUID> ids;
        for (const auto& [id, tag] : Manager().GetDefinitions()) ids.push_back(id);
        const KVUUID category = pick(categories);
        switch (random() % 6) {
            // Adding has two chances in six against one each for deleting and merging, which keeps
            // definitions present to work on.
            case 0:
            case 1:
                Manager().AddDefinitionWithNewId(pick(names), category);
                break;
            case 2:
                if (!ids.empty()) Manager().ChangeDefinition(pick(ids), pick(names), category, {});
                break;
            case 3:
                if (!ids.empty()) Manager().DeleteDefinition(pick(ids));
                break;
            case 4:
                if (ids.size() > 1) Manager().MergeDefinitions(ids[0], ids[1]);
                break;
            default:
                // As an undo puts a definition back as it was: its name need not be trimmed.
                if (!ids.empty()) {
                    // Changed on a copy: the manager's definition keeps its old name until
                    // ReplaceDefinition, which then has to take the old name out of the index as
                    // well as put the new one in.
                    KVTagDefinition changed = *Manager().FindDefinition(pick(ids));
                    changed.SetName(pick(names));
                    changed.SetCategoryId(category);
                    Manager().ReplaceDefinition(changed);
                }
                break;
        }
        // Every name is asked for in both categories, not just the one that changed, so an entry
        // left behind under an old name or category shows up in the same step.
        for (const KVUUID& in : categories) {
            for (const char* name : names) {
                ASSERT_EQ(walked(name, in, KVUUID::Nil()),
                          Manager().FindDefinitionIdByName(name, in, KVUUID::Nil()))
                    << "step " << step << ", \"" << name << "\"";
                for (const bool ignoreCase : {false, true})
                    ASSERT_EQ(walkedExact(name, in, ignoreCase),
                              Manager().FindDefinitionByName(name, in, ignoreCase))
                        << "step " << step << ", \"" << name << "\"";
            }
            if (!ids.empty()) {
                // The list is from before the change, so this id may have just been deleted or
                // merged away; excluding it must then make no difference.
                const KVUUID excluded = ids.front();
                ASSERT_EQ(walked(names[0], in, excluded),
                          Manager().FindDefinitionIdByName(names[0], in, excluded));
            }
        }
    }
}

TEST_F(KVTagManagerModelTest, MergeLeavesNoTraceOfTheSource) {
    const KVUUID a = AddPropTag("A");
    const KVUUID b = AddPropTag("B");
    const KVUUID c = AddPropTag("C");
    Manager().AddTag(1, a, false);
    Manager().AddTag(2, a, false);
    Manager().AddTag(2, b, false);
    Manager().AddLink(c, a);
    Manager().AddLink(a, c);
    // The first id is the source and goes, the second stays. Number 1 changes from a to b; number
    // 2, which held both, keeps b once and not twice. The link from c now leads to b, and a's own
    // link to c passes to b.
    EXPECT_TRUE(Manager().MergeDefinitions(a, b));
    EXPECT_EQ(nullptr, Manager().FindDefinition(a));
    for (const auto& [number, ids] : Manager().GetTagNumbers())
        EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), a)) << number;
    for (const auto& [id, tag] : Manager().GetDefinitions()) EXPECT_FALSE(tag.GetLinks().contains(a));
    EXPECT_EQ((std::vector<KVUUID>{b}), IdsOf(1));
    EXPECT_EQ((std::vector<KVUUID>{b}), IdsOf(2));
    EXPECT_TRUE(Manager().FindDefinition(c)->GetLinks().contains(b));
    EXPECT_TRUE(Manager().FindDefinition(b)->GetLinks().contains(c));
}

TEST_F(KVTagManagerModelTest, DeletingACategoryTakesItsTagsAndTheirUses) {
    const KVUUID chair = AddPropTag("Chair");
    const KVUUID other = Manager().AddCategoryWithNewId("Cast", KVFontDesc());
    const KVUUID bob = Manager().AddDefinitionWithNewId("BOB", other);
    Manager().AddTag(1, chair, false);
    Manager().AddTag(1, bob, false);
    Manager().AddTag(2, chair, false);
    Manager().AddLink(bob, chair);
    // Number 1 loses chair and keeps bob. Number 2 held only chair, so the number itself
    // disappears instead of staying with an empty list. The link from bob goes too, though bob is
    // in another category.
    Manager().DeleteCategory(mProps);
    EXPECT_EQ(nullptr, Manager().FindCategory(mProps));
    EXPECT_EQ(nullptr, Manager().FindDefinition(chair));
    EXPECT_EQ((std::vector<KVUUID>{bob}), IdsOf(1));
    EXPECT_FALSE(Manager().GetTagNumbers().contains(2));
    EXPECT_TRUE(Manager().FindDefinition(bob)->GetLinks().empty());
}

TEST_F(KVTagManagerModelTest, DisplayCategoryIsTheLowestOrderAndTheFirstOnEqualOrders) {
    const KVUUID first = Manager().AddCategoryWithNewId("First", KVFontDesc::MakeStyles(1));
    const KVUUID second = Manager().AddCategoryWithNewId("Second", KVFontDesc::MakeStyles(2));
    const KVUUID twin = KVUUID::Create();
    // Twin gets the same order as Second on purpose, to make a tie.
    Manager().AddCategory("Twin", twin, KVFontDesc::MakeStyles(4),
                          Manager().FindCategory(second)->GetOrder());
    const KVUUID a = Manager().AddDefinitionWithNewId("a", second);
    const KVUUID b = Manager().AddDefinitionWithNewId("b", twin);
    const KVUUID c = Manager().AddDefinitionWithNewId("c", first);
    Manager().AddTag(1, a, false);
    Manager().AddTag(1, b, false);
    // a and b tie on order, and a, added under the number first, decides. Below, c wins although
    // it is added last, because a lower order counts for more than the position in the list.
    EXPECT_EQ(second, Manager().GetDisplayCategory(1)->GetId());
    Manager().AddTag(1, c, false);
    EXPECT_EQ(first, Manager().GetDisplayCategory(1)->GetId());
    EXPECT_EQ(1, Manager().GetDisplayFormat(1)->GetStyle());
    EXPECT_EQ(nullptr, Manager().GetDisplayCategory(9));
}

TEST_F(KVTagManagerModelTest, CastCategoryIsFoundInAnyCaseAndRemadeUnderANewId) {
    Manager().AddDefaultCategories();
    ASSERT_EQ(29u, Manager().GetCategories().size());
    const KVTagCategory* cast = Manager().GetCastCategory(false);
    ASSERT_NE(nullptr, cast);
    // Kept as a copy of the id, to be compared after the category has been renamed.
    const KVUUID fixed = cast->GetId();
    Manager().ChangeCategory(fixed, "cast members", *cast->GetFormat(), -1);
    EXPECT_EQ(fixed, Manager().GetCastCategory(true)->GetId());
    // The category still exists under its id, but the search goes by name, so it no longer counts
    // as the cast category. Asked with true, the manager makes another one, whose order 30 follows
    // the 29 defaults.
    Manager().ChangeCategory(fixed, "Actors", KVFontDesc(), -1);
    EXPECT_EQ(nullptr, Manager().GetCastCategory(false));
    const KVTagCategory* made = Manager().GetCastCategory(true);
    ASSERT_NE(nullptr, made);
    EXPECT_NE(fixed, made->GetId());
    EXPECT_EQ("Cast Members", made->GetName());
    EXPECT_EQ(30, made->GetOrder());
}

TEST_F(KVTagManagerModelTest, DefaultCategoriesTakeOrdersOneToTwentyNine) {
    Manager().AddDefaultCategories();
    int expected = 1;
    std::vector<const KVTagCategory*> byOrder;
    for (const auto& [id, category] : Manager().GetCategories()) byOrder.push_back(&category);
    // Sorted by order here so that the check does not depend on how the map arranges its
    // categories; a gap or a repeated order then breaks the count.
    std::sort(byOrder.begin(), byOrder.end(), [](auto* a, auto* b) { return a->GetOrder() < b->GetOrder(); });
    for (const KVTagCategory* category : byOrder)
        EXPECT_EQ(expected++, category->GetOrder()) << category->GetName();
    EXPECT_EQ("Synopsis", byOrder.front()->GetName());
    EXPECT_EQ("Comments", byOrder.back()->GetName());
}

TEST_F(KVTagManagerModelTest, MergedCategoriesAvoidTakenNames) {
    const KVUUID props = AddCategory("Props");
    AddCategory("Props_1");
    const KVUUID incoming = KVUUID::Create();
    // "PROPS" is taken by "Props" and "PROPS_1" by "Props_1", both ignoring case, so the first
    // free suffix is 2. The incoming spelling is kept in front of it.
    EXPECT_TRUE(Manager().MergeCategory(KVTagCategory("PROPS", incoming, KVFontDesc(), 0)));
    EXPECT_EQ("PROPS_2", Manager().FindCategory(incoming)->GetName());
    EXPECT_TRUE(Manager().MergeCategory(KVTagCategory("Props", props, KVFontDesc::MakeStyles(2), 0)));
    EXPECT_EQ("Props", Manager().FindCategory(props)->GetName()) << "its own id updates it";
    EXPECT_EQ(2, Manager().FindCategory(props)->GetFormat()->GetStyle());
}

// The data handed to the undo record, in order, for each operation.
TEST_F(KVTagManagerModelTest, EachOperationRecordsItsChangesInOrder) {
    const KVUUID a = AddPropTag("A");
    const KVUUID b = AddPropTag("B");
    EXPECT_EQ((std::vector<int>{1066}), Recorded([&] { AddCategory("Cast"); }));
    EXPECT_EQ((std::vector<int>{1079}), Recorded([&] { AddPropTag("C"); }));
    // Exchanging two orders changes two categories, hence two records of the same kind.
    EXPECT_EQ((std::vector<int>{1067, 1067}), Recorded([&] {
                  Manager().SwapCategoryOrder(mProps, Manager().FindCategoryByName("Cast", false)->GetId());
              }));
    EXPECT_EQ((std::vector<int>{1087}), Recorded([&] { Manager().AddLink(a, b); }));
    EXPECT_EQ((std::vector<int>{}), Recorded([&] { Manager().AddLink(a, b); }))
        << "no change, nothing recorded";
    // a links to b since the step above, so the new number is recorded once and then two ids
    // follow, b and a.
    EXPECT_EQ((std::vector<int>{1084, 1082, 1082}), Recorded([&] { Manager().AddTag(3, a, true); }));
    // Without links, as a file's tags are read: the number once, each id once, in order.
    EXPECT_EQ((std::vector<int>{1084, 1082}), Recorded([&] { Manager().AddTag(4, b, false); }));
    EXPECT_EQ((std::vector<int>{}), Recorded([&] { Manager().AddTag(4, b, false); }));
    // The number 4 already exists, so only the added id is recorded. Links are not followed here,
    // so the list is in the order of adding: b, then a.
    EXPECT_EQ((std::vector<int>{1082}), Recorded([&] { Manager().AddTag(4, a, false); }));
    EXPECT_EQ((std::vector<KVUUID>{b, a}), Manager().GetTagNumbers().at(4));
    // One record covers the whole number, although two ids were under it.
    EXPECT_EQ((std::vector<int>{1085}), Recorded([&] { Manager().RemoveTagNumber(4); }));
    EXPECT_EQ((std::vector<int>{1080}), Recorded([&] { Manager().ChangeDefinition(b, "Bee", mProps, {}); }));
    // Three records: b itself, the link that a had to it, and its place under number 3, where a
    // remains. Number 4 is already gone and adds nothing.
    EXPECT_EQ((std::vector<int>{1081, 1086, 1083}), Recorded([&] { Manager().DeleteDefinition(b); }));
    // What is left by now is number 3 with a, the definitions A and C, and the categories Props
    // and Cast: one record for the id, one for the number, two for the definitions and two for the
    // categories. Uses go before definitions, and definitions before categories.
    EXPECT_EQ((std::vector<int>{1083, 1085, 1081, 1081, 1069, 1069}), Recorded([&] { Manager().Clear(); }));
}
