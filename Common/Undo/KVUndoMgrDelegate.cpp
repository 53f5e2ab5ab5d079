/*
 * Supplies neutral defaults, empty callbacks and no veto, and ties a delegate's place on the
 * manager's stack to its own lifetime.
 */
#include "Common/Undo/KVUndoMgrDelegate.h"

#include "Common/Undo/KVUndoMgr.h"

KVUndoMgrDelegate::KVUndoMgrDelegate(KVUndoMgr& manager) : mManager(&manager) {
    manager.PushDelegate(this);
}

KVUndoMgrDelegate::~KVUndoMgrDelegate() {
    // The manager's destructor nulls mManager, so a delegate that outlives it skips this call.
    if (mManager) mManager->RemoveDelegate(this);
}

void KVUndoMgrDelegate::UndoGroupBegan(KVUndoMgr&, int, bool) {}

void KVUndoMgrDelegate::UndoGroupEnded(KVUndoMgr&) {}

void KVUndoMgrDelegate::UndoAdded(KVUndoMgr&) {}

void KVUndoMgrDelegate::WillUndo(KVUndoMgr&) {}

void KVUndoMgrDelegate::WillRedo(KVUndoMgr&) {}

bool KVUndoMgrDelegate::CanRedo(KVUndoMgr&) {
    return true;
}

bool KVUndoMgrDelegate::CanUndo(KVUndoMgr&) {
    return true;
}
