#pragma once
// KVCollabFactory: the process's way to its collaboration controller, the session windows and the
// session queries.

#include <atomic>
#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"

class KVCollabChatController;
class KVCollabChatDialog;
class KVCollabController;
class KVDocument;
class KVNetworkIPAddress;
struct KVCollabSessionRequest;

// Owns the one session controller of the process (made on first use) and asks the user what the
// session needs: the platform's factory shows the windows; this base answers every question as
// cancelled. The program installs the platform's factory at start-up; tests install their own
// (SetInstance). Main thread, except the queries, which any thread may ask.
class KVCollabFactory : public KVAbstractSingleton<KVCollabFactory> {
public:
    KVCollabFactory() = default;
    virtual ~KVCollabFactory();

    // The controller, made on first use (MakeController).
    std::shared_ptr<KVCollabController> GetController();
    // The controller if one was made; null otherwise.
    std::shared_ptr<KVCollabController> PeekController() const { return mController; }

    // The session window: fills the request; its action says what the user chose.
    virtual void AskStartSession(KVCollabSessionRequest& request);
    // The hosting details (the name); false when cancelled.
    virtual bool AskStartHost(KVNetworkIPAddress& address, std::string& userName);
    // The joining details without and with the room; false when cancelled.
    virtual bool AskStartClient(KVNetworkIPAddress& address, std::string& userName);
    virtual bool AskStartClient(KVNetworkIPAddress& address, std::string& userName, std::string& roomName);
    // The chat window over the chat controller; null when the platform has none.
    virtual std::unique_ptr<KVCollabChatDialog> CreateChatDialog(std::weak_ptr<KVCollabChatController> chat);
    // The application's version text, compared with a joining peer's.
    virtual std::string GetVersion();
    // A new, empty script in a window of its own, for the script a guest receives when it joined
    // with no new and empty script in front; null when the platform opens no windows.
    virtual std::shared_ptr<KVDocument> OpenSessionDocument();

    // True when a controller exists and its session is starting, running or ending.
    virtual bool IsSessionActive() const;
    // True when the document (may be null) is the session's shared document.
    virtual bool IsSessionDocument(const KVDocument* document) const;
    // True without a controller, else whether the local participant may edit the shared script.
    virtual bool HasControl() const;

    // The process-wide hosting flag: this application hosts the current session. Any thread.
    static std::atomic<bool>& HostingFlag();

    static std::unique_ptr<KVCollabFactory> Create() { return std::make_unique<KVCollabFactory>(); }

protected:
    // The controller this factory makes.
    virtual std::shared_ptr<KVCollabController> MakeController();

private:
    std::shared_ptr<KVCollabController> mController;
};
