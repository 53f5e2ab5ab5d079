#include "collab/Session/KVCollabController.h"

#include "Common/Core/KVException.h"

bool KVCollabController::RunSessionDialog(const FileCallback&) {
    return false;  // there is no session to host or join yet
}

bool KVCollabController::CanShare(const std::shared_ptr<KVDocument>&) {
    return false;
}

void KVCollabController::Start(bool, KVWindow*, std::shared_ptr<KVDocument>, StartCallback) {
    throw KVException("No collaboration session can be started", 0);
}

bool KVCollabController::IsSessionDocument(const KVDocument*) const {
    return false;
}

void KVCollabController::SetLocalParticipantWindow(KVWindow*) {}
