#include "platform/KMPlatform.h"

namespace KMPlatform {

void InstallNotifications() {}

}  // namespace KMPlatform
