#pragma once
// KVDisplayBoardZoomCommand: the menu commands that set a board's zoom to one of its steps.

#include <cstdint>
#include <string>
#include <utility>

#include "Common/UI/KVCommandImp.h"
#include "FolioText/Display/KVZoomSteps.h"

class KVDisplayBoard;

// Made for one use on one board, which outlives it. Main thread only.
class KVDisplayBoardZoomCommand : public KVCommandImp {
public:
    static constexpr std::int32_t kFirstCommand = KVZoomSteps::kFirstStepCommand;
    static constexpr std::int32_t kLastCommand = 13129;

    KVDisplayBoardZoomCommand(KVDisplayBoard& board, std::int32_t commandID)
        : mBoard(board), mID(commandID) {}
    // The step's level in percent; 100 for an id that is no step.
    static double LevelForCommand(std::int32_t commandID);
    // "5%" … "300%"; "100%" for an id that is no step.
    static std::string TitleForCommand(std::int32_t commandID);
    static bool IsZoomCommand(std::int32_t commandID);
    // The nearest step below (above) the level; the level itself when there is none.
    static double PreviousLevel(double level);
    static double NextLevel(double level);
    static std::pair<double, double> GetLevelRange();

    bool Execute() override;
    // Titled by the step, enabled, checked exactly when the board stands at the step's level.
    bool UpdateUI(KVCommandUIObject& item) override;

private:
    KVDisplayBoard& mBoard;
    std::int32_t mID;
};
