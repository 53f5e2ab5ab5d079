// The one vocabulary of the links of board items and scenes: the type words, the number and
// order texts, and damaged values read from a file.
#include "xml/Values/KVXMLSubordinateTo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "xml/Cursor/KVXML.h"

namespace {

// Pairs a link type with its word. The empty word stands for -1, no link, so the table can be
// checked in both directions.
struct TypeCase {
    int type;
    const char* word;
};

// The link types of KVSubordinateTo, each with its word.
const TypeCase kTypes[] = {{-1, ""},    {0, "Navigator"}, {1, "PageGoal"},
                           {2, "Beat"}, {3, "Scene"},     {4, "StructurePoint"}};

TEST(KVXMLSubordinateToTest, EveryLinkTypeHasOneWordBothWays) {
    for (const TypeCase& c : kTypes) {
        EXPECT_EQ(c.word, KVXMLSubordinateTo::TypeToText(c.type)) << c.type;
        EXPECT_EQ(c.type, KVXMLSubordinateTo::TextToType(c.word)) << c.word;
    }
    // Numbers on either side of the known types give the empty word, the same as no link.
    EXPECT_EQ("", KVXMLSubordinateTo::TypeToText(5));
    EXPECT_EQ("", KVXMLSubordinateTo::TypeToText(-7));
    // Words match exactly: another case, a trailing space, part of a word or the type's digit all
    // read as no link.
    for (const char* other : {"beat", "Structure", "StructurePoint ", "4", "PAGEGOAL"})
        EXPECT_EQ(-1, KVXMLSubordinateTo::TextToType(other)) << other;
}

struct NumberCase {
    const char* text;
    double number;
};

TEST(KVXMLSubordinateToTest, NumbersAreRoundedToThreeDecimalsAndDamageGivesTheFallback) {
    // A number at the start is enough, so "7x" reads as 7, and "1.23456" rounds to 1.235. Texts
    // without digits, "nan", "inf" and "1e400", which is beyond a double, give the fallback 9.
    const NumberCase cases[] = {{"12.125", 12.125}, {"1.23456", 1.235}, {"+2.5", 2.5},  {"  4", 4.0},
                                {"7x", 7.0},        {"-0.0004", -0.0},  {"", 9.0},      {"x", 9.0},
                                {"nan", 9.0},       {"inf", 9.0},       {"1e400", 9.0}, {"-", 9.0}};
    for (const NumberCase& c : cases)
        EXPECT_DOUBLE_EQ(c.number, KVXMLSubordinateTo::ReadNumber(c.text, 9.0)) << c.text;
    // Scaling 1e306 by 1000 to round at three decimals would pass the largest double, about
    // 1.8e308, so a large but valid number must not turn into infinity.
    EXPECT_TRUE(std::isfinite(KVXMLSubordinateTo::ReadNumber("1e306", 0.0)));
}

struct ElementCase {
    const char* element;
    KVSubordinateTo link;
};

TEST(KVXMLSubordinateToTest, TheElementReadsItsTypeNumberAndOrder) {
    // An order may be negative, but one that is no number or does not fit an int, such as
    // 99999999999, becomes 0 without harming the type and number beside it. Without the element
    // the link is a default one.
    const ElementCase cases[] = {
        {"<SubordinateTo Type='Beat' Number='1.5' Order='3'/>", {2, 1.5, 3}},
        {"<SubordinateTo Type='Beat' Number='1.5' Order='-3'/>", {2, 1.5, -3}},
        {"<SubordinateTo Type='Beat' Number='1.5' Order='x'/>", {2, 1.5, 0}},
        {"<SubordinateTo Type='Beat' Number='1.5' Order='99999999999'/>", {2, 1.5, 0}},
        {"<SubordinateTo Type='Beat'/>", {2, 0.0, 0}},
        {"<SubordinateTo/>", {-1, 0.0, 0}},
        {"<Other/>", {}},
    };
    for (const ElementCase& c : cases) {
        auto document = xmlnodetest::UnderRoot(c.element);
        EXPECT_EQ(c.link, KVXMLSubordinateTo::Read(*document)) << c.element;
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << c.element;
    }
}

// The number is written with three decimals, the precision it is read with, so 2.0 becomes
// "2.000".
TEST(KVXMLSubordinateToTest, TheElementIsWrittenWithItsThreeAttributes) {
    auto document = xmlnodetest::EmptyRoot();
    KVXMLSubordinateTo::Write(*document, KVSubordinateTo(4, 2.0, 1));
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    EXPECT_EQ("<Korvel><SubordinateTo Type=\"StructurePoint\" Number=\"2.000\" Order=\"1\"/></Korvel>",
              xmlnodetest::Compact(*document));
}

}  // namespace
