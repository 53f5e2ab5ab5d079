#pragma once
// Linux main-thread notifier: a queued call on the Qt application's thread.

#include <atomic>
#include <memory>

#include "Common/App/KVNotifyMainThread.h"

// Notify may be called from any thread and returns at once; the target's Notify then runs on
// the thread of the Qt application object with an empty notification. Wake-ups still queued
// when the notifier is destroyed are dropped, so the target may go away with its notifier.
class KMNotifyMainThread : public KVNotifyMainThread {
public:
    explicit KMNotifyMainThread(KVObserver* target);
    ~KMNotifyMainThread() override;

    // Queues the wake-up; throws KVException when there is no Qt application object.
    void Notify() override;

private:
    // Shared with the queued calls, which find the target cleared once the notifier is gone.
    struct Link {
        std::atomic<KVObserver*> target;
    };
    std::shared_ptr<Link> mLink;
};
