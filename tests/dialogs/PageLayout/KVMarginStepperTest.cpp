// The margin stepper: whole points through inches and back, the steps, the limits and the text.

#include "dialogs/PageLayout/KVMarginStepper.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Before: points / 72 x 72 truncated read 49.999... as 49 for some whole points.
TEST(KVMarginStepperTest, EveryWholePointOfTheRangeReadsBackAsItself) {
    KVMarginStepper stepper;
    for (int points = 0; points <= 648; ++points) {
        stepper.SetPoints(points);
        ASSERT_EQ(stepper.GetPoints(), points) << stepper.GetInches();
    }
}

TEST(KVMarginStepperTest, StepsAndLimits) {
    struct Case {
        int points;
        int steps;
        int expected;
    };
    const Case cases[] = {
        {50, 1, 59},    // 0.694 + 0.125 = 0.819 inch
        {4, -1, 0},     // stops at the minimum
        {0, -3, 0},     //
        {648, 1, 648},  // and at the maximum
        {640, 1, 648},  //
        {72, 2, 90},    //
    };
    for (const Case& c : cases) {
        KVMarginStepper stepper;
        stepper.SetPoints(c.points);
        stepper.Step(c.steps);
        EXPECT_EQ(stepper.GetPoints(), c.expected) << c.points << " " << c.steps;
    }
}

TEST(KVMarginStepperTest, ShowsThreeDecimalsAndTheInchMarkWhateverTheLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where installed: a decimal comma
    KVMarginStepper stepper;
    stepper.SetPoints(50);
    EXPECT_EQ(stepper.GetText(), "0.694\"");
    stepper.SetPoints(72);
    EXPECT_EQ(stepper.GetText(), "1.000\"");
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(KVMarginStepperTest, AValueSetFromPointsIsNotSnappedToTheStep) {
    KVMarginStepper stepper;
    stepper.SetPoints(50);
    EXPECT_DOUBLE_EQ(stepper.GetInches(), 50 / 72.0);
}

}  // namespace
