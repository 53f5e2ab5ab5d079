// What the screenplay text does once it has been read.

#include "script/Text/KVSPText.h"

#include "script/Characters/KVCastListUtils.h"
#include "script/Text/KVSPTextData.h"

// The settings a file was written with migrate its cast lists into the standard Cast List
// element once: the text then holds the standard settings, so that saving and opening it again
// does not convert the migrated paragraphs a second time.
void KVSPText::ApplyCastListSettings() {
    if (!mScript) return;
    KVCastListUtils(*mScript).ApplyAutoCastListSettings(mTextData->GetCastListSwitch(),
                                                        mTextData->GetCastListElementName());
    mTextData->SetCastListSwitch(true);
    mTextData->SetCastListElementName(KVSPTextData::kDefaultCastListElementName);
}
