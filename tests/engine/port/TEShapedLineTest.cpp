#include "engine/port/detail/TEShapedLine.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace TextEngine {
namespace {

// The arithmetic of shaping, written out as shaping did it when every line kept its glyphs in
// points: advances and offsets in units times the points per unit, every advancing glyph of a
// fixed-pitch face at the fixed advance, pen positions summed from the start.
struct Reference {
    std::vector<ShapedGlyph> glyphs;
    double width = 0;
};

Reference ShapeInPoints(const std::vector<GlyphUnits>& units, double scale, double fixedAdvance) {
    Reference line;
    double pen = 0;
    for (const GlyphUnits& unit : units) {
        double advance = unit.advance * scale;
        if (fixedAdvance > 0 && advance > 0) advance = fixedAdvance;
        ShapedGlyph glyph;
        glyph.glyph = unit.glyph;
        glyph.cluster = unit.cluster;
        glyph.x = static_cast<float>(pen + unit.offset * scale);
        glyph.advance = static_cast<float>(advance);
        line.glyphs.push_back(glyph);
        pen += advance;
    }
    line.width = pen;
    return line;
}

void ExpectSameGlyphs(const std::vector<ShapedGlyph>& actual, const std::vector<ShapedGlyph>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].glyph, expected[i].glyph) << i;
        EXPECT_EQ(actual[i].cluster, expected[i].cluster) << i;
        EXPECT_EQ(actual[i].x, expected[i].x) << i;  // exactly
        EXPECT_EQ(actual[i].advance, expected[i].advance) << i;
    }
}

// Units of count glyphs in the given ranges; shifted clusters are one past each glyph's index.
struct UnitRanges {
    std::uint32_t minGlyph;
    std::uint32_t maxGlyph;
    std::int32_t minAdvance;
    std::int32_t maxAdvance;
    std::int32_t minOffset;
    std::int32_t maxOffset;
    bool shiftedClusters;
};

std::vector<GlyphUnits> RandomUnits(std::mt19937& random, std::size_t count, const UnitRanges& ranges) {
    std::uniform_int_distribution<std::uint32_t> glyph(ranges.minGlyph, ranges.maxGlyph);
    std::uniform_int_distribution<std::int32_t> advance(ranges.minAdvance, ranges.maxAdvance);
    std::uniform_int_distribution<std::int32_t> offset(ranges.minOffset, ranges.maxOffset);
    std::vector<GlyphUnits> units(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        units[i] = {glyph(random), ranges.shiftedClusters ? index + 1 : index, advance(random),
                    offset(random)};
    }
    return units;
}

struct FormCase {
    friend void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    UnitRanges ranges;
    double fixedAdvance;
    std::size_t bytesPerGlyph;  // in the store
};

class ShapedLineFormTest : public ::testing::TestWithParam<FormCase> {};

// Every form reads back exactly what shaping in points gave, walked or visited, over seeded
// random lines.
TEST_P(ShapedLineFormTest, ReadsBackWhatShapingInPointsGives) {
    const FormCase& form = GetParam();
    std::mt19937 random(2024);
    const double scales[] = {12.0 / 1000, 12.0 / 2048, 13.7 / 2048, 0.5};
    for (int round = 0; round < 200; ++round) {
        const std::size_t count = static_cast<std::size_t>(round % 40);
        const double scale = scales[round % 4];
        const std::vector<GlyphUnits> units = RandomUnits(random, count, form.ranges);
        const ShapedLine line = ShapedLine::FromUnits(units, scale, form.fixedAdvance);
        const Reference expected = ShapeInPoints(units, scale, form.fixedAdvance);
        ExpectSameGlyphs(line.Glyphs(), expected.glyphs);
        EXPECT_EQ(line.Width(), expected.width);
        EXPECT_EQ(line.GlyphCount(), count);
        EXPECT_EQ(line.StoreBytes(), count * form.bytesPerGlyph);
        std::vector<ShapedGlyph> visited;
        line.ForEachGlyph([&visited](const ShapedGlyph& glyph) { visited.push_back(glyph); });
        ExpectSameGlyphs(visited, expected.glyphs);
        const ShapedLine copy = line;
        ExpectSameGlyphs(copy.Glyphs(), expected.glyphs);
        if (::testing::Test::HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, ShapedLineFormTest,
                         ::testing::Values(
                             // The screenplay face: one glyph a character, all advancing at the fixed pitch.
                             FormCase{"FixedPitch", {0, 900, 1, 1229, 0, 0, false}, 7.2, 2},
                             // Glyphs that do not advance (marks) keep the advances of a fixed-pitch face.
                             FormCase{"FixedPitchMarks", {0, 900, 0, 0, 0, 0, false}, 7.2, 4},
                             FormCase{"Proportional", {0, 3000, 0, 2400, 0, 0, false}, 0, 4},
                             FormCase{"Offsets", {0, 3000, 0, 2400, 1, 300, false}, 0, 6},
                             FormCase{"NegativeOffsets", {0, 3000, 1, 2400, -300, -1, false}, 7.2, 4},
                             FormCase{"Clusters", {0, 3000, 0, 2400, 0, 0, true}, 0, 8},
                             FormCase{"WideGlyphs", {65536, 70000, 0, 2400, 0, 0, false}, 0, 6},
                             FormCase{"WideUnits", {0, 3000, 40000, 50000, -50000, -40000, true}, 0, 14}),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ShapedLineTest, LinesInPointsKeepTheirGlyphs) {
    const std::vector<ShapedGlyph> glyphs = {{1, 0, 0, 5}, {2, 2, 4.5f, 0}, {3, 1, 6.25f, 6}};
    const ShapedLine line(glyphs, 12.5);
    ExpectSameGlyphs(line.Glyphs(), glyphs);
    EXPECT_EQ(line.Width(), 12.5);
    EXPECT_FALSE(line.ClustersRise());
    EXPECT_EQ(line.OffsetOfIndex(1), 4.5);
    EXPECT_EQ(line.OffsetOfIndex(3), 12.5);
}

TEST(ShapedLineTest, AnEmptyLineHasNoGlyphsAndNoStore) {
    const ShapedLine line = ShapedLine::FromUnits({}, 0.01, 0);
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(line.begin(), line.end());
    EXPECT_EQ(line.Width(), 0);
    EXPECT_EQ(line.StoreBytes(), 0u);
    EXPECT_TRUE(line.ClustersRise());
    EXPECT_TRUE(ShapedLine().IsEmpty());
}

}  // namespace
}  // namespace TextEngine
