#include "platform/KMPlatform.h"

namespace KMPlatform {

void InstallTimers() {}

}  // namespace KMPlatform
