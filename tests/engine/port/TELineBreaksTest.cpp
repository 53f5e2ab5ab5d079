// The port's line-break opportunities against ICU's line break iterator reading the whole text:
// the plain cases answered without it, the stretches it reads instead of the whole text,
// questions in any order and two instances at once.

#include "engine/port/detail/TELineBreaks.h"

#include "tests/engine/support/TEIcuLineBreaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// The port's answers for the indexes in the order given.
std::set<std::int64_t> PortBreaks(const std::u16string& text, const std::vector<std::int64_t>& order) {
    LineBreakOpportunities opportunities(text.data(), static_cast<std::int64_t>(text.size()));
    std::set<std::int64_t> breaks;
    for (const std::int64_t index : order) {
        if (opportunities.BreaksBefore(index)) breaks.insert(index);
    }
    return breaks;
}

// From the end backwards, as a break procedure asks.
std::vector<std::int64_t> Backwards(const std::u16string& text) {
    std::vector<std::int64_t> order;
    for (auto i = static_cast<std::int64_t>(text.size()); i >= 1; --i) order.push_back(i);
    return order;
}

std::string Shown(const std::u16string& text) {
    std::string shown;
    for (const char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F) {
            shown += static_cast<char>(unit);
        } else {
            char escaped[12];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
            shown += escaped;
        }
    }
    return shown;
}

class LineBreakOpportunitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!mIcu.Ready()) GTEST_SKIP() << "ICU has no line break iterator";
    }
    IcuLineBreaks mIcu;
};

TEST_F(LineBreakOpportunitiesTest, OpportunitiesAreIcusForTextsOfEveryKind) {
    const std::u16string texts[] = {
        u"contemplating -- something",
        u"a well-known, hand-made thing",
        u"word--word and word -- word",
        u"pages 10-12, -5 degrees",
        u"em\u2014dash and en\u2013dash \u2014 spaced",
        u"and/or 1/2 http://example.com/a/b",
        u"He said \"no\" and 'left'.",
        u"\u201CHi,\u201D she said. \u2018Yes.\u2019",
        u"wait...what wait... what wait\u2026what",
        u"12% $40 9:30 3.5 kg 1,200 (beat) [sic] {x}",
        u"Hi, there. Go! Now? Yes; no: maybe",
        u"Really ? ( a ) \" (x\" \u00AB a \u00BB",
        u"\u6F22\u5B57\u304B\u306A\u3002\u6F22\u5B57\u3001\u304B\u306A",
        u"e\u0301te\u0301 na\u0308ive \u0301lone",
        u"\U0001F600 \U0001F600\U0001F600 \U0001F1EB\U0001F1F7\U0001F1EB\U0001F1F7",
        u"\u0915\u094D\u0937\u093F \u0939\u093F\u0928\u094D\u0926\u0940",
        u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22\u0E07\u0E48\u0E32\u0E22",
        u"no\u00A0break\u200Bzero width",
        u"   leading and trailing   ",
    };
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(Shown(text));
        EXPECT_EQ(PortBreaks(text, Backwards(text)), mIcu.Of(text));
    }
}

// The plain cases are answered without ICU: every pair of printable ASCII characters and curly
// quotes, next to each other or with spaces between them, after and before a few neighbours.
TEST_F(LineBreakOpportunitiesTest, EveryPairOfPlainCharactersInContextIsAnsweredAsIcuAnswersIt) {
    std::u16string plain;
    for (char16_t unit = 0x21; unit < 0x7F; ++unit) plain += unit;
    plain += u"\u2018\u2019\u201C\u201D\u2014\u2026\u00A0";
    const std::u16string befores[] = {u"", u"a", u"5", u"(", u"\u201C"};
    const std::u16string betweens[] = {u"", u" ", u"  "};
    const std::u16string afters[] = {u"", u"5", u"a"};
    int differences = 0;
    for (const char16_t left : plain) {
        for (const char16_t right : plain) {
            for (const std::u16string& before : befores) {
                for (const std::u16string& between : betweens) {
                    for (const std::u16string& after : afters) {
                        const std::u16string text = before + left + between + right + after;
                        if (PortBreaks(text, Backwards(text)) == mIcu.Of(text)) continue;
                        if (++differences <= 20) ADD_FAILURE() << "differs from ICU: " << Shown(text);
                    }
                }
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

// The iterator reads stretches between spaces before letters or digits, or the whole text where
// none is near: questions in any order, and across a long text without spaces, are answered
// as reading the whole text answers them.
TEST_F(LineBreakOpportunitiesTest, QuestionsInAnyOrderAndOverLongSpacelessTextsAreAnsweredAlike) {
    std::u16string prose;
    for (int i = 0; i < 40; ++i) prose += u"\u201CWell--\u201D he said (9:30) \u2014 it\u2019s 12%... ";
    std::u16string spaceless;
    for (int i = 0; i < 60; ++i) spaceless += u"\u6F22\u5B57\u3002\u304B\u306A\u300C\u6F22\u300D";
    std::mt19937 random(7);
    for (const std::u16string& text : {prose, spaceless, prose + spaceless + prose}) {
        const std::set<std::int64_t> icu = mIcu.Of(text);
        std::vector<std::int64_t> order = Backwards(text);
        EXPECT_EQ(PortBreaks(text, order), icu);
        std::reverse(order.begin(), order.end());
        EXPECT_EQ(PortBreaks(text, order), icu);
        std::shuffle(order.begin(), order.end(), random);
        EXPECT_EQ(PortBreaks(text, order), icu);
    }
}

TEST_F(LineBreakOpportunitiesTest, TwoInstancesAtOnceEachAnswerForTheirOwnText) {
    const std::u16string first = u"\u201Cone--two\u201D \u2014 three\u2026four";
    const std::u16string second = u"\u6F22\u5B57\u3002\u304B\u306A 5-6 \u00AB x \u00BB";
    LineBreakOpportunities outer(first.data(), static_cast<std::int64_t>(first.size()));
    std::set<std::int64_t> outerBreaks;
    for (auto i = static_cast<std::int64_t>(first.size()); i >= 1; --i) {
        if (outer.BreaksBefore(i)) outerBreaks.insert(i);
        // The second one opens while the first holds the thread's iterator.
        if (i == 8) {
            EXPECT_EQ(PortBreaks(second, Backwards(second)), mIcu.Of(second));
        }
    }
    EXPECT_EQ(outerBreaks, mIcu.Of(first));
    // The thread's iterator is free again afterwards.
    EXPECT_EQ(PortBreaks(second, Backwards(second)), mIcu.Of(second));
}

TEST_F(LineBreakOpportunitiesTest, NothingIsAnOpportunityOutsideTheText) {
    const std::u16string text = u"a b";
    LineBreakOpportunities opportunities(text.data(), 3);
    EXPECT_FALSE(opportunities.BreaksBefore(0));
    EXPECT_FALSE(opportunities.BreaksBefore(4));
    EXPECT_TRUE(opportunities.BreaksBefore(3));  // the text's end
    LineBreakOpportunities none(nullptr, 3);
    EXPECT_FALSE(none.BreaksBefore(2));
}

}  // namespace
}  // namespace TextEngine::Testing
