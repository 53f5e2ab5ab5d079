/*
 * Checks that heights turn into page lengths in eighths, and that such texts turn back into
 * numbers of pages.
 */
#include "script/Pages/KVPageLengthUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(KVPageLengthUtilsTest, HeightsAreRoundedUpToWholeEighths) {
    // A 648-point page has eighths of 81 points.
    const struct {
        int height;
        const char* text;
    } cases[] = {
        {0, "0"},       {1, "1/8"},   {81, "1/8"},     {82, "2/8"},   {100, "2/8"},
        {324, "4/8"},   {567, "7/8"}, {568, "1"},      {648, "1"},    {649, "1 1/8"},
        {700, "1 1/8"}, {1296, "2"},  {1297, "2 1/8"}, {-81, "-1/8"}, {-648, "-1"},
    };
    // For 649, 649 / 81 is just over 8, which rounds up to 9 eighths, "1 1/8". Fractions are not
    // reduced, so 324 gives "4/8", and a negative height keeps its sign.
    for (const auto& c : cases)
        EXPECT_EQ(c.text, KVPageLengthUtils::GetPageEighthsText(c.height, 648)) << c.height;
}

TEST(KVPageLengthUtilsTest, APageWithoutAnEighthOfAPointMeasuresNothing) {
    // An eighth is a whole number of points: 7 / 8 gives 0, which could not divide a height. At 8
    // an eighth is one point, and 36 points make 4 4/8.
    for (int page : {7, 1, 0, -648}) EXPECT_EQ("0", KVPageLengthUtils::GetPageEighthsText(100, page)) << page;
    EXPECT_EQ("4 4/8", KVPageLengthUtils::GetPageEighthsText(36, 8));
}

TEST(KVPageLengthUtilsTest, PageEighthsTextsReadBackAsPages) {
    const struct {
        const char* text;
        double pages;
    } cases[] = {
        {"2 3/8", 2.375}, {"5/8", 0.625}, {"3", 3.0},   {"0", 0.0},   {"1 7/8", 1.875}, {"1 1/8", 1.125},
        {"12", 12.0},     {"", 0.0},      {"abc", 0.0}, {"x/8", 0.0}, {"/8", 0.0},      {" 3/8", 0.375},
    };
    // Text that is not a number counts as 0, and a missing whole part leaves just the fraction.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.pages, KVPageLengthUtils::ParsePageEighths(c.text)) << c.text;
}

TEST(KVPageLengthUtilsTest, EveryTextMadeReadsBackAsItsEighths) {
    for (int eighths = 0; eighths <= 40; ++eighths) {
        const std::string text = KVPageLengthUtils::GetPageEighthsText(eighths * 81, 648);
        EXPECT_DOUBLE_EQ(eighths / 8.0, KVPageLengthUtils::ParsePageEighths(text)) << text;
    }
}

}  // namespace
