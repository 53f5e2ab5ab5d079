#pragma once
// StHideScriptNotes: hides a document's script notes for the life of the guard.

#include "script/Document/StHideNotesFlag.h"

// Hides the notes of the document's script text when they are shown, and shows them again on
// destruction only when it hid them.
class StHideScriptNotes : public StHideNotesFlag {
public:
    explicit StHideScriptNotes(KVSPDocument& document);
};
