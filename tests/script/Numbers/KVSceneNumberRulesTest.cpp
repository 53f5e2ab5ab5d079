// The rules that form scene numbers from their neighbours, one table per rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Numbers/KVSceneNumberRules.h"

namespace {

using Rules = KVSceneNumberRules;

struct SplitCase {
    std::string number;
    Rules::Parts parts;
};

// A previous and a next number and the number formed for a scene between them.
struct BetweenCase {
    std::string previous;
    std::string next;
    std::string expected;
};

void ExpectBetween(const std::vector<BetweenCase>& cases,
                   std::string (*rule)(const std::string&, const std::string&)) {
    for (const BetweenCase& c : cases)
        EXPECT_EQ(rule(c.previous, c.next), c.expected) << "between " << c.previous << " and " << c.next;
}

}  // namespace

TEST(KVSceneNumberRulesTest, SplitsIntoPrefixDigitsAndSuffix) {
    const std::vector<SplitCase> cases = {
        {"12", {"", "12", ""}},           {"12A", {"", "12", "A"}},     {"A12B", {"A", "12", "B"}},
        {"1B2", {"", "1B2", ""}},         {"12.3", {"12", "3", "12."}}, {"INT", {"INT", "", ""}},
        {"12.3.4", {"12", "3.4", "12."}}, {"", {"", "", ""}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(KVSceneNumberMgr::SplitNumber(c.number), c.parts) << c.number;
}

TEST(KVSceneNumberRulesTest, NextNumberFollowsThePrevious) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"12", "13"},
        {"A12", "A13"},
        {"12A", "13A"},
        {"12.3", "12.4"},
        {"INT", "INT1"},
        {"9", "10"},
        {"099", "100"},
        {"12.", "12.1"},
        {"1B2", "2"},
        // Without a previous number the count starts at 1.
        {"", "1"},
        // Any length of digits: no overflow into a wrong or negative number.
        {"99999999999999999999", "100000000000000000000"},
    };
    for (const auto& [previous, next] : cases) EXPECT_EQ(Rules::Next(previous), next) << previous;
}

TEST(KVSceneNumberRulesTest, LettersAfterTheDigitsFitBetweenTheNeighbours) {
    ExpectBetween(
        {
            {"12", "13", "12A"},
            {"12A", "13", "12B"},
            {"12", "12A", "12aA"},
            {"12A", "12B", "12AA"},
            {"12AB", "12C", "12AC"},
            {"12aA", "12A", "12aB"},
            {"INT", "5", "INTaA"},
            // Neither has digits, equal prefix lengths.
            {"INT", "EXT", "INTA"},
            {"INT", "EXTB", "INTaA"},
            {"INT", "5B", "INTaA"},
            {"12.", "13", "12.1A"},
            {"A12", "", "A13A"},
            {"A12", "A12B", "A12aA"},
            {"12", "13B", "12A"},
            // The previous number has letters before its digits and a suffix.
            {"A12B", "A13C", "A12BA"},
            {"A12BC", "A12D", "A12BD"},
            {"A12B", "A12C", "A12BA"},
            {"A12B", "A12CD", "A12BaA"},
            {"12B", "13CD", "12CaA"},
            {"12B", "14", "12C"},
            {"12B", "", "13B"},
        },
        &Rules::Suffixed);
}

TEST(KVSceneNumberRulesTest, LettersBeforeTheDigitsFitBetweenTheNeighbours) {
    ExpectBetween(
        {
            {"12", "13", "A13"},
            {"A13", "13", "B13"},
            {"12", "A13", "AA13"},
            {"A13", "B13", "AB13"},
            {"AA13", "A13", "BA13"},
            {"12", "", "13"},
            {"BA13", "CA13", "ACA13"},
            {"XY13", "Q13", "AQ13"},
        },
        &Rules::Prefixed);
}

// A letter never advances into a non-letter: "12[" or "5\" would be no scene numbers.
TEST(KVSceneNumberRulesTest, LettersCarryPastZ) {
    ExpectBetween({{"12Z", "13", "12ZA"}, {"12AZ", "12B", "12AZA"}, {"12aZ", "12A", "12aZA"}},
                  &Rules::Suffixed);
    ExpectBetween({{"Z13", "13", "AA13"}, {"ZB13", "13", "AC13"}, {"ZZ13", "13", "AAA13"}}, &Rules::Prefixed);
    EXPECT_EQ(Rules::AdvanceLast("Y"), "Z");
    EXPECT_EQ(Rules::AdvanceFirst("Y"), "Z");
}

TEST(KVSceneNumberRulesTest, CountsTheLastRunOfLowerCaseA) {
    const std::vector<std::pair<std::string, int>> cases = {{"", 0},    {"A", 0},      {"aA", 1},
                                                            {"aaB", 2}, {"aAaaaB", 3}, {"aaAaB", 1}};
    for (const auto& [text, count] : cases) EXPECT_EQ(Rules::CountTrailingA(text), count) << text;
}
