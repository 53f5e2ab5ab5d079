/*
 * Forwards the screenplay commands to the tagging layer; tag mode ignores the text passed in,
 * since KVTagMode holds one state for all texts.
 */
#include "app/Documents/KVAppCommandServices.h"

#include <memory>

#include "tagging/Commands/KVTagAllCharactersCommand.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Model/KVTagMode.h"

void KVAppCommandServices::Install() {
    SetInstance(std::make_unique<KVAppCommandServices>());
}

void KVAppCommandServices::Uninstall() {
    // Resets only while an instance of this class is installed, so a service set by other code
    // stays.
    if (dynamic_cast<KVAppCommandServices*>(PeekInstance())) Reset();
}

bool KVAppCommandServices::IsTaggingAllowed() const {
    return KVTagMode::IsAllowed();
}

bool KVAppCommandServices::IsTagMode(const KVSPText&) const {
    return KVTagMode::IsOn();
}

void KVAppCommandServices::SetTagMode(KVSPText&, bool on) {
    KVTagMode::SetOn(on);
}

void KVAppCommandServices::TagAllCharacters(KVSPDocument& document) {
    KVTagAllCharactersCommand(document).Execute();
    KVTagDisplayMgr::RefreshActive();
}
