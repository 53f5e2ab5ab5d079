/*
 * Exchanges the panels of a split view and then posts the change; without a split, Execute returns
 * false and the item is disabled.
 */
#include "app/SplitView/KVSwapPanelsCommand.h"

#include "Common/UI/KVCommandUIObject.h"
#include "app/SplitView/KVSplitView.h"

bool KVSwapPanelsCommand::Execute() {
    if (!mSplitView.IsSplit()) return false;
    mSplitView.SwapPanels();
    PostSplitViewChanged();
    return true;
}

bool KVSwapPanelsCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(mSplitView.IsSplit() && !IsRestricted());
    return true;
}
