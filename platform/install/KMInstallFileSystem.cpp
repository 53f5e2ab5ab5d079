#include "platform/KMPlatform.h"

namespace KMPlatform {

void InstallFileSystem() {}

}  // namespace KMPlatform
