#include "navigator/Scenes/KVScenesToLookAt.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Looked = std::vector<std::pair<int, bool>>;

std::vector<int> Repeated(int value, int times) {
    return std::vector<int>(static_cast<std::size_t>(times), value);
}

// Each scene once, in order, marked when its text changed, whatever the lists repeat. Before, a
// scene that many edits touched (a word corrected again and again in one scene between two
// refreshes) made the sort's order compare the scene as less than itself, and the sort read past
// the list's end: the navigator crashed after a few hundred corrections.
TEST(KVScenesToLookAtTest, EachSceneOnceInOrderMarkedWhenItsTextChanged) {
    struct Case {
        std::string name;
        std::vector<int> touched;
        std::vector<int> entries;
        int count;
        Looked expected;
    };
    std::vector<int> manyEntries = Repeated(1042, 40);
    manyEntries.push_back(483);
    const std::vector<Case> cases = {
        {"nothing", {}, {}, 10, {}},
        {"a touched scene", {3}, {}, 10, {{3, true}}},
        {"a summary entry", {}, {4}, 10, {{3, false}}},
        {"both name a scene", {3}, {4}, 10, {{3, true}}},
        {"out of the count", {-1, 10, 2}, {0, 11, 10}, 10, {{2, true}, {9, false}}},
        {"a scene touched by many edits", Repeated(482, 90), {483, 1042}, 1240, {{482, true}, {1041, false}}},
        {"many entries and edits",
         Repeated(7, 33),
         manyEntries,
         1240,
         {{7, true}, {482, false}, {1041, false}}},
        {"unsorted", {9, 1, 5, 1}, {3, 10, 2}, 10, {{1, true}, {2, false}, {5, true}, {9, true}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KVScenesToLookAt::Gather(c.touched, c.entries, c.count), c.expected) << c.name;
}

}  // namespace
