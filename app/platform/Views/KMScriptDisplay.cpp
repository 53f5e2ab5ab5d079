#include "app/platform/Views/KMScriptDisplay.h"

#include "script/Text/KVSPText.h"

KVSPText* KMScriptDisplay::GetScriptText() const {
    return dynamic_cast<KVSPText*>(GetFolioText());
}

void KMScriptDisplay::Activate() {
    KMFolioTextPP::Activate();
    FocusGained();
}
