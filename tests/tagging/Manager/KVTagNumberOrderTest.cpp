// Tags added one number and id at a time, as a file's tags are read, leave the table a plain map
// of the same additions gives, whatever the order of the numbers (a file's rise, an edit's need
// not), and tell the undo record of each number made and each id appended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "tagging/Manager/KVTagChanges.h"
#include "tagging/Manager/KVTagManager.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using TaggingTesting::TGRecordingSink;
using TaggingTesting::TGTaggingFixture;

// The number and the index of the tag of one addition.
using Addition = std::pair<std::uint16_t, int>;

struct OrderCase {
    const char* name;
    std::vector<Addition> additions;
};

// Seeded additions with numbers below, at and above those made already.
std::vector<Addition> RandomAdditions(std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<Addition> additions;
    for (int n = 0; n < 60; ++n)
        additions.emplace_back(static_cast<std::uint16_t>(1 + random() % 25), static_cast<int>(random() % 3));
    return additions;
}

const OrderCase kCases[] = {
    {"rising", {{1, 0}, {2, 0}, {2, 1}, {5, 2}, {9, 0}}},
    {"falling", {{9, 0}, {5, 2}, {2, 1}, {2, 0}, {1, 0}}},
    {"repeated", {{3, 0}, {3, 0}, {3, 1}, {3, 0}, {1, 2}, {3, 2}}},
    {"below the last", {{4, 0}, {8, 1}, {6, 2}, {4, 1}, {8, 1}, {7, 0}, {65535, 2}, {1, 1}}},
    {"seeded 1", RandomAdditions(1)},
    {"seeded 2", RandomAdditions(2)},
    {"seeded 3", RandomAdditions(3)},
};

class KVTagNumberOrderTest : public TGTaggingFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(KVTagNumberOrderTest, TheTableIsTheMapOfTheAdditions) {
    const std::vector<KVUUID> tags = {AddPropTag("Chair"), AddPropTag("Lamp"), AddPropTag("Rug")};
    std::map<std::uint16_t, std::vector<KVUUID>> expected;
    std::vector<int> expectedChanges;
    TGRecordingSink sink;
    KVUndoObject* previous = Manager().SetUndoSink(&sink);
    for (const auto& [number, tag] : GetParam().additions) {
        if (!expected.contains(number)) expectedChanges.push_back(KVTagChange::kNumberCreated);
        std::vector<KVUUID>& ids = expected[number];
        if (std::find(ids.begin(), ids.end(), tags[static_cast<std::size_t>(tag)]) == ids.end()) {
            ids.push_back(tags[static_cast<std::size_t>(tag)]);
            expectedChanges.push_back(KVTagChange::kIdAppended);
        }
        ASSERT_TRUE(Manager().AddTag(number, tags[static_cast<std::size_t>(tag)], false));
    }
    Manager().SetUndoSink(previous);
    EXPECT_EQ(Manager().GetTagNumbers(), expected);
    EXPECT_EQ(sink.ids, expectedChanges);
    EXPECT_EQ(Manager().GetLastTagNumber(), expected.empty() ? 0 : expected.rbegin()->first);
}

INSTANTIATE_TEST_SUITE_P(Orders, KVTagNumberOrderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
