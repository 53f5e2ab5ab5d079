#pragma once
// KVSPTextCollabUndoMgrDelegate: the shared script's undo-manager delegate.

#include "script/Undo/KVSPTextUndoMgrDelegate.h"

// Puts the undo history of the shared script through its command delegate: opening and closing
// an undo group, an undo and a redo are each offered to the text as a command. During a session
// the owner of the script performs them and sends them on, so that every copy's history brackets
// and reverts the same steps; any other participant sends them to the owner and undoes or redoes
// when the owner's command comes back. With no command delegate (after the session) each is
// performed at once. Main thread.
class KVSPTextCollabUndoMgrDelegate : public KVSPTextUndoMgrDelegate {
public:
    KVSPTextCollabUndoMgrDelegate(KVUndoMgr& manager, KVSPText& text);

    void UndoGroupBegan(KVUndoMgr& manager, int actionID, bool coalesce) override;
    void UndoGroupEnded(KVUndoMgr& manager) override;
    bool CanUndo(KVUndoMgr& manager) override;
    bool CanRedo(KVUndoMgr& manager) override;

private:
    bool Run(KVUndoMgr& manager, bool undo);

    // The undo or redo under way, run inside its command.
    bool mRunning = false;
};
