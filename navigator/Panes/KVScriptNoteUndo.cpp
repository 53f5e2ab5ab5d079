/*
 * Saves a note's editable values and swaps them with the live ones on undo and redo. RecordChange
 * looks the note up by id and stores a Fields copy in the closure built by Restore. That closure
 * finds the note again when it runs, so no note pointer is held between edit and undo. The manager
 * is held by reference and must outlive the record.
 */
#include "navigator/Panes/KVScriptNoteUndo.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "script/Notes/KVScriptNoteMgr.h"

struct KVScriptNoteUndo::Fields {
    std::int32_t id = 0;
    std::string name;
    KVColor color;
    std::string type;
    std::string text;
    std::shared_ptr<KVFolioText> formatted;
    boost::posix_time::ptime modified;

    // The initialisers follow the declaration order of the fields. The formatted text is shared
    // through its pointer, not duplicated.
    static Fields Of(const KVScriptNote& note) {
        return {note.id, note.name, note.color, note.type, note.text, note.formatted, note.modified};
    }
    // The id is left out because it only serves to find the note. The modification time goes back
    // with the values.
    void ApplyTo(KVScriptNote& note) const {
        note.name = name;
        note.color = color;
        note.type = type;
        note.text = text;
        note.formatted = formatted;
        note.modified = modified;
    }
};

std::string KVScriptNoteUndo::NameOf(int actionID) {
    switch (actionID) {
        case 1018:
            return "ScriptNote Text";
        case 1019:
            return "ScriptNote Title";
        case 1020:
            return "ScriptNote Color";
        case 1021:
            return "ScriptNote Type";
        default:
            return "ScriptNote";
    }
}

KVScriptNoteUndo::KVScriptNoteUndo(int actionID, KVScriptNoteMgr& notes, const void* sender)
    : KVUndoObject(NameOf(actionID)), mNotes(notes), mSender(sender) {}

namespace {

KVUndoObject::Action Restore(KVScriptNoteMgr& notes, const void* sender,
                             const KVScriptNoteUndo::Fields& fields) {
    return [&notes, sender, fields](KVUndoObject&, KVUndoObject& reverse) {
        KVScriptNote* note = notes.GetNote(fields.id);
        // Leaves before SetAction, so a missing note gives the reverse record no action and posts
        // nothing.
        if (!note) return;
        const KVScriptNoteUndo::Fields current = KVScriptNoteUndo::Fields::Of(*note);
        fields.ApplyTo(*note);
        reverse.SetAction(Restore(notes, sender, current));
        KVNotificationCenter::GetInstance().PostNotificationWithData(KVScriptNoteMgr::kNoteDataUpdated,
                                                                     std::to_string(fields.id), sender);
    };
}

}  // namespace

void KVScriptNoteUndo::RecordChange(int, const void* data) {
    // Only the first call counts; a later one would overwrite the values from before the edit.
    if (!data || !IsEmpty()) return;
    const KVScriptNote* note = mNotes.GetNote(*static_cast<const std::int32_t*>(data));
    if (note) SetAction(Restore(mNotes, mSender, Fields::Of(*note)));
}
