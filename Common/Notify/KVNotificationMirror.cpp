#include "Common/Notify/KVNotificationMirror.h"

#include <memory>
#include <utility>

namespace {

using SharedHook = std::shared_ptr<const KVNotificationMirror::Hook>;

// Never destroyed: notifications may still be dispatched while static objects are destroyed at
// process exit.
SharedHook& HookSlot() {
    static SharedHook* slot = new SharedHook();
    return *slot;
}

}  // namespace

void KVNotificationMirror::SetHook(Hook hook) {
    HookSlot() = hook ? std::make_shared<const Hook>(std::move(hook)) : SharedHook();
}

bool KVNotificationMirror::HasHook() {
    return static_cast<bool>(HookSlot());
}

void KVNotificationMirror::Repost(const KVNotification& notification) {
    // Held for the call, so that a hook that replaces the hook does not destroy itself.
    const SharedHook hook = HookSlot();
    if (hook) (*hook)(notification);
}
