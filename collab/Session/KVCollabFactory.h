#pragma once
// KVCollabFactory: the process's way to its collaboration controller and session queries.

#include <atomic>
#include <memory>

#include "Common/Core/KVAbstractSingleton.h"

class KVCollabController;
class KVDocument;

// Makes the controller on first use and keeps it; answers whether a session runs and whether a
// document takes part in it. Tests install a factory whose controller they script (SetInstance).
class KVCollabFactory : public KVAbstractSingleton<KVCollabFactory> {
public:
    KVCollabFactory() = default;
    ~KVCollabFactory() override;

    // The controller, made on first use (MakeController).
    std::shared_ptr<KVCollabController> GetController();
    // The controller if one was made; null otherwise.
    std::shared_ptr<KVCollabController> PeekController() const { return mController; }
    // True when a controller exists and its session is active.
    bool IsSessionActive() const;
    // True when the document (may be null) is the document of the running session.
    bool IsSessionDocument(const KVDocument* document) const;
    // True without a controller, else whether the local participant holds control.
    bool LocalUserHasControl() const;

    // The process-wide hosting flag: set by the session dialog for a host, cleared for a guest
    // and when a host's document cannot be shared. Any thread.
    static std::atomic<bool>& HostingFlag();

    static std::unique_ptr<KVCollabFactory> Create() { return std::make_unique<KVCollabFactory>(); }

protected:
    // The controller this factory makes; the base makes the one without a session.
    virtual std::shared_ptr<KVCollabController> MakeController();

private:
    std::shared_ptr<KVCollabController> mController;
};
