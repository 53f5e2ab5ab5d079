#pragma once
// KVUndoScope: opens an undo group on an undoable's undo manager for the extent of a scope.

#include <memory>
#include <string>

#include "Common/Undo/KVUndoObject.h"

class KVUndoable;

// The group is opened by the constructor and closed by the destructor, also when an exception
// leaves the scope. Scopes nest: an inner scope adds to the outer group. Nothing happens when
// the undoable (may be null) has no undo manager.
class KVUndoScope {
public:
    KVUndoScope(KVUndoable* undoable, int actionID, bool coalesce = false);
    KVUndoScope(KVUndoable* undoable, const std::string& name, bool coalesce = false);
    KVUndoScope(KVUndoable* undoable, std::unique_ptr<KVUndoObject> object, bool coalesce = false);
    ~KVUndoScope();
    KVUndoScope(const KVUndoScope&) = delete;
    KVUndoScope& operator=(const KVUndoScope&) = delete;

private:
    KVUndoable* mUndoable;
};
