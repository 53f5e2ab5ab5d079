#pragma once
// Hand-over of a wake-up from any thread to the main thread.

class KVObserver;

// Made by KVNotifyMainThreadFactory for one target. Notify may be called from any thread; later,
// on the main thread, the target's KVObserver::Notify runs with an empty notification (no
// message, no sender), recognised by its empty name. Carries no data of its own.
class KVNotifyMainThread {
public:
    explicit KVNotifyMainThread(KVObserver* target) : mTarget(target) {}
    KVNotifyMainThread(const KVNotifyMainThread&) = delete;
    KVNotifyMainThread& operator=(const KVNotifyMainThread&) = delete;
    virtual ~KVNotifyMainThread() = default;

    // Requests the wake-up without waiting for it.
    virtual void Notify() = 0;

    // The observer to wake (not owned).
    KVObserver* GetTarget() const { return mTarget; }

private:
    KVObserver* mTarget;
};
