/*
 * Keeps the pane only when armed, so one null test covers a disarmed and a missing pane.
 */
#include "FolioText/Display/KVScopedDrawPrep.h"

#include "FolioText/Display/KVDrawPrepMgr.h"

KVScopedDrawPrep::KVScopedDrawPrep(KVDrawPrepMgr* pane, Arming arming)
    : mPane(arming == Arming::kArmed ? pane : nullptr) {
    if (mPane) mPane->PrepareToDraw();
}

KVScopedDrawPrep::~KVScopedDrawPrep() {
    if (mPane) mPane->DoneDrawing();
}
