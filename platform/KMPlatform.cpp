#include "platform/KMPlatform.h"

namespace KMPlatform {

void Install() {
    // Each service adds its creator here as it is implemented.
}

}  // namespace KMPlatform
