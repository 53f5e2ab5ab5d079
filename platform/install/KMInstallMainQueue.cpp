#include "platform/KMPlatform.h"

namespace KMPlatform {

void InstallMainQueue() {}

}  // namespace KMPlatform
