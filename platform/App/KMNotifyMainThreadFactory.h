#pragma once
// Linux factory of main-thread notifiers, installed as the KVNotifyMainThreadFactory singleton.

#include "Common/App/KVNotifyMainThreadFactory.h"

// Makes KMNotifyMainThread notifiers.
class KMNotifyMainThreadFactory : public KVNotifyMainThreadFactory {
public:
    std::unique_ptr<KVNotifyMainThread> CreateNotifyMainThread(KVObserver* target) override;
};
