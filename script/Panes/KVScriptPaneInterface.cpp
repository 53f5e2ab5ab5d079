/*
 * Gives script panes two shared actions, refreshing the scene list and announcing a changed scene
 * selection.
 */
#include "script/Panes/KVScriptPaneInterface.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVSubject.h"
#include "script/Script/KVScript.h"

void KVScriptPaneInterface::UpdateSceneList() {
    if (KVScript* script = GetScript()) script->UpdateSceneList();
}

void KVScriptPaneInterface::PostSelectedSceneChanged() const {
    // The interface does not derive from KVSubject, so a cross cast checks whether the concrete
    // pane does.
    const auto* subject = dynamic_cast<const KVSubject*>(this);
    KVNotificationCenter::GetInstance().PostNotification(kSelectedSceneChanged,
                                                         subject ? subject->GetSubjectSender() : nullptr);
}
