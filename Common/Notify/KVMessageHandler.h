#pragma once
// Receiver of the messages a KVMessageDispatcher routes by name.

#include <string>
#include <vector>

class KVMessage;
class KVMessageDispatcher;

// Attached to at most one dispatcher at a time; the derived class fills the names it takes
// before attaching.
class KVMessageHandler {
public:
    KVMessageHandler();
    KVMessageHandler(const KVMessageHandler&) = delete;
    KVMessageHandler& operator=(const KVMessageHandler&) = delete;
    // Unregisters from its dispatcher when it has one.
    virtual ~KVMessageHandler();

    // A copy of the names this handler takes.
    virtual std::vector<std::string> GetMessages() const;
    virtual void HandleMessage(const KVMessage& message) = 0;

    // Detaches from the current dispatcher (if any) and registers with the new one (if not null);
    // nothing when it is the current one.
    void SetDispatcher(KVMessageDispatcher* dispatcher);
    KVMessageDispatcher* GetDispatcher() const { return mDispatcher; }

protected:
    std::vector<std::string> mMessageNames;

private:
    friend class KVMessageDispatcher;
    // Called by a dispatcher that is being destroyed.
    void ForgetDispatcher(const KVMessageDispatcher* dispatcher);

    KVMessageDispatcher* mDispatcher = nullptr;
};
