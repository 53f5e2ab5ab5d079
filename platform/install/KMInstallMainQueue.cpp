#include <memory>

#include "platform/KMMainQueue.h"
#include "platform/KMPlatform.h"

namespace KMPlatform {

void InstallMainQueue() {
    KVMainQueueDispatcher::SetCreator([] { return std::make_unique<KMMainQueue>(); });
}

}  // namespace KMPlatform
