#pragma once
// KMCollabFactory: the collaboration factory of the program, with its windows and settings.

#include <functional>
#include <memory>
#include <string>

#include "collab/Session/KVCollabFactory.h"

class KVNetworkIPAddress;
class QDialog;

// Asks with the session window and the host and join sheets, and fills the server's address from
// the settings: the host (no default: a missing host fails the start), the port (8090 unless set)
// and a PEM file of further trusted certificate authorities beside the system's store.
class KMCollabFactory : public KVCollabFactory {
public:
    static constexpr const char* kServerHostSetting = "Collaboration Server";
    static constexpr const char* kServerPortSetting = "Collaboration Port";
    static constexpr const char* kAuthoritiesSetting = "Collaboration Certificate Authorities";
    // A PEM file larger than this is no list of authorities.
    static constexpr long long kMaxAuthoritiesSize = 1 << 20;

    // Makes this factory the program's (on first use of the collaboration factory).
    static void Install();

    void AskStartSession(KVCollabSessionRequest& request) override;
    bool AskStartHost(KVNetworkIPAddress& address, std::string& userName) override;
    bool AskStartClient(KVNetworkIPAddress& address, std::string& userName, std::string& roomName) override;
    // A new untitled script window, shown in front.
    std::shared_ptr<KVDocument> OpenSessionDocument() override;
    // The session's chat window.
    std::unique_ptr<KVCollabChatDialog> CreateChatDialog(std::weak_ptr<KVCollabChatController> chat) override;

    // The host and the authorities of the settings, and the port when `withPort`.
    static void ConfigureAddress(KVNetworkIPAddress& address, bool withPort);
    // The account's login name, for a participant who has given none.
    static std::string LoginName();
    // Runs the dialog modally; tests replace the runner to answer it.
    using Runner = std::function<int(QDialog& dialog)>;
    static Runner SetRunner(Runner runner);
};
