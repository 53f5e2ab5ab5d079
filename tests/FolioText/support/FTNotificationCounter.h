#pragma once
// A test observer that counts one notification from one sender.

#include <string>

#include "Common/Notify/KVObserver.h"

namespace FolioTesting {

// Counts the notifications of one name from one sender while it lives.
class FTNotificationCounter : public KVObserver {
public:
    FTNotificationCounter(const std::string& name, const void* sender);
    ~FTNotificationCounter() override;
    void Notify(const KVNotification&) override { ++count; }
    int count = 0;
};

}  // namespace FolioTesting
