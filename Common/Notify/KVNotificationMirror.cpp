#include "Common/Notify/KVNotificationMirror.h"

#include <memory>
#include <utility>

#include "Common/Core/KVSeams.h"

namespace {

using SharedHook = std::shared_ptr<const KVNotificationMirror::Hook>;

// Never destroyed: notifications may still be dispatched while static objects are destroyed at
// process exit.
SharedHook& HookSlot() {
    static SharedHook* slot = new SharedHook();
    return *slot;
}

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kNotificationMirrorHookSeam("Common.KVNotificationMirror.Hook",
                                                    &KVNotificationMirror::HasHook);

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
