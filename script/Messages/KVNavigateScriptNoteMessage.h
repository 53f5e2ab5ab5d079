#pragma once
// KVNavigateScriptNoteMessage: the script-notes pane is asked to show a note.

#include <string>

#include "script/Messages/KVPayloadMessage.h"

// Carries the id of the script note; the pane scrolls to it.
class KVNavigateScriptNoteMessage : public KVPayloadMessage<int> {
public:
    static constexpr const char* kName = "Navigate ScriptNote";

    explicit KVNavigateScriptNoteMessage(int noteID) : KVPayloadMessage(noteID) {}
    std::string GetName() const override { return kName; }
    int GetNoteID() const { return GetValue(); }
};
