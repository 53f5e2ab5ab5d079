// Moving a member of a cast list: before the member that stood at the target, at the end for a
// target at or past it, nothing for an index out of range. A list made in one step equals the
// list added member by member.
#include "script/Paragraphs/KVCastMemberList.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string Names(const KVCastMemberList& list) {
    std::string names;
    for (const KVCastMember& member : list.GetMembers()) names += member.name.substr(0, 1);
    return names;
}

TEST(KVCastMemberListTest, AMovedMemberGoesBeforeTheMemberAtTheTarget) {
    const struct {
        int from;
        int to;
        const char* expected;
    } cases[] = {
        {0, 3, "BCA"}, {0, 9, "BCA"}, {2, 0, "CAB"},  {0, 2, "BAC"},  {2, 1, "ACB"},
        {1, 1, "ABC"}, {0, 1, "ABC"}, {-1, 0, "ABC"}, {0, -1, "ABC"}, {3, 0, "ABC"},
    };
    for (const auto& c : cases) {
        KVCastMemberList list;
        for (const char* name : {"ANN", "BOB", "CY"}) list.Add(name, {}, true);
        list.Move(c.from, c.to);
        EXPECT_EQ(c.expected, Names(list)) << c.from << " to " << c.to;
    }
}

// Names that differ only in case, ASCII and not, with a few that equal an ASCII name ignoring
// case from outside ASCII (the Kelvin sign and k) or only after upper-casing (the sharp s).
const char* const kNames[] = {"ann",     "ANN",       "Ann",        "bob",        "BOB",         "k",
                              "K",       "\u212A",    "\u00E9mile", "\u00C9MILE", "stra\u00DFe", "STRASSE",
                              "strasse", "\u0131van", "IVAN",       "ivan",       "Zo\u00EB",    "ZO\u00CB"};

KVCastMemberList::Members RandomMembers(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kNames) - 1);
    std::uniform_int_distribution<int> count(0, 12);
    KVCastMemberList::Members members;
    for (int i = count(random); i > 0; --i)
        members.push_back({kNames[pick(random)], KVAttributedString(std::to_string(i), {}), i % 2 == 0});
    return members;
}

TEST(KVCastMemberListTest, AListMadeInOneStepEqualsTheListAddedOneByOne) {
    std::mt19937 random(50);
    for (int round = 0; round < 400; ++round) {
        const KVCastMemberList::Members members = RandomMembers(random);
        KVCastMemberList added;
        for (const KVCastMember& member : members) added.Add(member.name, member.arc, member.speaking);
        EXPECT_EQ(added, KVCastMemberList::FromMembers(members)) << "round " << round;
    }
}

TEST(KVCastMemberListTest, AStableSortKeepsTheOrderOfEqualMembers) {
    KVCastMemberList list;
    for (const char* name : {"CY", "ANN", "CAL", "BOB", "AL"}) list.Add(name, {}, true);
    list.StableSort([](const KVCastMember& a, const KVCastMember& b) { return a.name[0] < b.name[0]; });
    EXPECT_EQ("AABCC", Names(list));
    EXPECT_EQ("ANN", list.GetMembers()[0].name);
    EXPECT_EQ("CY", list.GetMembers()[3].name);
}

}  // namespace
