/*
 * Maps command ids to actions through one constant table, which Find searches by id. The command
 * factory reads the action to decide which of the other fields count.
 */
#include "app/SplitView/KVSplitViewCommands.h"

#include <algorithm>
#include <iterator>

#include "script/Document/KVSplitViewState.h"

namespace {

using Entry = KVSplitViewCommands::Entry;
using Action = KVSplitViewCommands::Action;
using State = KVSplitViewState;

// Fields an action doesn't use are 0, which is also the one-panel orientation, so the action has
// to be read first. kSplitVertically sets the panels side by side and kSplitHorizontally stacks
// them.
constexpr Entry kEntries[] = {
    {KVSplitViewCommands::kScriptPageView, Action::kPanelType, State::kScriptPanel, State::kPageViewMode, 0},
    {KVSplitViewCommands::kScriptSpeedView, Action::kPanelType, State::kScriptPanel, State::kSpeedViewMode,
     0},
    {KVSplitViewCommands::kScriptNormalView, Action::kPanelType, State::kScriptPanel, State::kNormalViewMode,
     0},
    {KVSplitViewCommands::kIndexCardsSummary, Action::kPanelType, State::kIndexCardPanel,
     State::kSummaryCardsMode, 0},
    {KVSplitViewCommands::kIndexCardsScript, Action::kPanelType, State::kIndexCardPanel,
     State::kScriptCardsMode, 0},
    {KVSplitViewCommands::kSceneView, Action::kPanelType, State::kOutlinePanel, State::kOutlineMode, 0},
    {KVSplitViewCommands::kBeatBoard, Action::kPanelType, State::kBeatBoardPanel, State::kBeatBoardMode, 0},
    {KVSplitViewCommands::kSplitVertically, Action::kOrientation, 0, 0, State::kSideBySide},
    {KVSplitViewCommands::kSplitHorizontally, Action::kOrientation, 0, 0, State::kStacked},
    {KVSplitViewCommands::kUnsplit, Action::kOrientation, 0, 0, State::kOnePanel},
    {KVSplitViewCommands::kSwapPanels, Action::kSwap, 0, 0, 0},
};

}  // namespace

const KVSplitViewCommands::Entry* KVSplitViewCommands::Find(int commandID) {
    // Ids are compared one by one, so the table needs no sorting; if an id appeared twice, the
    // first entry would win.
    const auto found = std::find_if(std::begin(kEntries), std::end(kEntries),
                                    [commandID](const Entry& entry) { return entry.commandID == commandID; });
    return found == std::end(kEntries) ? nullptr : &*found;
}
