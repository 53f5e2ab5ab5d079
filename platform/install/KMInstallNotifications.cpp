/*
 * Registers the maker of the factory for main-thread notifications and then installs the
 * notification mirror, both in one call.
 */
#include <memory>

#include "platform/App/KMNotificationMirror.h"
#include "platform/App/KMNotifyMainThreadFactory.h"
#include "platform/App/KMPlatform.h"

namespace KMPlatform {

void InstallNotifications() {
    KVNotifyMainThreadFactory::SetCreator([] { return std::make_unique<KMNotifyMainThreadFactory>(); });
    KMNotificationMirror::Install();
}

}  // namespace KMPlatform
