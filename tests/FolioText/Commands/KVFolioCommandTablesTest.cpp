/*
 * Pins the lookup tables between menu ids or indexes and the text's style bits, alignments, line
 * spacings and zoom levels. The functions are called without any fixture. The cases go just past
 * both ends of each id or index range, because an unknown input gives a fallback value and not an
 * error.
 */
#include "FolioText/Commands/KVFolioCommandTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace KVFolioCommandTables;

// One row of the style table: a command id and the bits expected for it.
struct IdBits {
    int id;
    std::int32_t bits;
};

TEST(KVFolioCommandTablesTest, StyleCommandsGiveTheirStyleBits) {
    // A result of 0 is ambiguous: ids 401 and 405 give it, and so do ids outside the table, such
    // as 1899 and 1909. A caller can't tell an unknown id by the bits alone.
    const std::vector<IdBits> cases{
        {401, 0},       {402, 1},        {403, 2},        {404, 4},     {405, 0},     {1899, 0},
        {1900, 128},    {1901, 256},     {1902, 512},     {1903, 2048}, {1904, 4096}, {1905, 8192},
        {1906, 0x8000}, {1907, 0x10000}, {1908, 0x20000}, {1909, 0},    {0, 0},       {-1, 0},
    };
    for (const IdBits& c : cases) EXPECT_EQ(c.bits, StyleBitsForCommand(c.id)) << c.id;
}

TEST(KVFolioCommandTablesTest, StyleMenuIndexesGiveTheirStyleBitsAndTheSeparatorNone) {
    // The position in this list is the menu index. Index 4 is the separator, so the bits resume
    // with 128 at index 5.
    const std::vector<std::int32_t> expected{0,   1,    2,    4,    0,      128,     256,
                                             512, 2048, 4096, 8192, 0x8000, 0x10000, 0x20000};
    for (int index = 0; index < static_cast<int>(expected.size()); ++index)
        EXPECT_EQ(expected[static_cast<std::size_t>(index)], StyleBitsForMenuIndex(index)) << index;
    EXPECT_EQ(0, StyleBitsForMenuIndex(-1));
    EXPECT_EQ(0, StyleBitsForMenuIndex(14));
}

TEST(KVFolioCommandTablesTest, EachStyleHasItsUsageEventName) {
    // Names go with exact values, not with single bits: 3 combines Bold and Italic and gives an
    // empty name, as does the unlisted 8.
    const std::vector<std::pair<std::int32_t, std::string>> cases{
        {0, "Plain Text"},
        {1, "Bold"},
        {2, "Italic"},
        {4, "Underline"},
        {128, "Double Underline"},
        {256, "Word underline"},
        {512, "Dotted Underline"},
        {2048, "Strike Out"},
        {4096, "Superscript"},
        {8192, "Subcript"},
        {0x8000, "ALL CAPS"},
        {0x10000, "All Lower Case"},
        {0x20000, "Small Caps"},
        {3, ""},
        {8, ""},
    };
    for (const auto& [bits, name] : cases) EXPECT_EQ(name, StyleEventName(bits)) << bits;
}

TEST(KVFolioCommandTablesTest, AlignmentCommandsGiveTheirAlignmentAndOthersLeft) {
    EXPECT_EQ(0, AlignmentForCommand(412));
    EXPECT_EQ(1, AlignmentForCommand(413));
    EXPECT_EQ(2, AlignmentForCommand(414));
    EXPECT_EQ(3, AlignmentForCommand(415));
    // The ids on either side of the range fall back to 0, the same value that 412 gives.
    EXPECT_EQ(0, AlignmentForCommand(411));
    EXPECT_EQ(0, AlignmentForCommand(416));
}

TEST(KVFolioCommandTablesTest, LineSpacingsAndMenuIndexesMapBothWays) {
    // Menu indexes count from 1, so spacing 0 is index 1 and 0x30000 is index 4.
    const std::vector<std::pair<std::int32_t, int>> cases{{0, 1}, {0x18000, 2}, {0x20000, 3}, {0x30000, 4}};
    for (const auto& [spacing, index] : cases) {
        EXPECT_EQ(index, SpacingMenuIndex(spacing));
        EXPECT_EQ(spacing, SpacingForMenuIndex(index));
    }
    // A spacing missing from the menu gives -1, while an index outside 1 to 4 gives spacing 0,
    // which is also what index 1 gives.
    EXPECT_EQ(-1, SpacingMenuIndex(0x10000));
    EXPECT_EQ(0, SpacingForMenuIndex(0));
    EXPECT_EQ(0, SpacingForMenuIndex(5));
}

TEST(KVFolioCommandTablesTest, ZoomMenuIndexesGiveTheMenusLevels) {
    // The menu index counts from 1, hence the index - 1 below. Indexes 0 and 6 fall back to 1000,
    // the level of index 3.
    const std::vector<int> expected{715, 856, 1000, 1285, 1571};
    for (int index = 1; index <= 5; ++index)
        EXPECT_EQ(expected[static_cast<std::size_t>(index - 1)], ZoomForMenuIndex(index));
    EXPECT_EQ(1000, ZoomForMenuIndex(0));
    EXPECT_EQ(1000, ZoomForMenuIndex(6));
}

TEST(KVFolioCommandTablesTest, ZoomLevelTextsFallIntoTheirMenuPositions) {
    // The pairs sit on both sides of each limit: 820 is still position 0 and 821 is position 1.
    // Text that is no number, or empty, lands in position 0 as well.
    const std::vector<std::pair<std::string, int>> cases{
        {"0", 0},    {"820", 0},  {"821", 1},  {"950", 1},  {"951", 2},  {"1120", 2},
        {"1121", 3}, {"1370", 3}, {"1371", 4}, {"9999", 4}, {"zoom", 0}, {"", 0},
    };
    for (const auto& [text, position] : cases) EXPECT_EQ(position, ZoomMenuPosition(text)) << text;
}

}  // namespace
