#pragma once
// KVScriptNoteSteps: a new script note as one undo step of its script.

#include <cstdint>

#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Undo/KVScriptActions.h"

class KVScript;

// The step's action id, and the ids under which the step keeps the new note's id and anchor for
// the text's undo record (undoing the step removes the note).
namespace KVScriptNoteSteps {
inline constexpr int kAddNote = KVScriptAction::kAddNote;
inline constexpr int kAddedNoteID = 1026;
inline constexpr int kAddedNoteAnchor = 1027;

// Makes a new note of the manager (anchored at the position, or general) inside one undo group of
// the script; answers its id.
std::int32_t AddNote(KVScript& script, KVScriptNoteMgr& notes, KVScriptNoteMgr::Anchoring anchoring,
                     int position);
}  // namespace KVScriptNoteSteps
