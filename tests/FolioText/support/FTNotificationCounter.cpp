/*
 * Registers this object's address with the notification center, so the destructor must take it out
 * before the address goes stale.
 */
#include "tests/FolioText/support/FTNotificationCounter.h"

#include "Common/Notify/KVNotificationCenter.h"

namespace FolioTesting {

FTNotificationCounter::FTNotificationCounter(const std::string& name, const void* sender) {
    KVNotificationCenter::GetInstance().AddObserver(this, name, sender);
}

FTNotificationCounter::~FTNotificationCounter() {
    KVNotificationCenter::GetInstance().RemoveObserver(this);
}

}  // namespace FolioTesting
