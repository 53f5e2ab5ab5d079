/*
 * Turns the story map's requests into work on the board's script, the show/hide command and the
 * front script window. RunCommand serves the same two ids that HandlesCommand accepts, and a scene
 * jump picks a pane through SceneTarget, moves it and then activates its panel. The handler keeps
 * no state between calls.
 */
#include "app/Shell/KVStoryMapCommands.h"

#include <memory>

#include "Common/Document/KVDocument.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "app/Shell/KVShowHideStoryMapCommand.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVView.h"
#include "app/Windows/KVDisplayMgr.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Commands/KVTargetScriptLengthCommand.h"
#include "script/Panes/KVPaneNavigator.h"
#include "script/Panes/KVScenePane.h"
#include "script/Script/KVScript.h"

bool KVStoryMapCommands::HandlesCommand(int commandID) const {
    return commandID == KVStoryMapDisplayBoard::kTargetLengthCommand ||
           commandID == KVStoryMapDisplayBoard::kHideStoryMapCommand;
}

void KVStoryMapCommands::RunCommand(KVStoryMapDisplayBoard& board, int commandID) {
    if (commandID == KVStoryMapDisplayBoard::kHideStoryMapCommand) {
        KVShowHideStoryMapCommand().Execute();
        return;
    }
    KVScript* script = board.GetScript();
    if (commandID != KVStoryMapDisplayBoard::kTargetLengthCommand || !script) return;
    // The length is compared before and after the command, so confirming the same number does not
    // mark the document modified.
    const int before = script->GetTargetScriptLength();
    KVTargetScriptLengthCommand(*script).Execute();
    if (script->GetTargetScriptLength() != before && script->GetOwner())
        script->GetOwner()->SetModified(true);
}

// dynamic_cast turns a null pointer into null, so a null pane answers false and SceneTarget can
// pass one in.
bool KVStoryMapCommands::GoesToScenes(const KVDisplayPane* pane) {
    return dynamic_cast<const KVTextDisplay*>(pane) || dynamic_cast<const KVScenePane*>(pane);
}

// Tries the current pane, or the active view's pane when current is null, then the opposite panel
// of a split. With a board in the active first view and a scene pane in the second, the second's
// pane is returned; without a split the same board gives null.
KVDisplayPane* KVStoryMapCommands::SceneTarget(KVSplitView& split, KVDisplayPane* current) {
    KVView* active = split.GetActiveView();
    if (!current && active) current = active->GetDisplayPane();
    if (GoesToScenes(current)) return current;
    if (!split.IsSplit()) return nullptr;
    KVView* other = active == split.GetFirstView() ? split.GetSecondView() : split.GetFirstView();
    KVDisplayPane* pane = other ? other->GetDisplayPane() : nullptr;
    return GoesToScenes(pane) ? pane : nullptr;
}

void KVStoryMapCommands::NavigateToScene(KVStoryMapDisplayBoard&, int sceneIndex) {
    KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    KVSplitView* split = displays ? displays->GetActiveSplitView() : nullptr;
    if (!split) return;
    KVDisplayPane* pane = SceneTarget(*split, displays->GetActiveDisplayPane());
    if (!pane) return;
    KVPaneNavigator::Create(pane)->NavigateToScene(sceneIndex);
    // The panel that went to the scene takes the keyboard.
    for (KVView* view : {split->GetFirstView(), split->GetSecondView()}) {
        // The target may sit in the panel that is not active, so its view is looked up by the pane
        // it holds.
        if (view && view->GetDisplayPane() == pane) {
            split->ActivateView(view);
            view->Activate();
            return;
        }
    }
    // Reached when neither panel holds the pane; it is then activated directly, without a change
    // of the active view.
    pane->Activate();
}

void KVStoryMapCommands::Install() {
    KVStoryMapCommandHandler::Install(std::make_shared<KVStoryMapCommands>());
}

void KVStoryMapCommands::Uninstall() {
    KVStoryMapCommandHandler::Install(nullptr);
}
