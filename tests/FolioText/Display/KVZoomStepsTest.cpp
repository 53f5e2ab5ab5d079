// The zoom steps a text view moves through, and the lookups of its slider, pop-up and menu.
#include "FolioText/Display/KVZoomSteps.h"

#include <gtest/gtest.h>

#include <string>

// Inside the range each call moves one place along the steps, so 1000 goes up to 1285 and down to
// 857. At the two ends the level comes back unchanged: 714 has no previous step and 2857 no next
// one.
TEST(KVZoomStepsTest, NextAndPreviousStopAtTheEnds) {
    struct Case {
        int level;
        int next;
        int previous;
    };
    for (const Case& c :
         {Case{714, 857, 714}, Case{1000, 1285, 857}, Case{2429, 2857, 2000}, Case{2857, 2857, 2429}}) {
        EXPECT_EQ(c.next, KVZoomSteps::NextLevel(c.level)) << c.level;
        EXPECT_EQ(c.previous, KVZoomSteps::PreviousLevel(c.level)) << c.level;
    }
}

// Before, a level between steps (one an older document stored) could not be zoomed at all.
TEST(KVZoomStepsTest, ALevelOffTheStepsZoomsToTheNearestStepOnThatSide) {
    struct Case {
        int level;
        int next;
        int previous;
    };
    // The level need not be a step itself: the answer is the closest step strictly above or below
    // it, so 1001 goes down to 1000 and not to 857. Beyond the ends nothing is clamped: 500 has no
    // step below it and stays 500, while 4000 stays on the way up and drops to 2857 on the way
    // down.
    for (const Case& c :
         {Case{1100, 1285, 1000}, Case{1001, 1285, 1000}, Case{999, 1000, 857}, Case{1300, 1571, 1285},
          Case{500, 714, 500}, Case{713, 714, 713}, Case{2858, 2858, 2857}, Case{4000, 4000, 2857}}) {
        EXPECT_EQ(c.next, KVZoomSteps::NextLevel(c.level)) << c.level;
        EXPECT_EQ(c.previous, KVZoomSteps::PreviousLevel(c.level)) << c.level;
    }
}

TEST(KVZoomStepsTest, LevelsMapToTheSliderAndTheLabelByThresholds) {
    struct Case {
        int level;
        int index;
        int percent;
    };
    // The cases sit on both sides of each cut-off. The lower cut-offs are midpoints rounded down,
    // as (714 + 857) / 2 gives 785, but the upper ones are not: 1661 already counts as index 5
    // although 1571 is the nearer step. Computing midpoints for all of them would fail here.
    for (const Case& c : {Case{0, 0, 75},     Case{714, 0, 75},   Case{784, 0, 75},   Case{785, 1, 90},
                          Case{927, 1, 90},   Case{928, 2, 100},  Case{1141, 2, 100}, Case{1142, 3, 125},
                          Case{1300, 3, 125}, Case{1427, 3, 125}, Case{1428, 4, 150}, Case{1660, 4, 150},
                          Case{1661, 5, 175}, Case{1874, 5, 175}, Case{1875, 6, 200}, Case{2249, 6, 200},
                          Case{2250, 7, 250}, Case{2624, 7, 250}, Case{2625, 8, 300}, Case{9000, 8, 300}}) {
        EXPECT_EQ(c.index, KVZoomSteps::IndexOfLevel(c.level)) << c.level;
        EXPECT_EQ(c.percent, KVZoomSteps::LevelToPercent(c.level)) << c.level;
    }
}

TEST(KVZoomStepsTest, PercentagesMapToTheNearestStep) {
    struct Case {
        int percent;
        int level;
    };
    // Percentages have cut-offs of their own, so a level divided by ten does not stand in for
    // them: 225 gives 2000, while level 2250 belongs to the 250% step. Values past either end take
    // the end step.
    for (const Case& c :
         {Case{10, 714},   Case{79, 714},   Case{80, 857},   Case{93, 857},   Case{94, 1000},
          Case{100, 1000}, Case{114, 1000}, Case{115, 1285}, Case{142, 1285}, Case{143, 1571},
          Case{166, 1571}, Case{167, 1857}, Case{188, 1857}, Case{189, 2000}, Case{225, 2000},
          Case{226, 2429}, Case{263, 2429}, Case{264, 2857}, Case{300, 2857}, Case{1000, 2857}}) {
        EXPECT_EQ(c.level, KVZoomSteps::PercentToLevel(c.percent)) << c.percent;
    }
}

TEST(KVZoomStepsTest, EachStepHasItsLabelLevelAndCommand) {
    const char* labels[] = {"75%", "90%", "100%", "125%", "150%", "175%", "200%", "250%", "300%"};
    for (int index = 0; index < KVZoomSteps::kStepCount; ++index) {
        const int level = KVZoomSteps::kLevels[index];
        EXPECT_EQ(labels[index], KVZoomSteps::IndexToLabel(index));
        EXPECT_EQ(level, KVZoomSteps::IndexToLevel(index));
        EXPECT_EQ(index, KVZoomSteps::StepIndexOf(level));
        // Both lookups agree on an exact step only. Between steps IndexOfLevel still picks one,
        // whereas StepIndexOf reports no match.
        EXPECT_EQ(index, KVZoomSteps::IndexOfLevel(level));
        EXPECT_EQ(labels[index], KVZoomSteps::CommandLabel(13121 + index));
        EXPECT_EQ(level, KVZoomSteps::CommandLevel(13121 + index));
        // A step's label reads back as the step.
        EXPECT_EQ(level, KVZoomSteps::PercentToLevel(std::stoi(labels[index])));
    }
}

TEST(KVZoomStepsTest, AnythingOutsideTheStepsAnswersTheDefaults) {
    for (const int index : {-1, 9, 100}) {
        EXPECT_EQ(1000, KVZoomSteps::IndexToLevel(index)) << index;
        EXPECT_EQ("", KVZoomSteps::IndexToLabel(index)) << index;
    }
    // 13120 and 13130 lie just outside the nine commands. The two extreme ints catch a range check
    // that overflows when it subtracts the first id. The smallest int is written as a subtraction
    // because its digits alone do not fit an int.
    for (const int id : {0, 13119, 13120, 13130, -2147483647 - 1, 2147483647}) {
        EXPECT_EQ("", KVZoomSteps::CommandLabel(id)) << id;
        EXPECT_EQ(0, KVZoomSteps::CommandLevel(id)) << id;
    }
    // 9, one past the last index, means that the level is not a step.
    for (const int level : {0, 715, 856, 1300}) EXPECT_EQ(9, KVZoomSteps::StepIndexOf(level)) << level;
}
