// The tag manager over the text: tagging runs, the tags under a range, untagging a range or a
// scene, and undo of each.
#include "tagging/Manager/KVTagManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Text/KVSPText.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using TaggingTesting::NumbersOf;
using TaggingTesting::TGRecordingSink;
using TaggingTesting::TGTaggingFixture;

class KVTagManagerTextTest : public TGTaggingFixture {
protected:
    void SetUp() override {
        TGTaggingFixture::SetUp();
        mText->SetText(KVString("aaaabbbbccccdddd"), KVRangeSpec(0, 0));
        mA = AddPropTag("A");
        mB = AddPropTag("B");
    }
    std::uint16_t TagInStep(const KVUUID& id, KVGenericRange<int> range) {
        const KVUndoScope step(mScript.get(), 1074);
        return Manager().AddTag(id, range, true);
    }

    KVUUID mA;
    KVUUID mB;
};

}  // namespace

TEST_F(KVTagManagerTextTest, TaggingPartOfATaggedRunSplitsIt) {
    const std::uint16_t n = Manager().AddTag(mA, {0, 8}, false);
    EXPECT_EQ(1, n);
    EXPECT_EQ("11111111........", NumbersOf(*mText));
    EXPECT_EQ((std::vector<KVUUID>{mA}), IdsOf(1));
    const std::uint16_t m = Manager().AddTag(mB, {4, 8}, false);
    EXPECT_EQ(2, m);
    EXPECT_EQ("11112222........", NumbersOf(*mText));
    EXPECT_EQ((std::vector<KVUUID>{mA, mB}), IdsOf(2));
    EXPECT_EQ((std::vector<KVUUID>{mA}), IdsOf(1)) << "the rest keeps its number";
}

// Three runs tagged at once take new numbers applied from the last run to the first.
TEST_F(KVTagManagerTextTest, ThreeRunsAreTaggedLastFirst) {
    Manager().AddTag(mA, {0, 4}, false);
    Manager().AddTag(mA, {8, 12}, false);
    TGRecordingSink sink;
    Manager().SetUndoSink(&sink);
    const std::uint16_t last = Manager().AddTag(mB, {2, 10}, false);
    Manager().SetUndoSink(nullptr);
    EXPECT_EQ("113344445522....", NumbersOf(*mText)) << "runs of 1, untagged and 2 become 3, 4 and 5";
    EXPECT_EQ(5, last);
    const std::vector<int> applied(sink.ids.end() - 3, sink.ids.end());
    EXPECT_EQ((std::vector<int>{1088, 1088, 1088}), applied);
    EXPECT_EQ((std::vector<KVUUID>{mA, mB}), IdsOf(3));
    EXPECT_EQ((std::vector<KVUUID>{mB}), IdsOf(4));
    EXPECT_EQ((std::vector<KVUUID>{mA, mB}), IdsOf(5));
}

TEST_F(KVTagManagerTextTest, OverlappingExtentsSpanAdjacentRunsThatCarryTheTag) {
    Manager().AddTag(mA, {0, 12}, false);
    Manager().AddTag(mB, {4, 8}, false);
    // Runs 0-4 [A], 4-8 [A,B], 8-12 [A]: a caret in the middle run sees A over all three.
    const std::set<KVTagExtent> extents = Manager().GetOverlappingDefinitions({5, 5});
    ASSERT_EQ(2u, extents.size());
    for (const KVTagExtent& extent : extents) {
        const KVGenericRange<int> expected =
            extent.definitionId == mA ? KVGenericRange<int>{0, 12} : KVGenericRange<int>{4, 8};
        EXPECT_EQ(expected, extent.range);
    }
    EXPECT_TRUE(Manager().GetOverlappingDefinitions({13, 14}).empty());
}

// Removing a tag from a range once took it from every run of the same number elsewhere too.
TEST_F(KVTagManagerTextTest, RemovingFromARangeLeavesTheTagElsewhere) {
    Manager().AddTag(mA, {0, 16}, false);
    Manager().AddTag(mB, {0, 16}, false);
    // Split the run's number over two stretches, as an edit in the middle would.
    Manager().SetTagNumberOfRange(7, {6, 10});
    Manager().AddTag(7, mA, false);
    Manager().RemoveTag({0, 4}, mA);
    EXPECT_EQ((std::vector<KVUUID>{mB}), IdsOf(NumberAt(0)));
    EXPECT_EQ((std::vector<KVUUID>{mA, mB}), IdsOf(NumberAt(4)));
    EXPECT_EQ((std::vector<KVUUID>{mA, mB}), IdsOf(NumberAt(12)));
    ASSERT_NE(nullptr, Manager().FindDefinition(mA));
    Manager().RemoveTag({0, 16}, mA);
    EXPECT_EQ(nullptr, Manager().FindDefinition(mA)) << "the last use gone, the tag goes";
    EXPECT_EQ((std::vector<KVUUID>{mB}), IdsOf(NumberAt(12)));
}

