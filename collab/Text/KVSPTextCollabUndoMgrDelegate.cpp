#include "collab/Text/KVSPTextCollabUndoMgrDelegate.h"

#include "Common/Undo/KVUndoMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Tokens/KVSPTextCommands.h"

namespace Commands = KVSPTextCommands;

KVSPTextCollabUndoMgrDelegate::KVSPTextCollabUndoMgrDelegate(KVUndoMgr& manager, KVSPText& text)
    : KVSPTextUndoMgrDelegate(manager, text) {}

// The answer is not used: the group opens here either way, and the command tells the others.
void KVSPTextCollabUndoMgrDelegate::UndoGroupBegan(KVUndoMgr&, int actionID, bool coalesce) {
    auto token = Commands::Make(&GetText(), Commands::kStartUndoRecording, actionID, coalesce);
    token.ShouldPerform();
}

void KVSPTextCollabUndoMgrDelegate::UndoGroupEnded(KVUndoMgr&) {
    auto token = Commands::Make(&GetText(), Commands::kStopUndoRecording);
    token.ShouldPerform();
}

bool KVSPTextCollabUndoMgrDelegate::CanUndo(KVUndoMgr& manager) {
    return Run(manager, true);
}

bool KVSPTextCollabUndoMgrDelegate::CanRedo(KVUndoMgr& manager) {
    return Run(manager, false);
}

// A command allowed here is run while its token lives: the owner sends it once it is over, with
// the changes it made already counted, so that a participant's later command is moved over exactly
// the changes it had not seen. The manager's own run is then vetoed, having been done.
bool KVSPTextCollabUndoMgrDelegate::Run(KVUndoMgr& manager, bool undo) {
    if (mRunning) return true;
    auto token =
        undo ? Commands::Make(&GetText(), Commands::kUndo) : Commands::Make(&GetText(), Commands::kRedo);
    if (!token.ShouldPerform()) return false;
    struct Running {
        bool& running;
        ~Running() { running = false; }
    } running{mRunning};
    mRunning = true;
    if (undo)
        manager.Undo();
    else
        manager.Redo();
    return false;
}
