#include "script/Panes/KVOutlinePane.h"

void KVOutlinePane::SetTitleVisible(bool visible) {
    Change(mTitleVisible, visible);
}

void KVOutlinePane::SetSummaryVisible(bool visible) {
    Change(mSummaryVisible, visible);
}

void KVOutlinePane::SetActionVisible(bool visible) {
    Change(mActionVisible, visible);
}

void KVOutlinePane::Change(bool& flag, bool visible) {
    if (flag == visible) return;
    flag = visible;
    VisibilityChanged();
}
