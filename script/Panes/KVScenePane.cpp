#include "script/Panes/KVScenePane.h"

#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

KVSPText* KVScenePane::GetText() const {
    return mScript ? mScript->GetText() : nullptr;
}
