// The truncation rule of the graphics implementations, over a fixed-width measurer.
#include <gtest/gtest.h>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsImp.h"
#include "tests/Common/fakes/KVFakeGraphics.h"

namespace {

// Every code point (the ellipsis included) is 10 units wide.
int FixedWidth(const KVString& text) {
    return 10 * kvtest::FakeGraphicsImp::CodePoints(text);
}

struct TruncateCase {
    const char* text;
    int width;
    const char* expected;
};

void PrintTo(const TruncateCase& c, std::ostream* out) {
    *out << '"' << c.text << "\" in " << c.width;
}

class KVGraphicsTruncateTest : public ::testing::TestWithParam<TruncateCase> {};

TEST_P(KVGraphicsTruncateTest, FollowsTheRule) {
    const TruncateCase& c = GetParam();
    EXPECT_EQ(c.expected, KVGraphicsImp::TruncateByMeasure(c.text, c.width, FixedWidth).StdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, KVGraphicsTruncateTest,
                         ::testing::Values(TruncateCase{"abcdef", 1, ""},  // width 1 or less: nothing
                                           TruncateCase{"abcdef", -5, ""}, TruncateCase{"", 100, ""},
                                           TruncateCase{"abcdef", 60, "abcdef"},  // fits exactly
                                           TruncateCase{"abcdef", 500, "abcdef"},
                                           TruncateCase{"w", 2, "w"},  // one character stays
                                           TruncateCase{"abcdef", 59, "abcd\u2026"},
                                           TruncateCase{"abcdef", 45, "abc\u2026"},
                                           TruncateCase{"abcdef", 2, "a\u2026"},  // never shorter than this
                                           TruncateCase{"\u00e4\u00f6\u00fc\u00df\u20ac", 30,
                                                        "\u00e4\u00f6\u2026"},  // no split sequence
                                           TruncateCase{"\u20acb", 15, "\u20ac\u2026"}));

TEST(KVGraphicsTruncateFacadeTest, HandsTheCaseMappedTextWidthAndFlagToTheImplementation) {
    auto* imp = new kvtest::FakeGraphicsImp();
    KVGraphics graphics{std::unique_ptr<KVGraphicsImp>(imp)};
    KVFontSpec font;
    font.SetStyle(KVFontSpec::kUpperCase);
    EXPECT_EQ("ABC\u2026", graphics.TruncateText("abcdef", 45, font, true).StdString());
    ASSERT_EQ(1u, imp->calls.size());
    EXPECT_EQ("ABCDEF", imp->calls[0].text);
    EXPECT_EQ(45, imp->calls[0].number);
    EXPECT_TRUE(imp->calls[0].flag);
}

}  // namespace
