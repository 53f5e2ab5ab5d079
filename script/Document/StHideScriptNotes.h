#pragma once
// StHideScriptNotes: hides a document's script notes for the life of the guard.

class KVSPDocument;

// Hides the notes of the document's script text when they are shown, and shows them again on
// destruction only when it hid them.
class StHideScriptNotes {
public:
    explicit StHideScriptNotes(KVSPDocument& document);
    virtual ~StHideScriptNotes();
    StHideScriptNotes(const StHideScriptNotes&) = delete;
    StHideScriptNotes& operator=(const StHideScriptNotes&) = delete;

private:
    KVSPDocument& mDocument;
    bool mChanged = false;
};
