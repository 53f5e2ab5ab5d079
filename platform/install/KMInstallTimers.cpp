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
    KVKeyboardState::SetCreator([] { return std::make_unique<KMKeyboardState>(); });
    KVKeyboardState::SetNoKeyHeldDown(true);  // no key is down when the application starts
    KMIdleTimer::Install();
}

}  // namespace KMPlatform
