#pragma once
// KVNavigateScriptNoteNoScrollMessage: the script-notes pane is asked to show a note in place.

#include <string>

#include "script/Messages/KVPayloadMessage.h"

// Carries the id of the script note; the pane shows it without scrolling.
class KVNavigateScriptNoteNoScrollMessage : public KVPayloadMessage<int> {
public:
    static constexpr const char* kName = "Navigate ScriptNote, no scroll";

    explicit KVNavigateScriptNoteNoScrollMessage(int noteID) : KVPayloadMessage(noteID) {}
    std::string GetName() const override { return kName; }
    int GetNoteID() const { return GetValue(); }
};
