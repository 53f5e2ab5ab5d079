/*
 * Turns menu commands into calls on one display board and reports how each menu item should look.
 * A zoom command id is an index into the table of zoom steps, and the level, title and check mark
 * all come from that lookup. The remaining commands pass Execute on to the board, and their
 * UpdateUI enables the item by testing the board's dynamic type.
 */
#include "boards/Canvas/KVBoardCommands.h"

#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Canvas/KVBoardZoom.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "script/Lists/KVItem.h"

namespace {

bool IsBeatBoard(const KVDisplayBoard& board) {
    return dynamic_cast<const KVBeatDisplayBoard*>(&board) != nullptr;
}

// Also returns the enabled state, which callers pass on as the result of UpdateUI.
bool EnableOnBeatBoard(const KVDisplayBoard& board, KVCommandUIObject& item) {
    const bool enabled = IsBeatBoard(board);
    item.SetEnabled(enabled);
    return enabled;
}

}  // namespace

// ---- Zoom steps ------------------------------------------------------------------------------

bool KVDisplayBoardZoomCommand::IsZoomCommand(std::int32_t id) {
    return id >= kFirstCommand && id <= kLastCommand;
}

// The id's distance from kFirstCommand is the index into kSteps: 13121 gives index 0 and 13129
// index 8. The table therefore needs an entry for each id in the range, in menu order.
double KVDisplayBoardZoomCommand::LevelForCommand(std::int32_t id) {
    return IsZoomCommand(id) ? KVBoardZoom::kSteps[static_cast<std::size_t>(id - kFirstCommand)]
                             : KVBoardZoom::kDefault;
}

std::string KVDisplayBoardZoomCommand::TitleForCommand(std::int32_t id) {
    // The cast drops the decimals that to_string would print for a double.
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
    // The comparison is exact, so a board zoomed to a level between two steps leaves each step
    // unchecked.
    item.SetState(mBoard.GetZoomLevel() == LevelForCommand(mID) ? KVCommandUIObjectImp::kStateOn
                                                                : KVCommandUIObjectImp::kStateOff);
    return true;
}

// ---- Inserting -------------------------------------------------------------------------------

bool KVInsertBeatCommand::Execute() {
    // This default also stands when the first selected id has no display item.
    KVGenericPoint<int> at{kGap, kGap};
    const std::deque<KVUUID> selection = mBoard.GetSelectedItems();
    if (!selection.empty()) {
        if (const std::shared_ptr<KVItem> first = mBoard.GetItem(selection.front())) {
            const KVGenericRect<int>& r = first->GetRect();
            // A first card at y 40 with height 60 puts the new one at y 105, with the same left
            // side.
            at = {r.x, r.y + r.height + kGap};
        }
    }
    mBoard.NewItemAt(at, mKind);
    return true;
}

bool KVInsertBeatCommand::UpdateUI(KVCommandUIObject& item) {
    return EnableOnBeatBoard(mBoard, item);
}

// ---- Grid and selection ----------------------------------------------------------------------

bool KVSnapToGridCommand::Execute() {
    mBoard.ToggleSnapToGrid();
    return true;
}

bool KVSnapToGridCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetState(mBoard.IsSnapToGrid() ? KVCommandUIObjectImp::kStateOn : KVCommandUIObjectImp::kStateOff);
    return EnableOnBeatBoard(mBoard, item);
}

bool KVSelectAllBeatsCommand::Execute() {
    // SelectAll reports through this flag whether cards were selected, and the flag becomes the
    // command's answer.
    bool selected = false;
    mBoard.SelectAll(selected);
    return selected;
}

bool KVSelectAllBeatsCommand::UpdateUI(KVCommandUIObject& item) {
    return EnableOnBeatBoard(mBoard, item);
}
