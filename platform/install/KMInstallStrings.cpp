#include "platform/KMPlatform.h"

namespace KMPlatform {

void InstallStrings() {}

}  // namespace KMPlatform
