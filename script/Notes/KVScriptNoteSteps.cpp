/*
 * Creates a script note while one undo group is open; the note is made first because the records
 * that follow need its id and the anchor read back from the manager.
 */
#include "script/Notes/KVScriptNoteSteps.h"

#include "Common/Undo/KVUndoScope.h"
#include "script/Script/KVScript.h"

std::int32_t KVScriptNoteSteps::AddNote(KVScript& script, KVScriptNoteMgr& notes,
                                        KVScriptNoteMgr::Anchoring anchoring, int position) {
    const KVUndoScope group(&script, kAddNote);
    const std::int32_t id = notes.CreateNote(anchoring, KVScriptNoteMgr::kNewID, position);
    const std::int32_t anchor = notes.GetNoteAnchor(id);
    script.PrepareUndo(kAddedNoteID, &id);
    script.PrepareUndo(kAddedNoteAnchor, &anchor);
    script.PrepareUndo(kAddNote, nullptr);
    return id;
}
