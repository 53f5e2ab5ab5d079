/*
 * Hands the caller a new notifier of its own for the given target.
 */
#include "platform/App/KMNotifyMainThreadFactory.h"

#include "platform/App/KMNotifyMainThread.h"

std::unique_ptr<KVNotifyMainThread> KMNotifyMainThreadFactory::CreateNotifyMainThread(KVObserver* target) {
    return std::make_unique<KMNotifyMainThread>(target);
}
