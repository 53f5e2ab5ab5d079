#pragma once
// KVUndoable: an object whose edits are recorded as undo actions on an undo manager.

#include <memory>

#include "Common/Undo/KVUndoObject.h"

class KVUndoMgr;

// Undoables that open groups by action id override CreateUndoObject.
class KVUndoable {
public:
    // The action id of a group that needs no object of its own kind.
    static constexpr int kNoActionID = -1;

    virtual ~KVUndoable() = default;

    // The undo manager that records this object's edits; null when none does.
    virtual KVUndoMgr* GetUndoMgr() = 0;
    // A new object for a group with this action id. The base makes an empty KVUndoObject for
    // kNoActionID and throws std::runtime_error "Undo object could not be created." otherwise.
    virtual std::unique_ptr<KVUndoObject> CreateUndoObject(int actionID);

    // Passes a change about to be made to the open object of the undo manager, if any.
    void PrepareUndo(int actionID, const void* data);
    // Sets the action of the undo manager's open object, if any.
    void SetUndoAction(KVUndoObject::Action action);

protected:
    KVUndoable() = default;
    KVUndoable(const KVUndoable&) = default;
    KVUndoable& operator=(const KVUndoable&) = default;
};
