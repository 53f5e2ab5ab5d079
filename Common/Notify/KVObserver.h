#pragma once
// Receiver of notifications from a notification centre or a main-thread wake-up.

class KVNotification;

// Observers remove their registrations themselves (normally with an empty name) before they are
// destroyed; the centre keeps raw pointers.
class KVObserver {
public:
    virtual ~KVObserver() = default;

    // Called for registrations made without a handler, and for main-thread wake-ups (with a
    // notification that has no message, recognised by its empty name).
    virtual void Notify(const KVNotification& notification) = 0;

protected:
    KVObserver() = default;
    KVObserver(const KVObserver&) = default;
    KVObserver& operator=(const KVObserver&) = default;
};
