#pragma once
// KMNSAppObserver: connects the application delegate to the notification centre.

#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"

class KMAppDelegate;

// Registered for "Active Document Changed" and "Active Panel Changed" from any sender: the first
// makes the delegate read the front document again, the second makes the active document's proxy
// read its elements again and announce whether its text panel is active. The delegate owns it.
// Main thread only.
class KMNSAppObserver : public KVObserver {
public:
    static constexpr const char* kActivePanelChanged = KVNotificationNames::kActivePanelChanged;

    explicit KMNSAppObserver(KMAppDelegate& delegate);
    // Leaves the notification centre (nothing when the delegate removed it already).
    ~KMNSAppObserver() override;
    KMNSAppObserver(const KMNSAppObserver&) = delete;
    KMNSAppObserver& operator=(const KMNSAppObserver&) = delete;

    void Notify(const KVNotification& notification) override;
    // Leaves the notification centre for every name.
    void RemoveFromNotificationCenter();

private:
    KMAppDelegate& mDelegate;
    bool mRegistered = false;
};
