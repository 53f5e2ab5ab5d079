// A scroll bar's place and knob from a text's scroll position, on an integer range, and back.
#include "app/Views/KVScrollerMapping.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kRange = KVScrollerMapping::kRange;

TEST(KVScrollerMappingTest, ValueAndProportionOfEachAxis) {
    struct Case {
        int largest, position, extent;
        bool enabled;
        // value is the position's share of the largest position, from 0 to 1. proportion is the
        // view's share of the whole text, extent / (largest + extent).
        double value, proportion;
        int barPosition, pageStep;
    };
    // For 3000, 1000, 1000 the value is 1000 / 3000, the proportion 1000 / 4000 = 0.25, and the
    // page step kRange * 1000 / 3000 = 333333. The page step is kept between 1 and
    // kLargestPageStep: an extent of 0 would give 0, and the last case a far larger number.
    for (const Case& c :
         {Case{0, 0, 500, false, 0, 1, 0, 1},  // nothing to scroll: no division by zero
          Case{-5, 3, 500, false, 0, 1, 0, 1}, Case{1000, 0, 1000, true, 0, 0.5, 0, kRange},
          Case{1000, 500, 1000, true, 0.5, 0.5, kRange / 2, kRange},
          Case{1000, 1000, 1000, true, 1, 0.5, kRange, kRange},
          Case{3000, 1000, 1000, true, 1.0 / 3, 0.25, 333333, 333333},
          Case{1000, 2000, 0, true, 1, 0, kRange, 1},  // clamped; a knob of one unit
          Case{1, 1, 100000, true, 1, 100000.0 / 100001, kRange, KVScrollerMapping::kLargestPageStep}}) {
        const KVScrollerMapping::Bar bar = KVScrollerMapping::Of(c.largest, c.position, c.extent);
        EXPECT_EQ(c.enabled, bar.enabled) << c.largest << " " << c.position;
        EXPECT_DOUBLE_EQ(c.value, bar.value) << c.largest << " " << c.position;
        EXPECT_DOUBLE_EQ(c.proportion, bar.proportion) << c.largest << " " << c.position;
        EXPECT_EQ(c.enabled ? kRange : 0, bar.maximum) << c.largest;
        EXPECT_EQ(c.barPosition, bar.position) << c.largest << " " << c.position;
        EXPECT_EQ(c.pageStep, bar.pageStep) << c.largest << " " << c.extent;
    }
}

// The knob's share of the bar, as an integer bar draws it, is the view's share of the text.
TEST(KVScrollerMappingTest, TheIntegerKnobShowsTheProportion) {
    for (const auto& [largest, extent] :
         {std::pair{1000, 1000}, std::pair{90000, 700}, std::pair{700, 90000}}) {
        const KVScrollerMapping::Bar bar = KVScrollerMapping::Of(largest, 0, extent);
        // An integer bar draws its knob as pageStep / (maximum + pageStep). For 1000 and 1000 that
        // is kRange / (2 * kRange) = 0.5. The tolerance is there because the page step is a whole
        // number.
        const double drawn = static_cast<double>(bar.pageStep) / (bar.maximum + bar.pageStep);
        EXPECT_NEAR(bar.proportion, drawn, 1e-4) << largest << " " << extent;
    }
}

TEST(KVScrollerMappingTest, EveryPositionSurvivesTheWayToTheBarAndBack) {
    // The fixed seed gives the same positions in every run, so a failure can be repeated.
    std::mt19937 random(42);
    // The way back can be exact only while largest is not above kRange; beyond that, several
    // positions would have to share one bar unit.
    for (const int largest : {1, 7, 999, 1000, 123457, 999999, 1000000}) {
        std::uniform_int_distribution<int> positions(0, largest);
        for (int i = 0; i < 200; ++i) {
            // The first two rounds take both ends, which random draws could miss.
            const int position = i == 0 ? 0 : i == 1 ? largest : positions(random);
            const int barPosition = KVScrollerMapping::Of(largest, position, 600).position;
            EXPECT_EQ(position, KVScrollerMapping::PositionAt(barPosition, largest)) << largest;
        }
    }
    // Bar positions outside the range are clamped to the ends, and a text with nothing to scroll
    // answers 0 even at the bar's far end.
    EXPECT_EQ(0, KVScrollerMapping::PositionAt(-10, 500));
    EXPECT_EQ(500, KVScrollerMapping::PositionAt(kRange + 10, 500));
    EXPECT_EQ(0, KVScrollerMapping::PositionAt(kRange, 0));
}

}  // namespace
