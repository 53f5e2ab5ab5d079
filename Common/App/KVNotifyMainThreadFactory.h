#pragma once
// Replaceable maker of main-thread notifiers; the platform layer installs the real one.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"

class KVNotifyMainThread;
class KVObserver;

// Singleton with no default instance: GetInstance throws until the platform (or a test) installs
// a factory.
class KVNotifyMainThreadFactory : public KVAbstractSingleton<KVNotifyMainThreadFactory> {
public:
    ~KVNotifyMainThreadFactory() override = default;

    // A new notifier that wakes the target on the main thread; owned by the caller. The target
    // must not be null and must outlive the notifier.
    virtual std::unique_ptr<KVNotifyMainThread> CreateNotifyMainThread(KVObserver* target) = 0;
};
