/*
 * Switches the active panel to the command's kind and mode and records the switch as an undo step.
 * IsShown is the shared test: Execute stops on it and UpdateUI marks the item from it. The change
 * notification goes out after the panel has been switched.
 */
#include "app/SplitView/KVChangePanelTypeCommand.h"

#include <memory>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/Undo/KVUndoScope.h"
#include "app/SplitView/KVPanelTypeUndo.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVView.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Script/KVScript.h"

bool KVChangePanelTypeCommand::IsShown() const {
    const KVView* active = mSplitView.GetActiveView();
    return active && active->GetType() == mKind && active->GetDisplayMode() == mMode;
}

bool KVChangePanelTypeCommand::Execute() {
    if (IsShown()) return false;
    const KVView* active = mSplitView.GetActiveView();
    const auto panel = static_cast<std::int16_t>(mSplitView.GetActivePanel());
    // The old kind and mode are read before SetPanelType, which may replace the view they come
    // from.
    const auto oldKind = static_cast<std::int16_t>(active ? active->GetType() : KVSplitViewState::kNoPanel);
    const std::int32_t oldMode = active ? active->GetDisplayMode() : 0;
    mSplitView.SetPanelType(panel, mKind, mMode);
    KVScript* script = GetActiveScript();
    // Going from page view to speed view of the script, for instance, records no undo step.
    const bool scriptToScript =
        oldKind == KVSplitViewState::kScriptPanel && mKind == KVSplitViewState::kScriptPanel;
    if (script && !scriptToScript) {
        const KVUndoScope scope(script, std::make_unique<KVPanelTypeUndo>());
        script->PrepareUndo(kUndoAction, nullptr);
        script->PrepareUndo(kUndoSplitView, &mSplitView);
        script->PrepareUndo(kUndoOldKind, &oldKind);
        script->PrepareUndo(kUndoOldMode, &oldMode);
        // The panel goes last: KVPanelTypeUndo builds its action on it from the values recorded
        // before.
        script->PrepareUndo(kUndoPanel, &panel);
    }
    PostSplitViewChanged();
    if (mKind == KVSplitViewState::kBeatBoardPanel) KVUsageAnalytics::TrackEvent(kBeatBoardEvent, "", "");
    return true;
}

bool KVChangePanelTypeCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(!IsRestricted());
    item.SetMarked(IsShown());
    return true;
}
