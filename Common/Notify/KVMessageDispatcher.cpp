/*
 * Routes each message to the handlers registered under its name. The handler sets hold bare
 * pointers, so each side must tell the other when it goes away.
 */
#include "Common/Notify/KVMessageDispatcher.h"

#include "Common/Notify/KVMessage.h"
#include "Common/Notify/KVMessageHandler.h"

KVMessageDispatcher::KVMessageDispatcher() = default;

KVMessageDispatcher::~KVMessageDispatcher() {
    for (auto& entry : mHandlersByName) {
        const std::set<KVMessageHandler*> handlers = entry.second;
        // Otherwise the handler's destructor would call into a destroyed dispatcher. A handler
        // with several names is told once per name, which is harmless.
        for (KVMessageHandler* handler : handlers) handler->ForgetDispatcher(this);
    }
}

void KVMessageDispatcher::RegisterHandler(KVMessageHandler* handler) {
    if (!handler) return;
    // The handler's own dispatcher pointer is not set here; SetDispatcher does that before it
    // calls this.
    for (const std::string& name : handler->GetMessages()) mHandlersByName[name].insert(handler);
}

void KVMessageDispatcher::UnregisterHandler(KVMessageHandler* handler) {
    if (!handler) return;
    // Searches every name rather than asking GetMessages, which is virtual and would not reach the
    // derived class from the handler's destructor.
    for (auto& entry : mHandlersByName) entry.second.erase(handler);
}

void KVMessageDispatcher::SendMessage(const KVMessage& message) {
    auto found = mHandlersByName.find(message.GetName());
    if (found == mHandlersByName.end()) return;
    // A copy, so that handlers may register or unregister while the message is delivered. A
    // handler unregistered by an earlier one (perhaps destroyed) is not called.
    const std::string& name = found->first;
    const std::set<KVMessageHandler*> handlers = found->second;
    for (KVMessageHandler* handler : handlers) {
        if (IsRegistered(name, handler)) handler->HandleMessage(message);
    }
}

bool KVMessageDispatcher::IsRegistered(const std::string& name, KVMessageHandler* handler) const {
    auto found = mHandlersByName.find(name);
    return found != mHandlersByName.end() && found->second.count(handler) != 0;
}