TEST_F(KVTagManagerTextTest, LastUseRemovedDeletesTheTagAndItsLinks) {
    Manager().AddLink(mB, mA);
    Manager().AddTag(mA, {0, 4}, false);
    Manager().RemoveTag({0, 4}, mA);
    EXPECT_EQ(nullptr, Manager().FindDefinition(mA));
    EXPECT_FALSE(Manager().FindDefinition(mB)->GetLinks().contains(mA));
    EXPECT_EQ("................", NumbersOf(*mText));
}

TEST_F(KVTagManagerTextTest, DeletingATagClearsItsRuns) {
    Manager().AddTag(mA, {0, 4}, false);
    Manager().AddTag(mB, {2, 6}, false);
    Manager().DeleteDefinition(mA);
    EXPECT_EQ("..2233..........", NumbersOf(*mText));
    EXPECT_EQ((std::vector<KVUUID>{mB}), IdsOf(2));
}

TEST_F(KVTagManagerTextTest, UndoAndRedoGiveBackNumbersAndTable) {
    TagInStep(mA, {0, 8});
    const std::string afterFirst = NumbersOf(*mText);
    const auto tableAfterFirst = Manager().GetTagNumbers();
    TagInStep(mB, {4, 12});
    const std::string afterSecond = NumbersOf(*mText);
    const auto tableAfterSecond = Manager().GetTagNumbers();
    {
        const KVUndoScope step(mScript.get(), 1072);
        Manager().RemoveTag({0, 16}, mA);
    }
    const std::string afterRemove = NumbersOf(*mText);
    mDocument->Undo();
    EXPECT_EQ(afterSecond, NumbersOf(*mText));
    EXPECT_EQ(tableAfterSecond, Manager().GetTagNumbers());
    ASSERT_NE(nullptr, Manager().FindDefinition(mA));
    mDocument->Undo();
    EXPECT_EQ(afterFirst, NumbersOf(*mText));
    EXPECT_EQ(tableAfterFirst, Manager().GetTagNumbers());
    mDocument->Undo();
    EXPECT_EQ("................", NumbersOf(*mText));
    EXPECT_TRUE(Manager().GetTagNumbers().empty());
    mDocument->Redo();
    mDocument->Redo();
    EXPECT_EQ(afterSecond, NumbersOf(*mText));
    EXPECT_EQ(tableAfterSecond, Manager().GetTagNumbers());
    mDocument->Redo();
    EXPECT_EQ(afterRemove, NumbersOf(*mText));
    EXPECT_EQ(nullptr, Manager().FindDefinition(mA));
}

// The counter at the top once wrapped to 0 ("untagged") and handed out numbers still in use.
TEST_F(KVTagManagerTextTest, NumbersPastTheTopAreTheLowestFreeOrRefused) {
    Manager().AddTag(KVTagManager::kMaxTagNumber, mA, false);
    Manager().SetTagNumberOfRange(KVTagManager::kMaxTagNumber, {0, 4});
    Manager().AddTag(1, mA, false);
    Manager().SetTagNumberOfRange(1, {4, 8});
    EXPECT_EQ(2, Manager().NextTagNumber()) << "1 is in use, 2 is free";
    EXPECT_EQ(KVTagManager::kMaxTagNumber, Manager().GetLastTagNumber());
    // Fill every number, then ask for one more.
    for (int number = 2; number < KVTagManager::kMaxTagNumber; ++number)
        Manager().AddTag(static_cast<std::uint16_t>(number), mB, false);
    const std::string before = NumbersOf(*mText);
    EXPECT_EQ(0, Manager().AddTag(mB, {8, 12}, false));
    EXPECT_EQ(before, NumbersOf(*mText));
    ASSERT_EQ(1u, mAlerts.size());
    EXPECT_EQ(KVTagManager::kNoTagNumbersLeft, mAlerts.front());
}

TEST_F(KVTagManagerTextTest, CopyingAnEmptyNumberCopiesNoId) {
    Manager().AddTagNumber(3);
    const std::uint16_t copy = Manager().CopyTagNumber(3);
    EXPECT_NE(0, copy);
    EXPECT_FALSE(Manager().GetTagNumbers().contains(copy));
    EXPECT_EQ(0, Manager().CopyTagNumber(40));
}

// Failed before: the style slot's 16 bits were read as a signed number, so a run tagged 32768 or
// higher read as untagged: left out of the file's tags, the tags under a selection and the walks.
TEST_F(KVTagManagerTextTest, NumbersPastHalfTheRangeAreReadBackFromTheirRuns) {
    for (const int number : {32767, 32768, 40000, 65535}) {
        SCOPED_TRACE(number);
        const auto tag = static_cast<std::uint16_t>(number);
        ASSERT_TRUE(Manager().AddTag(tag, mA, false));
        Manager().SetTagNumberOfRange(tag, {4, 8});
        EXPECT_EQ(tag, Manager().GetTagNumberAt({4, 8}));
        EXPECT_EQ((std::set<std::uint16_t>{tag}), Manager().GetUsedTagNumbers());
        EXPECT_EQ(1u, Manager().GetOverlappingDefinitions({5, 6}).size());
        Manager().SetTagNumberOfRange(0, {4, 8});
    }
}
