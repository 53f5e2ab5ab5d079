/*
 * Ties a callback to the theme notification for exactly the object's lifetime.
 */
#include "app/platform/Colors/KMThemeObserver.h"

#include <utility>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "app/Shell/KVAppPrefs.h"

KMThemeObserver::KMThemeObserver(std::function<void()> changed) : mChanged(std::move(changed)) {
    KVNotificationCenter::GetInstance().AddObserver(this, KVAppPrefs::kThemeChanged);
}

KMThemeObserver::~KMThemeObserver() {
    // TryGetInstance can answer null, in which case there is no registration left to remove.
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

void KMThemeObserver::Notify(const KVNotification& notification) {
    // The callback must not be empty, or this call throws std::bad_function_call.
    if (notification.GetName() == KVAppPrefs::kThemeChanged) mChanged();
}
