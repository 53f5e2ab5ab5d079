// What the screenplay text does once it has been read.

#include "script/Text/KVSPText.h"

#include "script/Characters/KVCastListUtils.h"

void KVSPText::ApplyCastListSettings() {
    if (!mScript) return;
    KVCastListUtils(*mScript).ApplyAutoCastListSettings(mTextData->GetCastListSwitch(),
                                                        mTextData->GetCastListElementName());
}
