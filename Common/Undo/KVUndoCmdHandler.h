#pragma once
// KVUndoCmdHandler: the command side of Undo and Redo, mixed into documents and dialogs that
// keep their own history.

#include <memory>

class KVCommandUIObject;
class KVUndoable;
class KVUndoMgr;

// Validates the Undo (11) and Redo (28) menu items from the handler's undo manager and runs them.
class KVUndoCmdHandler {
public:
    KVUndoCmdHandler() = default;
    virtual ~KVUndoCmdHandler() = default;

    // An undoable being edited with an undo manager of its own (its items are validated by it),
    // or null. The base answers null.
    virtual KVUndoable* GetActiveUndoable();
    // The handler's undoable; the base answers null.
    virtual std::shared_ptr<KVUndoable> GetUndoable();
    // The handler's undo manager; may be null.
    virtual KVUndoMgr* GetUndoMgr() = 0;

    // Updates the Undo or Redo item (enabled state and title) and answers true; answers false
    // and leaves the item alone for every other command.
    bool UpdateCommandUI(KVCommandUIObject& item);
    void DoUndo();
    void DoRedo();

    void Enable() { mEnabled = true; }
    void Disable() { mEnabled = false; }
    bool IsEnabled() const { return mEnabled; }

private:
    bool CanRun(bool (KVUndoMgr::*can)() const);

    bool mEnabled = true;
};
