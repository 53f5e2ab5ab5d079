#pragma once
// Per-object routing of messages to the handlers that declared their names.

#include <map>
#include <set>
#include <string>

class KVMessage;
class KVMessageHandler;

// Unrelated to the notification centre: an object that derives from it routes each message it is
// sent to the handlers registered for the message's name. Handlers are not owned; the dispatcher
// and its handlers each detach from the other when destroyed.
class KVMessageDispatcher {
public:
    KVMessageDispatcher();
    KVMessageDispatcher(const KVMessageDispatcher&) = delete;
    KVMessageDispatcher& operator=(const KVMessageDispatcher&) = delete;
    // Clears the dispatcher pointer of every handler still attached here; handlers stay alive.
    virtual ~KVMessageDispatcher();

    // Adds the handler under each name of its GetMessages; null does nothing.
    void RegisterHandler(KVMessageHandler* handler);
    // Removes the handler from every name (names left without handlers keep their entry); null
    // does nothing.
    void UnregisterHandler(KVMessageHandler* handler);
    // Calls HandleMessage on each handler of the message's name, in address order, over a copy of
    // the set so that handlers may register or unregister during the delivery; a handler
    // unregistered during the delivery is not called afterwards.
    void SendMessage(const KVMessage& message);

private:
    bool IsRegistered(const std::string& name, KVMessageHandler* handler) const;

    std::map<std::string, std::set<KVMessageHandler*>> mHandlersByName;
};
