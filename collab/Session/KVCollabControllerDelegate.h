#pragma once
// KVCollabControllerDelegate: what the session controller asks of the screenplay side.

#include <cstdint>
#include <string>
#include <vector>

#include "collab/Session/KVCollabPacketHandler.h"

class KVCollabController;
class KVDocument;
class KVWindow;
class KVXMLDocument;

// The application's side of a session: it applies received text commands, says which documents
// can be shared and learns the session's steps. Every operation has a neutral default.
class KVCollabControllerDelegate : public KVCollabPacketHandler {
public:
    // Modes of WillStartSession.
    enum StartMode { kHost = 0, kGuest = 1, kHostReconnecting = 2, kGuestReconnecting = 3 };

    void HandlePacket(const KVCollabPacket&) override {}
    virtual void WillStartSession(KVCollabController&, KVWindow*, KVDocument*, StartMode) {}
    virtual void DidStartSession(KVCollabController&, bool /*succeeded*/) {}
    virtual bool IsSessionLive(KVCollabController&) { return true; }
    virtual void WillEndSession(KVCollabController&, bool /*promptUser*/, bool /*failed*/) {}
    virtual void DidEndSession(KVCollabController&) {}
    virtual void WillShareDocument(KVCollabController&) {}
    // The host has sent its script to the recipients (to every other participant when none).
    virtual void DidSendDocument(KVCollabController&, const std::vector<std::uint64_t>& /*recipients*/) {}
    virtual void WillSendPacket(KVCollabController&, KVCollabPacket&) {}
    virtual void DidLoseConnection(KVCollabController&) {}
    virtual void WillRequestControl(KVCollabController&) {}
    virtual void WillSendChatMessage(KVCollabController&) {}
    virtual void WillSendStatusMessage(KVCollabController&) {}
    // A guest has opened the script it received as the session's document.
    virtual void DidOpenReceivedDocument(KVCollabController&, KVDocument&) {}
    virtual bool IsCompatibleVersion(KVCollabController&, const std::string& version) = 0;
    virtual bool ShouldHandleAtOnce(KVCollabController&, const KVCollabPacket&, bool proposed) {
        return proposed;
    }
    // Whether the document can be shared by a host.
    virtual bool CanShareDocument(KVCollabController&, KVDocument& document) = 0;
    // Loads a script received from the control holder into the shared text of the record `key`;
    // true when it was opened.
    virtual bool OpenReceivedDocument(KVCollabController&, std::uint32_t /*key*/, KVXMLDocument& /*reader*/) {
        return false;
    }
    // Control of the shared script moved to another participant (or may be asked for again).
    virtual void DidChangeControl(KVCollabController&) {}
    // The user chose to look for a newer version after a version mismatch.
    virtual void CheckForUpdates(KVCollabController&) {}
    // The idle question is asked, and the user answered that they are still working.
    virtual void DidTimeOut(KVCollabController&) {}
    virtual void DidKeepWorking(KVCollabController&) {}
    // A lost session is about to be started again.
    virtual void WillReconnect(KVCollabController&) {}
};
