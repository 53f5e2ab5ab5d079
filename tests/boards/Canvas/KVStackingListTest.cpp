// The stacking list: front and back insertion among entries of one type, the type ranks, and an
// unknown type reported and kept without breaking the order.
#include "boards/Canvas/KVStackingList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Ids named by letters, printed front to back.
class StackingNames {
public:
    const KVUUID& operator[](char name) {
        auto [entry, made] = mIDs.try_emplace(name);
        if (made) entry->second = KVUUID::Create();
        return entry->second;
    }
    std::string Order(const KVStackingList& list) const {
        std::string order;
        for (const auto& [type, id] : list.GetEntries())
            for (const auto& [name, known] : mIDs)
                if (known == id) order += name;
        return order;
    }

private:
    std::map<char, KVUUID> mIDs;
};

TEST(KVStackingListTest, OneTypeKeepsTheOrderOfInsertionWithoutDuplicates) {
    StackingNames n;
    KVStackingList list;
    list.PushBack(n['A']);
    list.PushBack(n['B']);
    list.PushFront(n['C']);
    list.PushBack(n['D']);
    EXPECT_EQ("CABD", n.Order(list));
    list.PushFront(n['D']);
    EXPECT_EQ("DCAB", n.Order(list));
    list.PushBack(n['C']);
    EXPECT_EQ("DABC", n.Order(list));
    EXPECT_EQ(4, list.Size());
    EXPECT_TRUE(list.Erase(n['A']));
    EXPECT_FALSE(list.Erase(n['A']));
    EXPECT_FALSE(list.Contains(n['A']));
    EXPECT_EQ("DBC", n.Order(list));
    EXPECT_EQ(3u, list.GetIDs().size());
}

TEST(KVStackingListTest, EntriesOfALowerRankedTypeLieInFront) {
    StackingNames n;
    KVStackingList list({0, 2});
    list.PushFront(n['a'], 2);
    list.PushBack(n['B'], 0);
    list.PushFront(n['b'], 2);
    list.PushFront(n['A'], 0);
    list.PushBack(n['c'], 2);
    EXPECT_EQ("ABbac", n.Order(list));
}

TEST(KVStackingListTest, AnUnknownTypeIsReportedAndComparesAsNotLess) {
    const KVItemTypeRankLess less(KVItemTypeRankLess::Ranks{{-1, 1}});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(less(7, -1));
    EXPECT_FALSE(less(-1, 7));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(0u, reported.find("Comparing unknown list item type: ")) << reported;
    EXPECT_FALSE(less(-1, -1));

    // A foreign entry still lands on the list and can be taken off again.
    StackingNames n;
    KVStackingList list;
    testing::internal::CaptureStderr();
    list.PushBack(n['A']);
    list.PushBack(n['X'], 7);
    list.PushFront(n['B']);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(3, list.Size());
    EXPECT_TRUE(list.Erase(n['X']));
    EXPECT_EQ("BA", n.Order(list));
}

}  // namespace
