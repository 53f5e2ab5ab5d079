// Moving a member of a cast list: before the member that stood at the target, at the end for a
// target at or past it, nothing for an index out of range. A list made in one step equals the
// list added member by member.
#include "script/Paragraphs/KVCastMemberList.h"

#include <gtest/gtest.h>

#include "Common/Strings/KVString.h"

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

std::string Lower(const std::string& text) {
    KVString lower(text);
    lower.ToLower();
    return lower.ToStdString();
}

// Members written "NAME" for a speaking one and "name" for one who does not speak.
KVCastMemberList ListOf(std::initializer_list<const char*> names) {
    KVCastMemberList::Members members;
    for (const char* name : names) {
        const std::string written(name);
        const bool speaking = written != Lower(written);
        members.push_back(
            {KVCastMemberList::ToUpperName(written), KVAttributedString(written, {}), speaking});
    }
    return KVCastMemberList::FromMembers(members);
}

std::string Written(const KVCastMemberList& list) {
    std::string names;
    for (const KVCastMember& member : list.GetMembers()) {
        if (!names.empty()) names += ' ';
        names += member.speaking ? member.name : Lower(member.name);
    }
    return names;
}

TEST(KVCastMemberListTest, TheOrderingsOfAList) {
    const struct {
        std::initializer_list<const char*> members;
        int option;
        const char* expected;
    } cases[] = {
        {{"CY", "ann", "BOB", "al"}, KVCastMemberList::kByName, "al ann BOB CY"},
        // Speaking members keep their order ahead of the others, who go by name.
        {{"C", "zed", "A", "bea", "B"}, KVCastMemberList::kSpeakingFirst, "C A B bea zed"},
        {{"bo", "al"}, KVCastMemberList::kSpeakingFirst, "al bo"},
        {{"C", "A"}, KVCastMemberList::kSpeakingFirst, "C A"},
        {{"C", "zed", "A"}, KVCastMemberList::kCustom, "C zed A"},
        {{"C", "zed", "A"}, 7, "C zed A"},
        {{}, KVCastMemberList::kByName, ""},
        // Byte order: capitals before the letters outside ASCII.
        {{"\u00C9MILE", "ZOE", "ADA"}, KVCastMemberList::kByName, "ADA ZOE \u00C9MILE"},
    };
    for (const auto& c : cases) {
        KVCastMemberList list = ListOf(c.members);
        list.Sort(c.option);
        EXPECT_EQ(c.expected, Written(list)) << c.option << " " << Written(ListOf(c.members));
    }
}

TEST(KVCastMemberListTest, SortingByAnOrderPutsTheUnlistedNamesLastAsTheyWere) {
    const struct {
        std::vector<std::string> order;
        const char* expected;
    } cases[] = {
        {{"CY", "ANN", "BOB"}, "CY ANN BOB DOT EVE"},
        {{"BOB"}, "BOB ANN CY DOT EVE"},
        {{}, "ANN BOB CY DOT EVE"},
        {{"EVE", "EVE", "ANN"}, "EVE ANN BOB CY DOT"},
        // Exact names only: a name in another case is not the member's.
        {{"eve", "DOT"}, "DOT ANN BOB CY EVE"},
    };
    for (const auto& c : cases) {
        KVCastMemberList list = ListOf({"ANN", "BOB", "CY", "DOT", "EVE"});
        list.SortByOrder(c.order);
        EXPECT_EQ(c.expected, Written(list));
    }
}

TEST(KVCastMemberListTest, ReplacingAMember) {
    const struct {
        std::initializer_list<const char*> members;
        const char* replaced;
        const char* newName;
        const char* expected;
        const char* arcOfNew;
    } cases[] = {
        // A new name takes the member's place, arc and flag.
        {{"ANN", "BOB", "CY"}, "BOB", "Bobby", "ANN BOBBY CY", "BOB"},
        {{"ANN", "bob", "CY"}, "BOB", "dan", "ANN dan CY", "bob"},
        // A non-speaking member of the new name speaks when the replaced one spoke; its own arc stays.
        {{"ANN", "BOB", "cy"}, "BOB", "Cy", "ANN CY", "cy"},
        {{"ANN", "bob", "cy"}, "BOB", "CY", "ANN cy", "cy"},
        {{"ANN", "BOB", "CY"}, "ANN", "cy", "BOB CY", "CY"},
        // A name no member has leaves the list, the new name appended.
        {{"ANN"}, "ZED", "Zoe", "ANN ZOE", "ZED"},
    };
    for (const auto& c : cases) {
        KVCastMemberList list = ListOf(c.members);
        const int at = list.Find(c.replaced);
        const KVCastMember member = at >= 0
                                        ? list.GetMembers()[static_cast<std::size_t>(at)]
                                        : KVCastMember{c.replaced, KVAttributedString(c.replaced, {}), true};
        list.ReplaceMember(member, c.newName);
        EXPECT_EQ(c.expected, Written(list)) << c.replaced << " to " << c.newName;
        const int renamed = list.Find(KVCastMemberList::ToUpperName(c.newName));
        ASSERT_GE(renamed, 0);
        EXPECT_EQ(c.arcOfNew, list.GetMembers()[static_cast<std::size_t>(renamed)].arc.GetText());
    }
}

TEST(KVCastMemberListTest, AMemberByIndexStopsAtTheLast) {
    const KVCastMemberList list = ListOf({"ANN", "BOB", "CY"});
    EXPECT_EQ("ANN", list.GetAt(0).name);
    EXPECT_EQ("CY", list.GetAt(2).name);
    EXPECT_EQ("CY", list.GetAt(3).name);
    EXPECT_EQ("CY", list.GetAt(100).name);
    EXPECT_EQ("ANN", list.GetAt(-4).name);
}

}  // namespace
