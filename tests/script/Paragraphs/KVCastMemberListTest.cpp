// Moving a member of a cast list: before the member that stood at the target, at the end for a
// target at or past it, nothing for an index out of range.
#include "script/Paragraphs/KVCastMemberList.h"

#include <gtest/gtest.h>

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

}  // namespace
