// The tag manager's model: names, counters, merging and deleting, and the undo data of each change.
#include "tagging/Manager/KVTagManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using TaggingTesting::TGRecordingSink;
using TaggingTesting::TGTaggingFixture;

class KVTagManagerModelTest : public TGTaggingFixture {
protected:
    KVUUID AddCategory(const std::string& name) { return Manager().AddCategoryWithNewId(name, KVFontDesc()); }

    // Runs the operation with a recording sink; answers the action ids handed over.
    template <class Operation>
    std::vector<int> Recorded(Operation operation) {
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
    EXPECT_TRUE(Manager().AddCategory("Set Props", props, KVFontDesc::MakeStyles(2), 40));
    EXPECT_EQ("Set Props", Manager().FindCategory(props)->GetName());
    EXPECT_EQ(order, Manager().FindCategory(props)->GetOrder());
}

TEST_F(KVTagManagerModelTest, CountersNeverDecrease) {
    const KVUUID a = AddCategory("A");
    EXPECT_EQ(1, Manager().FindCategory(a)->GetOrder());
    EXPECT_TRUE(Manager().AddCategory("B", KVUUID::Create(), KVFontDesc(), 10));
    EXPECT_EQ(10, Manager().GetLastCategoryOrder());
    EXPECT_TRUE(Manager().AddCategory("C", KVUUID::Create(), KVFontDesc(), 4));
    EXPECT_EQ(10, Manager().GetLastCategoryOrder()) << "a smaller explicit order leaves the counter";
    const KVUUID tag = Manager().AddDefinitionWithNewId("chair", a);
    EXPECT_EQ(1, Manager().FindDefinition(tag)->GetNumber());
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
    EXPECT_FALSE(Manager().AddDefinition("Table", chair, props, 0)) << "taken id";
    EXPECT_FALSE(Manager().AddDefinition("Table", KVUUID::Nil(), props, 0));
    EXPECT_FALSE(Manager().AddDefinition("Table", KVUUID::Create(), KVUUID::Nil(), 0));
    EXPECT_TRUE(Manager().AddDefinitionWithNewId(" chair ", props).is_nil()) << "taken name, any case";
    EXPECT_FALSE(Manager().AddDefinitionWithNewId("Chair", cast).is_nil()) << "another category";
    EXPECT_EQ(chair, Manager().FindDefinitionIdByName(" CHAIR\t", props, KVUUID::Nil()));
    EXPECT_TRUE(Manager().FindDefinitionIdByName("chair", props, chair).is_nil());
}

TEST_F(KVTagManagerModelTest, LinksAreWalkedDepthFirstEachOnce) {
    const KVUUID a = AddPropTag("A");
    const KVUUID b = AddPropTag("B");
    Manager().AddLink(a, b);
    Manager().AddLink(b, a);
    ASSERT_TRUE(Manager().AddTag(5, a, true));
    EXPECT_EQ((std::vector<KVUUID>{b, a}), IdsOf(5));
    EXPECT_EQ("B", Manager().GetLinkedTagsText(*Manager().FindDefinition(a)));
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
    Manager().AddCategory("Twin", twin, KVFontDesc::MakeStyles(4),
                          Manager().FindCategory(second)->GetOrder());
    const KVUUID a = Manager().AddDefinitionWithNewId("a", second);
    const KVUUID b = Manager().AddDefinitionWithNewId("b", twin);
    const KVUUID c = Manager().AddDefinitionWithNewId("c", first);
    Manager().AddTag(1, a, false);
    Manager().AddTag(1, b, false);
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
    const KVUUID fixed = cast->GetId();
    Manager().ChangeCategory(fixed, "cast members", *cast->GetFormat(), -1);
    EXPECT_EQ(fixed, Manager().GetCastCategory(true)->GetId());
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
    EXPECT_EQ((std::vector<int>{1067, 1067}), Recorded([&] {
                  Manager().SwapCategoryOrder(mProps, Manager().FindCategoryByName("Cast", false)->GetId());
              }));
    EXPECT_EQ((std::vector<int>{1087}), Recorded([&] { Manager().AddLink(a, b); }));
    EXPECT_EQ((std::vector<int>{}), Recorded([&] { Manager().AddLink(a, b); }))
        << "no change, nothing recorded";
    EXPECT_EQ((std::vector<int>{1084, 1082, 1082}), Recorded([&] { Manager().AddTag(3, a, true); }));
    EXPECT_EQ((std::vector<int>{1080}), Recorded([&] { Manager().ChangeDefinition(b, "Bee", mProps, {}); }));
    EXPECT_EQ((std::vector<int>{1081, 1086, 1083}), Recorded([&] { Manager().DeleteDefinition(b); }));
    EXPECT_EQ((std::vector<int>{1083, 1085, 1081, 1081, 1069, 1069}), Recorded([&] { Manager().Clear(); }));
}
