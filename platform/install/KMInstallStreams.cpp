#include "platform/KMPlatform.h"

namespace KMPlatform {

void InstallStreams() {}

}  // namespace KMPlatform
