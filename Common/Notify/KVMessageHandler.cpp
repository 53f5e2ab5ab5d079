/*
 * Keeps a handler attached to at most one dispatcher, and detaches it on destruction so that the
 * dispatcher holds no dangling pointer.
 */
#include "Common/Notify/KVMessageHandler.h"

#include "Common/Notify/KVMessageDispatcher.h"

KVMessageHandler::KVMessageHandler() = default;

KVMessageHandler::~KVMessageHandler() {
    if (mDispatcher) mDispatcher->UnregisterHandler(this);
}

std::vector<std::string> KVMessageHandler::GetMessages() const {
    return mMessageNames;
}

void KVMessageHandler::SetDispatcher(KVMessageDispatcher* dispatcher) {
    if (dispatcher == mDispatcher) return;
    if (mDispatcher) mDispatcher->UnregisterHandler(this);
    mDispatcher = dispatcher;
    // GetMessages is read at this point, so names added afterwards are not registered.
    if (mDispatcher) mDispatcher->RegisterHandler(this);
}

void KVMessageHandler::ForgetDispatcher(const KVMessageDispatcher* dispatcher) {
    if (mDispatcher == dispatcher) mDispatcher = nullptr;
}
