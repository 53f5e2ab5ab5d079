/*
 * Only picks the notes' own hidden switch; the base does the work.
 */
#include "script/Document/StHideScriptNotes.h"

#include "script/Notes/KVScriptNoteMgr.h"

StHideScriptNotes::StHideScriptNotes(KVSPDocument& document)
    : StHideNotesFlag(document, &KVScriptNoteMgr::IsHidden, &KVScriptNoteMgr::SetHidden) {}
