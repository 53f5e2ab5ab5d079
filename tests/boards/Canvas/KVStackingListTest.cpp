// The stacking list: front and back insertion among entries of one type, the type ranks, and an
// unknown type reported and kept without breaking the order.
#include "boards/Canvas/KVStackingList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Ids named by letters, printed front to back.
class StackingNames {
public:
    // The first use of a letter creates its id and later uses return the same one, so a test can
    // name an entry again to move or erase it. The reference stays valid as more letters are
    // added, because a std::map doesn't relocate its elements.
    const KVUUID& operator[](char name) {
        auto [entry, made] = mIDs.try_emplace(name);
        if (made) entry->second = KVUUID::Create();
        return entry->second;
    }
    // Ids that were never named through operator[] add no letter, so the string can be shorter
    // than the list.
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
    // D is already on the list, so this push moves it from the back to the front: CABD becomes
    // DCAB.
    list.PushFront(n['D']);
    EXPECT_EQ("DCAB", n.Order(list));
    list.PushBack(n['C']);
    EXPECT_EQ("DABC", n.Order(list));
    // Six pushes of four ids leave four entries.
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
    // Each push lands at the front or back of its own type's group, not of the whole list: a, Ba,
    // Bba, ABba, ABbac.
    list.PushFront(n['a'], 2);
    list.PushBack(n['B'], 0);
    list.PushFront(n['b'], 2);
    list.PushFront(n['A'], 0);
    list.PushBack(n['c'], 2);
    EXPECT_EQ("ABbac", n.Order(list));
}

// The list after seeded random sequences of puts and removals, moves between types included, is
// the one a plain walk of a vector makes, its change count moving once per entry put in, moved or
// taken off.
TEST(KVStackingListTest, PutsAndRemovalsMatchAPlainModel) {
    const std::vector<int> types = {0, 2, 3};
    // A type's rank is its index in the list of types, so type 3 has rank 2. Every type drawn
    // below comes from that list, so the search always finds it.
    const auto rankOf = [&types](int type) {
        return std::find(types.begin(), types.end(), type) - types.begin();
    };
    // The fixed seed makes a failing round and step repeatable.
    std::mt19937 random(29);
    for (int round = 0; round < 50; ++round) {
        StackingNames n;
        KVStackingList list(types);
        // Front to back: the entries' types and names.
        std::vector<std::pair<int, char>> model;
        // A new entry counts 1, a removal 1 and a failed removal 0. Putting in an entry already
        // held counts 2, one for taking it off and one for putting it back.
        std::uint64_t moves = 0;
        for (int step = 0; step < 60; ++step) {
            // With eight names over sixty steps, names recur often, so held entries get moved and
            // erased too.
            const char name = static_cast<char>('a' + random() % 8);
            const int type = types[random() % types.size()];
            const auto held = std::find_if(model.begin(), model.end(), [name](const std::pair<int, char>& e) {
                return e.second == name;
            });
            // Must be taken before the erase, which invalidates the iterator.
            const bool was = held != model.end();
            if (was) model.erase(held);
            switch (random() % 3) {
                case 0: {
                    list.PushFront(n[name], type);
                    // The first entry of equal or higher rank marks the front of the type's group:
                    // with types 0, 2, 2, 3 a new 2 goes in at index 1.
                    const auto at = std::find_if(
                        model.begin(), model.end(),
                        [&](const std::pair<int, char>& e) { return rankOf(e.first) >= rankOf(type); });
                    model.insert(at, {type, name});
                    moves += was ? 2 : 1;
                    break;
                }
                case 1: {
                    list.PushBack(n[name], type);
                    // Strictly higher rank here, so the entry goes behind its equals: with types
                    // 0, 2, 2, 3 a new 2 goes in at index 3.
                    const auto at = std::find_if(
                        model.begin(), model.end(),
                        [&](const std::pair<int, char>& e) { return rankOf(e.first) > rankOf(type); });
                    model.insert(at, {type, name});
                    moves += was ? 2 : 1;
                    break;
                }
                default:
                    EXPECT_EQ(was, list.Erase(n[name]));
                    moves += was ? 1 : 0;
                    break;
            }
            std::string order;
            std::vector<int> modelTypes;
            for (const auto& [entryType, entryName] : model) {
                order += entryName;
                modelTypes.push_back(entryType);
            }
            std::vector<int> listTypes;
            for (const auto& [entryType, id] : list.GetEntries()) listTypes.push_back(entryType);
            // A mismatch ends the test at once, since later steps would only build on lists that
            // already differ.
            ASSERT_EQ(order, n.Order(list)) << "round " << round << " step " << step;
            ASSERT_EQ(modelTypes, listTypes) << "round " << round << " step " << step;
            ASSERT_EQ(static_cast<int>(model.size()), list.Size());
            ASSERT_EQ(moves, list.GetChangeCount());
            for (const auto& [entryType, entryName] : model) ASSERT_TRUE(list.Contains(n[entryName]));
        }
    }
}

TEST(KVStackingListTest, AnUnknownTypeIsReportedAndComparesAsNotLess) {
    // Only type -1 has a rank here, so 7 is the unknown type.
    const KVItemTypeRankLess less(KVItemTypeRankLess::Ranks{{-1, 1}});
    testing::internal::CaptureStderr();
    // False both ways round means the two types compare as equivalent.
    EXPECT_FALSE(less(7, -1));
    EXPECT_FALSE(less(-1, 7));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(0u, reported.find("Comparing unknown list item type: ")) << reported;
    EXPECT_FALSE(less(-1, -1));

    // A foreign entry still lands on the list and can be taken off again.
    StackingNames n;
    KVStackingList list;
    // Captured only to keep the reports about type 7 out of the test's output; the text is
    // dropped.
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
