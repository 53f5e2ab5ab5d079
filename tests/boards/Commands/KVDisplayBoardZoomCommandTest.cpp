// The board's zoom steps as the menu commands and the zoom in and out use them.
#include "boards/Commands/KVDisplayBoardZoomCommand.h"

#include <gtest/gtest.h>

namespace {

// A level between two steps goes to its direct neighbours: 137.5 steps in to 150 and out to 100.
// At the ends the level stays put, so 300 steps in to 300 and 5 steps out to 5.
TEST(KVDisplayBoardZoomCommandTest, TheZoomStepsStepInAndOutAndStopAtTheEnds) {
    struct Case {
        double level;
        double in;
        double out;
    };
    for (const Case c :
         {Case{100, 150, 75}, Case{300, 300, 250}, Case{5, 25, 5}, Case{60, 75, 50}, Case{137.5, 150, 100}}) {
        EXPECT_EQ(c.in, KVDisplayBoardZoomCommand::NextLevel(c.level)) << c.level;
        EXPECT_EQ(c.out, KVDisplayBoardZoomCommand::PreviousLevel(c.level)) << c.level;
    }
    EXPECT_EQ(std::make_pair(5.0, 300.0), KVDisplayBoardZoomCommand::GetLevelRange());
}

TEST(KVDisplayBoardZoomCommandTest, EachStepHasItsIdTitleAndLevelAndAnUnknownIdIsAHundred) {
    struct Case {
        std::int32_t id;
        const char* title;
        double level;
        bool isStep;
    };
    // The last two ids lie just outside 13121 to 13129. They get the same title and level as
    // 13125, so only IsZoomCommand can tell them from the real 100% step.
    for (const Case c :
         {Case{13121, "5%", 5, true}, Case{13125, "100%", 100, true}, Case{13129, "300%", 300, true},
          Case{13130, "100%", 100, false}, Case{13120, "100%", 100, false}}) {
        EXPECT_EQ(c.title, KVDisplayBoardZoomCommand::TitleForCommand(c.id)) << c.id;
        EXPECT_EQ(c.level, KVDisplayBoardZoomCommand::LevelForCommand(c.id)) << c.id;
        EXPECT_EQ(c.isStep, KVDisplayBoardZoomCommand::IsZoomCommand(c.id)) << c.id;
    }
}

}  // namespace
