/*
 * Gives each zoom step a consecutive command id and finds its level by the id's offset into
 * KVBoardZoom::kSteps. Title, check mark and execution all go through LevelForCommand, so they
 * agree.
 */
#include "boards/Commands/KVDisplayBoardZoomCommand.h"

#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "boards/Canvas/KVBoardZoom.h"
#include "boards/Canvas/KVDisplayBoard.h"

bool KVDisplayBoardZoomCommand::IsZoomCommand(std::int32_t id) {
    return id >= kFirstCommand && id <= kLastCommand;
}

double KVDisplayBoardZoomCommand::LevelForCommand(std::int32_t id) {
    // The first id reads entry 0. The range test keeps the index from going negative, and kSteps
    // must hold an entry for every id up to kLastCommand.
    return IsZoomCommand(id) ? KVBoardZoom::kSteps[static_cast<std::size_t>(id - kFirstCommand)]
                             : KVBoardZoom::kDefault;
}

std::string KVDisplayBoardZoomCommand::TitleForCommand(std::int32_t id) {
    // The cast drops any fraction, so a level of 12.5 would read "12%".
    return std::to_string(static_cast<int>(LevelForCommand(id))) + "%";
}

double KVDisplayBoardZoomCommand::PreviousLevel(double level) {
    return KVBoardZoom::StepBelow(level);
}

double KVDisplayBoardZoomCommand::NextLevel(double level) {
    return KVBoardZoom::StepAbove(level);
}

std::pair<double, double> KVDisplayBoardZoomCommand::GetLevelRange() {
    return {KVBoardZoom::kMinimum, KVBoardZoom::kMaximum};
}

bool KVDisplayBoardZoomCommand::Execute() {
    mBoard.SetZoomLevel(LevelForCommand(mID));
    return true;
}

bool KVDisplayBoardZoomCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetTitle(TitleForCommand(mID));
    item.SetEnabled(true);
    // An exact comparison: a board zoomed to a level between two steps checks neither.
    item.SetState(mBoard.GetZoomLevel() == LevelForCommand(mID) ? KVCommandUIObjectImp::kStateOn
                                                                : KVCommandUIObjectImp::kStateOff);
    return true;
}
