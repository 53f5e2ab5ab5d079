/*
 * Gives the script pane its command factory, and on activation runs the text pane's own activation
 * first and then the script pane's FocusGained.
 */
#include "app/platform/Views/KMScriptDisplay.h"

#include <memory>

#include "script/Commands/KVScriptPaneCommandFactory.h"
#include "script/Text/KVSPText.h"

KMScriptDisplay::KMScriptDisplay(KMFolioTextView* view) : KMFolioTextPP(view) {
    SetCommandFactory(std::make_unique<KVScriptPaneCommandFactory>());
}

KVSPText* KMScriptDisplay::GetScriptText() const {
    return dynamic_cast<KVSPText*>(GetFolioText());
}

void KMScriptDisplay::Activate() {
    KMFolioTextPP::Activate();
    FocusGained();
}
