#include "collab/Text/KVSPTextCollabCommandDelegate.h"

#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabFactory.h"
#include "script/Document/KVSPDocument.h"

bool KVSPTextCollabCommandDelegate::IsCompatibleVersion(KVCollabController&, const std::string& version) {
    return version == KVCollabFactory::GetInstance().GetVersion();
}

bool KVSPTextCollabCommandDelegate::CanShareDocument(KVCollabController&, KVDocument& document) {
    return dynamic_cast<KVSPDocument*>(&document) != nullptr;
}

bool KVSPTextCollabCommandDelegate::IsSessionLive(KVCollabController& controller) {
    return controller.IsInSession();
}
