// The zoom steps a text view moves through.
#include "FolioText/Display/KVZoomSteps.h"

#include <gtest/gtest.h>

TEST(KVZoomStepsTest, NextAndPreviousStopAtTheEndsAndKeepALevelOffTheSteps) {
    struct Case {
        int level;
        int next;
        int previous;
    };
    for (const Case& c :
         {Case{714, 857, 714}, Case{1000, 1285, 857}, Case{2857, 2857, 2429}, Case{1100, 1100, 1100}}) {
        EXPECT_EQ(c.next, KVZoomSteps::NextLevel(c.level)) << c.level;
        EXPECT_EQ(c.previous, KVZoomSteps::PreviousLevel(c.level)) << c.level;
    }
}
