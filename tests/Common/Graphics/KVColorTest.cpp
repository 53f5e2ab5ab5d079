#include "Common/Graphics/KVColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "Common/Graphics/KVLegacyColorScope.h"
#include "Common/Graphics/KVSystemColorSource.h"
#include "tests/Common/Graphics/KVColorTestPrinting.h"
#include "tests/support/KVFreshProcess.h"

namespace {

// ---- text form --------------------------------------------------------------------------------

struct ParseCase {
    const char* text;
    KVColor expected;
};

TEST(KVColorTextTest, ParsesOnlyTheWholeTwelveDigitForm) {
    const ParseCase cases[] = {
        {"#ffff0000FFFF", {0xFFFF, 0, 0xFFFF}},
        {"#123456789ABC", {0x1234, 0x5678, 0x9ABC}},
        {"#000000000000", KVColor::Black},
        {"#RRRRGGGGBBBB", KVColor::None},
        {"#FFFF0000FFF", KVColor::Unset},    // eleven digits
        {"#FFFF0000FFFFF", KVColor::Unset},  // thirteen digits
        {" #FFFF0000FFFF", KVColor::Unset},  // leading blank
        {"#FFFF0000FFFF ", KVColor::Unset},  // trailing blank
        {"FFFF0000FFFF", KVColor::Unset},    // no number sign
        {"#FFFF0000FFFG", KVColor::Unset},   // not a hex digit
        {"#+FFF0000FFFF", KVColor::Unset},   // a sign is no digit
        {"#-FFF0000FFFF", KVColor::Unset},
        {"#FFFF 000FFFF", KVColor::Unset},  // a blank inside
        {"#rrrrggggbbbb", KVColor::Unset},  // the placeholder is case-sensitive
        {"", KVColor::Unset},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(c.expected, KVColor::FromHexString(c.text)) << '"' << c.text << '"';
}

TEST(KVColorTextTest, PrintsUpperCaseHexAndTheReservedForms) {
    EXPECT_EQ("#FFFF0000FFFF", KVColor::FromHexString("#ffff0000FFFF").ToHexString());
    EXPECT_EQ("#FFFFFFFFFFFF", KVColor::White.ToHexString());
    EXPECT_EQ("#00010002000A", KVColor(1, 2, 10).ToHexString());
    EXPECT_EQ("#RRRRGGGGBBBB", KVColor::None.ToHexString());
    EXPECT_EQ("", KVColor::Unset.ToHexString());
}

TEST(KVColorTextTest, OutOfRangeChannelsAreCutAtThirteenCharacters) {
    EXPECT_EQ("#100000000000", KVColor(0x10000, 0, 0).ToHexString());
    EXPECT_EQ("#FFFFFFFF0000", KVColor(-1, 0, 0).ToHexString());
}

TEST(KVColorTextTest, SixteenBitChannelsPrintAsTheFormattedForm) {
    std::mt19937 random(53);
    std::uniform_int_distribution<int> channel(0, 0xFFFF);
    for (int n = 0; n < 500; ++n) {
        const int red = n == 0 ? 0xFFFF : channel(random), green = channel(random),
                  blue = n == 1 ? 0 : channel(random);
        char expected[14];
        std::snprintf(expected, sizeof expected, "#%.4X%.4X%.4X", static_cast<unsigned>(red),
                      static_cast<unsigned>(green), static_cast<unsigned>(blue));
        EXPECT_EQ(expected, KVColor(red, green, blue).ToHexString());
    }
}

TEST(KVColorTextTest, EveryNamedColourSurvivesItsTextForm) {
    for (const KVColor& color : {KVColor::None, KVColor::Pink, KVColor::Aqua, KVColor::Black, KVColor::White})
        EXPECT_EQ(color, KVColor::FromHexString(color.ToHexString()));
}

// ---- names ------------------------------------------------------------------------------------

TEST(KVColorNameTest, NamesOfTheTableAndTextOfOthers) {
    EXPECT_EQ("None", KVColor::GetColorName(KVColor::None));
    EXPECT_EQ("Mint", KVColor::GetColorName({0x7373, 0xFCFC, 0xD6D6}));
    EXPECT_EQ("Gray", KVColor::GetColorName({0xC0C0, 0xC0C0, 0xC0C0}));
    EXPECT_EQ("#123400000000", KVColor::GetColorName({0x1234, 0, 0}));
    EXPECT_EQ("", KVColor::GetColorName(KVColor::Unset));
}

TEST(KVColorNameTest, LooksUpNamesInAnyCaseThenTheTextForm) {
    const ParseCase cases[] = {
        {"mint", {0x7373, 0xFCFC, 0xD6D6}},
        {"Pink", KVColor::Pink},
        {"pInK", KVColor::Pink},
        {"PINK", KVColor::Pink},
        {"none", KVColor::None},
        {"white", KVColor::White},
        {"#ffff0000FFFF", {0xFFFF, 0, 0xFFFF}},
        {"Magenta", KVColor::Unset},
        {" Pink", KVColor::Unset},
        {"", KVColor::Unset},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(c.expected, KVColor::FromName(c.text)) << '"' << c.text << '"';
}

TEST(KVColorNameTest, TheFifteenNamedColoursAreDistinctAndNameThemselves) {
    const char* names[] = {"None", "Pink", "Red",    "Orange", "Yellow", "Lime",  "Green", "Mint",
                           "Aqua", "Blue", "Violet", "Purple", "Gray",   "Black", "White"};
    std::unordered_map<KVColor, std::string> seen;
    for (const char* name : names) {
        const KVColor color = KVColor::FromName(name);
        EXPECT_EQ(name, KVColor::GetColorName(color));
        EXPECT_TRUE(seen.emplace(color, name).second) << name << " repeats " << seen[color];
    }
    EXPECT_EQ(15u, seen.size());
}

// ---- values -----------------------------------------------------------------------------------

TEST(KVColorValueTest, ConstructorsAndAccessors) {
    EXPECT_EQ(KVColor(0, 0, 0), KVColor());
    EXPECT_EQ(KVColor(0x1234, 0x5678, 0x9ABC), KVColor(std::uint64_t{0x123456789ABC}));
    KVColor color;
    color.SetRed(1);
    color.SetGreen(2);
    color.SetBlue(3);
    EXPECT_EQ(KVColor(1, 2, 3), color);
    EXPECT_NE(KVColor(1, 2, 3), KVColor(1, 2, 4));
}

TEST(KVColorValueTest, ValidityAllowsTheSixteenBitRangeAndNone) {
    EXPECT_TRUE(KVColor::None.IsValid());
    EXPECT_TRUE(KVColor(0, 0, 0).IsValid());
    EXPECT_TRUE(KVColor(0xFFFF, 0xFFFF, 0xFFFF).IsValid());
    EXPECT_FALSE(KVColor::Unset.IsValid());
    EXPECT_FALSE(KVColor(0x10000, 0, 0).IsValid());
    EXPECT_FALSE(KVColor(0x10000, 0x10000, 0).IsValid());
    EXPECT_FALSE(KVColor(0, -1, 0).IsValid());
}

TEST(KVColorValueTest, UnitComponentsTruncateAndClamp) {
    EXPECT_EQ(KVColor(0xFFFF, 0x7FFF, 0), KVColor::FromUnitComponents(1.0, 0.5, 0.0));
    EXPECT_EQ(KVColor(0xFFFF, 0, 0), KVColor::FromUnitComponents(2.0, -1.0, std::nan("")));
}

TEST(KVColorValueTest, HashFollowsTheTextForm) {
    const std::hash<KVColor> hash;
    EXPECT_EQ(std::hash<std::string>{}("#FFFF7E7E7979"), hash(KVColor::Red));
    EXPECT_EQ(hash(KVColor(0xFFFF, 0x7E7E, 0x7979)), hash(KVColor::Red));
}

// ---- legacy colours ---------------------------------------------------------------------------

TEST(KVColorLegacyTest, MapsOnlyWhileTheSwitchIsOn) {
    ASSERT_FALSE(KVColor::sLegacyColorMapping);
    const KVColor pureRed(0xFFFF, 0, 0);
    EXPECT_EQ(pureRed, KVColor::MapLegacyColor(pureRed));
    EXPECT_EQ(KVColor(0x9C40, 0, 0), KVColor::MapLegacyColor({0x9C40, 0, 0}));
    {
        KVLegacyColorScope scope(KVLegacyColorScope::Mapping::kTranslateLegacyColors);
        EXPECT_EQ(KVColor(0xFFFF, 0x7E7E, 0x7979), KVColor::MapLegacyColor(pureRed));
        EXPECT_EQ(KVColor(0x9C40, 0, 0), KVColor::MapLegacyColor({0x9C40, 0, 0}));
        EXPECT_EQ(KVColor::Red, KVColor::MapLegacyColor(KVColor::Red));
    }
    EXPECT_FALSE(KVColor::sLegacyColorMapping);
}

TEST(KVColorLegacyTest, TranslatesEveryRowOfTheTable) {
    struct Row {
        KVColor old;
        KVColor current;
    };
    const Row rows[] = {
        {{0xFFFF, 0x0000, 0x0000}, KVColor::Red},    {{0xFBFB, 0xC1C1, 0xC1C1}, KVColor::Red},
        {{0x0000, 0xFFFF, 0x0000}, KVColor::Green},  {{0x1F21, 0xB793, 0x1431}, KVColor::Lime},
        {{0xC0C0, 0xEFEF, 0xBDBD}, KVColor::Green},  {{0x0000, 0x0000, 0xFFFF}, KVColor::Blue},
        {{0xB7B7, 0xDFDF, 0xFDFD}, KVColor::Blue},   {{0x8080, 0x8080, 0x8080}, KVColor::Gray},
        {{0xD3D3, 0xD3D3, 0xD3D3}, KVColor::Gray},   {{0xFFFF, 0x0000, 0xFFFF}, KVColor::Purple},
        {{0xFFFF, 0xC8C8, 0x0000}, KVColor::Orange}, {{0xFFFF, 0xD8D8, 0xBFBF}, KVColor::Orange},
        {{0xFFFF, 0xAFAF, 0xAFAF}, KVColor::Pink},   {{0xFFFF, 0xFFFF, 0x0000}, KVColor::Yellow},
        {{0xFFFF, 0xF9F9, 0xB8B8}, KVColor::Yellow}, {{0x8989, 0x5757, 0xCFCF}, KVColor::Purple},
        {{0xF2D7, 0x0856, 0x84EC}, KVColor::Violet}, {{0xD0D0, 0xBCBC, 0xECEC}, KVColor::Purple},
        {{0x99FF, 0xEE55, 0x0055}, KVColor::Lime},   {{0x5533, 0xFF44, 0xEE55}, KVColor::Aqua},
        {{0x3333, 0xFFFF, 0x0000}, KVColor::Green},  {{0x3333, 0xFFFF, 0xFFFF}, KVColor::Blue},
        {{0xFFFF, 0x3333, 0xFFFF}, KVColor::Pink},   {{0xFFFF, 0x9999, 0x0000}, KVColor::Orange},
    };
    KVLegacyColorScope scope(KVLegacyColorScope::Mapping::kTranslateLegacyColors);
    for (const Row& row : rows)
        EXPECT_EQ(row.current, KVColor::MapLegacyColor(row.old)) << testing::PrintToString(row.old);
}

TEST(KVColorLegacyTest, ScopeFollowsTheDocumentVersionAndRestoresOnException) {
    {
        KVLegacyColorScope older(10);
        EXPECT_TRUE(KVColor::sLegacyColorMapping);
        {
            KVLegacyColorScope current(11);
            EXPECT_FALSE(KVColor::sLegacyColorMapping);
        }
        EXPECT_TRUE(KVColor::sLegacyColorMapping);
    }
    EXPECT_FALSE(KVColor::sLegacyColorMapping);

    const auto readFailing = [] {
        KVLegacyColorScope scope(9);
        throw std::runtime_error("damaged document");
    };
    EXPECT_THROW(readFailing(), std::runtime_error);
    EXPECT_FALSE(KVColor::sLegacyColorMapping);
}

// ---- standard colours -------------------------------------------------------------------------

class FixedColorSource : public KVSystemColorSource {
public:
    explicit FixedColorSource(KVColor color) : mColor(color) {}
    KVColor GetSelectedTextColor() const override { return mColor; }
    KVColor mColor;
};

// The load-time values are seen in a fresh process (earlier tests may have initialised them).
TEST(KVColorStandardTest, RulerOutlineGrayChangesOnlyWithInitialisation) {
    kvtest::ExpectInFreshProcess([] {
        EXPECT_EQ(KVColor(0x8888, 0x8888, 0x8888), KVColor::RulerOutlineGray());
        KVColor::InitializeStandardColors();
        EXPECT_EQ(KVColor(0xECEC, 0xECEC, 0xECEC), KVColor::RulerOutlineGray());
        EXPECT_EQ(KVColor(0xCCCC, 0xCCCC, 0xCCCC), KVColor::Gray204());
        EXPECT_EQ(KVColor(0x6666, 0x6666, 0x6666), KVColor::Gray102());
        EXPECT_EQ(KVColor(0xDDDD, 0xDDDD, 0xDDDD), KVColor::Gray221());
        EXPECT_EQ(KVColor(0xA4A4, 0xA4A4, 0xA4A4), KVColor::Gray164());
        EXPECT_EQ(KVColor(0xECEC, 0xECEC, 0xECEC), KVColor::BackgroundGray());
        EXPECT_EQ(KVColor(0xC6C6, 0xC6C6, 0xC6C6), KVColor::BorderGray());
    });
}

TEST(KVColorStandardTest, SelectionColourIsAskedOfTheSystemEachTime) {
    auto source = std::make_unique<FixedColorSource>(KVColor(0x1111, 0x2222, 0x3333));
    FixedColorSource* installed = source.get();
    KVSystemColorSource::SetInstance(std::move(source));
    EXPECT_EQ(KVColor(0x1111, 0x2222, 0x3333), KVColor::SelectionColor());
    installed->mColor = KVColor(0x4444, 0x5555, 0x6666);
    EXPECT_EQ(KVColor(0x4444, 0x5555, 0x6666), KVColor::SelectionColor());

    installed->mColor = KVColor::Unset;  // the system cannot tell: a fixed valid colour serves
    EXPECT_TRUE(KVColor::SelectionColor().IsValid());
    EXPECT_NE(KVColor::None, KVColor::SelectionColor());
    KVSystemColorSource::Reset();
    EXPECT_TRUE(KVColor::SelectionColor().IsValid());
}

}  // namespace
