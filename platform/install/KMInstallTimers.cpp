#include <memory>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Events/KVKeyboardState.h"
#include "platform/App/KMIdleTimer.h"
#include "platform/App/KMPeriodicActionFactory.h"
#include "platform/App/KMPlatform.h"
#include "platform/Events/KMKeyboardState.h"

namespace KMPlatform {

void InstallTimers() {
    KVPeriodicActionFactory::SetCreator([] { return std::make_unique<KMPeriodicActionFactory>(); });
    // A service that asked for a timer before this ran was given the base factory, whose timers
    // never fire; the timers asked for from now on are the Qt ones.
    KVPeriodicActionFactory* made = KVPeriodicActionFactory::PeekInstance();
    if (made && !dynamic_cast<KMPeriodicActionFactory*>(made))
        KVPeriodicActionFactory::SetInstance(std::make_unique<KMPeriodicActionFactory>());
    KVKeyboardState::SetCreator([] { return std::make_unique<KMKeyboardState>(); });
    KVKeyboardState::SetNoKeyHeldDown(true);  // no key is down when the application starts
    KMIdleTimer::Install();
}

}  // namespace KMPlatform
