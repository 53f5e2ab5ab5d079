/*
 * Applies one orientation to the split view, clears the script's undo history and then posts the
 * change.
 */
#include "app/SplitView/KVSplitViewCommand.h"

#include "Common/UI/KVCommandUIObject.h"
#include "Common/Undo/KVUndoMgr.h"
#include "app/SplitView/KVSplitView.h"
#include "script/Script/KVScript.h"

bool KVSplitViewCommand::Execute() {
    if (mSplitView.GetOrientation() == mOrientation) return false;
    mSplitView.SetOrientation(mOrientation);
    // The steps dropped can include panel switches, whose actions address a panel by number.
    if (KVScript* script = GetActiveScript())
        if (KVUndoMgr* undo = script->GetUndoMgr()) undo->ClearAll();
    PostSplitViewChanged();
    return true;
}

bool KVSplitViewCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(!IsRestricted());
    item.SetMarked(mSplitView.GetOrientation() == mOrientation);
    return true;
}
