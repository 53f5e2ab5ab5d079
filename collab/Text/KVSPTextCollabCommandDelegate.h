#pragma once
// KVSPTextCollabCommandDelegate: the screenplay side of a collaboration session.

#include "collab/Session/KVCollabControllerDelegate.h"

// What the session asks of the screenplay: only scripts are shared, and peers of the same
// application version work together. The text commands of a session come with it later.
class KVSPTextCollabCommandDelegate : public KVCollabControllerDelegate {
public:
    bool IsCompatibleVersion(KVCollabController& controller, const std::string& version) override;
    bool CanShareDocument(KVCollabController& controller, KVDocument& document) override;
    bool IsSessionLive(KVCollabController& controller) override;
};
