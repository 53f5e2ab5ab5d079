/*
 * Provides the default object factory and forwards changes and actions to the manager, which
 * ignores them while no group is open.
 */
#include "Common/Undo/KVUndoable.h"

#include <stdexcept>

#include "Common/Undo/KVUndoMgr.h"

std::unique_ptr<KVUndoObject> KVUndoable::CreateUndoObject(int actionID) {
    if (actionID == kNoActionID) return std::make_unique<KVUndoObject>();
    // Leaves BeginUndo before the manager sets mOpen, so no group stays open.
    throw std::runtime_error("Undo object could not be created.");
}

void KVUndoable::PrepareUndo(int actionID, const void* data) {
    if (KVUndoMgr* manager = GetUndoMgr()) manager->PrepareUndo(actionID, data);
}

void KVUndoable::SetUndoAction(KVUndoObject::Action action) {
    if (KVUndoMgr* manager = GetUndoMgr()) manager->SetUndoAction(std::move(action));
}
