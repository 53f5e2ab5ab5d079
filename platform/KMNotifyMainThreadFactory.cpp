/*
 * Makes a KMNotifyMainThread for the given observer and passes its ownership to the caller.
 */
#include "platform/KMNotifyMainThreadFactory.h"

#include "platform/KMNotifyMainThread.h"

std::unique_ptr<KVNotifyMainThread> KMNotifyMainThreadFactory::CreateNotifyMainThread(KVObserver* target) {
    return std::make_unique<KMNotifyMainThread>(target);
}
