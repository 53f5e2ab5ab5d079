#include "Common/App/KVPeriodicActionInvoker.h"

#include "Common/App/KVPeriodicAction.h"
#include "Common/Events/KVEvent.h"
#include "Common/Events/KVKeyboardState.h"

bool KVPeriodicActionInvoker::ShouldPerform(KVPeriodicAction& action) {
    // After a key event the user counts as typing until the idle test passes.
    const bool typing = KVEvent::GetLastEventKind() == KVEvent::kKeyEvent && !KVEvent::IsIdle();
    if (action.IsUrgent()) return true;
    return !typing && KVKeyboardState::IsNoKeyHeldDown();
}

bool KVPeriodicActionInvoker::Fire() {
    if (!ShouldPerform(mAction)) return false;
    mAction.Perform();
    return true;
}
