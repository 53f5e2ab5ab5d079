// The objects the screenplay text owns on behalf of the feature libraries: its macro handler.

#include "script/Text/KVSPText.h"

#include "script/Script/KVScriptPartsFactory.h"

void KVSPText::MakeMacroHandler() {
    if (KVScriptPartsFactory* factory = KVScriptPartsFactory::GetInstalled())
        mMacroHandler = factory->CreateMacroHandler(*this);
}
