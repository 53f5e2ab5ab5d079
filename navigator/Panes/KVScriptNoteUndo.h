#pragma once
// KVScriptNoteUndo: the undo record of an edit of one script note's name, colour, type or text.

#include <cstdint>
#include <memory>
#include <string>

#include "Common/Undo/KVUndoObject.h"

class KVScriptNoteMgr;

// Copies the note's editable fields when PrepareUndo hands it the note's id (a const
// std::int32_t*); undoing puts them back on the note of that id, makes the record that redoes the
// edit from the values it replaced and posts "Script Note Data Updated" with the id. A note
// deleted meanwhile is left alone. Main thread only.
class KVScriptNoteUndo : public KVUndoObject {
public:
    // Named after the action (1018 text, 1019 name, 1020 colour, 1021 type).
    static std::string NameOf(int actionID);

    KVScriptNoteUndo(int actionID, KVScriptNoteMgr& notes, const void* sender);
    void RecordChange(int actionID, const void* data) override;

    struct Fields;

private:
    KVScriptNoteMgr& mNotes;
    const void* mSender;
};
