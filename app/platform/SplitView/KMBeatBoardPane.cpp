/*
 * Passes the board's focus question and focus request on to the panel.
 */
#include "app/platform/SplitView/KMBeatBoardPane.h"

#include "app/platform/SplitView/KMBeatBoardModel.h"

bool KMBeatBoardPane::HasFocus() {
    return mPanel.HasFocus();
}

void KMBeatBoardPane::TakeFocus() {
    mPanel.Activate();
}
