#include "platform/KMPlatform.h"

namespace KMPlatform {

void InstallPreferences() {}

}  // namespace KMPlatform
