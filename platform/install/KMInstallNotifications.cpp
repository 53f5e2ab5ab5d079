#include <memory>

#include "platform/KMNotificationMirror.h"
#include "platform/KMNotifyMainThreadFactory.h"
#include "platform/KMPlatform.h"

namespace KMPlatform {

void InstallNotifications() {
    KVNotifyMainThreadFactory::SetCreator([] { return std::make_unique<KMNotifyMainThreadFactory>(); });
    KMNotificationMirror::Install();
}

}  // namespace KMPlatform
