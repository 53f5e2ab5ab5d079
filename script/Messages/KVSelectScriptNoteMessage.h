#pragma once
// KVSelectScriptNoteMessage: a script note is to be selected.

#include <string>

#include "script/Messages/KVPayloadMessage.h"

// Carries the id of the script note.
class KVSelectScriptNoteMessage : public KVPayloadMessage<int> {
public:
    static constexpr const char* kName = "Select ScriptNote";

    explicit KVSelectScriptNoteMessage(int noteID) : KVPayloadMessage(noteID) {}
    std::string GetName() const override { return kName; }
    int GetNoteID() const { return GetValue(); }
};
