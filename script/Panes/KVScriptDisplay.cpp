#include "script/Panes/KVScriptDisplay.h"

#include "script/Text/KVSPText.h"

KVScript* KVScriptDisplay::GetScript() const {
    const KVSPText* text = GetScriptText();
    return text ? text->GetScript() : nullptr;
}
