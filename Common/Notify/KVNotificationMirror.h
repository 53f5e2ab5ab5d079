#pragma once
// Process-wide hook through which every dispatched notification is mirrored to the platform.

#include <functional>

class KVNotification;

// Every KVNotificationCenter::Dispatch calls Repost first, before any observer and even while
// posting is suppressed, so that platform code outside the core can watch the traffic. The hook
// is empty until the platform layer (or a test) installs one. Main thread only.
class KVNotificationMirror {
public:
    using Hook = std::function<void(const KVNotification&)>;

    KVNotificationMirror() = delete;

    // Installs the hook; an empty hook turns mirroring off.
    static void SetHook(Hook hook);
    static bool HasHook();
    // Calls the hook, if any, with the notification.
    static void Repost(const KVNotification& notification);
};
