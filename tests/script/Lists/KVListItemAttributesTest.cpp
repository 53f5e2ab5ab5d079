// The table of a list item's attribute values: look-up by key object, the order values were added
// in, refusals, and values that outlive their item.
#include "script/Lists/KVListItemAttributes.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Notify/KVAttributeKey.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Strings/KVString.h"
#include "script/Lists/KVAttributeValueText.h"
#include "script/Lists/KVListItem.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

std::shared_ptr<KVValueBase> MakeText(const std::string& text) {
    auto value = std::make_shared<KVAttributeValue<KVString>>();
    value->Fill(KVString(text));
    return value;
}

std::string TextOf(const KVValueBase& value) {
    return value.ToString().StdString();
}

TEST(KVListItemAttributes, KeepsTheOrderOfAddingAndRefusesAKeyTwice) {
    const KVAttributeKey<KVString> a("A"), b("B"), c("C");
    KVListItemAttributes table;
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(table.Add(b, MakeText("b")));
    EXPECT_TRUE(table.Add(a, MakeText("a")));
    EXPECT_FALSE(table.Add(b, MakeText("again")));
    EXPECT_TRUE(table.Add(c, MakeText("c")));
    std::vector<std::string> walked;
    for (const auto& [key, value] : table) walked.push_back(key->GetName().StdString() + TextOf(*value));
    EXPECT_EQ((std::vector<std::string>{"Bb", "Aa", "Cc"}), walked);
    EXPECT_EQ(3u, table.size());
}

struct LookUpCase {
    const char* what;
    int key;            // index into the keys below; the look-alike is 3
    const char* found;  // null for none
};

class KVListItemAttributesLookUp : public testing::TestWithParam<LookUpCase> {};

// Keys are told apart by object, not by name: a key of the same name finds nothing.
TEST_P(KVListItemAttributesLookUp, FindsByKeyObject) {
    static const KVAttributeKey<KVString> keys[] = {
        KVAttributeKey<KVString>("A"), KVAttributeKey<KVString>("B"), KVAttributeKey<KVString>("C"),
        KVAttributeKey<KVString>("A")};
    KVListItemAttributes table;
    ASSERT_TRUE(table.Add(keys[0], MakeText("first")));
    ASSERT_TRUE(table.Add(keys[1], MakeText("second")));
    const KVKeyBase* key = &keys[GetParam().key];
    const auto entry = table.find(key);
    if (!GetParam().found) {
        EXPECT_EQ(table.end(), entry);
        EXPECT_THROW(table.at(key), std::out_of_range);
        return;
    }
    ASSERT_NE(table.end(), entry);
    EXPECT_EQ(key, entry->first);
    EXPECT_EQ(GetParam().found, TextOf(*entry->second));
    EXPECT_EQ(entry->second, table.at(key));
}

INSTANTIATE_TEST_SUITE_P(Keys, KVListItemAttributesLookUp,
                         testing::Values(LookUpCase{"first added", 0, "first"},
                                         LookUpCase{"last added", 1, "second"},
                                         LookUpCase{"never added", 2, nullptr},
                                         LookUpCase{"same name, other key", 3, nullptr}));

using KVListItemValuesTest = FolioTesting::FTTextFixture;

// Every value of an item is its own object, and no two items share one.
TEST_F(KVListItemValuesTest, EachItemHasValuesOfItsOwn) {
    for (const int type : {kBeatListItem, kSceneListItem, kStructurePointListItem, kScriptLocationListItem}) {
        SCOPED_TRACE(type);
        const KVListItem first(type), second(type);
        std::vector<const KVValueBase*> seen;
        for (const KVListItem* item : {&first, &second})
            for (const auto& [key, value] : item->GetAttributes()) {
                for (const KVValueBase* other : seen) EXPECT_NE(other, value.get());
                seen.push_back(value.get());
            }
        EXPECT_EQ(2 * first.GetAttributes().size(), seen.size());
    }
}

// A value held after its item is gone still holds and takes what is stored, as do the values made
// with it.
TEST_F(KVListItemValuesTest, AValueHeldOutlivesItsItem) {
    auto item = std::make_unique<KVListItem>(kBeatListItem);
    item->FindValue(kPageGoalLabelAttributeKey)->Fill("Label");
    const std::shared_ptr<KVValueBase> title = item->GetAttributes().at(&kTitleAttributeKey);
    const std::shared_ptr<KVValueBase> label = item->GetAttributes().at(&kPageGoalLabelAttributeKey);
    item.reset();
    auto& text = dynamic_cast<KVAttributeValue<KVString>&>(*title);
    text.Fill("Kept");
    EXPECT_EQ("Kept", TextOf(*title));
    EXPECT_EQ("Label", TextOf(*label));
}

}  // namespace
