/*
 * Finds the pane's script through its screenplay text, asked for afresh on each call.
 */
#include "script/Panes/KVScriptDisplay.h"

#include "script/Text/KVSPTextParts.h"

KVScript* KVScriptDisplay::GetScript() const {
    const KVSPText* text = GetScriptText();
    return text ? KVSPTextParts::Of(*text).GetScript() : nullptr;
}
