/*
 * Each constructor begins a group on the undoable's manager and the destructor ends it, looking
 * the manager up again. The undoable must therefore outlive the scope and answer the same manager
 * both times, or begin and end no longer pair up.
 */
#include "Common/Undo/KVUndoScope.h"

#include "Common/Core/KVLogStream.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoable.h"

namespace {

KVUndoMgr* ManagerOf(KVUndoable* undoable) {
    return undoable ? undoable->GetUndoMgr() : nullptr;
}

}  // namespace

KVUndoScope::KVUndoScope(KVUndoable* undoable, int actionID, bool coalesce) : mUndoable(undoable) {
    // If BeginUndo throws, the scope was never constructed, so its destructor does not run and no
    // EndUndo follows.
    if (KVUndoMgr* manager = ManagerOf(undoable)) manager->BeginUndo(actionID, coalesce, undoable);
}

KVUndoScope::KVUndoScope(KVUndoable* undoable, const std::string& name, bool coalesce) : mUndoable(undoable) {
    if (KVUndoMgr* manager = ManagerOf(undoable)) manager->BeginUndo(name, coalesce, undoable);
}

KVUndoScope::KVUndoScope(KVUndoable* undoable, std::unique_ptr<KVUndoObject> object, bool coalesce)
    : mUndoable(undoable) {
    if (KVUndoMgr* manager = ManagerOf(undoable)) manager->BeginUndo(std::move(object), coalesce, undoable);
}

KVUndoScope::~KVUndoScope() {
    try {
        if (KVUndoMgr* manager = ManagerOf(mUndoable)) manager->EndUndo(mUndoable);
    } catch (const std::exception& e) {
        // A destructor must not throw (it may run while an exception unwinds); keep a trace.
        KVLogStream::Log(std::string("Closing an undo group failed: ") + e.what());
    }
}
