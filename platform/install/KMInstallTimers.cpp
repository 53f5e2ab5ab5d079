#include <memory>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Events/KVKeyboardState.h"
#include "platform/KMIdleTimer.h"
#include "platform/KMKeyboardState.h"
#include "platform/KMPeriodicActionFactory.h"
#include "platform/KMPlatform.h"

namespace KMPlatform {

void InstallTimers() {
    KVPeriodicActionFactory::SetCreator([] { return std::make_unique<KMPeriodicActionFactory>(); });
    KVKeyboardState::SetCreator([] { return std::make_unique<KMKeyboardState>(); });
    KVKeyboardState::SetNoKeyHeldDown(true);  // no key is down when the application starts
    KMIdleTimer::Install();
}

}  // namespace KMPlatform
